#pragma once
// One row of the cash-flow legend: a dot in its segment's colour, "Income" or "Expenses", and the amount.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class CashflowLegendTile : public platform::View<CashflowLegendTile> {
public:
    // `redacted`: no figures read, the amount is a placeholder's (masked).
    CashflowLegendTile(double amount, std::shared_ptr<Config> config, bool isExpense, bool redacted = false)
        : amount(amount), config(std::move(config)), isExpense(isExpense), redacted(redacted) {}

    // The colour of the matching donut segment, at full opacity.
    platform::Color color() const;
    platform::AnyView buildContent() const;
    platform::AnyView body() const { return buildContent(); }

    double amount;  // already made non-negative
    std::shared_ptr<Config> config;
    bool isExpense;
    bool redacted;

private:
    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk

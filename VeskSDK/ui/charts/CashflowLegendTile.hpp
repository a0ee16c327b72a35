#pragma once
// One row of the cash-flow legend: a dot in its segment's colour, "Income" or "Expenses", and the amount.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class CashflowLegendTile : public platform::View<CashflowLegendTile> {
public:
    CashflowLegendTile(double amount, std::shared_ptr<Config> config, bool isExpense)
        : amount(amount), config(std::move(config)), isExpense(isExpense) {}

    // The colour of the matching donut segment, at full opacity.
    platform::Color color() const;
    platform::AnyView buildContent() const;
    platform::AnyView body() const { return buildContent(); }

    double amount;  // already made non-negative
    std::shared_ptr<Config> config;
    bool isExpense;

private:
    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk

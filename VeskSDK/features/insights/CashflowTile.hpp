#pragma once
// The income or the expense row of the cash-flow screen: its icon, its label and the period's total. A tap goes
// to the screen (which opens the matching transactions); the row reports nothing itself and is never disabled.
#include <functional>
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct CashflowTile : platform::View<CashflowTile> {
    // `redacted`: no figures read, the amount is a placeholder's (masked).
    CashflowTile(double amount, std::shared_ptr<Config> config, bool isExpense, std::function<void()> onTap,
                 bool redacted = false)
        : amount(amount),
          config(std::move(config)),
          isExpense(isExpense),
          onTap(std::move(onTap)),
          redacted(redacted) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    double amount;
    std::shared_ptr<Config> config;
    bool isExpense;
    std::function<void()> onTap;
    bool redacted;

    // The cash-flow colour of the row's kind for the scheme; the amount takes it in the card layout only.
    platform::Color color() const;
    platform::AnyView buildContent() const;
    platform::AnyView body() const;
};

}  // namespace vesk

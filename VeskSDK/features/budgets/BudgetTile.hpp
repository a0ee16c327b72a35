#pragma once
// One category's budget in the category budget list: icon, name and number of transactions, the share of the
// budget spent as a bar, the amounts spent and budgeted, and an "overspent" warning. In the list's edit mode the
// warning gives way to a stepper (minus, the working budget, plus) whose buttons hand the step back to the list;
// outside it a tap on the card asks the list for a preview. The tile keeps no state of its own.
#include <functional>
#include <memory>
#include <optional>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BudgetTile : platform::View<BudgetTile> {
    BudgetTile(CategoryBudgetSpend model, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
               bool editMode, std::optional<double> editValue,
               std::function<void(const CategoryBudgetSpend&, bool)> updateCallback,
               std::function<void()> previewCallback, std::optional<Period> dateFilter);

    CategoryBudgetSpend model;
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    bool editMode;
    std::optional<double> editValue;
    std::function<void(const CategoryBudgetSpend&, bool increase)> updateCallback;
    std::function<void()> previewCallback;
    std::optional<Period> dateFilter;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};

    // Derived from the record; amounts count by their magnitude
    // More spent than a budget that is not 0.
    bool overspent() const;
    // Spent over budgeted, at most 1; 0 without a budget.
    double filledShare() const;
    // The stepper's figure: the working budget, else the saved one.
    double shownBudget() const { return editValue.value_or(model.budgetedAmount); }

    platform::AnyView body() const;

private:
    platform::AnyView header() const;
    platform::AnyView trailingGroup() const;
    platform::AnyView stepperButton(const char* symbol, bool increase) const;
    platform::AnyView footer() const;
};

}  // namespace vesk

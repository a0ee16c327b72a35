#pragma once
// The summary card of the budget overview: for one period the budget arc, a legend (spent, remaining) and one
// sentence comparing what was spent with what was expected by now. While the first load runs a shimmering
// placeholder arc stands in. The card owns one BudgetSummaryViewModel and loads again when it is handed another
// period or another `reloadKey` (the overview counts the monthly budgets it set).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/budgets/BudgetSummaryViewModel.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BudgetSummaryView : platform::View<BudgetSummaryView> {
    BudgetSummaryView(std::shared_ptr<Config> config, VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                      int reloadKey = 0);

    // The sentence of a summary: its texts, where the amount is among them, and whether it reads as a success.
    struct Sentence {
        std::vector<std::string> texts;
        bool success = false;
        friend bool operator==(const Sentence&, const Sentence&) = default;
    };
    static Sentence sentence(const std::optional<BudgetSummary>& summary);
    // Stands in for the arc while the first load runs.
    static BudgetSummary placeholderSummary() { return BudgetSummary{20350.0, 21650.0, 1250.0, 60.38}; }

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<BudgetSummaryViewModel> viewModel;
    platform::State<bool> loadFailed{false};  // the warning toast of a failed load
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::optional<Period> dateFilter;
    int reloadKey;

    platform::AnyView body() const;

private:
    platform::AnyView chartSlot() const;
    platform::AnyView legend() const;
};

}  // namespace vesk

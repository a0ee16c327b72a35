#pragma once
// The figures of the category budget list for one period: the budget summary ("/budget") and every spending
// category's budget against its spend ("/budget/category"), loaded side by side; and the save of an edited
// allocation ("PUT" "/budget"), after which the category figures are loaded again. The list keeps its own edit
// state; this model keeps none.
//
// Created with CategorySpendListViewModel::make, which starts the first load; `reload` loads again for a later
// period or after the monthly budget changed. Loads run on the worker pool; each raises the one shared `loading`
// flag, applies its answer and lowers the flag in blocks queued on the main queue, in that order. The answer of a
// load overtaken by a later load of the same figures is dropped and lowers nothing; a save is lowered by the
// reload that follows it, so a period chosen during the save is not unmasked by the save's end.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/BudgetUpdate.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"

namespace vesk {

class CategorySpendListViewModel : public VeskViewModel {
public:
    CategorySpendListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<CategorySpendListViewModel> make(VeskAuthCredentials credentials,
                                                            std::optional<Period> dateFilter);

    // Published state (main thread)
    platform::Published<std::optional<BudgetSummary>> budgetSummary{this, std::nullopt};
    platform::Published<std::vector<CategoryBudgetSpend>> categoryBudgetSpend{this, {}};

    // Loads
    // Both figures at once; returns when both answers are in.
    platform::Task<void> getBudgetData();
    platform::Task<void> getBudgetSummary();
    platform::Task<void> getCategoryBudgetSpend();
    // Takes `dateFilter` as the period (when given) and loads both figures (main thread).
    platform::Task<void> reload(std::optional<Period> dateFilter);

    // Saves the category budgets of `data`, then reloads the category figures (also after a failed request).
    // True when the back end answered with the stored budgets, or when there was nothing to send.
    platform::Task<bool> updateBudget(BudgetUpdate data);

protected:
    void started() override;

private:
    std::shared_ptr<CategorySpendListViewModel> sharedSelf() {
        return std::static_pointer_cast<CategorySpendListViewModel>(shared_from_this());
    }
    // Counted on the main thread.
    NewestLoad summaryLoads_;
    NewestLoad categoryLoads_;
};

}  // namespace vesk

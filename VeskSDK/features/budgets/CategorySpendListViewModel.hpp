#pragma once
// The figures of the category budget list for one period: the budget summary ("/budget") and every spending
// category's budget against its spend ("/budget/category"), loaded side by side; and the save of an edited
// allocation ("PUT" "/budget"), after which the category figures are loaded again. The list keeps its own edit
// state; this model keeps none (the save itself is kept in the customer's record of writes).
//
// Created with CategorySpendListViewModel::make, which starts the first load; `reload` loads again for a later
// period or after the monthly budget changed. Each figure is a read of its own, moved on the main queue by its
// newest load alone: the summary's answer never ends the loading of the rows. A save puts the rows back to loading
// from the tap until the reload that follows it is in.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/BudgetUpdate.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"

namespace vesk {

// The budgets of a save, as the record keeps what it sent: category id to amount.
platform::Json sentBudgets(const std::map<std::string, double>& budgets);
std::map<std::string, double> budgetsSent(const platform::Json& sent);

class CategorySpendListViewModel : public VeskViewModel {
public:
    CategorySpendListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<CategorySpendListViewModel> make(VeskAuthCredentials credentials,
                                                            std::optional<Period> dateFilter);

    // Published state (main thread)
    ReadLoad<std::optional<BudgetSummary>> budgetSummary{this};
    ReadLoad<std::vector<CategoryBudgetSpend>> categoryBudgetSpend{this};

    // Loads
    // Both figures at once; returns when both answers are in.
    platform::Task<void> getBudgetData();
    platform::Task<void> getBudgetSummary();
    platform::Task<void> getCategoryBudgetSpend();
    // Takes `dateFilter` as the period (when given) and loads both figures (main thread).
    platform::Task<void> reload(std::optional<Period> dateFilter);

    // Saves the category budgets of `data` on the customer's road of writes (`takeTap`), told by nobody: the caller
    // tells what it returns. Done at once when there is nothing to send.
    platform::Task<Written<std::vector<CategoryBudget>>> updateBudget(BudgetUpdate data);
    // The save as a tap takes it, then reloads the category figures (also after a failed request). Done when the back
    // end answered with the stored budgets (or, its answer lost, when the category figures read again hold them).
    // Unconfirmed, it carries the read that settles it.
    platform::Task<Written<std::vector<CategoryBudget>>> updateBudgetOver(BudgetUpdate data, SentOver over);

protected:
    void started() override;

private:
    std::shared_ptr<CategorySpendListViewModel> sharedSelf() {
        return std::static_pointer_cast<CategorySpendListViewModel>(shared_from_this());
    }
};

}  // namespace vesk

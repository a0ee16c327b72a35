#pragma once
// Stores the customer's monthly budget with "POST" "/budget". Loads nothing on creation; `setBudget` runs the
// request on the worker pool and raises and lowers `loading` on the main queue around it.
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"

namespace vesk {

// What a budget of `amount` sets: what its write sends, and what the customer's input would send.
platform::Json budgetOf(double amount);

class BudgetFormViewModel : public VeskViewModel {
public:
    BudgetFormViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<BudgetFormViewModel> make(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    // Not read by the form; kept with the record the form's model carries.
    platform::Published<std::optional<BudgetSummary>> budgetSummary{this, std::nullopt};

    // Sets the monthly budget to `amount` on the customer's road of writes (`takeTap`), told by nobody: the caller
    // tells what it returns.
    platform::Task<Written<std::vector<CategoryBudget>>> setBudget(double amount);
    // The budget's write as a tap takes it: done once the back end answered with the stored budgets (an envelope with
    // its data), or, its answer lost, when the summary of the period's first month read again budgets `amount`; an
    // error envelope is refused.
    platform::Task<Written<std::vector<CategoryBudget>>> setBudgetOver(double amount, SentOver over);
};

}  // namespace vesk

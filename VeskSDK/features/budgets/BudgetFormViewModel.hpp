#pragma once
// Stores the customer's monthly budget with "POST" "/budget". Loads nothing on creation; `setBudget` runs the
// request on the worker pool and raises and lowers `loading` on the main queue around it.
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"

namespace vesk {

class BudgetFormViewModel : public VeskViewModel {
public:
    BudgetFormViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<BudgetFormViewModel> make(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    // Not read by the form; kept with the record the form's model carries.
    platform::Published<std::optional<BudgetSummary>> budgetSummary{this, std::nullopt};

    // Done once the back end answered with the stored budgets (an envelope with its data), or, its answer lost, when
    // the summary of the period's first month read again budgets `amount`; an error envelope is refused.
    platform::Task<Written<std::vector<CategoryBudget>>> setBudget(double amount);
};

}  // namespace vesk

/*
 * Builds the budget summary's view model over VeskViewModel and runs its loads. `make` creates it,
 * `started` sends the first load, and `reload` takes an optional new period before loading again.
 * Every load goes through `getBudgetSummary`, which hands a shared pointer of this model to
 * loadBudgetSummary.
 */
#include "VeskSDK/features/budgets/BudgetSummaryViewModel.hpp"

#include "VeskSDK/features/budgets/BudgetSummaryLoad.hpp"

namespace vesk {
namespace {

platform::Task<void> runFirstLoad(std::shared_ptr<BudgetSummaryViewModel> viewModel) {
    co_await viewModel->getBudgetSummary();
}

}  // namespace

BudgetSummaryViewModel::BudgetSummaryViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<BudgetSummaryViewModel> BudgetSummaryViewModel::make(VeskAuthCredentials credentials,
                                                                     std::optional<Period> dateFilter) {
    return makeViewModel<BudgetSummaryViewModel>(std::move(credentials), std::move(dateFilter));
}

void BudgetSummaryViewModel::started() {
    // The task takes its own shared pointer, so the view model stays alive until the first load
    // has ended, even if the view lets go of it sooner.
    runFirstLoad(std::static_pointer_cast<BudgetSummaryViewModel>(shared_from_this())).detach();
}

platform::Task<void> BudgetSummaryViewModel::reload(std::optional<Period> dateFilter) {
    auto self = std::static_pointer_cast<BudgetSummaryViewModel>(shared_from_this());
    // Without a period the held one stays, so the same period loads again (a budget change). The
    // dates are selected before the load because the request reads them.
    if (dateFilter) selectDates(*dateFilter);
    co_await self->getBudgetSummary();
}

platform::Task<void> BudgetSummaryViewModel::getBudgetSummary() {
    return loadBudgetSummary(std::static_pointer_cast<BudgetSummaryViewModel>(shared_from_this()));
}

}  // namespace vesk

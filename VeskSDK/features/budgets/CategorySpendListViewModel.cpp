#include "VeskSDK/features/budgets/CategorySpendListViewModel.hpp"

#include "VeskSDK/features/budgets/BudgetSummaryLoad.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runFirstLoad(std::shared_ptr<CategorySpendListViewModel> viewModel) {
    co_await viewModel->getBudgetData();
}

}  // namespace

CategorySpendListViewModel::CategorySpendListViewModel(VeskAuthCredentials credentials,
                                                       std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<CategorySpendListViewModel> CategorySpendListViewModel::make(VeskAuthCredentials credentials,
                                                                             std::optional<Period> dateFilter) {
    return makeViewModel<CategorySpendListViewModel>(std::move(credentials), std::move(dateFilter));
}

void CategorySpendListViewModel::started() { runFirstLoad(sharedSelf()).detach(); }

platform::Task<void> CategorySpendListViewModel::getBudgetData() {
    auto self = sharedSelf();
    // Both start before either is awaited, so their requests overlap.
    platform::Task<void> categories = self->getCategoryBudgetSpend();
    platform::Task<void> summary = self->getBudgetSummary();
    co_await categories;
    co_await summary;
}

platform::Task<void> CategorySpendListViewModel::reload(std::optional<Period> dateFilter) {
    auto self = sharedSelf();
    if (dateFilter) selectDates(*dateFilter);
    co_await self->getBudgetData();
}

platform::Task<void> CategorySpendListViewModel::getBudgetSummary() {
    return loadBudgetSummary(sharedSelf());
}

platform::Task<void> CategorySpendListViewModel::getCategoryBudgetSpend() {
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    return loadRead("/budget/category?" + period + "&is_spend=true", &categoryBudgetSpend);
}

platform::Task<bool> CategorySpendListViewModel::updateBudget(BudgetUpdate data) {
    auto self = sharedSelf();
    if (data.budget.empty()) co_return true;
    // The rows are loading from the tap: the budgets they show are being replaced.
    co_await platform::onMain();
    categoryBudgetSpend.begin();
    co_await platform::onWorker();
    std::optional<VeskResponse<std::vector<CategoryBudget>>> response =
        co_await makeWrite<std::vector<CategoryBudget>>("/budget", data.toMap(), "PUT");
    // An error envelope decodes too (its data is optional): only the stored budgets mean the save went through.
    const bool saved = response && response->data.has_value();
    co_await self->getCategoryBudgetSpend();
    co_return saved;
}

}  // namespace vesk

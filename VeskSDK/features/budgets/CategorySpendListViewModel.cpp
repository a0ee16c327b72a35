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
    return loadBudgetSummary(sharedSelf(), &summaryLoads_);
}

platform::Task<void> CategorySpendListViewModel::getCategoryBudgetSpend() {
    auto self = sharedSelf();
    // Counted on the main thread, in the order the loads are asked for.
    co_await platform::onMain();
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    const std::uint64_t load = categoryLoads_.begin();
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    std::optional<VeskResponse<std::vector<CategoryBudgetSpend>>> response =
        co_await makeRequest<std::vector<CategoryBudgetSpend>>("/budget/category?" + period + "&is_spend=true",
                                                               platform::Json::object(), "GET", false);
    std::vector<CategoryBudgetSpend> rows;
    if (response && response->data) rows = std::move(*response->data);
    // A failed load keeps the rows shown.
    main.post([self, load, answered = response.has_value(), rows = std::move(rows)]() mutable {
        if (!self->categoryLoads_.isNewest(load)) return;
        if (answered) self->categoryBudgetSpend = std::move(rows);
        self->loading = false;
    });
}

platform::Task<bool> CategorySpendListViewModel::updateBudget(BudgetUpdate data) {
    auto self = sharedSelf();
    if (data.budget.empty()) co_return true;
    auto& main = platform::MainQueue::shared();
    // Raised before the hop: the list stays masked from the tap until the reloaded figures are in.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    std::optional<VeskResponse<std::vector<CategoryBudget>>> response =
        co_await makeWrite<std::vector<CategoryBudget>>("/budget", data.toMap(), "PUT");
    // An error envelope decodes too (its data is optional): only the stored budgets mean the save went through.
    const bool saved = response && response->data.has_value();
    // The reload lowers the flag, unless a newer load (another period) is under way by then.
    co_await self->getCategoryBudgetSpend();
    co_return saved;
}

}  // namespace vesk

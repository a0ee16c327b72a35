#include "VeskSDK/features/budgets/BudgetSummaryViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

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
    runFirstLoad(std::static_pointer_cast<BudgetSummaryViewModel>(shared_from_this())).detach();
}

platform::Task<void> BudgetSummaryViewModel::reload(std::optional<Period> dateFilter) {
    auto self = std::static_pointer_cast<BudgetSummaryViewModel>(shared_from_this());
    if (dateFilter) selectDates(*dateFilter);
    co_await self->getBudgetSummary();
}

platform::Task<void> BudgetSummaryViewModel::getBudgetSummary() {
    auto self = std::static_pointer_cast<BudgetSummaryViewModel>(shared_from_this());
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    const std::uint64_t generation = ++generation_;
    co_await platform::onWorker();
    auto& main = platform::MainQueue::shared();
    // Queued, not awaited: the request goes out at once.
    main.post([self] { self->loading = true; });
    std::optional<VeskResponse<BudgetSummary>> response =
        co_await makeRequest<BudgetSummary>("/budget?" + period, platform::Json::object(), "GET", false);
    std::optional<BudgetSummary> summary = response ? response->data : std::nullopt;
    // A later load owns the summary and the flag now; this answer would only undo it.
    main.post([self, generation, summary] {
        if (generation == self->generation_) self->budgetSummary = summary;
    });
    main.post([self, generation] {
        if (generation == self->generation_) self->loading = false;
    });
}

}  // namespace vesk

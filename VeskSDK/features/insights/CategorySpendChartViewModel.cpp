#include "VeskSDK/features/insights/CategorySpendChartViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runFirstLoad(std::shared_ptr<CategorySpendChartViewModel> viewModel) {
    co_await viewModel->getBudgetData();
}

}  // namespace

CategorySpendChartViewModel::CategorySpendChartViewModel(VeskAuthCredentials credentials,
                                                         std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<CategorySpendChartViewModel> CategorySpendChartViewModel::make(VeskAuthCredentials credentials,
                                                                               std::optional<Period> dateFilter) {
    return makeViewModel<CategorySpendChartViewModel>(std::move(credentials), std::move(dateFilter));
}

void CategorySpendChartViewModel::started() {
    runFirstLoad(std::static_pointer_cast<CategorySpendChartViewModel>(shared_from_this())).detach();
}

platform::Task<void> CategorySpendChartViewModel::getBudgetData() {
    platform::Task<void> spend = getCategorySpend();
    co_await spend;
}

platform::Task<void> CategorySpendChartViewModel::getCategorySpend() {
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    const std::string period = getPeriodParams(getDates(), "start_date", "end_date");
    auto self = std::static_pointer_cast<CategorySpendChartViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loadingCategorySpend = true; });
    co_await platform::onWorker();
    std::optional<VeskResponse<AllCategorySpend>> response = co_await makeRequest<AllCategorySpend>(
        "/category/spend?" + period + "&is_spend=true", platform::Json::object(), "GET", false);
    if (response && response->data) {
        main.post([self, record = std::move(*response->data)] {
            std::map<std::string, CategorySpend> table;
            for (const CategorySpend& row : record.spend.value_or(std::vector<CategorySpend>{}))
                table.insert_or_assign(row.categoryID, row);
            self->spendPerCategory = record;
            self->categorySpendMap = std::move(table);
        });
    }
    const bool failed = !response;
    main.post([self, failed] { self->categorySpendLoadFailed = failed; });
    main.post([self] { self->loadingCategorySpend = false; });
}

}  // namespace vesk

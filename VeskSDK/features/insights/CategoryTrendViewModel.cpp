/*
 * Loads the category trends figures. getData starts the filtered cash flow and the category spend
 * together. The spend answer is sorted by magnitude and handed to `categorySpend` through the main
 * queue, with the load number that `begin` returned. make builds the model, and its start hook
 * launches the first getData. Later loads come from the screen after it changes the filter or the
 * period.
 */
#include "VeskSDK/features/insights/CategoryTrendViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/model/AllCategorySpend.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// Holds a shared pointer for the whole coroutine, so a detached load keeps the model alive until
// both requests finish.
platform::Task<void> runData(std::shared_ptr<CategoryTrendViewModel> viewModel) { co_await viewModel->getData(); }

}  // namespace

CategoryTrendViewModel::CategoryTrendViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                                               std::vector<std::string> categoryFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), true, false) {
    this->categoryFilter = std::move(categoryFilter);
}

std::shared_ptr<CategoryTrendViewModel> CategoryTrendViewModel::make(VeskAuthCredentials credentials,
                                                                     std::optional<Period> dateFilter,
                                                                     std::vector<std::string> categoryFilter) {
    return makeViewModel<CategoryTrendViewModel>(std::move(credentials), std::move(dateFilter),
                                                 std::move(categoryFilter));
}

// The first load is detached: nothing awaits it, and its results reach the screen only through the
// published reads.
void CategoryTrendViewModel::started() { runData(sharedSelf()).detach(); }

// The sort is stable, so equal magnitudes keep the back end's order: amounts -30, 10, 30 come out
// as -30, 30, 10.
std::vector<CategorySpend> CategoryTrendViewModel::sortedByMagnitude(std::vector<CategorySpend> records) {
    std::stable_sort(records.begin(), records.end(), [](const CategorySpend& a, const CategorySpend& b) {
        return std::abs(a.amount) > std::abs(b.amount);
    });
    return records;
}

std::vector<CategorySpend> CategoryTrendViewModel::withSpending(const std::vector<CategorySpend>& records) {
    std::vector<CategorySpend> kept;
    for (const CategorySpend& spend : records) {
        // Zero and NaN amounts are dropped. NaN needs its own test because it compares unequal to
        // zero and would otherwise be kept.
        if (spend.amount != 0 && !std::isnan(spend.amount)) kept.push_back(spend);
    }
    return kept;
}

platform::Task<void> CategoryTrendViewModel::getData() {
    auto self = sharedSelf();
    // Both loads read `categoryFilter` and the period, which the screen writes on the main thread,
    // so they start from there.
    co_await platform::onMain();
    // Both start before either is awaited, so their requests overlap.
    platform::Task<void> flow = getCashflow();
    platform::Task<void> spend = getCategorySpend();
    co_await flow;
    co_await spend;
}

platform::Task<void> CategoryTrendViewModel::getCashflow() {
    auto self = sharedSelf();
    co_await loadFilteredCashflow(self, &cashflow, *categoryFilter);
}

platform::Task<void> CategoryTrendViewModel::getCategorySpend() {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::string path = "/category/spend?" + getPeriodParams(getDates(), "start_date", "end_date") +
                             categoryIdsPiece(*categoryFilter) + "&is_spend=true";
    // The load number ties the answer to this request, so only the newest spend load moves the
    // read.
    const std::uint64_t load = categorySpend.begin(path);
    std::optional<VeskResponse<AllCategorySpend>> response =
        co_await makeRequest<AllCategorySpend>(path, platform::Json::object(), "GET", false);
    std::vector<CategorySpend> records;
    if (response && response->data && response->data->spend) records = sortedByMagnitude(*response->data->spend);
    // A reply with no data or no spend list still counts as an answer and arrives as an empty
    // list; only a missing reply marks the load failed. The hand-over runs on the main queue,
    // where the published read is changed.
    platform::MainQueue::shared().post([self, load, answered = response.has_value(), records = std::move(records)] {
        if (answered)
            self->categorySpend.arrived(load, records);
        else
            self->categorySpend.failed(load);
    });
}

}  // namespace vesk

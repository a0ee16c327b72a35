/*
 * Loads the spend per category for the model's period and hands the rows to `categorySpend` in
 * magnitude order. The leading `noOfCategoriesToSkip` rows are removed when that trims some but
 * not all of them. make builds the model, and its start hook launches the first load; the list
 * screen starts later loads after writing the period.
 */
#include "VeskSDK/features/insights/ExpenseBreakdownViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// Keeps a shared pointer for the coroutine's life, so the detached first load cannot outlive the
// model.
platform::Task<void> runFirstLoad(std::shared_ptr<ExpenseBreakdownViewModel> viewModel) {
    co_await viewModel->getCategorySpend();
}

}  // namespace

ExpenseBreakdownViewModel::ExpenseBreakdownViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                                                     std::int64_t noOfCategoriesToSkip)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false),
      noOfCategoriesToSkip(noOfCategoriesToSkip) {}

std::shared_ptr<ExpenseBreakdownViewModel> ExpenseBreakdownViewModel::make(VeskAuthCredentials credentials,
                                                                           std::optional<Period> dateFilter,
                                                                           std::int64_t noOfCategoriesToSkip) {
    return makeViewModel<ExpenseBreakdownViewModel>(std::move(credentials), std::move(dateFilter),
                                                    noOfCategoriesToSkip);
}

void ExpenseBreakdownViewModel::started() {
    // Detached: the first load's result reaches the screen only through `categorySpend`.
    runFirstLoad(std::static_pointer_cast<ExpenseBreakdownViewModel>(shared_from_this())).detach();
}

// Largest magnitude comes first, with ties in reply order, and then the skip applies. With five
// rows, a skip of 3 leaves rows four and five, while a skip of 5 or of 0 leaves all five.
std::vector<CategorySpend> ExpenseBreakdownViewModel::ordered(std::vector<CategorySpend> rows, std::int64_t skip) {
    std::stable_sort(rows.begin(), rows.end(), [](const CategorySpend& a, const CategorySpend& b) {
        return std::abs(a.amount) > std::abs(b.amount);
    });
    // Skipping all of them (or more) shows them all: the chart's Other segment stands for at least one row.
    if (skip > 0 && skip < std::int64_t(rows.size())) rows.erase(rows.begin(), rows.begin() + skip);
    return rows;
}

platform::Task<void> ExpenseBreakdownViewModel::getCategorySpend() {
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    const std::string endpoint =
        "/category/spend?" + getPeriodParams(getDates(), "start_date", "end_date") + "&is_spend=true";
    // The load number marks this request as the newest before any thread hop.
    const std::uint64_t load = categorySpend.begin(endpoint);
    auto self = std::static_pointer_cast<ExpenseBreakdownViewModel>(shared_from_this());
    // The request runs on a worker; the result is handed back through the main queue.
    co_await platform::onWorker();
    std::optional<VeskResponse<AllCategorySpend>> response =
        co_await makeRequest<AllCategorySpend>(endpoint, platform::Json::object(), "GET", false);
    platform::MainQueue::shared().post([self, load, response = std::move(response)]() mutable {
        // A missing reply marks the load failed; a reply without data or without a spend list
        // arrives as no rows.
        if (!response) {
            self->categorySpend.failed(load);
            return;
        }
        std::vector<CategorySpend> rows;
        if (response->data && response->data->spend) rows = std::move(*response->data->spend);
        // The skip is read here, when the answer lands on the main thread, not when the load was
        // asked for. A skip cleared before a reload therefore applies to its answer.
        self->categorySpend.arrived(load, ordered(std::move(rows), self->noOfCategoriesToSkip));
    });
}

}  // namespace vesk

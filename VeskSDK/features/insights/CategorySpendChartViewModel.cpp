/*
 * Loads the period's spending per category once, when the view model starts. started detaches
 * runFirstLoad, which holds a shared pointer to the model in its frame, so the model stays alive
 * until its load ends. getBudgetData awaits getCategorySpend, which asks loadRead for
 * "/category/spend" with the period's start and end dates and is_spend=true and writes the answer
 * into spendPerCategory. spendOf then searches whatever record that read shows.
 */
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
    // shared_from_this needs the instance to be held by a shared_ptr already, which is why the
    // header asks for creation through make.
    runFirstLoad(std::static_pointer_cast<CategorySpendChartViewModel>(shared_from_this())).detach();
}

// Awaiting the category read is the whole of this load; the task is only awaited after it has been
// made.
platform::Task<void> CategorySpendChartViewModel::getBudgetData() {
    platform::Task<void> spend = getCategorySpend();
    co_await spend;
}

platform::Task<void> CategorySpendChartViewModel::getCategorySpend() {
    // The period is the one chosen when the load was asked for: a later choice starts a load of its own.
    return loadRead("/category/spend?" + getPeriodParams(getDates(), "start_date", "end_date") + "&is_spend=true",
                    &spendPerCategory);
}

std::optional<CategorySpend> CategorySpendChartViewModel::spendOf(const std::string& categoryID) const {
    std::optional<CategorySpend> found;
    // With no shown record, or a record whose spend list is absent, the loop never runs and the
    // result is empty. The loop does not stop at a match: rows A1, B, A2 asked for A give A2.
    if (const std::optional<AllCategorySpend> record = shownSpend(); record && record->spend)
        for (const CategorySpend& row : *record->spend)
            if (row.categoryID == categoryID) found = row;
    return found;
}

}  // namespace vesk

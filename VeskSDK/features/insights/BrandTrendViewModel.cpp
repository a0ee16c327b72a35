/*
 * Loads one period's cash flow and page 1 of its spend per brand, both narrowed by categoryFilter.
 * started detaches getData, which starts both loads before awaiting either. Each load keeps a
 * shared pointer to the view model and reports to its own read. getBrands tags its read with the
 * load number returned by begin, then posts the outcome to the main queue with that number.
 */
#include "VeskSDK/features/insights/BrandTrendViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// The shared pointer keeps the view model alive for as long as the detached load runs.
platform::Task<void> runData(std::shared_ptr<BrandTrendViewModel> viewModel) { co_await viewModel->getData(); }

}  // namespace

BrandTrendViewModel::BrandTrendViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                                         std::vector<std::string> categoryFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), true, false) {
    // Kept in the published filter, which every later cash flow and brand load reads.
    this->categoryFilter = std::move(categoryFilter);
}

std::shared_ptr<BrandTrendViewModel> BrandTrendViewModel::make(VeskAuthCredentials credentials,
                                                               std::optional<Period> dateFilter,
                                                               std::vector<std::string> categoryFilter) {
    return makeViewModel<BrandTrendViewModel>(std::move(credentials), std::move(dateFilter),
                                              std::move(categoryFilter));
}

// The loop keeps a brand whose name is present, even an empty one, and keeps the order. For
// example, names "A", absent and "" give "A" and "".
std::vector<BrandSpend> BrandTrendViewModel::namedBrands(const std::vector<BrandSpend>& records) {
    std::vector<BrandSpend> named;
    for (const BrandSpend& brand : records) {
        if (brand.brandName) named.push_back(brand);
    }
    return named;
}

void BrandTrendViewModel::started() { runData(sharedSelf()).detach(); }

platform::Task<void> BrandTrendViewModel::getData() {
    auto self = sharedSelf();
    co_await platform::onMain();
    // Both start before either is awaited, so their requests overlap.
    platform::Task<void> flow = getCashflow();
    platform::Task<void> brands = getBrands(1);
    co_await flow;
    co_await brands;
}

platform::Task<void> BrandTrendViewModel::getCashflow() {
    auto self = sharedSelf();
    co_await loadFilteredCashflow(self, &cashflow, *categoryFilter);
}

platform::Task<void> BrandTrendViewModel::getBrands(std::optional<std::int64_t> page) {
    auto self = sharedSelf();
    co_await platform::onMain();
    // An absent page is asked for as page 1.
    const std::int64_t requested = page.value_or(1);
    // For example, page 2 with filter {"12"} gives
    // "/brand/spend?start_date=…&end_date=…&page=2&category_id=12".
    const std::string path = "/brand/spend?" + getPeriodParams(getDates(), "start_date", "end_date") +
                             "&page=" + std::to_string(requested) + categoryIdsPiece(*categoryFilter);
    // begin returns this load's number, and arrived or failed later passes it back. That way an
    // answer is matched to its own load.
    const std::uint64_t load = spendPerBrand.begin(path);
    std::optional<VeskResponse<std::vector<BrandSpend>>> response =
        co_await makeRequest<std::vector<BrandSpend>>(path, platform::Json::object(), "GET", false);
    std::vector<BrandSpend> records;
    // An answer without data gives an empty list, which still counts as answered and empties the
    // rows.
    if (response && response->data) records = std::move(*response->data);
    // A failed load keeps the rows shown.
    platform::MainQueue::shared().post([self, load, answered = response.has_value(), records = std::move(records)] {
        if (answered)
            self->spendPerBrand.arrived(load, records);
        else
            self->spendPerBrand.failed(load);
    });
}

}  // namespace vesk

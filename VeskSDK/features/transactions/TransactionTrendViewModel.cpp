/*
 * Loads spend per brand for the trend sheet. make builds the model through makeViewModel, and
 * started launches a detached first load. getBrands moves to the main thread and builds the query
 * from the period and each category id. It then posts three steps to the main queue in order:
 * loading on, the records, loading off. Observers therefore see the flag drop only after the new
 * list is in place.
 */
#include "VeskSDK/features/transactions/TransactionTrendViewModel.hpp"

#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runFirstLoad(std::shared_ptr<TransactionTrendViewModel> viewModel) {
    co_await viewModel->getBrands();
}

}  // namespace

TransactionTrendViewModel::TransactionTrendViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter,
                                                     std::vector<std::string> categoryFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {
    this->categoryFilter = std::move(categoryFilter);
}

std::shared_ptr<TransactionTrendViewModel> TransactionTrendViewModel::make(VeskAuthCredentials credentials,
                                                                           std::optional<Period> dateFilter,
                                                                           std::vector<std::string> categoryFilter) {
    return makeViewModel<TransactionTrendViewModel>(std::move(credentials), std::move(dateFilter),
                                                    std::move(categoryFilter));
}

void TransactionTrendViewModel::started() {
    // The shared pointer handed to the task keeps the model alive while the detached load runs.
    runFirstLoad(std::static_pointer_cast<TransactionTrendViewModel>(shared_from_this())).detach();
}

platform::Task<void> TransactionTrendViewModel::getBrands() {
    auto self = std::static_pointer_cast<TransactionTrendViewModel>(shared_from_this());
    co_await platform::onMain();
    std::string path = "/brand/spend?" + getPeriodParams(getDates(), "start_date", "end_date") + "&page=1";
    // Each id is percent-encoded and added as its own category_id pair; an empty filter adds none.
    for (const std::string& id : *categoryFilter) path += "&category_id=" + platform::percentEncodeQueryValue(id);
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    std::optional<VeskResponse<std::vector<BrandSpend>>> response =
        co_await makeRequest<std::vector<BrandSpend>>(path, platform::Json::object(), "GET", false);
    std::vector<BrandSpend> records;
    // A missing response, or one without data, leaves records empty, so a failed load replaces the
    // previous list with nothing.
    if (response && response->data) records = std::move(*response->data);
    main.post([self, records = std::move(records)] { self->spendPerBrand = records; });
    main.post([self] { self->loading = false; });
}

}  // namespace vesk

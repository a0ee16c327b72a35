/*
 * Loads the customer's spend per brand, one page at a time, into spendPerBrand. started detaches a
 * load of page 1. getBrands asks the paged read which page is owed, sends the request and hands
 * the outcome back to that read on the main thread. The read decides whether a call sends anything
 * at all.
 */
#include "VeskSDK/features/insights/BrandListViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// Holding the shared pointer for the whole load keeps the view model alive until the detached run
// has handled its answer.
platform::Task<void> runFirstPage(std::shared_ptr<BrandListViewModel> viewModel) {
    co_await viewModel->getBrands(false);
}

}  // namespace

BrandListViewModel::BrandListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<BrandListViewModel> BrandListViewModel::make(VeskAuthCredentials credentials,
                                                             std::optional<Period> dateFilter) {
    return makeViewModel<BrandListViewModel>(std::move(credentials), std::move(dateFilter));
}

void BrandListViewModel::started() { runFirstPage(sharedSelf()).detach(); }

platform::Task<void> BrandListViewModel::getBrands(bool next) {
    auto self = sharedSelf();
    co_await platform::onMain();
    // A next page while the first page is still owed asks for that first page again.
    std::optional<PagedLoad::Request> request = spendPerBrand.begin(next);
    // With no request owed (a page already on its way, or no further page), the call ends without
    // sending anything.
    if (!request) co_return;
    const std::string path = "/brand/spend?" + getPeriodParams(getDates(), "start_date", "end_date") +
                             "&page=" + std::to_string(request->page);
    std::optional<VeskResponse<std::vector<BrandSpend>>> response =
        co_await makeRequest<std::vector<BrandSpend>>(path, platform::Json::object(), "GET", false);
    // The published read is only touched on the main thread, so the answer is handled after
    // hopping back.
    co_await platform::onMain();
    if (!response) {
        spendPerBrand.failed(*request);
        co_return;
    }
    // An answer without data counts as a page with no rows, and that ends the list.
    std::vector<BrandSpend> rows = response->data ? std::move(*response->data) : std::vector<BrandSpend>{};
    spendPerBrand.arrived(*request, std::move(rows), response->next.has_value());
}

}  // namespace vesk

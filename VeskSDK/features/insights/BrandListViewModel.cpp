#include "VeskSDK/features/insights/BrandListViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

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
    std::optional<PagedLoad::Request> request = next ? paging_.next() : paging_.restart();
    if (!request) co_return;
    const std::int64_t page = request->page;
    auto& main = platform::MainQueue::shared();
    main.post([self, page] {
        if (page == 1)
            self->loading = true;
        else
            self->loadingMore = true;
    });
    const std::string path = "/brand/spend?" + getPeriodParams(getDates(), "start_date", "end_date") +
                             "&page=" + std::to_string(page);
    std::optional<VeskResponse<std::vector<BrandSpend>>> response =
        co_await makeRequest<std::vector<BrandSpend>>(path, platform::Json::object(), "GET", false);
    co_await platform::onMain();
    // A newer first page owns the list and the flags now.
    if (!paging_.isCurrent(*request)) co_return;
    bool askNext = false;
    if (!response) {
        // The rows and the counter stay, so the same page is asked for next; a failed first page ends the old
        // list's paging.
        paging_.failed(*request);
    } else {
        const bool more = response->next.has_value();
        paging_.arrived(*request, more);
        // A page that brings no rows leaves the same last row on screen, which will not ask again: the view model
        // asks for the following page itself.
        askNext = more && (!response->data || response->data->empty());
    }
    // Rows and flags in one block, so no update shows the new rows under a raised flag or the reverse.
    const bool morePages = paging_.hasMore() && paging_.page() > 0;
    main.post([self, page, morePages, response = std::move(response)]() mutable {
        if (response) {
            std::vector<BrandSpend> rows = response->data ? std::move(*response->data) : std::vector<BrandSpend>{};
            if (page == 1) {
                self->spendPerBrand = std::move(rows);
            } else {
                self->spendPerBrand.mutate([&rows](std::vector<BrandSpend>& list) {
                    list.insert(list.end(), std::make_move_iterator(rows.begin()),
                                std::make_move_iterator(rows.end()));
                });
            }
        }
        self->hasMorePages = morePages;
        if (page == 1) self->firstPageFailed = !response;
        self->loading = false;
        self->loadingMore = false;
    });
    if (askNext) co_await getBrands(true);
}

}  // namespace vesk

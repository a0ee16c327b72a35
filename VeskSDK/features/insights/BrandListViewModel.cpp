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
    if (next && (*hasMorePages != std::optional<bool>(true) || laterPageRequested_)) co_return;
    const std::int64_t page = next ? brandPage + 1 : 1;
    if (next) laterPageRequested_ = true;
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
    main.post([self, page, response = std::move(response)]() mutable {
        if (page != 1) self->laterPageRequested_ = false;
        if (!response) {
            // Page 1 that did not arrive leaves an empty list that announces no more, as an empty answer would;
            // a later page changes nothing, so it is asked for again.
            if (page == 1) {
                self->hasMorePages = false;
                self->spendPerBrand = {};
            }
            return;
        }
        self->brandPage = page;
        self->hasMorePages = response->next.has_value();
        std::vector<BrandSpend> rows = response->data ? std::move(*response->data) : std::vector<BrandSpend>{};
        if (page == 1) {
            self->spendPerBrand = std::move(rows);
        } else {
            self->spendPerBrand.mutate([&rows](std::vector<BrandSpend>& list) {
                list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            });
        }
    });
    main.post([self] {
        self->loading = false;
        self->loadingMore = false;
    });
}

}  // namespace vesk

#pragma once
// The brand list: the customer's spend per brand for a period, page by page, one BrandTile per brand; a tapped
// brand opens its spending transactions in a sheet. It owns one BrandListViewModel per identity.
//
// The list scrolls itself: its rows sit in a vertical scroll view, built lazily, and the last row coming into
// view asks for the next page; three placeholder rows stand below while that page loads. With the end of the list
// in view, every further scroll towards it asks again for a page that failed, first or later.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/insights/BrandListViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BrandListViewImpl : platform::View<BrandListViewImpl>, VeskView<BrandListViewImpl> {
    BrandListViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                      std::optional<Period> dateFilter);

    static constexpr int placeholderRows = 3;

    std::string viewId = "brand_list";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<BrandListViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::State<std::optional<BrandSpend>> brandStagedForPreview{std::nullopt};
    platform::State<bool> loadFailed{false};

    // The next page, unless a page is loading.
    platform::Task<void> loadMoreData() const;
    // A row tap: stages the brand at `index` unless one is staged.
    void rowTapped(std::size_t index) const;
    void closeBrandSheet(const BrandSpend& brand) const;

    // Loading, or the first page failed with no rows held.
    bool loadingLook() const;
    platform::AnyView buildBody() const;
    platform::AnyView buildBrandSheet(const BrandSpend& brand) const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, credentials}; }
    platform::AnyView row(std::size_t index) const;
    platform::AnyView placeholderRow() const;
};

}  // namespace vesk

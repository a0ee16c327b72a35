#include "VeskSDK/features/insights/BrandListViewImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandTile.hpp"
#include "VeskSDK/features/insights/TrendsLayout.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;

constexpr const char* brandSheetName = "brand_transaction";

platform::Task<void> runLoadMore(BrandListViewImpl screen) { co_await screen.loadMoreData(); }

}  // namespace

BrandListViewImpl::BrandListViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                     std::optional<Period> dateFilter)
    : viewModel([credentials, dateFilter] { return BrandListViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)) {}

// ------------------------------------------------------------------------------------------ actions

platform::Task<void> BrandListViewImpl::loadMoreData() const {
    auto model = viewModel.wrappedValue();
    co_await platform::onMain();
    if (model->spendPerBrand.busy()) co_return;
    co_await model->getBrands(true);
}

void BrandListViewImpl::rowTapped(std::size_t index) const {
    if (brandStagedForPreview.get()) return;
    const std::vector<BrandSpend>& brands = viewModel->spendPerBrand.rows();
    if (index < brands.size()) brandStagedForPreview.set(brands[index]);
}

void BrandListViewImpl::closeBrandSheet(const BrandSpend& brand) const {
    brandStagedForPreview.set(std::nullopt);
    reportModalTappedClose(brandSheetName, brand.brandName);
}

// ------------------------------------------------------------------------------------------ views

bool BrandListViewImpl::loadingLook() const {
    // Without any first page there is no answer to show: the list stays in its loading look.
    return viewModel->spendPerBrand->inLoadingLook();
}

AnyView BrandListViewImpl::row(std::size_t index) const {
    const BrandListViewImpl screen = *this;
    const BrandSpend& brand = viewModel->spendPerBrand.rows()[index];
    AnyView tile = BrandTile(brand, config, credentials, false, [screen, index] { screen.rowTapped(index); },
                             *viewModel->dates);
    // Rows are built as they scroll into view, so the last row appearing means the reader reached the end.
    return logTap(tile, "brand_tile", pageMeta(), false, brand.title()).onAppear([screen, index] {
        auto model = screen.viewModel.wrappedValue();
        if (*model->spendPerBrand.loadingMore || index + 1 != model->spendPerBrand.rows().size()) return;
        runLoadMore(screen).detach();
    });
}

AnyView BrandListViewImpl::placeholderRow() const {
    return loadingPlaceholder(
        BrandTile(MockData::brands().front(), config, credentials, false, nullptr, *viewModel->dates),
        failedLook(*viewModel->spendPerBrand));
}

AnyView BrandListViewImpl::buildBody() const {
    const auto& model = *viewModel;
    const std::size_t loaded = model.spendPerBrand.rows().size();
    if (!loadingLook() && loaded == 0) {
        return EmptyState(config, std::nullopt, tr("vesk_sdk_str_no_brands"),
                          tr("vesk_sdk_str_please_change_the_date_or_your_filters"),
                          tr("vesk_sdk_str_change_filters"), "change_filters", nullptr, true, pageMeta());
    }
    const BrandListViewImpl screen = *this;
    // Placeholder rows while a later page loads, and where a failed first page left nothing to show.
    const bool placeholders = *model.spendPerBrand.loadingMore || model.spendPerBrand->placeholder();
    const int count = int(loaded) + (placeholders ? placeholderRows : 0);
    // Rows read the view model as they are built, so a frame costs the same with many loaded brands as with few.
    const auto buildRow = [screen](int i) -> AnyView {
        const auto index = std::size_t(i);
        if (index >= screen.viewModel->spendPerBrand.rows().size()) return screen.placeholderRow();
        return screen.row(index);
    };
    AnyView list = platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt, count, buildRow);
    // The loading look masks and disables the rows, not the scroll view around them: its mask would take every
    // scroll over the list, and after a failed first page a scroll at the end is the customer's way to ask again.
    if (loadingLook()) list = loadingPlaceholder(std::move(list), failedLook(*viewModel->spendPerBrand));
    // A further scroll at the end asks again for the page a failed load left owed.
    return platform::ScrollView(platform::onScrollAtEnd(std::move(list), [screen] { runLoadMore(screen).detach(); }));
}

AnyView BrandListViewImpl::buildBrandSheet(const BrandSpend& brand) const {
    const BrandListViewImpl screen = *this;
    AnyView list = TransactionListViewImpl(config, credentials, *viewModel->dates, false, std::nullopt, true, false,
                                           false, true, brand, {}, std::nullopt, std::nullopt,
                                           [screen, brand] { screen.closeBrandSheet(brand); });
    return TrendsLayout::scopedSheet(
        list, [screen, brand] { screen.reportModalLaunched(brandSheetName, brand.brandName); },
        [screen, brand] { screen.reportModalClosed(brandSheetName, brand.brandName); });
}

AnyView BrandListViewImpl::body() const {
    const BrandListViewImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView content =
        platform::VStack(platform::HorizontalAlignment::leading, 0, {buildBody()}).padding(platform::Edges::horizontal);
    content = platform::ZStack({content});
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        .sheet(brandStagedForPreview.binding(),
               [screen](const BrandSpend& brand) { return screen.buildBrandSheet(brand); })
        .foregroundColor(paletteColor(palette.foreground));
}

}  // namespace vesk

/*
 * Builds the brand trends screen over a BrandTrendViewModel made once for the screen. The screen
 * has a period header with a filter button, a spending chart of the leading brands, and a list of
 * brand tiles. A row tap stages a brand, and a staged brand opens its transactions in a sheet. The
 * filter sheet edits the staged categoryFilters; applying them writes the view model's
 * categoryFilter and reloads. A date pick reloads for the new period. readyToPresent refuses the
 * filter sheet or a brand sheet from the header and rows while either is up.
 */
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandTile.hpp"
#include "VeskSDK/features/insights/TrendFilterSheet.hpp"
#include "VeskSDK/features/insights/TrendsLayout.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// The name reported for the brand sheet's launch, its close and its close tap.
constexpr const char* brandSheetName = "brand_transaction";

}  // namespace

BrandTrendsViewImpl::BrandTrendsViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                         bool isEmbedded, std::function<void()> onDismiss,
                                         std::optional<Period> dateFilter,
                                         std::optional<std::set<std::string>> categoryIds)
    : viewModel([credentials, dateFilter, categoryIds] {
          std::vector<std::string> filter;
          // Takes the ids in the set's text order. Absent ids give an empty filter.
          if (categoryIds) filter.assign(categoryIds->begin(), categoryIds->end());
          return BrandTrendViewModel::make(credentials, dateFilter, std::move(filter));
      }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      initialCategoryIds(std::move(categoryIds)),
      isEmbedded(isEmbedded),
      onDismiss(std::move(onDismiss)) {}

// ------------------------------------------------------------------------------------------ derived

std::vector<BrandSpend> BrandTrendsViewImpl::brands() const {
    return trendBrands(*viewModel->spendPerBrand);
}

std::vector<BrandSpend> BrandTrendsViewImpl::chartBrands() const {
    std::vector<BrandSpend> named = brands();
    // Charts at most chartedBrands bars, keeping the list's order. If the limit were 5 and there
    // were 8 named brands, only the first 5 would be drawn.
    if (named.size() > chartedBrands) named.resize(chartedBrands);
    return named;
}

double BrandTrendsViewImpl::spending() const {
    return trendSpending(*viewModel->cashflow, MockData::brands());
}

std::optional<std::string> BrandTrendsViewImpl::badgeCount() const { return filterBadge(viewModel->categoryFilter); }

// True only when neither the filter sheet nor a brand sheet is showing.
bool BrandTrendsViewImpl::readyToPresent() const { return !showingFilters.get() && !brandStagedForPreview.get(); }

// ------------------------------------------------------------------------------------------ actions

void BrandTrendsViewImpl::selectDates(const Period& dates) const {
    // The new period reloads the figures. The run is detached, so the pick returns at once.
    reloadTrends(viewModel.wrappedValue(), std::optional<Period>(dates)).detach();
}

void BrandTrendsViewImpl::openFilters() const {
    if (!readyToPresent()) return;
    const std::vector<std::string>& applied = viewModel->categoryFilter;
    // The sheet starts from the applied filter each time it opens, so edits closed without
    // applying are dropped.
    categoryFilters.set(std::set<std::string>(applied.begin(), applied.end()));
    // A category lookup that failed is asked for again as its sheet opens.
    viewModel.wrappedValue()->retryFailedLookups();
    showingFilters.set(true);
}

void BrandTrendsViewImpl::applyFilter(std::vector<std::string> categoryIds) const {
    auto model = viewModel.wrappedValue();
    // The filter is written before the reload starts, so the requests the reload builds read the
    // new categories.
    model->categoryFilter = std::move(categoryIds);
    reloadTrends(model, std::nullopt).detach();
}

void BrandTrendsViewImpl::rowTapped(std::size_t index) const {
    if (!readyToPresent()) return;
    const std::vector<BrandSpend> list = brands();
    // The list is reread at tap time, and an index past its end is ignored.
    if (index >= list.size()) return;
    brandStagedForPreview.set(list[index]);
}

void BrandTrendsViewImpl::closeBrandSheet(const BrandSpend& brand) const {
    brandStagedForPreview.set(std::nullopt);
    // The stage is cleared first so the sheet goes away; the close tap is then reported with the
    // brand's name.
    reportModalTappedClose(brandSheetName, brand.brandName);
}

// ------------------------------------------------------------------------------------------ views

AnyView BrandTrendsViewImpl::chartView(bool /*isLeading*/) const {
    const TrendsLayout layout{config, *colorScheme, pageMeta()};
    return layout.chartPanel(spending(), VeskBarChart(chartBrands(), config, credentials));
}

AnyView BrandTrendsViewImpl::listView() const {
    const BrandTrendsViewImpl screen = *this;
    const std::vector<BrandSpend> list = brands();
    std::vector<AnyView> rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        AnyView tile =
            BrandTile(list[i], config, credentials, false, [screen, i] { screen.rowTapped(i); }, *viewModel->dates);
        // Each tile's tap is logged as "brand_tile" with the brand's title.
        rows.push_back(logTap(tile, "brand_tile", pageMeta(), false, list[i].title()));
    }
    const TrendsLayout layout{config, *colorScheme, pageMeta()};
    return layout.topList("vesk_sdk_str_top_brands", std::move(rows));
}

AnyView BrandTrendsViewImpl::buildFilterContent() const {
    const BrandTrendsViewImpl screen = *this;
    return TrendFilterSheet(config, credentials, viewId, *viewModel->categories, query.binding(),
                            showingFilters.binding(), categoryFilters.binding(),
                            CategoryOptionStyle::standard(*config), std::nullopt,
                            [screen](std::vector<std::string> ids) { screen.applyFilter(std::move(ids)); });
}

AnyView BrandTrendsViewImpl::buildBrandSheet(const BrandSpend& brand) const {
    const BrandTrendsViewImpl screen = *this;
    // The staged categories (std::set keeps them in text order), not the applied ones.
    const std::set<std::string> staged = categoryFilters.get();
    // Shows the brand's transactions for the screen's period, narrowed to the staged categories.
    // Its own close action runs closeBrandSheet.
    AnyView list = TransactionListViewImpl(config, credentials, *viewModel->dates, false, std::nullopt, true, false,
                                           false, false, brand, std::vector<std::string>(staged.begin(), staged.end()),
                                           std::nullopt, std::nullopt, [screen, brand] { screen.closeBrandSheet(brand); });
    // The sheet's launch and close are reported under brandSheetName with the brand's name.
    return TrendsLayout::scopedSheet(
        list, [screen, brand] { screen.reportModalLaunched(brandSheetName, brand.brandName); },
        [screen, brand] { screen.reportModalClosed(brandSheetName, brand.brandName); });
}

AnyView BrandTrendsViewImpl::buildBody() const {
    const BrandTrendsViewImpl screen = *this;
    const TrendsLayout layout{config, *colorScheme, pageMeta()};
    std::optional<std::string> title;
    // The title shows only when the screen is not embedded and the config does not use a modal
    // header.
    if (!isEmbedded && !config->global->structure->useModalHeader) title = tr("vesk_sdk_str_brand_trends");
    // "No data" is an answer: only loaded figures show it.
    const bool loadingLook = viewModel->cashflow->inLoadingLook() || viewModel->spendPerBrand->inLoadingLook();
    // The empty state needs loaded figures, no brands and zero spending. So a loaded page with no
    // named brands but spending of 12.5 still shows the chart and the list.
    const bool empty = !loadingLook && brands().empty() && spending() == 0;
    // The empty state's button opens the sheet on whatever was staged last, whatever else is up.
    AnyView content = layout.content(
        !empty, [screen](bool isLeading) { return screen.chartView(isLeading); },
        [screen] { return screen.listView(); }, [screen] { screen.showingFilters.set(true); });
    // The loading look covers the figures, not the period header: a period whose figures failed can be left.
    if (loadingLook)
        content = loadingPlaceholder(content, failedLook(*viewModel->cashflow, *viewModel->spendPerBrand));
    return layout.header(
        *viewModel->dates, title, badgeCount(), showingFilters.binding(),
        [screen] { return screen.buildFilterContent(); }, [screen](const Period& dates) { screen.selectDates(dates); },
        [screen] { screen.openFilters(); }, content);
}

AnyView BrandTrendsViewImpl::body() const {
    const BrandTrendsViewImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView content = buildBody();
    // Wrapped as one stack so the failure notice, the lifecycle hooks and the sheet attach to a
    // single view.
    content = platform::ZStack({content});
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] {
            screen.reportInit();
            // On every appearance the staged set is reset to the initial ids. The view model
            // already got those ids as its filter when it was made.
            if (screen.initialCategoryIds) screen.categoryFilters.set(*screen.initialCategoryIds);
        })
        .onDisappear([screen] { screen.reportDestroy(); })
        .foregroundColor(paletteColor(palette.foreground))
        .sheet(brandStagedForPreview.binding(),
               [screen](const BrandSpend& brand) { return screen.buildBrandSheet(brand); });
}

}  // namespace vesk

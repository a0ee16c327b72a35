/*
 * Shows the full category trends screen: a period header with filter badge and filter sheet, the
 * spending chart panel and the list of top categories, with a loading placeholder over the figures
 * while either read loads. Changing the period or the category filter reloads through
 * reloadTrends, detached. Tapping a row stages its category, and the staged category presents a
 * transaction sheet for it. The filter sheet and the category sheet are kept apart: either one
 * opens only while neither is up.
 */
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/CategoryTrendTile.hpp"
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

// The modal name under which the category sheet's launch, close and close tap are reported, each
// with the category id.
constexpr const char* categorySheetName = "category_transaction";

}  // namespace

// The lambda copies the parameters, so the view model is made from the credentials and period
// given here, with no category ids.
CategoryTrendViewImpl::CategoryTrendViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                             bool isEmbedded, std::function<void()> onDismiss,
                                             std::optional<Period> dateFilter)
    : viewModel([credentials, dateFilter] { return CategoryTrendViewModel::make(credentials, dateFilter, {}); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      isEmbedded(isEmbedded),
      onDismiss(std::move(onDismiss)) {}

// ------------------------------------------------------------------------------------------ derived

std::vector<CategorySpend> CategoryTrendViewImpl::categoryList() const {
    // The list is recomputed from the category read on each call; the rows and their tap indices
    // come from one call in listView.
    return trendCategories(*viewModel->categorySpend);
}

double CategoryTrendViewImpl::spending() const {
    // The chart's total comes from the cashflow read; trendSpending also gets the sample
    // categories from MockData.
    return trendSpending(*viewModel->cashflow, MockData::categories());
}

// Either read alone keeps the screen in its loading look.
bool CategoryTrendViewImpl::loading() const { return viewModel->cashflow->inLoadingLook() || viewModel->categorySpend->inLoadingLook(); }

std::optional<std::string> CategoryTrendViewImpl::badgeCount() const { return filterBadge(viewModel->categoryFilter); }

// This is the only guard between the two sheets: openFilters and rowTapped both give up while the
// filter sheet shows or a category is staged.
bool CategoryTrendViewImpl::readyToPresent() const {
    return !showingFilters.get() && !categoryStagedForPreview.get();
}

// ------------------------------------------------------------------------------------------ actions

void CategoryTrendViewImpl::selectDates(const Period& dates) const {
    // The period goes into the reload as a new one; the detached task runs on after this call
    // returns.
    reloadTrends(viewModel.wrappedValue(), std::optional<Period>(dates)).detach();
}

void CategoryTrendViewImpl::openFilters() const {
    if (!readyToPresent()) return;
    const std::vector<std::string>& applied = viewModel->categoryFilter;
    // The sheet edits a set copied from the applied filter, so duplicate ids collapse; the view
    // model's filter changes only in applyFilter.
    categoryFilters.set(std::set<std::string>(applied.begin(), applied.end()));
    // A category lookup that failed is asked for again as its sheet opens.
    viewModel.wrappedValue()->retryFailedLookups();
    showingFilters.set(true);
}

void CategoryTrendViewImpl::applyFilter(std::vector<std::string> categoryIds) const {
    auto model = viewModel.wrappedValue();
    // The filter is stored before reloadTrends starts so the reload sees it; no period is passed
    // here, unlike selectDates.
    model->categoryFilter = std::move(categoryIds);
    reloadTrends(model, std::nullopt).detach();
}

void CategoryTrendViewImpl::rowTapped(std::size_t index) const {
    if (!readyToPresent()) return;
    const std::vector<CategorySpend> list = categoryList();
    // The index was captured when the rows were built; if the read has since shrunk, for example
    // from 5 rows to 3, a tap on index 4 is ignored.
    if (index >= list.size()) return;
    categoryStagedForPreview.set(list[index]);
}

void CategoryTrendViewImpl::closeCategorySheet(const CategorySpend& spend) const {
    // Clearing the staged category is what dismisses the sheet; the close tap is then reported
    // with that category's id.
    categoryStagedForPreview.set(std::nullopt);
    reportModalTappedClose(categorySheetName, spend.categoryID);
}

// ------------------------------------------------------------------------------------------ views

AnyView CategoryTrendViewImpl::chartView(bool /*isLeading*/) const {
    const TrendsLayout layout{config, *colorScheme, pageMeta()};
    return layout.chartPanel(spending(), VeskBarChart(categoryList(), config, credentials));
}

AnyView CategoryTrendViewImpl::listView() const {
    // Each row's tap closure holds its own copy of the screen together with its index.
    const CategoryTrendViewImpl screen = *this;
    const std::vector<CategorySpend> list = categoryList();
    std::vector<AnyView> rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        AnyView tile = CategoryTrendTile(list[i], config, credentials, true, [screen, i] { screen.rowTapped(i); },
                                         *viewModel->dates);
        rows.push_back(logTap(tile, "category_tile", pageMeta(), false, list[i].category.name));
    }
    const TrendsLayout layout{config, *colorScheme, pageMeta()};
    return layout.topList("vesk_sdk_str_top_categories", std::move(rows));
}

AnyView CategoryTrendViewImpl::buildFilterContent() const {
    const CategoryTrendViewImpl screen = *this;
    return TrendFilterSheet(config, credentials, viewId, *viewModel->categories, query.binding(),
                            showingFilters.binding(), categoryFilters.binding(),
                            CategoryOptionStyle::compact(*config), 0,
                            [screen](std::vector<std::string> ids) { screen.applyFilter(std::move(ids)); });
}

AnyView CategoryTrendViewImpl::buildCategorySheet(const CategorySpend& spend) const {
    const CategoryTrendViewImpl screen = *this;
    // The transaction list is limited to the one tapped category and the view model's period; its
    // own close calls closeCategorySheet.
    AnyView list = TransactionListViewImpl(config, credentials, *viewModel->dates, false, std::nullopt, true, false,
                                           true, true, std::nullopt, {spend.categoryID}, std::nullopt, std::nullopt,
                                           [screen, spend] { screen.closeCategorySheet(spend); });
    // The sheet reports its launch and its close under categorySheetName, so analytics see both
    // even without a close tap.
    return TrendsLayout::scopedSheet(
        list, [screen, spend] { screen.reportModalLaunched(categorySheetName, spend.categoryID); },
        [screen, spend] { screen.reportModalClosed(categorySheetName, spend.categoryID); });
}

AnyView CategoryTrendViewImpl::buildBody() const {
    const CategoryTrendViewImpl screen = *this;
    const TrendsLayout layout{config, *colorScheme, pageMeta()};
    std::optional<std::string> title;
    // The screen draws its own title only when it is not embedded and the config's modal header is
    // off.
    if (!isEmbedded && !config->global->structure->useModalHeader) title = tr("vesk_sdk_str_categories_trends");
    // While loading the figures stand even without categories, so the shimmer covers their layout.
    AnyView content = layout.content(
        loading() || !categoryList().empty(), [screen](bool isLeading) { return screen.chartView(isLeading); },
        [screen] { return screen.listView(); }, nullptr);
    // The loading look covers the figures, not the period header: a period whose figures failed can be left.
    if (loading()) content = loadingPlaceholder(content, failedLook(*viewModel->cashflow, *viewModel->categorySpend));
    // The header takes the period, the title, the filter badge and the filter sheet; a new period
    // from it goes to selectDates.
    return layout.header(
        *viewModel->dates, title, badgeCount(), showingFilters.binding(),
        [screen] { return screen.buildFilterContent(); }, [screen](const Period& dates) { screen.selectDates(dates); },
        [screen] { screen.openFilters(); }, content);
}

AnyView CategoryTrendViewImpl::body() const {
    const CategoryTrendViewImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView content = buildBody();
    content = platform::ZStack({content});
    // Failed loads are announced through loadFailed; appearing and disappearing report the
    // screen's init and destroy; a staged category presents its sheet.
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        .foregroundColor(paletteColor(palette.foreground))
        .sheet(categoryStagedForPreview.binding(),
               [screen](const CategorySpend& spend) { return screen.buildCategorySheet(spend); });
}

}  // namespace vesk

/*
 * Draws the expense breakdown from an ExpenseBreakdownViewModel. categories() reorders the model's
 * rows by the sort buttons' state and drops empty categories. buildList turns those rows into
 * tiles, and buildBody sets them under the date picker header with the loading look. A tapped row
 * is staged in `categoryStagedForPreview`, which body binds to the transactions sheet; clearing it
 * from the sheet's close button closes the sheet. The trends sheet is driven the same way by
 * `showingTrends`.
 */
#include "VeskSDK/features/insights/ExpenseBreakdownList.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownListTile.hpp"
#include "VeskSDK/features/insights/InsightSheet.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/SortButton.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// Moves to the main thread first: the period is written there, and getCategorySpend reads it when
// it starts, so the write must come before the load.
platform::Task<void> runReload(std::shared_ptr<ExpenseBreakdownViewModel> viewModel, Period dates) {
    co_await platform::onMain();
    viewModel->selectDates(dates);
    co_await viewModel->getCategorySpend();
}

}  // namespace

ExpenseBreakdownList::ExpenseBreakdownList(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                           std::optional<Period> dateFilter, std::int64_t numberOfTilesToSkip)
    : viewModel([credentials, dateFilter, numberOfTilesToSkip] {
          return ExpenseBreakdownViewModel::make(credentials, dateFilter, numberOfTilesToSkip);
      }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      numberOfTilesToSkip(numberOfTilesToSkip) {}

// ------------------------------------------------------------------------------------------ derived

std::vector<CategorySpend> ExpenseBreakdownList::categories() const {
    std::vector<CategorySpend> rows = shownRows(*viewModel->categorySpend);
    const std::optional<std::string> key = sortVariable.get();
    const bool ascending = sortDirection.get() == "asc";
    // "asc" on amounts puts the largest first, so the first state keeps the view model's order.
    std::stable_sort(rows.begin(), rows.end(), [&](const CategorySpend& a, const CategorySpend& b) {
        if (key == "name") {
            const auto order = platform::unicode::canonicalCompare(a.category.name, b.category.name);
            return ascending ? order < 0 : order > 0;
        }
        return ascending ? std::abs(a.amount) > std::abs(b.amount) : std::abs(a.amount) < std::abs(b.amount);
    });
    // Drops only rows with neither an amount nor a transaction; a zero amount with transactions
    // stays.
    std::erase_if(rows, [](const CategorySpend& row) { return row.amount == 0 && row.count <= 0; });
    return rows;
}

std::optional<bool> ExpenseBreakdownList::sortState(std::string_view key) const {
    // Before any button is tapped the key is none, so neither button shows a direction, though the
    // rows already follow the "asc" amount order.
    if (sortVariable.get() != key) return std::nullopt;
    return sortDirection.get() == "asc";
}

// ------------------------------------------------------------------------------------------ actions

void ExpenseBreakdownList::sortTapped(std::string key, bool ascending) const {
    // Key and direction are set together, so tapping the other button switches the key and takes
    // the direction that button reported.
    sortVariable.set(std::move(key));
    sortDirection.set(ascending ? "asc" : "desc");
}

void ExpenseBreakdownList::selectDates(const Period& dates) const {
    // Both skips go to zero. The view state leaves the others mode, and the model's skip, read
    // when the answer arrives, keeps the new rows whole.
    numberOfTilesToSkip.set(0);
    auto model = viewModel.wrappedValue();
    model->noOfCategoriesToSkip = 0;
    runReload(model, dates).detach();
}

void ExpenseBreakdownList::rowTapped(const CategorySpend& category) const {
    // A tap while a row is already staged is ignored, so only one transactions sheet opens at a
    // time.
    if (!categoryStagedForPreview.get()) categoryStagedForPreview.set(category);
}

// ------------------------------------------------------------------------------------------ views

AnyView ExpenseBreakdownList::buildTrendContent() const {
    // The closures run after this call returns, so they capture a copy of the screen rather than
    // `this`.
    const ExpenseBreakdownList screen = *this;
    // The embedded trends screen gets no dismiss handler and the breakdown's current period;
    // closing goes through the sheet's own close action below.
    return insightSheet(config, "vesk_sdk_str_categories_trends",
                        [screen] {
                            // Clearing the flag closes the sheet; the close is reported after it.
                            screen.showingTrends.set(false);
                            screen.reportModalTappedClose("trends");
                        },
                        CategoryTrendViewImpl(config, credentials, true, nullptr, *viewModel->dates))
        .onAppear([screen] { screen.reportModalLaunched("trends"); })
        .onDisappear([screen] { screen.reportModalClosed("trends"); });
}

AnyView ExpenseBreakdownList::buildSortBar() const {
    const ExpenseBreakdownList screen = *this;
    // Each button shows its own state from sortState and, on a tap, records its key with the
    // direction it reports.
    const auto button = [&](const char* label, std::string key, std::string viewLabel) {
        return SortButton(tr(label), sortState(key),
                          [screen, key](bool ascending) { screen.sortTapped(key, ascending); }, config,
                          std::move(viewLabel), pageMeta());
    };
    // The name button's trailing padding keeps it apart from the spend button, and the bar's
    // bottom padding of 24 separates it from the list.
    return platform::HStack(platform::VerticalAlignment::center,
                            {AnyView(button("vesk_sdk_str_name", "name", "name")).padding(platform::Edges::trailing),
                             button("vesk_sdk_str_avg_spend", spendKey, "avg_spend")})
        .padding(platform::Edges::horizontal)
        .padding(platform::Edges::bottom, 24);
}

AnyView ExpenseBreakdownList::buildList() const {
    const ExpenseBreakdownList screen = *this;
    // Before any answer the loading look stands over sample rows, never over an empty list.
    std::vector<CategorySpend> shown = categories();
    // The mock rows fill the list only while it is empty and the read is in its loading look; once
    // real rows exist they are the ones under the look.
    if (shown.empty() && viewModel->categorySpend->inLoadingLook()) shown = MockData::categories();
    // The lazy stack calls the row builder later, by index, so the rows are held through a shared
    // pointer that the builder keeps alive.
    const auto rows = std::make_shared<const std::vector<CategorySpend>>(std::move(shown));
    const auto& expense = config->componentSpecific->expense;
    const bool dividers = expense && expense->structure && expense->structure->useTileDivider;
    const auto& tiles = *config->global->tiles;
    // The divider starts under the row's text: with an icon 40 wide and a spacing of 12, it is
    // inset by 52.
    const double inset = tiles.iconWidth + tiles.horizontalSpacing;
    const std::optional<Period> period = *viewModel->dates;
    const auto buildRow = [screen, rows, dividers, inset, period](int i) -> AnyView {
        const CategorySpend& category = (*rows)[std::size_t(i)];
        AnyView tile = logTap(ExpenseBreakdownListTile(category, screen.config, screen.credentials, true,
                                                       [screen, category] { screen.rowTapped(category); }, period),
                              "category_tile", screen.pageMeta(), false, category.category.name);
        // The last row gets no divider. No row gets one when the config turns dividers off or
        // gives no expense structure.
        if (!dividers || std::size_t(i) + 1 == rows->size()) return tile;
        return platform::VStack(platform::HorizontalAlignment::center,
                                {tile, AnyView(platform::Divider()).padding(platform::Edges::leading, inset)});
    };
    return logScroll(platform::ScrollView(AnyView(platform::LazyVStack(platform::HorizontalAlignment::center,
                                                                       std::nullopt, int(rows->size()), buildRow))
                                              .padding(platform::Edges::horizontal)),
                     std::nullopt, pageMeta());
}

AnyView ExpenseBreakdownList::buildContent() const {
    // "No transactions" is what an answer says, never a failure.
    if (viewModel->categorySpend->loaded() && categories().empty()) {
        // The empty state also covers an answer whose rows are all dropped by categories(), not
        // only an empty reply.
        return EmptyState(config, std::nullopt, tr("vesk_sdk_str_no_transactions"),
                          tr("vesk_sdk_str_please_change_the_date_or_your_filters"), tr("vesk_sdk_str_change_filters"),
                          "change_filters", nullptr, true, pageMeta());
    }
    return platform::VStack(platform::HorizontalAlignment::leading, 0, {buildSortBar(), buildList()});
}

AnyView ExpenseBreakdownList::buildBody() const {
    const ExpenseBreakdownList screen = *this;
    // In the others mode the header says "Others", and the period and trends controls are left
    // out.
    const bool full = !isOthers();
    std::shared_ptr<const DatePickerheaderProtocol> header;
    // The header record is built only when the config does not use a modal header; otherwise it
    // stays null.
    if (!config->global->structure->useModalHeader)
        header = std::make_shared<ExpenseBreakdownHeader>(tr(full ? "vesk_sdk_str_all_expenses" : "vesk_sdk_str_others"));
    // The loading look covers the figures, not the period header: a period whose figures failed can be left.
    const auto& read = *viewModel->categorySpend;
    // The placeholder wraps the real content, so the loading look takes the layout that the rows
    // will have.
    AnyView content = read.inLoadingLook() ? loadingPlaceholder(buildContent(), failedLook(read)) : buildContent();
    // The date picker frame gets the header, the content, the trends sheet bound to
    // `showingTrends` with its builder, and the handler that routes a picked period to
    // selectDates.
    return DatePickerView(
        *viewModel->dates, config, header, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        platform::Binding<bool>::constant(false), [] { return AnyView(platform::EmptyView()); },
        full ? std::optional<std::string>("trend") : std::nullopt,
        full ? std::optional<TrailingElements>(TrailingElements::trends) : std::nullopt, std::nullopt,
        showingTrends.binding(), [screen] { return screen.buildTrendContent(); }, false, !full,
        [screen](const Period& dates) { screen.selectDates(dates); }, nullptr,
        [screen] { screen.showingTrends.set(true); }, nullptr, content, pageMeta());
}

AnyView ExpenseBreakdownList::buildCategoryTransactions(const CategorySpend& category) const {
    const ExpenseBreakdownList screen = *this;
    // The id is copied out, so the closures below capture a string rather than a reference to the
    // row.
    const std::string id = category.categoryID;
    return layoutDirectionality(
        AnyView(platform::VStack({TransactionListViewImpl(config, credentials, *viewModel->dates, false, std::nullopt,
                                                          true, false, true, true, std::nullopt, {id}, std::nullopt,
                                                          std::nullopt,
                                                          [screen, id] {
                                                              // Clearing the staged row closes the sheet that body
                                                              // binds to it and lets the next row tap stage
                                                              // another.
                                                              screen.categoryStagedForPreview.set(std::nullopt);
                                                              screen.reportModalTappedClose("category_transaction", id);
                                                          })}))
            .onAppear([screen, id] { screen.reportModalLaunched("category_transaction", id); })
            .onDisappear([screen, id] { screen.reportModalClosed("category_transaction", id); }));
}

AnyView ExpenseBreakdownList::body() const {
    const ExpenseBreakdownList screen = *this;
    // Init and destroy are reported when the whole screen appears and disappears. The transactions
    // sheet opens whenever a row is staged and is built from that row.
    AnyView content = buildBody();
    // Outside the loading switch, so the count is watched by one view from the first load on.
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        .sheet(categoryStagedForPreview.binding(),
               [screen](const CategorySpend& category) { return screen.buildCategoryTransactions(category); });
}

}  // namespace vesk

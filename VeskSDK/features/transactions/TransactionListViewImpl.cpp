/*
 * Builds the customer's transaction list screen from its view model's state on every evaluation.
 * Derived values (brand, cash-flow figure, title, badge, sort order) are recomputed on each read;
 * actions change the screen's states or post work to the view model through detached tasks,
 * several of them hopping to the main queue first. The three sheets share one gate,
 * `readyToPresent()`, over the states that show them. The preview path runs in a fixed order:
 * `rowTapped` opens a numbered showing, `previewDismissed` records the list's answer mark for it,
 * and `applyStagedUpdate` uses that record to decide whether an edit saved in that preview may
 * still replace its row.
 */
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "VeskSDK/features/transactions/TransactionFilterSheet.hpp"
#include "VeskSDK/features/transactions/TransactionPreview.hpp"
#include "VeskSDK/features/transactions/TransactionTrendContent.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/SortButton.hpp"
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "platform/runtime/Console.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// Each wrapper lets a synchronous UI callback start an async view-model call and detach it; the
// task holds its own shared pointer, so the view model stays alive until the call ends.
platform::Task<void> runGetTags(std::shared_ptr<TransactionListViewModel> viewModel) {
    co_await viewModel->getTags();
}

// The screen is taken by value, so the task keeps its own copy after the tapping closure returns.
platform::Task<void> runLoadMore(TransactionListViewImpl screen) { co_await screen.loadMoreData(); }

// Passes false, which is how this file asks for a reload of page 1; `loadMoreData` passes true for
// the next page.
platform::Task<void> runTransactionData(std::shared_ptr<TransactionListViewModel> viewModel) {
    co_await viewModel->getTransactionData(false);
}

// Runs on the main queue before the change, so the new period is set before the reload reads it.
platform::Task<void> runSelectDates(std::shared_ptr<TransactionListViewModel> viewModel, Period dates) {
    co_await platform::onMain();
    viewModel->selectDates(dates);
    co_await viewModel->getTransactionData(false);
}

// Only feeds the console line in `applyStagedUpdate`.
const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

// The view-model factory captures `credentials` and `categoryIds` by copy while `viewModel` is
// initialised. That happens before the later initialisers move from them, because `viewModel` is
// declared ahead of those members; reordering the members would hand the factory moved-from
// values.
TransactionListViewImpl::TransactionListViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                                 std::optional<Period> dateFilter, bool showSavings,
                                                 std::optional<bool> forIncome, std::optional<bool> forExpense,
                                                 bool forCashflow, bool withSearch, bool withTrends,
                                                 std::optional<BrandSpend> brand,
                                                 std::vector<std::string> categoryIds, std::optional<bool> roundedUp,
                                                 std::optional<std::string> header,
                                                 std::function<void()> onDismissParentModal)
    : viewModel([credentials, dateFilter, categoryIds, forExpense, forIncome, forCashflow, brand, roundedUp] {
          // A brand record without an identifier still scopes the list, to the text the back end knows it by.
          std::optional<std::string> brandId;
          // Example: a brand with id "b1" scopes to "b1"; no brand at all leaves `brandId` empty
          // and the list unscoped.
          if (brand) brandId = brand->brandID.value_or("null");
          return TransactionListViewModel::make(credentials, dateFilter, categoryIds, forExpense, forIncome,
                                                forCashflow, brandId, roundedUp);
      }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      initialCategoryIds(std::move(categoryIds)),
      showSavings(showSavings),
      withSearch(withSearch),
      withTrends(withTrends),
      forExpense(forExpense),
      forIncome(forIncome),
      initialBrand(std::move(brand)),
      onDismissParentModal(std::move(onDismissParentModal)) {
    // A caller's header always wins. Without one, the default title is set only when the modal
    // header is off; with the modal header on, `header` stays empty.
    if (header) {
        this->header = std::move(header);
    } else if (!this->config->global->structure->useModalHeader) {
        this->header = tr("vesk_sdk_str_transactions");
    }
}

// ------------------------------------------------------------------------------------------ derived

std::optional<BrandSpend> TransactionListViewImpl::brand() const {
    // A brand spend the read already shows comes before the brand the screen was opened with.
    if (auto figure = shownRecord(*viewModel->brandSpend)) return figure;
    // Nothing spent at the brand, once read; until then the figure is pending (see summary()).
    if (initialBrand) return initialBrand->with({.amount = 0.0, .transactionCount = 0});
    // The screen was opened for no brand and the read shows none, so no brand summary.
    return std::nullopt;
}

std::optional<DatePickerHeader> TransactionListViewImpl::cashflowHeader() const {
    const std::optional<Cashflow> cashflow = shownRecord(*viewModel->cashflow);
    const auto figure = [&](std::string_view title, double amount) -> std::optional<DatePickerHeader> {
        // While the cash flow isn't shown, no figure appears, even when the list is scoped to
        // spending or income.
        if (!cashflow) return std::nullopt;
        return DatePickerHeader{.title = tr(title), .amount = amount, .showRed = true, .showAmount = true};
    };
    // Spending is checked first, so a screen opened with both flags set shows expenses.
    if (forExpense == true) return figure("vesk_sdk_str_expenses", cashflow ? cashflow->totalSpend : 0);
    if (forIncome == true) return figure("vesk_sdk_str_income", cashflow ? cashflow->totalIncome : 0);
    return std::nullopt;
}

std::optional<std::string> TransactionListViewImpl::resolvedHeader() const {
    // These are the three sources `summary()` draws on, so a title change follows whether a
    // summary actually shows.
    const bool summaryShown = shownRecord(*viewModel->categorySpend) || cashflowHeader() || brand();
    // Example: caller header "Groceries" and nothing summarised gives "Groceries"; with a category
    // spend shown it gives "Transactions", or no title under the modal header.
    if (!summaryShown) return header;
    if (config->global->structure->useModalHeader) return std::nullopt;
    return tr("vesk_sdk_str_transactions");
}

bool TransactionListViewImpl::readyToPresent() const {
    // True only while no trend sheet, filter sheet or staged preview exists; every opener checks
    // it.
    return !showingTrends.get() && !showingFilters.get() && !transactionStagedForPreview.get();
}

std::optional<std::string> TransactionListViewImpl::badgeCount() const {
    // Counts the applied filters in the view model, not the staged sets. Example: two categories
    // and one tag give "3"; none gives no badge.
    const std::size_t count =
        viewModel->transactionListCategoryFilter->size() + viewModel->transactionListTagFilter->size();
    return count > 0 ? std::optional<std::string>(std::to_string(count)) : std::nullopt;
}

// ------------------------------------------------------------------------------------------ actions

platform::Task<void> TransactionListViewImpl::loadMoreData() const {
    // The shared pointer is copied before the hop, so the model outlives the suspension.
    auto model = viewModel.wrappedValue();
    co_await platform::onMain();
    // Checked on the main queue, so two triggers (row appearance and scroll at end) can't both
    // start a page load.
    if (model->transactions.busy()) co_return;
    co_await model->getTransactionData(true);
}

void TransactionListViewImpl::selectDates(Period dates) const {
    runSelectDates(viewModel.wrappedValue(), std::move(dates)).detach();
}

void TransactionListViewImpl::openFilters() const {
    // The keyboard goes down even when no sheet can open.
    resignFirstResponder();
    if (!readyToPresent()) return;
    const auto& model = *viewModel;
    // Seeds the staged sets from the applied filters, so the sheet opens on what the list
    // currently uses.
    categoryFilters.set({model.transactionListCategoryFilter->begin(), model.transactionListCategoryFilter->end()});
    tagFilters.set({model.transactionListTagFilter->begin(), model.transactionListTagFilter->end()});
    showingFilters.set(true);
}

void TransactionListViewImpl::openTrends() const {
    resignFirstResponder();
    if (readyToPresent()) showingTrends.set(true);
}

void TransactionListViewImpl::sortTapped(std::string key, bool ascending) const {
    auto model = viewModel.wrappedValue();
    // Both go through the main queue, the change first, so the reload reads the new order.
    platform::MainQueue::shared().post([model, key = std::move(key), ascending] {
        model->sortVariable = key;
        // An empty direction means ascending and "-" means descending. Example: amount, descending
        // stores "amount" and "-".
        model->sortDirection = std::string(ascending ? "" : "-");
    });
    platform::MainQueue::shared().post([model] { runTransactionData(model).detach(); });
}

void TransactionListViewImpl::rowTapped(std::size_t index) const {
    resignFirstResponder();
    if (!readyToPresent()) return;
    // The list may have been reloaded since the row was drawn: a position it no longer has is ignored.
    const auto& rows = viewModel->transactions.rows();
    // Example: a tap on row 30 after a reload down to 20 rows does nothing.
    if (index >= rows.size()) return;
    std::uint64_t showing = 0;
    // `opened()` numbers this showing; the number travels in the meta and comes back to
    // `applyStagedUpdate`.
    previewSheets.modify([&](SheetShowings& sheets) { showing = sheets.opened(); });
    transactionStagedForPreview.set(
        TransactionPreviewMeta{.index = std::int64_t(index), .transaction = rows[index], .showing = showing});
}

std::optional<bool> TransactionListViewImpl::sortOrder(std::string_view key) const {
    // Example: with "amount" stored and no direction, "amount" gives true and "transaction_date"
    // gives none.
    if (*viewModel->sortVariable != key) return std::nullopt;
    return viewModel->sortDirection->empty();
}

platform::Binding<bool> TransactionListViewImpl::reportedBinding() const {
    auto model = viewModel.wrappedValue();
    // A copy of the screen is captured so the setter can still report after this evaluation has
    // passed.
    const TransactionListViewImpl screen = *this;
    return platform::Binding<bool>([model] { return *model->reportedFilterState; },
                                   [model, screen](const bool& value) {
                                       // The getter reads the model directly, but a write lands
                                       // only when the posted block runs; the tap is reported
                                       // right away, before it lands.
                                       platform::MainQueue::shared().post(
                                           [model, value] { model->reportedFilterState = value; });
                                       screen.reportSwitchTapped("reported", value);
                                   });
}

void TransactionListViewImpl::previewDismissed() const {
    // Stores the list's current answer mark as this showing's departure, which `wentAt` returns
    // later.
    previewSheets.modify([&](SheetShowings& sheets) { sheets.lastWent(viewModel->transactions.answerMark()); });
}

void TransactionListViewImpl::applyStagedUpdate(std::uint64_t showing) const {
    const std::optional<std::int64_t> index = transactionUpdateIndex.get();
    const std::optional<VeskTransaction> staged = stagedTransactionUpdate.get();
    // Without both an index and a transaction there is nothing to apply; the states are then left
    // as they are.
    if (!index || !staged) return;
    auto model = viewModel.wrappedValue();
    // Tags made in the preview become choices of the filter sheet.
    runGetTags(model).detach();
    // Example: index 3 in a list of 10 whose row 3 has the staged id, with no newer answer since
    // the sheet went, replaces row 3. If a reload put another transaction at 3, nothing changes.
    const auto count = static_cast<std::int64_t>(model->transactions.rows().size());
    const bool viewModelHasEnoughTx = *index < count;
    const bool txInSamePosition =
        *index >= 0 && viewModelHasEnoughTx && model->transactions.rows()[std::size_t(*index)].id == staged->id;
    const bool qualifiesForUpdate = viewModelHasEnoughTx && txInSamePosition &&
                                    sheetChangeApplies(model->transactions, previewSheets.get().wentAt(showing));
    if (qualifiesForUpdate) {
        model->transactions.edit([&](std::vector<VeskTransaction>& rows) { rows[std::size_t(*index)] = *staged; });
    }
    platform::Console::print(std::string("viewModelHasEnoughTx:") + boolText(viewModelHasEnoughTx) +
                             "; txInSamePosition: " + boolText(txInSamePosition) +
                             "; qualifiesForUpdate: " + boolText(qualifiesForUpdate));
    // Both are cleared through the states themselves, not through the wrapped binding the preview
    // writes to, so clearing does not call this method again.
    transactionUpdateIndex.set(std::nullopt);
    stagedTransactionUpdate.set(std::nullopt);
}

// ------------------------------------------------------------------------------------------ views

AnyView TransactionListViewImpl::divider() const {
    const auto& tiles = *config->global->tiles;
    // The inset of icon width plus spacing starts the line under the tile's text, not its icon.
    return AnyView(platform::Divider()).padding(platform::Edges::leading, tiles.iconWidth + tiles.horizontalSpacing);
}

AnyView TransactionListViewImpl::placeholderRow(bool withDivider) const {
    // The placeholder tile takes the failed look when the transactions read has failed.
    AnyView tile = placeholderTransactionTile(config, credentials, failedLook(*viewModel->transactions));
    if (!withDivider) return tile;
    return platform::VStack(platform::HorizontalAlignment::center, 0, {tile, divider()});
}

AnyView TransactionListViewImpl::row(const std::shared_ptr<const TransactionListViewImpl>& screen, std::size_t index,
                                    const VeskTransaction& transaction, bool withDivider) {
    // The tap log names the brand, or the raw description when the brand name is missing or empty.
    const std::string name =
        transaction.brandName && !transaction.brandName->empty() ? *transaction.brandName : transaction.rawDescription;
    AnyView tile = logTap(TransactionTile(transaction, screen->config, screen->credentials, true, true, false,
                                          [screen, index] { screen->rowTapped(index); }, nullptr, false),
                          "transaction_tile", screen->pageMeta(), false, name);
    if (!withDivider) return tile;
    return platform::VStack(platform::HorizontalAlignment::center, 0, {tile, screen->divider()});
}

AnyView TransactionListViewImpl::buildList() const {
    const auto& model = *viewModel;
    // A first page on its way, or failed, leaves no answer to show: the list stays in its loading look.
    const bool placeholdersOnly = model.transactions->inLoadingLook();
    // Example: during the loading look the count is 2. With 25 rows loaded and a page loading the
    // count is 27, and items 25 and 26 are placeholders.
    const int shown = placeholdersOnly ? 2 : int(model.transactions.rows().size());
    const int count = shown + (*model.transactions.loadingMore ? 2 : 0);
    const auto screen = std::make_shared<const TransactionListViewImpl>(*this);
    // Rows read the view model as they are built rather than a copy of the list made here: an evaluation of the
    // screen then costs the same with ten thousand loaded rows as with twenty. A change of the list re-evaluates
    // the screen, which hands the stack a new count and builder.
    const auto buildRow = [screen, placeholdersOnly, shown](int i) -> AnyView {
        // The rows are read at build time, so they can differ from the rows `count` was computed
        // from.
        const auto& rows = screen->viewModel->transactions.rows();
        const auto index = std::size_t(i);
        // Placeholders come in pairs, a divider under the first of each pair.
        if (placeholdersOnly || i >= shown || index >= rows.size())
            return screen->placeholderRow((i < shown ? i : i - shown) == 0);
        // Rows are built as they scroll into view, so the last row appearing means the reader reached the end. It
        // asks only for an announced page: rows kept through a failed reload come back into view when it fails, and
        // would ask for the failed page again at once, and again (a further scroll at the end asks for it).
        return row(screen, index, rows[index], index + 1 < rows.size()).onAppear([screen, index] {
            auto model = screen->viewModel.wrappedValue();
            // Re-checked when the row appears, not when it was built, since the list may have
            // grown or a load started in between.
            if (*model->transactions.loadingMore || !model->transactions.hasMorePages() ||
                index + 1 != model->transactions.rows().size())
                return;
            runLoadMore(*screen).detach();
        });
    };
    // A further scroll at the end asks again for the page a failed load left owed.
    return platform::onScrollAtEnd(
        platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt, count, buildRow),
        [screen] { runLoadMore(*screen).detach(); });
}

AnyView TransactionListViewImpl::buildToolbar() const {
    const TransactionListViewImpl screen = *this;
    const auto sortButton = [&](const char* label, std::string key, std::string viewLabel) {
        // The key is captured by copy per button, so each button sorts by its own key.
        return SortButton(tr(label), sortOrder(key), [screen, key](bool ascending) { screen.sortTapped(key, ascending); },
                          config, std::move(viewLabel), pageMeta());
    };
    // The switch reads and writes the view model's reported state through `reportedBinding()`.
    AnyView reported = toggle(platform::Text(tr("vesk_sdk_str_reported")).font(config->body()).padding(
                                  platform::Edges::trailing, 10),
                              reportedBinding(), config)
                           .fixedSize();
    return platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                            {platform::HStack({sortButton("vesk_sdk_str_date", "transaction_date", "date"),
                                               platform::Spacer().frame(20, std::nullopt),
                                               sortButton("vesk_sdk_str_amount", "amount", "amount")}),
                             platform::Spacer(), reported});
}

AnyView TransactionListViewImpl::buildEmptyState() const {
    const TransactionListViewImpl screen = *this;
    // Unlike the filter icon, the empty state's button opens the sheet on whatever was staged last.
    return EmptyState(config, std::nullopt, tr("vesk_sdk_str_no_transactions"),
                      tr("vesk_sdk_str_please_change_the_date_or_your_filters"), tr("vesk_sdk_str_change_filters"),
                      "change_filters",
                      [screen] {
                          if (screen.readyToPresent()) screen.showingFilters.set(true);
                      },
                      true, pageMeta())
        .frame({.maxWidth = platform::infinity});
}

AnyView TransactionListViewImpl::buildListBody() const {
    const auto& model = *viewModel;
    std::vector<AnyView> parts;
    if (withSearch) {
        // Typing only writes the view model's input, which debounces it and reloads.
        parts.push_back(VeskSearchField(config, std::nullopt, tr("vesk_sdk_str_search"), "vesk_sdk_asset_search",
                                        std::nullopt, viewModel.binding(&TransactionListViewModel::searchInput),
                                        std::nullopt, nullptr, nullptr, false, "search", pageMeta())
                            .padding(platform::Edges::vertical, 10));
    }
    parts.push_back(buildToolbar().padding(platform::Edges::vertical, 20));
    // "No transactions" is an answer: only a loaded, empty first page shows it.
    if (model.transactions->inLoadingLook() || !model.transactions.rows().empty()) {
        parts.push_back(logScroll(platform::ScrollView(buildList()), std::nullopt, pageMeta()));
    } else {
        parts.push_back(buildEmptyState());
    }
    return platform::VStack(platform::HorizontalAlignment::leading, 0, std::move(parts));
}

std::shared_ptr<const DatePickerheaderProtocol> TransactionListViewImpl::summary() const {
    // The brand goes first. While its read is still a placeholder, the header is marked pending,
    // in the failed look if the read failed.
    if (auto scopedBrand = brand()) {
        auto header = asDatePickerHeader(*scopedBrand);
        const Read<std::optional<BrandSpend>>& read = *viewModel->brandSpend;
        return read.placeholder() ? asPendingHeader(std::move(header), failedLook(read)) : header;
    }
    if (auto spend = shownRecord(*viewModel->categorySpend)) return asDatePickerHeader(*spend);
    if (auto cashflow = cashflowHeader()) return asDatePickerHeader(*cashflow);
    return nullptr;
}

AnyView TransactionListViewImpl::buildFilterContent() const {
    // The sheet shares the view model and writes straight into this screen's staged sets and
    // flags.
    return TransactionFilterSheet(config, credentials, viewModel.wrappedValue(), query.binding(),
                                  showingFilters.binding(), categoryFilters.binding(), tagFilters.binding());
}

AnyView TransactionListViewImpl::buildTrendContent() const {
    // Trends get the staged category set, not the applied filter.
    return TransactionTrendContent(config, credentials, *viewModel->dates, categoryFilters.get(),
                                   showingTrends.binding());
}

AnyView TransactionListViewImpl::buildBody() const {
    const TransactionListViewImpl screen = *this;
    std::optional<std::string> trendIcon;
    std::optional<TrailingElements> trendType;
    // Without trends, the icon and element type stay empty and no trend element is shown.
    if (withTrends) {
        trendIcon = "vesk_sdk_asset_trend";
        trendType = TrailingElements::trends;
    }
    // Every callback captures the same copy of the screen taken above.
    return DatePickerView(
        *viewModel->dates, config, summary(), resolvedHeader(), config->global->assets->getFilter(), std::nullopt,
        badgeCount(), showingFilters.binding(), [screen] { return screen.buildFilterContent(); }, trendIcon,
        trendType, std::nullopt, showingTrends.binding(), [screen] { return screen.buildTrendContent(); }, false,
        false, [screen](const Period& dates) { screen.selectDates(dates); }, [screen] { screen.openFilters(); },
        [screen] { screen.openTrends(); }, onDismissParentModal, buildListBody().padding(platform::Edges::horizontal),
        pageMeta());
}

AnyView TransactionListViewImpl::buildTransactionDetail(const TransactionPreviewMeta& meta) const {
    const TransactionListViewImpl screen = *this;
    // The showing number comes from the meta, so the update is judged against the preview that
    // made it, even if a later preview has opened since.
    const std::uint64_t showing = meta.showing;
    // A change made in the preview goes into its row at once, also when the sheet went while it was being saved:
    // nothing waits for a later dismissal.
    return TransactionPreview(meta, config, credentials, transactionStagedForPreview.binding(),
                              transactionUpdateIndex.binding(),
                              platform::afterEachSet(stagedTransactionUpdate.binding(),
                                                     [screen, showing] { screen.applyStagedUpdate(showing); }));
}

AnyView TransactionListViewImpl::body() const {
    const TransactionListViewImpl screen = *this;
    // Failed loads raise the warning toast through `loadFailed`; appearing and disappearing report
    // the screen's start and end.
    return announcingFailedLoads(buildBody(), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        .sheet(transactionStagedForPreview.binding(), [screen] { screen.previewDismissed(); },
               [screen](const TransactionPreviewMeta& meta) {
                   return layoutDirectionality(screen.buildTransactionDetail(meta));
               })
        .onAppear([screen] {
            // On each appearance, the staged categories are overwritten with the ones the screen
            // was opened with; staged tags are left alone.
            screen.categoryFilters.set(std::set<std::string>(screen.initialCategoryIds.begin(),
                                                             screen.initialCategoryIds.end()));
        });
}

}  // namespace vesk

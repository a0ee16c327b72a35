/*
 * The expense screen's actions and view builders. body() wraps the category chart, the host's slot
 * view and the transaction list in the date picker, announces failed loads and hangs the detail
 * sheet on the staged index text. A row tap stages the transaction and its index and opens a new
 * showing in previewSheets; dismissal records the list's answer mark against it. A change saved in
 * the preview reaches applyStagedUpdate, which writes it into its row only while that showing's
 * change still applies and the row at the index still holds the same id. Closures capture a copy
 * of the screen, never `this`.
 */
#include "VeskSDK/features/insights/ExpenseViewImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/CategorySpendChartImpl.hpp"
#include "VeskSDK/features/insights/InsightSheet.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionPreview.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "VeskSDK/model/EitherIntOrString.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

}  // namespace

// `viewModel` is declared before `credentials`, so it is initialized first and the lambda copies
// the parameter before `credentials(std::move(credentials))` empties it; reordering those fields
// would hand the view model moved-from credentials. The model starts with no date filter, and
// make() starts its first load.
ExpenseViewImpl::ExpenseViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                 platform::AnyView slotContent)
    : viewModel([credentials] { return ExpenseViewModel::make(credentials, std::nullopt); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      slotContent(std::move(slotContent)) {}

// ------------------------------------------------------------------------------------------ actions

void ExpenseViewImpl::selectDates(const Period& dates) const {
    // The period is stored before the refresh because getTransactions reads getDates() when the
    // load is asked for; reversed, the load would fetch the old period.
    auto model = viewModel.wrappedValue();
    model->selectDates(dates);
    model->triggerRefresh();
}

void ExpenseViewImpl::rowTapped(std::size_t index, const VeskTransaction& transaction) const {
    // A second tap while a row is staged, for example a quick double tap, would otherwise replace
    // the sheet's transaction under it.
    if (transactionIndexStagedForPreview.get()) return;
    // Each tap opens a new showing and keeps its number in `previewShowing`, the key that
    // buildTransactionDetail and applyStagedUpdate use for this sheet.
    previewSheets.modify([&](SheetShowings& sheets) { previewShowing.set(sheets.opened()); });
    // The transaction is staged before the index text that presents the sheet, so
    // buildTransactionDetail does not find it empty and return an empty view.
    transactionStagedForPreview.set(transaction);
    transactionIndexStagedForPreview.set(std::to_string(index));
}

void ExpenseViewImpl::previewDismissed() const {
    // The list's answer mark at the moment the sheet went is what sheetChangeApplies later
    // compares against the list's newer answers.
    previewSheets.modify([&](SheetShowings& sheets) { sheets.lastWent(viewModel->transactions.answerMark()); });
}

void ExpenseViewImpl::applyStagedUpdate(std::uint64_t showing) const {
    const std::optional<std::int64_t> index = transactionUpdateIndex.get();
    const std::optional<VeskTransaction> staged = stagedTransactionUpdate.get();
    // Both staged values are cleared before anything else, so a saved change is applied at most
    // once, and it is dropped unless both were set.
    transactionUpdateIndex.set(std::nullopt);
    stagedTransactionUpdate.set(std::nullopt);
    if (!index || !staged) return;
    auto model = viewModel.wrappedValue();
    // Changes from a showing whose sheet went before a newer answer of the list are not applied.
    if (!sheetChangeApplies(model->transactions, previewSheets.get().wentAt(showing))) return;
    const auto& rows = shownRows(*model->transactions);
    // A reload while the sheet was up may have moved or dropped the transaction: only its own row takes the edit.
    if (*index < 0 || std::size_t(*index) >= rows.size() || rows[std::size_t(*index)].id != staged->id) return;
    model->transactions.edit([&](std::vector<VeskTransaction>& list) { list[std::size_t(*index)] = *staged; });
}

// ------------------------------------------------------------------------------------------ views

AnyView ExpenseViewImpl::divider() const {
    // Indenting by the icon width plus the tile spacing starts the line under the tile's text
    // rather than under its icon.
    const auto& tiles = *config->global->tiles;
    return AnyView(platform::Divider()).padding(Edges::leading, tiles.iconWidth + tiles.horizontalSpacing);
}

AnyView ExpenseViewImpl::buildRows() const {
    const ExpenseViewImpl screen = *this;
    // Tiles at even positions, a divider between each two: built as they scroll into view, for an answer may hold
    // thousands of transactions.
    // The loading look stays after a failed first load: no rows is only what an answer says.
    const bool loading = viewModel->transactions->inLoadingLook();
    // While loading, two mock placeholder tiles stand in for the rows.
    const std::size_t tiles = loading ? 2 : shownRows(*viewModel->transactions).size();
    // With 3 tiles there are 5 items: tiles at 0, 2 and 4, dividers at 1 and 3. Zero tiles gives
    // 0, which avoids the unsigned 2 * 0 - 1.
    const int count = tiles == 0 ? 0 : int(2 * tiles - 1);
    const bool failed = failedLook(*viewModel->transactions);
    const auto row = [screen, loading, failed, tiles](int i) -> AnyView {
        if (i % 2 == 1) return screen.divider();
        // The item position is halved to get the row, so position 4 is row 2.
        const auto index = std::size_t(i / 2);
        if (loading) {
            return loadingPlaceholder(TransactionTile(MockData::transaction(), screen.config, screen.credentials, true,
                                                      true, false, nullptr, nullptr, true),
                                      failed);
        }
        const auto& transactions = shownRows(*screen.viewModel->transactions);
        // The list may have shrunk between counting the rows and building this one.
        if (index >= tiles || index >= transactions.size()) return platform::EmptyView();
        const VeskTransaction& transaction = transactions[index];
        // The tap's analytics value is the brand name when it is present and not empty, otherwise
        // the raw description.
        const std::string value =
            transaction.brandName && !transaction.brandName->empty() ? *transaction.brandName : transaction.rawDescription;
        // The tap hands over the transaction as drawn here, so the preview shows this row even if
        // the list changes later.
        return logTap(TransactionTile(transaction, screen.config, screen.credentials, true, true, false,
                                      [screen, index, transaction] { screen.rowTapped(index, transaction); }, nullptr,
                                      false),
                      "transaction_tile", screen.pageMeta(), false, value);
    };
    return AnyView(platform::LazyVStack(platform::HorizontalAlignment::center, 0, count, row))
        .padding(Edges::horizontal, 10);
}

// A thin rule, the heading with its view-all button, then the rows; the view-all sheet is bound to
// `isShowingTransactionList`.
AnyView ExpenseViewImpl::listView() const {
    const ExpenseViewImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    AnyView rule = AnyView(platform::Divider())
                       .background(paletteColor(palette.primary, 0.2))
                       .padding(20);
    AnyView heading =
        AnyView(platform::HStack(
                    platform::VerticalAlignment::top,
                    {platform::VStack(platform::HorizontalAlignment::leading,
                                      {AnyView(platform::Text(tr("vesk_sdk_str_transactions")).font(config->h1()))
                                           .padding(Edges::bottom, 6)}),
                     platform::Spacer(),
                     VeskActionButton("vesk_sdk_str_view_all", [screen] { screen.isShowingTransactionList.set(true); },
                                      config, shownRows(*viewModel->transactions).empty(), std::nullopt, std::nullopt, "view_all",
                                      pageMeta())}))
            .padding(Edges::horizontal, 20)
            .padding(Edges::bottom, 22);
    return AnyView(platform::VStack(platform::HorizontalAlignment::center, {rule, heading, buildRows()}))
        .sheet(isShowingTransactionList.binding(),
               [screen] { return layoutDirectionality(screen.buildViewAllTransactionContent()); });
}

AnyView ExpenseViewImpl::buildViewAllTransactionContent() const {
    const ExpenseViewImpl screen = *this;
    std::optional<std::string> listHeader;
    // insightSheet shows its title only when `useModalHeader` is on, so the list gets its own
    // header only when that switch is off, and the title never appears twice.
    if (!config->global->structure->useModalHeader) listHeader = tr("vesk_sdk_str_transactions");
    return insightSheet(config, "vesk_sdk_str_transactions",
                        [screen] {
                            // Closing clears the flag that presents this sheet, then reports the
                            // close tap.
                            screen.isShowingTransactionList.set(false);
                            screen.reportModalTappedClose("transactions");
                        },
                        TransactionListViewImpl(config, credentials, *viewModel->dates, true, std::nullopt, true,
                                                false, true, true, std::nullopt, {}, std::nullopt, listHeader,
                                                nullptr))
        .onAppear([screen] { screen.reportModalLaunched("transactions"); })
        .onDisappear([screen] { screen.reportModalClosed("transactions"); });
}

AnyView ExpenseViewImpl::buildTransactionDetail(const std::string& index) const {
    const std::optional<VeskTransaction> tapped = transactionStagedForPreview.get();
    // With no staged transaction the sheet has nothing to show.
    if (!tapped) return platform::EmptyView();
    // The preview's staging binding, seen through the index text that keys this sheet.
    const ExpenseViewImpl screen = *this;
    const std::uint64_t showing = previewShowing.get();
    // `asInt` turns the sheet's key back into the row index.
    const TransactionPreviewMeta meta{.index = asInt(index), .transaction = *tapped, .showing = showing};
    platform::Binding<std::optional<TransactionPreviewMeta>> staged(
        [screen, meta]() -> std::optional<TransactionPreviewMeta> {
            if (!screen.transactionIndexStagedForPreview.get()) return std::nullopt;
            return meta;
        },
        [screen](const std::optional<TransactionPreviewMeta>& value) {
            if (!value) screen.transactionIndexStagedForPreview.set(std::nullopt);
        });
    // A change made in the preview goes into its row at once, also when the sheet went while it was being saved.
    TransactionPreview preview(meta, config, credentials, staged, transactionUpdateIndex.binding(),
                               platform::afterEachSet(stagedTransactionUpdate.binding(),
                                                      [screen, showing] { screen.applyStagedUpdate(showing); }));
    // The preview reports under the screen's view id.
    preview.viewId = viewId;
    return layoutDirectionality(preview);
}

AnyView ExpenseViewImpl::buildChart() const {
    // With no period chosen, the chart gets an open Period{}.
    return CategorySpendChartImpl(config, credentials, viewModel->dates->value_or(Period{}), pageMeta(), std::nullopt);
}

AnyView ExpenseViewImpl::body() const {
    const ExpenseViewImpl screen = *this;
    // The base view gets an empty header, the chart, then the host's slot view above the list.
    AnyView scaffold = logScroll(VeskBaseView([] { return AnyView(platform::EmptyView()); },
                                              [screen](bool) { return screen.buildChart(); },
                                              [screen] {
                                                  return AnyView(platform::VStack(platform::HorizontalAlignment::center,
                                                                                  {screen.slotContent,
                                                                                   screen.listView()}));
                                              }),
                                 std::nullopt, pageMeta());
    // The date picker wraps the whole scaffold, and a chosen period goes through selectDates,
    // which also reloads.
    AnyView screenBody = AnyView(DatePickerView(*viewModel->dates, config, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                  std::nullopt, platform::Binding<bool>::constant(false),
                                  [] { return AnyView(platform::EmptyView()); }, std::nullopt, std::nullopt,
                                  std::nullopt, platform::Binding<bool>::constant(false),
                                  [] { return AnyView(platform::EmptyView()); }, false, false,
                                  [screen](const Period& dates) { screen.selectDates(dates); }, nullptr, nullptr,
                                  nullptr, scaffold, pageMeta()));
    // A failed load raises the `loadFailed` toast. The detail sheet is keyed by the staged index
    // text; its dismissal records the list's answer mark, and the screen reports its init and
    // destroy as it appears and disappears.
    return announcingFailedLoads(std::move(screenBody), *viewModel->failedLoads, loadFailed, config)
        .sheet(transactionIndexStagedForPreview.binding(), [screen] { screen.previewDismissed(); },
               [screen](const std::string& index) { return screen.buildTransactionDetail(index); })
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); });
}

}  // namespace vesk

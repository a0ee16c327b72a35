/*
 * Assembles the cash-flow screen around one CashflowViewModel: the date picker hosts a scrolling
 * column with the optional net header, the donut, the summary, the two tiles and the host's view.
 * The derived amounts read the model's shown record and fall back to 0 without one, while the
 * model's placeholder state switches the header and tiles to their loading look. A picked period
 * goes through selectDates, which stores it before loading. A tile's tap sets its flag so the
 * matching transaction sheet opens, and the body announces the model's failed loads once for the
 * whole screen.
 */
#include "VeskSDK/features/insights/CashflowViewImpl.hpp"

#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/CashflowTile.hpp"
#include "VeskSDK/features/insights/InsightSheet.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/features/insights/CashflowChartImpl.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/SummaryText.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Hops to the main thread first, because getCashflow loads the period current when it is called;
// storing the dates before awaiting the load is what makes it fetch the new period rather than the
// old one.
platform::Task<void> runSelectDates(std::shared_ptr<CashflowViewModel> viewModel, Period dates) {
    co_await platform::onMain();
    viewModel->selectDates(dates);
    co_await viewModel->getCashflow();
}

// The "cashflow" structure; without the section every switch reads off.
Config::ComponentSpecific::CashflowStructure cashflowStructure(const Config& config) {
    // A missing section and a section without a structure both yield the all-off structure built
    // here, so callers never test for presence.
    const auto& section = config.componentSpecific->cashflow;
    if (!section || !section->structure) {
        Config::ComponentSpecific::CashflowStructure off;
        // Each switch is set explicitly, so the result does not rest on the structure's defaults:
        // without the section the net is hidden, the summary follows the tiles and expense comes
        // before income.
        off.showTopAmount = off.alertBeforeTiles = off.incomeBeforeExpense = false;
        return off;
    }
    return *section->structure;
}

}  // namespace

// The model factory captures copies of the credentials and the period; `viewModel` is declared
// before `credentials`, so the copy is taken before the parameter is moved into the member.
CashflowViewImpl::CashflowViewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                   std::optional<Period> dateFilter, platform::AnyView slotContent)
    : viewModel([credentials, dateFilter] { return CashflowViewModel::make(credentials, dateFilter); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      slotContent(std::move(slotContent)) {}

// ------------------------------------------------------------------------------------------ derived

double CashflowViewImpl::netAmount() const {
    const std::optional<Cashflow> cashflow = shownRecord(*viewModel->cashflow);
    return cashflow ? cashflow->difference() : 0;
}

double CashflowViewImpl::incomeAmount() const {
    const std::optional<Cashflow> cashflow = shownRecord(*viewModel->cashflow);
    // Shown without sign: stored totals of -120 and 120 both display as 120.
    return cashflow ? std::abs(cashflow->totalIncome) : 0;
}

double CashflowViewImpl::expenseAmount() const {
    const std::optional<Cashflow> cashflow = shownRecord(*viewModel->cashflow);
    return cashflow ? std::abs(cashflow->totalSpend) : 0;
}

// With `showRed` false, buildHeader keeps the net in the foreground colour even when it is
// negative, e.g. -50.
DatePickerHeader CashflowViewImpl::header() const {
    return DatePickerHeader{.title = tr("vesk_sdk_str_cashflow"),
                            .amount = netAmount(),
                            .subtitle = tr("vesk_sdk_str_cashflow"),
                            .showRed = false,
                            .showAmount = true,
                            .showSubtitle = true};
}

// ------------------------------------------------------------------------------------------ actions

void CashflowViewImpl::selectDates(const Period& dates) const {
    runSelectDates(viewModel.wrappedValue(), dates).detach();
}

// ------------------------------------------------------------------------------------------ views

AnyView CashflowViewImpl::buildHeader(const DatePickerheaderProtocol& h) const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    const auto& structure = *config->global->structure;
    // Red needs all three conditions: a negative amount, a header that asks for red, and no global
    // override.
    const bool red = h.amount() < 0 && h.showRed() && !structure.overrideHeaderColor;
    const bool centered = structure.useCenteredHeader;
    const std::optional<std::string> subtitle = h.subtitle();
    AnyView subtitleLine = platform::If(h.showSubtitle() && subtitle.has_value(),
                                        platform::Text(subtitle.value_or(""))
                                            .font(config->body())
                                            .foregroundColor(paletteColor(palette.hint))
                                            .padding(Edges::top, 0.5));
    // The leading layout always shrinks the decimals; the centred one only with "minify-title-decimal-value".
    const std::optional<platform::Font> trailing =
        !centered || structure.minifyTitleDecimalValue ? std::optional(config->hint()) : std::nullopt;
    AnyView amount = platform::If(h.showAmount(), AmountView(h.amount(), config->h0(), trailing,
                                                             paletteColor(red ? palette.error : palette.foreground),
                                                             true, true, std::nullopt, config));
    // No figure before the cash flow is read.
    if (h.pending()) amount = loadingPlaceholder(amount.overlay(RedactedTextMask()), failedLook(*viewModel->cashflow));
    AnyView part;
    // Centred layout: subtitle above the amount, with no title or icon. Leading layout: optional
    // icon, title, spacer and amount on one row, with the subtitle underneath.
    if (centered) {
        part = platform::VStack(platform::HorizontalAlignment::center, {subtitleLine, amount});
    } else {
        std::vector<AnyView> row;
        if (h.icon())
            row.push_back(AnyView(ImageView(h.leadingImage(*colorScheme), 32, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt, 8, std::nullopt, std::nullopt, std::nullopt,
                                            platform::ContentMode::fit, config, true, true, false))
                              .padding(Edges::trailing, 10));
        row.push_back(platform::Text(h.title()).font(config->h0()).foregroundColor(paletteColor(palette.foreground)));
        row.push_back(platform::Spacer());
        row.push_back(amount);
        part = platform::VStack(platform::HorizontalAlignment::leading,
                                {platform::HStack(platform::VerticalAlignment::center, std::move(row)), subtitleLine});
    }
    return part.padding(Edges::horizontal, 20)
        .padding(Edges::bottom, 17)
        .padding(Edges::top, structure.useModalHeader ? 0 : 17);
}

AnyView CashflowViewImpl::buildSummary() const {
    const std::optional<Cashflow> cashflow = shownRecord(*viewModel->cashflow);
    // Without a record there is no sentence, so the slot collapses to an empty view instead of a
    // padded blank block.
    if (!cashflow) return platform::EmptyView();
    return platform::VStack({AnyView(SummaryText(config, cashflow->summaryTexts(), 1, std::nullopt, netAmount() >= 0))
                                 .padding(Edges::vertical, 20)
                                 .padding(Edges::horizontal, 20),
                             platform::Spacer()});
}

AnyView CashflowViewImpl::buildSheet(const char* titleKey, const char* modalName, platform::Binding<bool> flag,
                                     bool forExpense) const {
    // The closures outlive this call, so they capture a copy of the screen rather than `this`.
    const CashflowViewImpl screen = *this;
    const std::string name = modalName;
    // Exactly one filter becomes true and the other stays empty, because the conditional picks
    // which optional the assignment writes. For example, forExpense true leaves forIncome empty
    // and sets forExpenseFlag.
    std::optional<bool> forIncome;
    std::optional<bool> forExpenseFlag;
    (forExpense ? forExpenseFlag : forIncome) = true;
    // The transaction list is built for the model's current dates with the filter set above.
    // Closing clears the bound flag, which dismisses the sheet; launch, close tap and close are
    // reported under `modalName`.
    return insightSheet(config, titleKey,
                        [screen, flag, name] {
                            flag.set(false);
                            screen.reportModalTappedClose(name);
                        },
                        TransactionListViewImpl(config, credentials, *viewModel->dates, true, forIncome,
                                                forExpenseFlag, true, true, true, std::nullopt, {}, std::nullopt,
                                                std::nullopt, nullptr),
                        {.closePadding = 0})
        .onAppear([screen, name] { screen.reportModalLaunched(name); })
        .onDisappear([screen, name] { screen.reportModalClosed(name); });
}

AnyView CashflowViewImpl::buildIncomeSheet() const {
    return buildSheet("vesk_sdk_str_income", "income_transactions", viewingIncome.binding(), false);
}

AnyView CashflowViewImpl::buildExpenseSheet() const {
    return buildSheet("vesk_sdk_str_expenses", "expense_transactions", viewingExpenses.binding(), true);
}

AnyView CashflowViewImpl::buildTile(bool isExpense) const {
    const CashflowViewImpl screen = *this;
    // The tile's tap and its sheet share this flag: setting it true presents the sheet, and the
    // sheet's close sets it back to false.
    const platform::State<bool>& flag = isExpense ? viewingExpenses : viewingIncome;
    // While the cash flow is still a placeholder, the tile's amount is masked.
    AnyView tile = AnyView(CashflowTile(isExpense ? expenseAmount() : incomeAmount(), config, isExpense,
                                        [flag] { flag.set(true); }, viewModel->cashflow->placeholder()))
                       .sheet(flag.binding(), [screen, isExpense] {
                           return layoutDirectionality(isExpense ? screen.buildExpenseSheet()
                                                                 : screen.buildIncomeSheet());
                       });
    return logTap(tile, isExpense ? "expense_tile" : "income_tile", pageMeta(), false);
}

AnyView CashflowViewImpl::buildTiles() const {
    // A gap of 16 always separates the tiles whichever comes first: below income when it leads,
    // above income when expense leads (the default without the section).
    const bool incomeFirst = cashflowStructure(*config).incomeBeforeExpense;
    std::vector<AnyView> tiles;
    if (incomeFirst) tiles.push_back(buildTile(false).padding(Edges::bottom, 16));
    tiles.push_back(buildTile(true));
    if (!incomeFirst) tiles.push_back(buildTile(false).padding(Edges::top, 16));
    return platform::VStack(platform::HorizontalAlignment::center, std::move(tiles))
        .padding(Edges::vertical)
        .padding(Edges::horizontal, 32);
}

AnyView CashflowViewImpl::buildColumn() const {
    const auto structure = cashflowStructure(*config);
    std::vector<AnyView> column;
    // One placeholder check drives both the header's pending look and the tiles' loading look, so
    // the two change together.
    const bool pending = viewModel->cashflow->placeholder();
    if (structure.showTopAmount) {
        auto figure = asDatePickerHeader(header());
        // A pending header is converted together with the read's failed look, so its figure
        // follows the same loading or failed state as the tiles.
        column.push_back(buildHeader(pending ? *asPendingHeader(figure, failedLook(*viewModel->cashflow)) : *figure).padding(Edges::top));
    }
    column.push_back(platform::Spacer());
    // The chart draws the screen's own read of the figures: read once, its failure told once, by the screen.
    column.push_back(AnyView(CashflowChartContent(viewModel.wrappedValue(), config, false, false))
                         .padding(Edges::vertical));
    column.push_back(platform::Spacer());
    // `alertBeforeTiles` places the summary above or below the tiles; exactly one of this push and
    // the later one adds it.
    if (structure.alertBeforeTiles) column.push_back(buildSummary());
    // The tiles' amounts come from the read: its loading look until there is a figure.
    column.push_back(pending ? loadingPlaceholder(buildTiles(), failedLook(*viewModel->cashflow)) : buildTiles());
    column.push_back(platform::Spacer());
    if (!structure.alertBeforeTiles) column.push_back(buildSummary());
    column.push_back(slotContent);
    return platform::VStack(platform::HorizontalAlignment::center, std::move(column))
        .frame({.maxHeight = platform::infinity});
}

AnyView CashflowViewImpl::buildBody() const {
    const CashflowViewImpl screen = *this;
    // Only the dates, the period callback, the scrolling column and the page meta carry content
    // here; the remaining bindings are constant false and their builders return empty views.
    return DatePickerView(*viewModel->dates, config, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          platform::Binding<bool>::constant(false), [] { return AnyView(platform::EmptyView()); },
                          std::nullopt, std::nullopt, std::nullopt, platform::Binding<bool>::constant(false),
                          [] { return AnyView(platform::EmptyView()); }, false, false,
                          [screen](const Period& dates) { screen.selectDates(dates); }, nullptr, nullptr, nullptr,
                          AnyView(platform::ScrollView(buildColumn())), pageMeta());
}

AnyView CashflowViewImpl::body() const {
    const CashflowViewImpl screen = *this;
    // The model's failures are announced here, once for the screen, which is why the embedded
    // donut is told not to announce them. Appearance and disappearance are reported as the
    // screen's init and destroy.
    return announcingFailedLoads(platform::ZStack({buildBody()}), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).foreground));
}

}  // namespace vesk

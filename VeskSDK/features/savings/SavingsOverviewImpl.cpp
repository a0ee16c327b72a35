/*
 * Shows the customer's savings for a chosen period: a header with the total and a button to manage
 * the plan, a card of the plan's figures, and the period's transactions, with an intro in place of
 * all this when an answered plan has no figures. The date picker wraps the whole page; choosing a
 * period sets the dates on the main queue and reloads savings and transactions together. The
 * set-up sheet, the all-transactions sheet and the transaction preview sheet are driven by state
 * flags held on the screen, and each closure copies the screen value so it outlives the build.
 * Plan writes, from this sheet or any other, are followed through `planWrite`: an outcome told
 * here raises a success or failure toast, and other finished writes trigger a reload.
 */
#include "VeskSDK/features/savings/SavingsOverviewImpl.hpp"

#include <algorithm>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/savings/SetupSavingsImpl.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionPreview.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/AssetIcon.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskIntro.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Detached by every caller; the coroutine frame holds the shared view model, so it lives until the
// load ends even if the screen goes.
platform::Task<void> runReload(std::shared_ptr<SavingsViewModel> viewModel) { co_await viewModel->getSavingsData(); }

// The period is set on the main queue before the reload starts, so the load reads the new dates
// rather than the previous ones.
platform::Task<void> runSelectDates(std::shared_ptr<SavingsViewModel> viewModel, Period dates) {
    co_await platform::onMain();
    viewModel->selectDates(dates);
    co_await viewModel->getSavingsData();
}

// Loads a bundled image scaled to fit a `side` by `side` square, with a gap after it on the
// trailing edge.
AnyView assetImage(const std::string& name, double side, double trailingPadding) {
    return AnyView(Config::loadImage(name, Config::resourceBundle()).resizable().scaledToFit())
        .frame(side, side)
        .padding(Edges::trailing, trailingPadding);
}

// Lets the figures block take the card's full width instead of hugging its widest row.
const platform::FlexibleFrame fullWidth{.maxWidth = platform::infinity};

// One figure of the plan; none when the plan, its figures or that figure are absent.
std::optional<double> figureOf(const std::optional<Savings>& plan, std::optional<double> SavingsValues::*field) {
    // Reads one field through a member pointer, for example `figureOf(plan(),
    // &SavingsValues::savings)`; each absent level gives none, and callers choose their own
    // default.
    if (!plan || !plan->values) return std::nullopt;
    return (*plan->values).*field;
}

}  // namespace

// No scaling is applied to the factor before the percent sign is appended; the caller passes the
// result through `percentText` for display.
std::string changeFigureText(double changeFactor) {
    // The factor as delivered; past what a double holds to the unit in exponent form, rather than hundreds of digits.
    return shortestDecimalText(changeFactor, LargeNumbers::inExponentForm) + "%";
}

// The view model is built lazily by the state object's factory, which keeps its own copy of the
// credentials; `planWrite` is the customer's shared record of plan writes, whose ends `body`
// listens to.
SavingsOverviewImpl::SavingsOverviewImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials)
    : viewModel([credentials] { return SavingsViewModel::make(credentials); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      planWrite(WriteRecord::shared().write(this->credentials, WriteKey::savingsPlan())) {}

// ------------------------------------------------------------------------------------------ derived

bool SavingsOverviewImpl::loading() const { return viewModel->savings->loading() || viewModel->transactions->loading(); }

// True while a load runs or while savings have never answered, which is when `plan` serves sample
// data.
bool SavingsOverviewImpl::inLoadingLook() const { return loading() || viewModel->savings->placeholder(); }

// Callers never see an empty plan during the first load, so the layout keeps its real shape under
// the loading look.
std::optional<Savings> SavingsOverviewImpl::plan() const {
    // Before any answer the loading look stands over a sample plan: never an empty one's zeros.
    if (viewModel->savings->placeholder()) return MockData::savings();
    // Otherwise the plan as the loaded record shows it, which may be none when the answer held no
    // plan.
    return shownRecord(*viewModel->savings);
}

// The transaction rows as currently shown; builders index into this and check its size, since it
// can change between builds.
const std::vector<VeskTransaction>& SavingsOverviewImpl::rows() const { return shownRows(*viewModel->transactions); }

// Looks the palette up for the current colour scheme and picks the given field, such as
// `&Palette::hint`, as a platform colour.
platform::Color SavingsOverviewImpl::themeColor(std::string Palette::*field) const {
    return asColor((*config->palette(*colorScheme)).*field);
}

// ------------------------------------------------------------------------------------------ actions

void SavingsOverviewImpl::selectDates(Period dates) const {
    // Runs detached so the picker's callback returns at once; the load updates the view model as
    // it goes.
    runSelectDates(viewModel.wrappedValue(), std::move(dates)).detach();
}

// A second tap while a preview is staged is ignored, so one preview sheet is open at a time.
void SavingsOverviewImpl::rowTapped(std::size_t index) const {
    if (transactionStagedForPreview.get()) return;
    const auto& shown = rows();
    // The tapped index may no longer exist if the list was reloaded after the row was built.
    if (index >= shown.size()) return;
    // Each preview opening gets its own showing number, carried in the preview's meta so a later
    // update is matched to the sheet that made it.
    std::uint64_t showing = 0;
    previewSheets.modify([&](SheetShowings& sheets) { showing = sheets.opened(); });
    // Staging the meta presents the preview, since the sheet in `buildBody` is bound to this
    // value.
    transactionStagedForPreview.set(
        TransactionPreviewMeta{.index = std::int64_t(index), .transaction = shown[index], .showing = showing});
}

// Records the transaction list's answer mark at the moment the sheet went, so an update made in it
// can tell whether the list was reloaded afterwards.
void SavingsOverviewImpl::previewDismissed() const {
    previewSheets.modify([&](SheetShowings& sheets) { sheets.lastWent(viewModel->transactions.answerMark()); });
}

// Both staged fields are cleared first, so the next set of the update binding starts from an empty
// slot.
void SavingsOverviewImpl::applyStagedUpdate(std::uint64_t showing) const {
    const std::optional<VeskTransaction> staged = stagedTransactionUpdate.get();
    transactionUpdateIndex.set(std::nullopt);
    stagedTransactionUpdate.set(std::nullopt);
    // The list may have been reloaded under the sheet: the record goes back to its own row only.
    if (staged) changeRowFromSheet(viewModel->transactions, *staged, previewSheets.get().wentAt(showing));
}

// The flag is copied into the callback so the toast can be raised after the screen value that
// asked for it has gone.
void SavingsOverviewImpl::announcePlanSaved() const {
    const auto flag = setupSavedSuccessfully;
    // The toast waits for the set-up sheet to have gone.
    announceOutcome(true, tr("vesk_sdk_str_plan_updated_successfully"), [flag] { flag.set(true); }, 0.25);
}

// A plan saved through this screen's set-up sheet: the toast is raised and the savings and
// transactions are read again for the current period.
void SavingsOverviewImpl::planSaved() const {
    announcePlanSaved();
    runReload(viewModel.wrappedValue()).detach();
}

// A failed or undecided plan write raises the failure toast through the two flags and still
// reloads, so the screen shows what the back end holds.
void SavingsOverviewImpl::planNotDone(WriteOutcome outcome) const {
    announceWriteFailure(planNotSaved, planUnconfirmed, outcome);
    runReload(viewModel.wrappedValue()).detach();
}

// Called only for a plan write whose end is to be told on this screen; see the plan-write listener
// in `body`.
void SavingsOverviewImpl::planEnded(WriteOutcome outcome) const {
    // Done, it is read again as every screen over the plan reads it.
    if (outcome == WriteOutcome::done) {
        announcePlanSaved();
        return;
    }
    // Every outcome other than done falls through to the failure path.
    planNotDone(outcome);
}

// ------------------------------------------------------------------------------------------ plan card

AnyView SavingsOverviewImpl::buildPanel(std::string icon, std::string label, double amount,
                                        std::optional<std::string> trailingText) const {
    // The trailing text is a localisation key and is translated only when a panel is given one.
    std::optional<std::string> trailing;
    if (trailingText) trailing = tr(*trailingText);
    // Each panel is an icon beside a label over an amount.
    return platform::HStack(
        platform::VerticalAlignment::center, std::nullopt,
        // Drawn in the text colour: the icons' own dark ink would vanish on a dark card.
        {assetIcon(icon, 24)
             .foregroundColor(themeColor(&Palette::foreground))
             .padding(Edges::trailing, 10),
         platform::VStack(platform::HorizontalAlignment::leading, std::nullopt,
                          {platform::Text(tr(label))
                               .font(config->body())
                               .foregroundColor(themeColor(&Palette::hint))
                               .padding(Edges::bottom, 4),
                           AmountView(amount, config->body(), config->hint(), themeColor(&Palette::foreground), true,
                                      true, trailing, config)})});
}

// The same sheet is attached under the manage button and under the intro; `buildContent` shows one
// or the other, so a single sheet is presented.
AnyView SavingsOverviewImpl::withSetupSheet(AnyView content) const {
    const SavingsOverviewImpl screen = *this;
    return content.sheet(setupIsVisible.binding(),
                         [screen] { return layoutDirectionality(screen.buildSetupContent()); });
}

// The total falls back to 0 when the plan or its savings figure is missing.
AnyView SavingsOverviewImpl::buildHeaderBlock() const {
    const double total = figureOf(plan(), &SavingsValues::savings).value_or(0);
    const auto flag = setupIsVisible;
    // Tapping only raises `setupIsVisible`; the sheet attached by `withSetupSheet` presents itself
    // from that flag.
    AnyView manage = VeskActionButton("vesk_sdk_str_manage_your_savings_plan", [flag] { flag.set(true); }, config,
                                      false, std::nullopt, std::nullopt, "manage_your_savings_plan", pageMeta());
    return platform::VStack(
        platform::HorizontalAlignment::center, 0,
        {platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                          {assetImage("vesk_sdk_asset_savings", 37, 5),
                           platform::Text(tr("vesk_sdk_str_total_savings")).font(config->body())})
             .padding(Edges::top, 20),
         AnyView(AmountView(total, config->textCustom(42), config->textCustom(20),
                            themeColor(&Palette::foreground), true, true, std::nullopt, config))
             .padding(Edges::vertical),
         withSetupSheet(manage)});
}

// One line of text joined from three parts, so only the figure takes the secondary colour.
AnyView SavingsOverviewImpl::buildChangeLine() const {
    const std::optional<Savings> shown = plan();
    const double factor = figureOf(shown, &SavingsValues::changeFactor).value_or(0);
    // Without a plan or its figures, the factor defaults to 0 but the wording of a shrink is
    // chosen, since `grew` needs values present.
    const bool grew = shown && shown->values && factor >= 0;
    const platform::Text line =
        platform::Text(tr(grew ? "vesk_sdk_str_your_savings_grew" : "vesk_sdk_str_your_savings_shrunk")) +
        platform::Text(percentText(tr(changeFigureText(factor)))).foregroundColor(themeColor(&Palette::secondary)) +
        platform::Text(tr("vesk_sdk_str__from_last_month"));
    return AnyView(line).font(config->body());
}

// Optional rows appear only when the plan's settings switch their feature on; the fixed-amount row
// always appears.
AnyView SavingsOverviewImpl::buildFiguresBlock() const {
    const std::optional<Savings> shown = plan();
    const std::optional<SavingsConfig> settings = shown ? shown->config : std::nullopt;
    const double spending = figureOf(shown, &SavingsValues::spending).value_or(0);
    const double roundedUp = figureOf(shown, &SavingsValues::roundedUp).value_or(0);
    const double leftover = figureOf(shown, &SavingsValues::leftover).value_or(0);
    const std::optional<double> budget = figureOf(shown, &SavingsValues::budget);
    // Spaces panels evenly with a divider between each pair: two panels give spacer, panel,
    // spacer, divider, spacer, panel, spacer.
    const auto row = [](std::vector<AnyView> panels) {
        std::vector<AnyView> children{platform::Spacer()};
        for (std::size_t i = 0; i < panels.size(); ++i) {
            if (i > 0) children.insert(children.end(), {platform::Divider(), platform::Spacer()});
            children.insert(children.end(), {std::move(panels[i]), platform::Spacer()});
        }
        return platform::HStack(platform::VerticalAlignment::center, std::nullopt, std::move(children))
            .padding(Edges::vertical, 15);
    };
    std::vector<AnyView> children{
        platform::Text(tr("vesk_sdk_str_your_savings")).font(config->h1()).padding(Edges::bottom, 8),
        buildChangeLine().padding(Edges::bottom, 15)};
    // The spending and rounded-up pair needs a round-up setting that carries a factor.
    if (settings && settings->roundUp && settings->roundUp->factor) {
        children.push_back(row({buildPanel("vesk_sdk_asset_spend", "vesk_sdk_str_spendings", spending, std::nullopt),
                                buildPanel("vesk_sdk_asset_round", "vesk_sdk_str_rounded_up", roundedUp,
                                           std::nullopt)}));
    }
    // `leftover` is compared with true so an absent setting counts as off; the pair also needs a
    // budget figure, since it has no default.
    if (settings && settings->leftover == true && budget) {
        children.push_back(platform::Divider());
        children.push_back(row({buildPanel("vesk_sdk_asset_budget", "vesk_sdk_str_budget", *budget, std::nullopt),
                                buildPanel("vesk_sdk_asset_leftover", "vesk_sdk_str_leftovers", leftover,
                                           std::nullopt)}));
    }
    // The fixed amount shows 0 with no unit when the plan sets none.
    children.push_back(platform::Divider());
    const std::optional<FixedAmount> fixed = settings ? settings->fixedAmount : std::nullopt;
    children.push_back(row({buildPanel("vesk_sdk_asset_coins", "vesk_sdk_str_fixed_amount",
                                       fixed ? fixed->amount.value_or(0) : 0,
                                       fixed ? fixed->unit() : std::nullopt)}));
    return platform::VStack(platform::HorizontalAlignment::leading, std::nullopt, std::move(children)).frame(fullWidth);
}

// ------------------------------------------------------------------------------------------ intro and sheets

AnyView SavingsOverviewImpl::buildIntro() const {
    // The intro's button raises the same flag as the manage button, so both open one set-up sheet.
    const auto flag = setupIsVisible;
    return withSetupSheet(VeskIntro("feature_intro", config, config->global->assets->getSavingsFeature(),
                                    tr("vesk_sdk_str_unlock_savings_potential"), tr("vesk_sdk_str_savings_feat_desc"),
                                    tr("vesk_sdk_str_set_savings_plan"), [flag] { flag.set(true); },
                                    "set_your_savings_plan", pageMeta()));
}

// Builds the set-up sheet's content: its header, whose close lowers the flag and reports the tap,
// and the set-up form wired back to this screen.
AnyView SavingsOverviewImpl::buildSetupContent() const {
    const SavingsOverviewImpl screen = *this;
    const auto flag = setupIsVisible;
    SetupSavingsImpl setup(config, credentials, setupIsVisible.binding(), [screen] { screen.planSaved(); }, pageMeta());
    // The set-up form sends its writes from this sheet's showing, so `body` can recognise their
    // ends as told by the sheet and not reload twice.
    setup.sheetShowing = [showing = setupSheet] { return showing.mark(); };
    // A plan saved from an earlier showing of the sheet is only reloaded; the success toast
    // belongs to `planSaved`.
    setup.onEarlierPlanSaved = [screen] { runReload(screen.viewModel.wrappedValue()).detach(); };
    return platform::VStack(
               platform::HorizontalAlignment::center, std::nullopt,
               {AnyView(TransactionSheetHeader(config, "",
                                               [screen, flag] {
                                                   flag.set(false);
                                                   screen.reportModalTappedClose("manage_savings");
                                               }))
                    .padding(Edges::horizontal)
                    .padding(Edges::top),
                setup})
        .onAppear([screen] {
            // The showing opens on appear and closes on disappear; `setupSheet.tells` in `body`
            // depends on this window being accurate.
            screen.setupSheet.open();
            screen.reportModalLaunched("manage_savings");
        })
        .onDisappear([screen] {
            screen.setupSheet.close();
            screen.reportModalClosed("manage_savings");
        });
}

// Builds the full transaction list for the screen's current dates inside a sheet.
AnyView SavingsOverviewImpl::buildViewAllTransactionsContent() const {
    const SavingsOverviewImpl screen = *this;
    const auto flag = viewingAllTransactions;
    // With a modal header the sheet header carries the title; otherwise the list shows it, so the
    // title appears once.
    const bool modalHeader = config->global->structure->useModalHeader;
    std::optional<std::string> header;
    if (!modalHeader) header = tr("vesk_sdk_str_transactions");
    TransactionSheetHeader title(
        config, modalHeader ? "vesk_sdk_str_transactions" : "",
        [screen, flag] {
            flag.set(false);
            screen.reportModalTappedClose("transactions");
        },
        {.titleClearOfClose = true});
    return platform::VStack(
               platform::HorizontalAlignment::center, std::nullopt,
               {AnyView(title)
                    .padding(Edges::horizontal)
                    .padding(Edges::top),
                TransactionListViewImpl(config, credentials, *viewModel->dates, true, std::nullopt, std::nullopt,
                                        false, true, true, std::nullopt, {}, true, header, nullptr)})
        .onAppear([screen] { screen.reportModalLaunched("transactions"); })
        .onDisappear([screen] { screen.reportModalClosed("transactions"); });
}

// ------------------------------------------------------------------------------------------ transactions

AnyView SavingsOverviewImpl::rowDivider() const {
    // The divider starts past the tile's icon and spacing, lining up with the tile's text.
    const auto& tiles = *config->global->tiles;
    return AnyView(platform::Divider()).padding(Edges::leading, tiles.iconWidth + tiles.horizontalSpacing);
}

// Builds the transactions heading with a view-all button that also presents the full-list sheet
// from the same flag.
AnyView SavingsOverviewImpl::buildTransactionsHeading() const {
    const SavingsOverviewImpl screen = *this;
    const auto flag = viewingAllTransactions;
    // Whether the list is empty is passed to the button on every build.
    AnyView viewAll = VeskActionButton("vesk_sdk_str_view_all", [flag] { flag.set(true); }, config,
                                       rows().empty(), std::nullopt, std::nullopt, "view_all",
                                       pageMeta());
    return platform::HStack(
        platform::VerticalAlignment::center, std::nullopt,
        {platform::Text(tr("vesk_sdk_str_transactions")).font(config->actionFont()), platform::Spacer(),
         viewAll.sheet(viewingAllTransactions.binding(),
                       [screen] { return layoutDirectionality(screen.buildViewAllTransactionsContent()); })});
}

// The tap closure captures the index, so `rowTapped` checks it again against the rows shown at tap
// time.
AnyView SavingsOverviewImpl::buildTransactionRow(std::size_t index) const {
    const SavingsOverviewImpl screen = *this;
    const auto& shown = rows();
    const VeskTransaction& transaction = shown[index];
    // The logged value is the brand name when it is non-empty, else the raw description.
    const std::string value =
        transaction.brandName && !transaction.brandName->empty() ? *transaction.brandName : transaction.rawDescription;
    AnyView tile = logTap(TransactionTile(transaction, config, credentials, true, true, false,
                                          [screen, index] { screen.rowTapped(index); }, nullptr, false),
                          "transaction_tile", pageMeta(), false, value)
                       .padding(Edges::horizontal, 20);
    // The last row has no divider under it.
    if (index + 1 == shown.size()) return tile;
    return platform::VStack(platform::HorizontalAlignment::center, 0, {tile, rowDivider()});
}

// Two placeholders follow the rows; the second, index 1, has no divider, like a last row.
AnyView SavingsOverviewImpl::buildPlaceholderRow(int index) const {
    // Passing the failed look lets the placeholder show failure instead of a shimmer once the
    // first load has failed.
    AnyView tile = placeholderTransactionTile(config, credentials, failedLook(*viewModel->transactions));
    if (index == 1) return tile;
    return platform::VStack(platform::HorizontalAlignment::center, 0, {tile, rowDivider()});
}

// ------------------------------------------------------------------------------------------ frame

AnyView SavingsOverviewImpl::buildOverview() const {
    // Rows, placeholder count and empty state are fixed when the stack is built; the builder
    // closure works from these copies.
    const auto& model = *viewModel;
    const SavingsOverviewImpl screen = *this;
    // One lazy stack holds the whole page, so the transaction rows (and the placeholders under them while a load
    // runs) are built as they scroll into view: an answer may hold thousands of transactions.
    constexpr std::size_t lead = 4;  // the header, the plan's card, a divider and the list's heading
    // Index layout: 0 to 3 are the fixed blocks, then the rows, then placeholders, then the empty
    // state.
    const std::size_t count = rows().size();
    // The rows' loading look stays after a failed first load: "no data" is only what an answer says.
    const std::size_t placeholders = model.transactions->inLoadingLook() ? 2 : 0;
    // The empty state needs a loaded answer with no rows, never merely a missing one.
    const bool nothingThere = model.transactions->loaded() && count == 0;
    // With 3 rows loaded and no load running the total is 4 + 3 = 7; with an empty answer it is 4
    // + 1 = 5, the empty state at index 4; during a first load 4 + 2 = 6.
    const std::size_t total = lead + count + placeholders + (nothingThere ? 1 : 0);
    return platform::LazyVStack(
        platform::HorizontalAlignment::center, std::nullopt, int(total), [screen, count, placeholders](int i) -> AnyView {
            const auto index = std::size_t(i);
            switch (index) {
                case 0: return screen.buildHeaderBlock();
                case 1:
                    return AnyView(VeskCard(screen.config, [screen] { return screen.buildFiguresBlock(); }))
                        .padding(Edges::top, 30)
                        .padding(Edges::horizontal, 20);
                case 2: return AnyView(platform::Divider()).padding(Edges::horizontal, 20).padding(Edges::vertical, 30);
                case 3: return screen.buildTransactionsHeading().padding(Edges::horizontal, 20).padding(Edges::bottom, 12);
                default: break;
            }
            // Maps the stack index to a position past the fixed blocks: index 4 is row 0.
            const std::size_t row = index - lead;
            if (row < count) {
                // The list may have shrunk between counting the rows and building this one.
                if (row >= screen.rows().size()) return platform::EmptyView();
                // Each row is identified by its position, so rebuilding the same index keeps the
                // same view identity.
                return screen.buildTransactionRow(row).id(platform::ViewID(int(row)));
            }
            // Placeholder positions are numbered 0 and 1 from the end of the rows.
            if (row < count + placeholders) return screen.buildPlaceholderRow(int(row - count));
            // Any index past the placeholders is the empty state, which is counted only when
            // `nothingThere` holds.
            return AnyView(EmptyState(screen.config, std::nullopt, tr("vesk_sdk_str_no_data..."),
                                      tr("vesk_sdk_str_please_change_the_date_or_your_filters"),
                                      tr("vesk_sdk_str_change_filters"), "change_filters", nullptr, true,
                                      screen.pageMeta()))
                .padding(Edges::top, 40);
        });
}

// Chooses the intro or the scrolling overview.
AnyView SavingsOverviewImpl::buildContent() const {
    const std::optional<Savings> shown = plan();
    // The intro needs an answered, not loading, screen whose plan has no figures; the sample plan
    // keeps the overview during the first load.
    if (!inLoadingLook() && (!shown || !shown->values)) return buildIntro();
    return platform::VStack(platform::HorizontalAlignment::center, std::nullopt,
                            {logScroll(platform::ScrollView(buildOverview()), std::nullopt, pageMeta())});
}

AnyView SavingsOverviewImpl::buildBody() const {
    const SavingsOverviewImpl screen = *this;
    // The picker's two sheet slots are bound to a constant false, so their builders only return an
    // empty view.
    const auto noSheet = [] { return AnyView(platform::EmptyView()); };
    // The loading look covers the figures, not the period header: a period whose figures failed can be left.
    AnyView content = inLoadingLook()
                          ? loadingPlaceholder(buildContent(), failedLook(*viewModel->savings, *viewModel->transactions))
                          : buildContent();
    // The picker wraps the content, so the period control stays usable while the figures below
    // show the loading look.
    AnyView header = DatePickerView(
        *viewModel->dates, config, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        platform::Binding<bool>::constant(false), noSheet, std::nullopt, std::nullopt, std::nullopt,
        platform::Binding<bool>::constant(false), noSheet, false, false,
        [screen](const Period& dates) { screen.selectDates(dates); }, nullptr, nullptr, nullptr, content,
        pageMeta());
    // Closing the preview records when it went; the builder reads the showing number from the
    // staged meta.
    header = header.sheet(transactionStagedForPreview.binding(), [screen] { screen.previewDismissed(); },
                          [screen](const TransactionPreviewMeta& meta) {
                              const std::uint64_t showing = meta.showing;
                              TransactionPreview preview(meta, screen.config, screen.credentials,
                                                         screen.transactionStagedForPreview.binding(),
                                                         screen.transactionUpdateIndex.binding(),
                                                         platform::afterEachSet(
                                                             screen.stagedTransactionUpdate.binding(),
                                                             [screen, showing] { screen.applyStagedUpdate(showing); }));
                              // The preview reports under this screen's view id.
                              preview.viewId = screen.viewId;
                              return layoutDirectionality(preview);
                          });
    return header;
}

// Adds the toasts, the failed-load notices, lifecycle reporting and the plan-write listener over
// the body.
AnyView SavingsOverviewImpl::body() const {
    const SavingsOverviewImpl screen = *this;
    AnyView content = buildBody();
    // Over the placeholder, not in it: the reload after a saved plan may outlast the toast's quarter second.
    const auto config = this->config;
    // The success toast is bound to the flag that `announcePlanSaved` raises after its delay.
    content = toast(content, setupSavedSuccessfully.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_plan_updated_successfully"), config, false);
    });
    // Shows the failure raised through `planNotSaved` or `planUnconfirmed` by
    // `announceWriteFailure`.
    content = writeFailureToast(content, planNotSaved, planUnconfirmed, config);
    // Outside the loading switch, so the count is watched by one view from the first load on.
    content = announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config);
    // Reports the screen's start and end as it enters and leaves view.
    return content.onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        // A plan saved from anywhere is read again; the set-up sheet of this screen, up as it ends, tells it and has
        // it read (`planSaved`, `onEarlierPlanSaved`).
        .onReceive(planWrite->ends(),
                   [screen](const WriteEnded& ended) {
                       // An end to be told here goes to `planEnded`; others reload only when they
                       // ask for it and are not the ones this screen's set-up sheet tells and
                       // reloads for itself.
                       if (ended.tellIt) screen.planEnded(ended.outcome);
                       else if (ended.readsAgain() && !screen.setupSheet.tells(ended))
                           runReload(screen.viewModel.wrappedValue()).detach();
                   })
        .foregroundColor(themeColor(&Palette::foreground));
}

}  // namespace vesk

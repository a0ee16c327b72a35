/*
 * The goals screen: a savings card, a list of goals with filter chips and sort buttons, an intro
 * when there are no goals, and sheets for a goal's detail, a new goal and a savings allocation.
 * Its state lives in GoalsViewModel and in State handles, and views capture copies of the screen
 * to reach them. Loads run as detached tasks that move to the main thread before calling the view
 * model. Write outcomes arrive through three publishers, for creations, the allocation and goal
 * writes. Each one either has the goals or savings read again or sets one of the screen's toasts.
 */
#include "VeskSDK/features/goals/GoalsImpl.hpp"

#include <algorithm>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/CreateGoalImpl.hpp"
#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"
#include "VeskSDK/features/goals/GoalDetailImpl.hpp"
#include "VeskSDK/features/goals/GoalTile.hpp"
#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/SortButton.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskChip.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskIntro.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Each runner takes the shared view model by value, so the model lives as long as the detached
// task. It moves to the main thread before awaiting the view model's load.
platform::Task<void> runGoalData(std::shared_ptr<GoalsViewModel> viewModel) {
    co_await platform::onMain();
    co_await viewModel->getGoalData();
}

platform::Task<void> runFirstPage(std::shared_ptr<GoalsViewModel> viewModel) {
    co_await platform::onMain();
    co_await viewModel->getGoals(false);
}

platform::Task<void> runSavings(std::shared_ptr<GoalsViewModel> viewModel) {
    co_await platform::onMain();
    co_await viewModel->getSavings();
}

// The screen is copied into the task, so the task does not depend on the value that started it.
platform::Task<void> runLoadMore(GoalsImpl screen) { co_await screen.loadMoreData(); }

// An already finished task, returned by the detail's delete callback.
platform::Task<void> finished() { co_return; }

// A row built only when the lazy list asks for it: the list may hold thousands of goals.
struct GoalListRow : platform::View<GoalListRow> {
    explicit GoalListRow(std::function<AnyView()> build) : build(std::move(build)) {}
    std::function<AnyView()> build;
    // The stored builder runs each time the row's body is asked for.
    AnyView body() const { return build(); }
};

// Wraps content in a toast whose visibility is bound to flag and whose text is key translated.
AnyView screenToast(AnyView content, const platform::State<bool>& flag, const char* key, std::shared_ptr<Config> config,
                    bool isWarning) {
    return toast(std::move(content), flag.binding(), 2.0, true, 0,
                 [key, config, isWarning] { return AlertToast(tr(key), config, isWarning); });
}

}  // namespace

// The view model, the new-goal requests and the allocation write are each given as a factory that
// captures the credentials. The allocation is the record's write under the savings-allocation key,
// so an allocation sent from another showing is the same write.
GoalsImpl::GoalsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                     std::optional<Period> dateFilter)
    : viewModel([credentials, dateFilter] { return GoalsViewModel::make(credentials, dateFilter); }),
      credentials(credentials),
      config(std::move(config)),
      newGoalRequests([credentials] { return std::make_shared<NewGoalRequests>(credentials); }),
      allocation([credentials] { return WriteRecord::shared().write(credentials, WriteKey::savingsAllocation()); }) {}

// ------------------------------------------------------------------------------------------ derived

bool GoalsImpl::loadingLook() const {
    // Only a first page that arrived is an answer: loading or failed, the list keeps its loading look, as it does
    // while a deletion is on its way.
    return !viewModel->goals->loaded() || viewModel->deletionOnItsWay();
}

// Only the "all" filter can mean no data. The achieved filter with no rows shows an empty state in
// the list instead.
bool GoalsImpl::noData() const { return !viewModel->closedFilterState && viewModel->goals.rows().empty(); }

// Whichever filter is on: the achieved goals' first page on its way, or failed, is no answer either.
bool GoalsImpl::showsSamples() const { return loadingLook() && viewModel->goals.rows().empty(); }

// The allocate button is enabled only when the answered savings figure is above zero.
bool GoalsImpl::hasSavings() const {
    // Savings are handed out only from an answer.
    const std::optional<Savings>* answer = viewModel->savings->answer();
    // No answer, or an answer holding no savings, gives a null pointer.
    const Savings* savings = answer && *answer ? &**answer : nullptr;
    return savings && savings->values && savings->values->savings && *savings->values->savings > 0;
}

const std::vector<Goal>& GoalsImpl::goals() const {
    // The samples are built once and shared by every screen.
    static const std::vector<Goal> placeholders = MockData::goals();
    return showsSamples() ? placeholders : viewModel->goals.rows();
}

// Returns nullopt when this button is not the active sort, otherwise true for ascending, which is
// the empty direction.
std::optional<bool> GoalsImpl::sortState(const std::string& key) const {
    if (*viewModel->sortVariable != key) return std::nullopt;
    return viewModel->sortDirection->empty();
}

// ------------------------------------------------------------------------------------------ actions

platform::Task<void> GoalsImpl::loadMoreData() const {
    // The shared model is held so the coroutine keeps it alive.
    auto model = viewModel.wrappedValue();
    co_await platform::onMain();
    // While a page is already loading, further end-of-list triggers are dropped instead of
    // stacking another load.
    if (model->goals.busy()) co_return;
    co_await model->getGoals(true);
}

void GoalsImpl::selectDates(const Period& dates) const {
    auto model = viewModel.wrappedValue();
    model->selectDates(dates);
    // The new period only takes effect once the goal data is read again.
    runGoalData(model).detach();
}

void GoalsImpl::chipTapped(bool completed) const { viewModel->closedFilterState = completed; }

void GoalsImpl::sortTapped(const std::string& key, bool ascending) const {
    auto model = viewModel.wrappedValue();
    model->sortVariable = key;
    // The first page is read again under the new sort, with the same "" ascending and "-"
    // descending convention the transfers list uses.
    model->sortDirection = ascending ? "" : "-";
    runFirstPage(model).detach();
}

void GoalsImpl::tileTapped(std::size_t index, const Goal& drawn) const {
    // A second tap while a detail is already staged is ignored.
    if (goalIndexStagedForPreview.get()) return;
    // Without an id there is no goal to open.
    if (!drawn.id) return;
    // The goal's writes from its detail are told here once the detail has gone.
    auto model = viewModel.wrappedValue();
    model->goalWrite(*drawn.id, GoalWrite::money);
    model->goalWrite(*drawn.id, GoalWrite::edit);
    // The id is recorded so that goalReadAgain hands a finished money write back through the
    // detail instead of reading all goals again.
    detailsOpened.modify([&](std::set<std::int64_t>& opened) { opened.insert(*drawn.id); });
    std::uint64_t showing = 0;
    // The mark of this showing goes with the preview, so detailChanged can tell later whether the
    // sheet has gone and when.
    detailSheets.modify([&](SheetShowings& sheets) { showing = sheets.opened(); });
    // The row index is stored as text and used as the value reported when the detail opens and
    // closes.
    goalIndexStagedForPreview.set(GoalPreviewMeta{*drawn.id, std::to_string(index), showing});
}

void GoalsImpl::rowAppeared(std::size_t index) const {
    // Rows of the loading look are no end of the list: after a failed first page they come into view without the
    // customer doing anything, and would ask for it again at once.
    if (loadingLook()) return;
    const std::vector<Goal>& shown = goals();
    // A load is triggered only by the row whose goal id equals the last shown goal's id. With 20
    // rows, row 19 appearing asks for the next page. The bounds check covers a list that shrank
    // after the row was built.
    if (index >= shown.size() || shown[index].id != shown.back().id) return;
    runLoadMore(*this).detach();
}

void GoalsImpl::detailDismissed() const {
    // The list's answer mark at the moment the sheet went is recorded, so changes the detail hands
    // back later can be weighed against newer answers.
    detailSheets.modify([&](SheetShowings& sheets) { sheets.lastWent(viewModel->goals.answerMark()); });
}

void GoalsImpl::detailChanged(const Goal& goal, std::uint64_t showing) const {
    auto model = viewModel.wrappedValue();
    const std::optional<std::uint64_t> went = detailSheets.get().wentAt(showing);
    // A change is dropped when sheetChangeApplies judges it outdated, given when this showing
    // went.
    if (!sheetChangeApplies(model->goals, went)) return;
    changeRowFromSheet(model->goals, goal, went);
    // Savings are read again, since a goal's change can move money.
    runSavings(model).detach();
}

void GoalsImpl::deleteRequested(std::int64_t id) const {
    // Clearing the staged preview closes the detail sheet.
    goalIndexStagedForPreview.set(std::nullopt);
    // The sheet that asked for it closed at once: the screen showing the goals now tells it, else the host's notifier.
    viewModel->deleteGoal(id, {.host = {.doneMessage = tr("vesk_sdk_str_goal_deleted_successfully"),
                                        .refusedMessage = tr("vesk_sdk_str_goal_not_deleted")}})
        .detach();
}

void GoalsImpl::goalWriteTold(const GoalWriteTold& told) const {
    // Reading again takes precedence; such an outcome never also raises a toast.
    if (told.readsAgain()) {
        goalReadAgain(told);
        return;
    }
    if (!told.tellIt) return;
    // The screen and the model are copied, so closures that outlive this call still reach the
    // screen's State handles.
    const GoalsImpl screen = *this;
    auto model = viewModel.wrappedValue();
    const WriteOutcome outcome = told.outcome;
    const auto tell = [screen](bool done, const std::string& message) {
        // A done outcome goes to the success message toast and any other to the failure one.
        const platform::State<std::string> toast = done ? screen.toldDone : screen.toldFailed;
        announceOutcome(done, message, [toast, message] { toast.set(message); });
    };
    switch (told.write) {
        case GoalWrite::deletion:
            // Each case sets its own toast flag: deletion done, refused, or left unconfirmed.
            announceWrite(outcome, {.doneMessage = tr("vesk_sdk_str_goal_deleted_successfully"),
                                    .showDone = [screen] { screen.goalDeletionSuccessful.set(true); },
                                    .refusedMessage = tr("vesk_sdk_str_goal_not_deleted"),
                                    .showRefused = [screen] { screen.goalDeletionFailed.set(true); },
                                    .showUnconfirmed = [screen] { screen.writeUnconfirmed.set(true); }});
            return;
        case GoalWrite::money:
            // For money, done and refused get their own messages. Any other outcome falls to the
            // shared failure toasts.
            if (outcome == WriteOutcome::done) {
                tell(true, tr("vesk_sdk_str_money_added_successfully"));
            } else if (outcome == WriteOutcome::refused) {
                // In the back end's words, when it gave some.
                tell(false, told.message.value_or(tr("vesk_sdk_str_money_not_added")));
            } else {
                announceWriteFailure(writeRefused, writeUnconfirmed, outcome);
            }
            return;
        case GoalWrite::edit:
            // For an edit, only done gets its own message; anything else falls to the shared
            // failure toasts.
            if (outcome != WriteOutcome::done) {
                announceWriteFailure(writeRefused, writeUnconfirmed, outcome);
                return;
            }
            tell(true, tr("vesk_sdk_str_goal_updated_successfully"));
            return;
    }
}

void GoalsImpl::goalReadAgain(const GoalWriteTold& told) const {
    auto model = viewModel.wrappedValue();
    switch (told.write) {
        case GoalWrite::deletion:
            // A deletion removes the row locally instead of reading all goals again. Only savings
            // are read again.
            model->removeGoal(told.id);
            runSavings(model).detach();
            return;
        case GoalWrite::money:
            // A detail this screen opened hands the goal back to its row, however the addition ended (see
            // SheetChanges); else the goals are read again.
            if (!detailsOpened.get().contains(told.id)) runGoalData(model).detach();
            return;
        case GoalWrite::edit: {
            // The goal's detail up on this screen reads it again and hands it back to its row.
            const std::optional<GoalPreviewMeta> detail = goalIndexStagedForPreview.get();
            // A detail showing a different goal, or no detail at all, means the goals are read
            // again here.
            if (!detail || detail->id != told.id) runGoalData(model).detach();
            return;
        }
    }
}

void GoalsImpl::creationTold(const NewGoalRequests::CreationTold& told) const {
    if (told.readsAgain()) {
        // A flow of this screen's that is still up tells it, and has the goals read again as it does
        // (`NewGoalRequests::onCreated`).
        if (!newGoalRequests->showing.tells(told)) runGoalData(viewModel.wrappedValue()).detach();
        return;
    }
    if (!told.tellIt) return;
    // Any outcome other than done falls to the shared refused and unconfirmed toasts.
    if (told.outcome != WriteOutcome::done) {
        announceWriteFailure(writeRefused, writeUnconfirmed, told.outcome);
        return;
    }
    // The success text is built from what was sent, so it can name the new goal.
    const std::string message = GoalSummaryViewModel::createdMessage(told.sent);
    const platform::State<std::string> toast = toldDone;
    announceOutcome(true, message, [toast, message] { toast.set(message); });
}

void GoalsImpl::allocationTold(const WriteEnded& ended) const {
    // The allocation moved money into the goals, from wherever it was sent: their saved amounts are read again (this
    // screen's sheet, up as it ends, tells it and has them read, `allocationSucceeded`).
    if (ended.readsAgain()) {
        if (!allocationSheet.tells(ended)) runGoalData(viewModel.wrappedValue()).detach();
        return;
    }
    // An outcome with nothing to tell is dropped.
    if (!ended.tellIt) return;
    if (ended.done()) {
        announceAllocation();
        return;
    }
    announceWriteFailure(writeRefused, writeUnconfirmed, ended.outcome);
}

void GoalsImpl::announceAllocation() const {
    const platform::State<bool> toast = allocationSuccessful;
    announceOutcome(true, tr("vesk_sdk_str_money_allocated_successfully"), [toast] { toast.set(true); }, 0.25);
}

void GoalsImpl::allocationSucceeded() const {
    // The success toast is raised first, then the goals are read again.
    announceAllocation();
    // The allocation moved money into the goals: their saved amounts are stale now.
    runGoalData(viewModel.wrappedValue()).detach();
}

void GoalsImpl::allocationDismissed() const {
    allocationSheetIsVisible.set(false);
    // The tapped close is reported here, separate from the launch and close reports the sheet
    // makes when it appears and disappears.
    reportModalTappedClose("allocate_savings");
}

void GoalsImpl::newGoalDismissed(bool /*created*/) const {
    // A created goal was read into the list when it was created (`NewGoalRequests::onCreated`).
    newGoalSheetIsVisible.set(false);
    reportModalTappedClose("create_goal");
}

// ------------------------------------------------------------------------------------------ views

AnyView GoalsImpl::buildIntro() const {
    const GoalsImpl screen = *this;
    // The intro's action opens the new-goal sheet, the same one as the list header's button.
    return VeskIntro("feature_intro", config, config->global->assets->getGoalFeature(),
                     tr("vesk_sdk_str_unlock_savings_potential"), tr("vesk_sdk_str_goal_feat_desc"),
                     tr("vesk_sdk_str_create_your_goals"), [screen] { screen.newGoalSheetIsVisible.set(true); },
                     "create_your_goals", pageMeta());
}

AnyView GoalsImpl::buildSavingsPart() const {
    const GoalsImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const auto& model = *viewModel;
    double total = 0;
    // The total comes from the record shown now. Missing values count as 0.
    if (const auto shown = shownRecord(*model.savings); shown && shown->values)
        total = shown->values->savings.value_or(0);
    // No figure before the savings are read: the card keeps its loading look.
    const bool pending = model.savings->placeholder();
    // Copies are captured, because the card's builder can run after this call returns.
    const std::shared_ptr<Config> cfg = config;
    const bool enabled = hasSavings();
    const std::string foreground = palette.foreground;
    AnyView card = VeskCard(config, [screen, cfg, total, enabled, foreground, pending] {
        AnyView title = platform::HStack(
            platform::VerticalAlignment::center, std::nullopt,
            {AnyView(Config::loadImage("vesk_sdk_asset_savings", Config::resourceBundle())
                         .resizable()
                         .renderingMode(platform::Image::RenderingMode::template_)
                         .scaledToFit())
                 .frame(25, 25)
                 .foregroundColor(paletteColor(foreground))
                 .padding(Edges::trailing, 5),
             platform::Text(tr("vesk_sdk_str_total_savings")).font(cfg->body()).padding(Edges::bottom, 4)});
        // Passing !enabled makes the button follow hasSavings. The allocation sheet is attached to
        // the button itself.
        AnyView allocate =
            AnyView(VeskActionButton("Allocate your savings", [screen] { screen.allocationSheetIsVisible.set(true); },
                                     cfg, !enabled, std::nullopt, std::nullopt, "allocate_your_savings",
                                     screen.pageMeta()))
                .sheet(screen.allocationSheetIsVisible.binding(),
                       [screen] { return layoutDirectionality(screen.buildAllocationSheet()); });
        AnyView amount = AmountView(total, cfg->textCustom(42), cfg->textCustom(20), paletteColor(foreground, 0.9),
                                    true, true, std::nullopt, cfg);
        // The figure is masked until the savings have been read.
        amount = redactedWhen(pending, amount);
        return AnyView(platform::VStack(platform::HorizontalAlignment::center, 0,
                                        {title, amount.padding(Edges::vertical), allocate}))
            .frame({.maxWidth = platform::infinity});
    });
    // The card shimmers only while a load is running, but stays disabled while it still shows a
    // placeholder too.
    const bool loadingLook = model.savings->loading() || pending;
    card = shimmer(card.padding(Edges::horizontal, 16).padding(Edges::top, 10), model.savings->loading())
               .disabled(loadingLook);
    return platform::VStack(platform::HorizontalAlignment::center, std::nullopt,
                            {card, AnyView(platform::Divider()).padding(Edges::horizontal, 16).padding(Edges::top, 30)});
}

AnyView GoalsImpl::listHeader() const {
    const GoalsImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const bool completed = viewModel->closedFilterState;
    // This lambda captures locals by reference and is called only within this function. The action
    // it builds captures its own copies of the screen and key.
    const auto sortButton = [&](const char* label, std::string key, std::string viewLabel) {
        return SortButton(tr(label), sortState(key), [screen, key](bool ascending) { screen.sortTapped(key, ascending); },
                          config, std::move(viewLabel), pageMeta());
    };
    AnyView titleRow =
        platform::HStack(
            platform::VerticalAlignment::center, std::nullopt,
            {platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                              {AnyView(Config::loadImage("vesk_sdk_asset_goal", Config::resourceBundle())
                                           .resizable()
                                           .scaledToFit())
                                   .frame(20, 20)
                                   .padding(Edges::trailing, 5),
                               platform::Text(tr("vesk_sdk_str_your_goals")).font(config->h1())}),
             platform::Spacer(),
             VeskActionButton("vesk_sdk_str_create_new_goal", [screen] { screen.newGoalSheetIsVisible.set(true); },
                              config, false, std::nullopt, std::nullopt, "create_new_goal", pageMeta())})
            .padding(Edges::horizontal, 16)
            .padding(Edges::bottom, 12);
    AnyView filterRow =
        platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                         {AnyView(VeskChip(tr("vesk_sdk_str_all"), [screen] { screen.chipTapped(false); }, config,
                                           false, !completed, std::nullopt, "all", pageMeta()))
                              .fixedSize(),
                          AnyView(VeskChip(tr("vesk_sdk_str_achieved"), [screen] { screen.chipTapped(true); }, config,
                                           false, completed, std::nullopt, "achieved", pageMeta()))
                              .fixedSize(),
                          platform::Spacer(),
                          AnyView(sortButton("vesk_sdk_str_date", "transaction_date", "date"))
                              .padding(Edges::trailing, 20),
                          sortButton("vesk_sdk_str_amount", "amount", "amount")})
            .padding(Edges::horizontal, 16)
            .padding(Edges::bottom, 20);
    AnyView header = platform::VStack(platform::HorizontalAlignment::center, std::nullopt, {titleRow, filterRow})
                         .padding(Edges::top, 30);
    // The header is pinned while the rows scroll. With a palette background it covers the rows
    // beneath it; without one it stays transparent.
    if (palette.background.empty()) return header;
    return header.background(platform::ColorView(paletteColor(palette.background)));
}

AnyView GoalsImpl::row(std::size_t index) const {
    const GoalsImpl screen = *this;
    const std::vector<Goal>& shown = goals();
    // The list may have shrunk between counting the rows and building this one.
    if (index >= shown.size()) return platform::EmptyView();
    const bool loading = loadingLook();
    const Goal& drawn = shown[index];
    // The tile's own selection callback does nothing; opening the goal goes through tileTapped.
    AnyView tile = GoalTile(drawn, config, credentials, false, std::nullopt, std::nullopt, [](Goal, bool) {},
                            nullptr, [screen, index, drawn] { screen.tileTapped(index, drawn); }, "goal_tile",
                            pageMeta());
    // Every row that appears may trigger the next page through rowAppeared.
    tile = tile.onAppear([screen, index] { screen.rowAppeared(index); });
    // Sample rows stand for goals never read: masked (standing still once the read failed); the customer's own
    // rows only shimmer while a reload or a deletion is on its way.
    if (showsSamples()) tile = loadingPlaceholder(tile, failedLook(*viewModel->goals));
    else tile = shimmer(tile, loading).disabled(loading);
    return tile.padding(Edges::horizontal, 16);
}

AnyView GoalsImpl::buildListSection() const {
    // One heap copy of the screen is shared by every row closure, instead of one copy per row.
    const auto screen = std::make_shared<const GoalsImpl>(*this);
    const std::size_t count = goals().size();
    std::vector<AnyView> rows;
    rows.reserve(count + 1);
    // Each row is built only when the lazy stack needs it.
    for (std::size_t i = 0; i < count; ++i) rows.push_back(GoalListRow([screen, i] { return screen->row(i); }));
    const auto& model = *viewModel;
    // The empty state appears only under the achieved filter after an answer with no goals. With
    // the "all" filter, the body shows the intro instead.
    if (!loadingLook() && count == 0 && model.closedFilterState) {
        rows.push_back(AnyView(EmptyState(config, config->global->assets->getNoAchievedGoal(),
                                          tr("vesk_sdk_str_no_achieved_goals"),
                                          tr("vesk_sdk_str_please_change_the_date_or_your_filters"),
                                          tr("vesk_sdk_str_change_filters"), "change_filters", nullptr, true,
                                          pageMeta()))
                           .padding(Edges::top, 40));
    }
    AnyView list = platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt,
                                        platform::PinnedViews::sectionHeaders,
                                        {platform::Section(listHeader(), std::move(rows))});
    // A further scroll at the end asks again for the page a failed load left owed.
    list = platform::onScrollAtEnd(std::move(list), [screen] { runLoadMore(*screen).detach(); });
    // The whole list is wrapped so its scrolling is logged with the page's metadata.
    return logScroll(platform::VStack(platform::HorizontalAlignment::leading, 0, {list}), std::nullopt, pageMeta());
}

AnyView GoalsImpl::buildBody() const {
    const GoalsImpl screen = *this;
    AnyView content = VeskBaseView([] { return AnyView(platform::EmptyView()); },
                                   [screen](bool) { return screen.buildSavingsPart(); },
                                   [screen] { return screen.buildListSection(); });
    // The picker shows the view model's period and wraps the screen's content. Choosing a new
    // period goes through selectDates, which reads the goal data again.
    return DatePickerView(
        *viewModel->dates, config, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        platform::Binding<bool>::constant(false), [] { return AnyView(platform::EmptyView()); }, std::nullopt,
        std::nullopt, std::nullopt, platform::Binding<bool>::constant(false),
        [] { return AnyView(platform::EmptyView()); }, false, false,
        [screen](const Period& dates) { screen.selectDates(dates); }, nullptr, nullptr, nullptr, content, pageMeta());
}

AnyView GoalsImpl::buildNewGoalContent() const {
    const GoalsImpl screen = *this;
    // The flow's requests are the screen's: a creation outlives the sheet however it goes (its close control, a drag,
    // the host), its goal reaches the list when it exists, and a flow opened again meanwhile cannot send it twice.
    CreateGoalImpl flow(config, credentials, true, [screen](bool created) { screen.newGoalDismissed(created); },
                        std::nullopt, pageMeta());
    // Every flow opened from this screen shares one requests object.
    flow.sharedRequests = newGoalRequests.get();
    std::weak_ptr<GoalsViewModel> model = viewModel.wrappedValue();
    // The view model is held weakly, so the requests object does not keep it alive. Once the model
    // is gone, a creation reads nothing.
    flow.sharedRequests->onCreated = [model] {
        if (auto alive = model.lock()) runGoalData(std::move(alive)).detach();
    };
    const std::shared_ptr<NewGoalRequests> requests = flow.sharedRequests;
    // The flow's showings are this screen's: however the flow goes (with the screen's window too), its showing no
    // longer counts as up.
    requests->showing = newGoalFlow;
    AnyView shown = AnyView(flow)
                        .onAppear([screen, requests] {
                            // Opening and going bracket the flow, so the shared requests know
                            // whether a flow of this screen is up.
                            requests->flowOpened();
                            screen.reportModalLaunched("create_goal");
                        })
                        .onDisappear([screen, requests] {
                            requests->flowWent();
                            screen.reportModalClosed("create_goal");
                        });
    return layoutDirectionality(std::move(shown));
}

AnyView GoalsImpl::buildAllocationSheet() const {
    const GoalsImpl screen = *this;
    // The sheet sends the screen's own allocation write, so its outcome is heard through
    // allocation->ends() even after the sheet has closed.
    const std::shared_ptr<OwnedWrite> write = allocation.get();
    AllocateSavingsImpl sheet(config, credentials, true, [screen] { screen.allocationDismissed(); },
                              [screen] { screen.allocationSucceeded(); }, std::nullopt, pageMeta(), write);
    // The sheet reads the current mark of this screen's allocation showing on demand.
    sheet.sheetShowing = [showing = allocationSheet] { return showing.mark(); };
    return AnyView(sheet)
        .onAppear([screen] {
            // Opening and closing bracket the sheet, so allocationSheet.tells can decide whether
            // the sheet is up to tell an outcome.
            screen.allocationSheet.open();
            screen.reportModalLaunched("allocate_savings");
        })
        .onDisappear([screen] {
            screen.allocationSheet.close();
            screen.reportModalClosed("allocate_savings");
        });
}

AnyView GoalsImpl::buildGoalDetail(const GoalPreviewMeta& meta) const {
    const GoalsImpl screen = *this;
    const std::int64_t id = meta.id;
    const std::uint64_t showing = meta.showing;
    AnyView detail = AnyView(GoalDetailImpl(
                                 id, config, credentials, true, nullptr,
                                 [screen, showing](Goal goal) { screen.detailChanged(goal, showing); },
                                 [screen, id] {
                                     screen.deleteRequested(id);
                                     return finished();
                                 }))
                         .id("goal_detail:" + std::to_string(id));
    AnyView header = AnyView(TransactionSheetHeader(
                                 config, "", [screen] { screen.goalIndexStagedForPreview.set(std::nullopt); },
                                 {.titleClearOfClose = true}))
                         .padding();
    const std::string value = meta.index;
    return layoutDirectionality(platform::VStack(platform::HorizontalAlignment::center, std::nullopt, {header, detail})
                                    .onAppear([screen, value] { screen.reportModalLaunched("goal_detail", value); })
                                    .onDisappear([screen, value] { screen.reportModalClosed("goal_detail", value); }));
}

AnyView GoalsImpl::body() const {
    const GoalsImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    // The intro appears only once an answer arrived with no goals under the "all" filter.
    const bool intro = !loadingLook() && noData();
    AnyView content = (intro ? buildIntro() : buildBody())
                          .onAppear([screen] { screen.reportInit(); })
                          .onDisappear([screen] { screen.reportDestroy(); })
                          .foregroundColor(paletteColor(palette.foreground))
                          .sheet(goalIndexStagedForPreview.binding(), [screen] { screen.detailDismissed(); },
                                 [screen](const GoalPreviewMeta& meta) { return screen.buildGoalDetail(meta); })
                          .sheet(newGoalSheetIsVisible.binding(), [screen] { return screen.buildNewGoalContent(); });
    // Each toast is layered over the content, with one flag or message state per toast.
    content = screenToast(std::move(content), allocationSuccessful, "vesk_sdk_str_money_allocated_successfully", config,
                          false);
    content = screenToast(std::move(content), goalDeletionSuccessful, "vesk_sdk_str_goal_deleted_successfully", config,
                          false);
    content = screenToast(std::move(content), goalDeletionFailed, "vesk_sdk_str_goal_not_deleted", config, true);
    content = writeFailureToast(std::move(content), writeRefused, writeUnconfirmed, config);
    content = messageToast(std::move(content), toldDone, config, false);
    content = messageToast(std::move(content), toldFailed, config, true);
    // The outcomes of the customer's writes whose sheets, gone, could not tell them.
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onReceive(newGoalRequests->creationsTold(),
                   [screen](const NewGoalRequests::CreationTold& told) { screen.creationTold(told); })
        .onReceive(allocation->ends(), [screen](const WriteEnded& ended) { screen.allocationTold(ended); })
        .onReceive(viewModel->goalWritesTold(), [screen](const GoalWriteTold& told) { screen.goalWriteTold(told); });
}

}  // namespace vesk

/*
 * Builds the detail screen of one savings goal and routes its taps into the goal's writes held by
 * the view model. `body` draws the header, summary and transfers sections from `drawnGoal`, covers
 * them with the loading look when needed, then layers the add-money popup, the toasts and the
 * listeners for the edit's and the addition's ends on top. Every closure and detached task
 * captures a copy of the screen and acts through that copy's State members and view model. An
 * addition goes from `addMoneyTapped` through the `WriteTap` built by `addition`, and its outcome
 * comes back through `tellAddition`, `foundMade` or `additionTold`. `syncUpdates` runs after the
 * reload it follows, so `onUpdate` receives the goal as it was read again.
 */
#include "VeskSDK/features/goals/GoalDetailImpl.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"
#include "VeskSDK/features/goals/GoalProgress.hpp"
#include "VeskSDK/features/goals/GoalTransactionListView.hpp"
#include "VeskSDK/features/goals/GoalTxTile.hpp"
#include "VeskSDK/ui/charts/BudgetBar.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Reads the goal again through the given view model; taps over a failed read detach this task
// instead of going on.
platform::Task<void> runReadGoal(std::shared_ptr<GoalDetailViewModel> model) { co_await model->getGoalData(); }

// Takes the screen by value, so the detached task keeps its own copy after the caller returns; it
// hops to the main queue before reading the goal.
platform::Task<void> runReloadAfterEdit(GoalDetailImpl screen) {
    co_await platform::onMain();
    co_await screen.viewModel->getGoalData();
    // Behind the reloaded goal, which the view model hands to the main queue.
    platform::MainQueue::shared().post([screen] { screen.syncUpdates(); });
}

// The flag brackets `onDelete`, so `loadingLook` covers the screen while the deletion runs;
// without an `onDelete` the flag goes up and straight back down.
platform::Task<void> runDeletion(GoalDetailImpl screen) {
    co_await platform::onMain();
    screen.isDeletingGoal.set(true);
    if (screen.onDelete) co_await screen.onDelete();
    // Back on the main queue before the flag is cleared, whichever queue the awaited deletion
    // resumed on.
    co_await platform::onMain();
    screen.isDeletingGoal.set(false);
}

// Binds the toast to `flag` and calls `message` only when the toast's content is built, so a text
// such as the last `addFundError` is read as the toast shows.
AnyView goalToast(AnyView content, const platform::State<bool>& flag, std::function<std::string()> message,
                  std::shared_ptr<Config> config, bool isWarning) {
    return toast(std::move(content), flag.binding(), 2.0, true, 0,
                 [message = std::move(message), config, isWarning] { return AlertToast(message(), config, isWarning); });
}

}  // namespace

// `viewModel` is declared before `credentials`, so its factory copies the credentials parameter
// before the member initializer moves from it; the factory captures only the id and the
// credentials.
GoalDetailImpl::GoalDetailImpl(std::int64_t modelId, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                               bool isEmbedded, std::function<void()> onDismiss, std::function<void(Goal)> onUpdate,
                               OnDelete onDelete)
    : viewModel([modelId, credentials] { return GoalDetailViewModel::make(modelId, credentials); }),
      credentials(std::move(credentials)),
      config(std::move(config)),
      modelId(modelId),
      isEmbedded(isEmbedded),
      onDismiss(std::move(onDismiss)),
      onUpdate(std::move(onUpdate)),
      onDelete(std::move(onDelete)) {}

// ------------------------------------------------------------------------------------------ derived

Goal GoalDetailImpl::model() const { return viewModel->shownGoal().value_or(Goal{}); }

Goal GoalDetailImpl::drawnGoal() const {
    // Before any answer the loading look stands over a sample goal: never an empty one's 0 % and 0 AED.
    if (viewModel->goal->placeholder()) return MockData::goals().front();
    return model();
}

// Any one of the three is enough: the view model loading, a deletion running, or the goal's own
// loading state.
bool GoalDetailImpl::loadingLook() const {
    return viewModel->loading || isDeletingGoal.get() || viewModel->goal->inLoadingLook();
}

// Yields nothing without a shown goal, without a type or type id, or when `goalTypeMap` has no
// entry for that id; otherwise it picks `iconDark` under the dark scheme and `icon` under any
// other scheme.
std::optional<std::string> GoalDetailImpl::goalIcon() const {
    const std::optional<Goal> goal = viewModel->shownGoal();
    if (!goal || !goal->type || !goal->type->id) return std::nullopt;
    const std::int64_t typeId = *goal->type->id;
    const auto& map = *viewModel->goalTypeMap;
    const auto entry = map.find(typeId);
    if (entry == map.end()) return std::nullopt;
    return *colorScheme == platform::ColorScheme::dark ? entry->second.iconDark : entry->second.icon;
}

// Does nothing when `onUpdate` is unset or no goal is shown, so the empty fallback of `model()`
// never reaches the caller.
void GoalDetailImpl::syncUpdates() const {
    const std::optional<Goal> goal = viewModel->shownGoal();
    if (onUpdate && goal) onUpdate(*goal);
}

// ------------------------------------------------------------------------------------------ actions

void GoalDetailImpl::addTapped() const {
    auto model = viewModel.wrappedValue();
    // Over a failed read, Add reads the goal again instead of opening a popup over a goal the
    // customer cannot see.
    if (model->goal->failed()) {
        runReadGoal(model).detach();
        return;
    }
    // The showing is marked open before the popup becomes visible, so the addition sent from it is
    // tied to this showing.
    additionPopup.open();
    addFundsSheetIsVisible.set(true);
}

void GoalDetailImpl::addMoneyTapped() const {
    auto model = viewModel.wrappedValue();
    // For example, with "0" typed and a settled addition the tap stops at the next check; with an
    // unsettled addition it goes on with amount 0, and `addition` then sends no new amount.
    const double amount = typedAmount(amountString.get());
    // After an addition nobody could decide, the tap reads the goal first, whatever is typed.
    if (!model->addition->unsettled()) {
        // Nothing to send: a settled addition needs a positive amount.
        if (amount <= 0) return;
        // Money goes only to a goal the customer sees: over a goal whose read failed since the popup opened, it reads
        // the goal again instead.
        if (!model->goal->loaded()) {
            if (model->goal->failed()) runReadGoal(model).detach();
            return;
        }
    }
    // Runs the tap built below as a detached task; the tap carries the write, its showing and what
    // to say once it ends.
    takeTap(addition(amount)).detach();
}

// Describes the tap that adds `amount`; `.sent` stays empty at amount 0, so a tap after an
// unsettled addition only reads the goal again.
WriteTap<Goal> GoalDetailImpl::addition(double amount) const {
    const GoalDetailImpl screen = *this;
    auto model = viewModel.wrappedValue();
    // `.from` ties the write to the popup's current showing. `.over` and `.send` are the view
    // model's reads and its send of the amount.
    return WriteTap<Goal>{
        .write = model->addition,
        .from = additionPopup.mark(),
        .sent = amount > 0 ? std::optional(additionSent(amount)) : std::nullopt,
        .over = model->additionReads(),
        .send = [model, amount](SentOver over) { return model->addFundsOver(amount, std::move(over)); },
        .words = {
            .here = [screen](const Written<Goal>& told) { screen.tellAddition(told.outcome, told.message, true); },
            .host = {.doneMessage = tr("vesk_sdk_str_money_added_successfully"),
                     .refusedMessage = tr("vesk_sdk_str_money_not_added")},
            .refusedInBackEndsWords = true,
            .answered =
                [screen](const Written<Goal>& answer) {
                    // The money may have moved: the same amount is not one tap from being sent again.
                    if (answer.unconfirmed()) screen.amountString.set("");
                    // The goal goes back to the screen that opened the detail however the addition is told (see
                    // SheetChanges).
                    if (answer.done() && !screen.viewModel->addition->senderStillUp())
                        platform::MainQueue::shared().post([screen] { screen.syncUpdates(); });
                },
            .foundMade = [screen](bool asSent) { return screen.foundMade(asSent); },
        },
    };
}

// The goal is read again in the background either way; `asSent` true means the typed amount
// matches what arrived, so nothing more is told here.
platform::Task<void> GoalDetailImpl::foundMade(bool asSent) const {
    const GoalDetailImpl screen = *this;
    auto model = viewModel.wrappedValue();
    const std::shared_ptr<OwnedWrite> addition = model->addition;
    model->getGoal().detach();
    if (asSent) return stepDone();
    // What arrived is the amount sent then; the one typed since stays in the popup, not sent.
    const double added = Money::fromMinorUnits(addition->sent().value("amount", std::int64_t(0))).value();
    const std::string message = trNamed("vesk_sdk_str_x_added_to_goal", laidOutMoney(asMoney(added, "AED")));
    const platform::State<std::string> toast = screen.addedAsSent;
    // Tells the addition as done in this screen's words; its callback shows the toast and then
    // hands the reloaded goal on.
    addition->tell(
        WriteOutcome::done,
        [screen, toast, message] {
            // Shows `addedAsSent` rather than the plain success flag, because the popup still
            // holds the amount typed since.
            announceOutcome(true, message, [toast, message] { toast.set(message); }, 0.25);
            platform::MainQueue::shared().post([screen] { screen.syncUpdates(); });
        },
        {.doneMessage = message});
    return stepDone();
}

// Copies the screen first, because the announce callbacks run after this call returns.
void GoalDetailImpl::tellAddition(WriteOutcome outcome, std::optional<std::string> refusal, bool popupUp) const {
    const GoalDetailImpl screen = *this;
    auto model = viewModel.wrappedValue();
    // Unconfirmed and refused outcomes both land here. For an unconfirmed one the stored error is
    // the fixed "unconfirmed" text and `refusal` is ignored.
    if (outcome != WriteOutcome::done) {
        // What the failure toast says: that nobody could confirm it, else the back end's words of its refusal.
        model->addFundError = outcome == WriteOutcome::unconfirmed
                                  ? std::optional<std::string>(tr("vesk_sdk_str_outcome_unconfirmed"))
                                  : std::move(refusal);
        // Falls back to the generic "money not added" text when the refusal carried no words.
        const std::string message = model->addFundError->value_or(tr("vesk_sdk_str_money_not_added"));
        announceOutcome(false, message, [screen] { screen.fundAdditionFailed.set(true); }, 0.25);
        return;
    }
    // The success flag is set from the announce callback, which is passed a 0.25 delay, the same
    // value given to the failure branch.
    announceOutcome(true, tr("vesk_sdk_str_money_added_successfully"), [screen] { screen.fundAdditionSuccessful.set(true); },
                    0.25);
    // Behind the reloaded goal, which the view model hands to the main queue.
    platform::MainQueue::shared().post([screen] { screen.syncUpdates(); });
    // A late answer closes only the popup that sent it, and only while it is up; one opened since keeps what is typed.
    if (!popupUp) return;
    // Closes the popup and clears the amount, so the same sum is not left ready to send again.
    screen.addFundsSheetIsVisible.set(false);
    screen.amountString.set("");
}

// `popupUp` is false here, because this path is taken only for an addition whose popup has gone.
void GoalDetailImpl::additionTold(const WriteEnded& ended) const {
    tellAddition(ended.outcome, ended.message, false);
    // The money may have moved: the goal is read again, and what it holds handed on.
    if (ended.outcome != WriteOutcome::done) runReloadAfterEdit(*this).detach();
}

void GoalDetailImpl::editDismissed(bool saved) const {
    // Only a stored change is announced and read again; `isEditingGoal` is cleared whatever
    // `saved` is.
    if (saved) {
        const platform::State<bool> toast = updateSuccessful;
        announceOutcome(true, tr("vesk_sdk_str_goal_updated_successfully"), [toast] { toast.set(true); }, 0.25);
        runReloadAfterEdit(*this).detach();
    }
    isEditingGoal.set(false);
}

void GoalDetailImpl::editEnded(WriteOutcome outcome) const {
    // A done edit only shows the toast: this branch reads nothing again.
    if (outcome == WriteOutcome::done) {
        const platform::State<bool> toast = updateSuccessful;
        announceOutcome(true, tr("vesk_sdk_str_goal_updated_successfully"), [toast] { toast.set(true); });
        return;
    }
    // Shows the failure or unconfirmed toast for the outcome, then reads the goal, since the edit
    // may or may not have landed.
    announceWriteFailure(editFailed, editUnconfirmed, outcome);
    runReloadAfterEdit(*this).detach();
}

void GoalDetailImpl::deleteConfirmed() const {
    // Closes the edit sheet before the deletion starts, so `loadingLook` covers the detail itself.
    isEditingGoal.set(false);
    runDeletion(*this).detach();
}

// ------------------------------------------------------------------------------------------ sections

AnyView GoalDetailImpl::headerSection() const {
    // Draws from `drawnGoal`, so the sample goal fills the header while nothing has been read.
    const Goal goal = drawnGoal();
    const GoalDetailImpl screen = *this;
    std::vector<AnyView> title;
    // The icon appears only when `goalIcon` finds one. `.id(*icon)` makes a changed icon a new
    // view.
    if (const std::optional<std::string> icon = goalIcon()) {
        title.push_back(AnyView(ImageView(*icon, 24, 24, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8,
                                          std::nullopt, std::nullopt, std::nullopt, platform::ContentMode::fit, config,
                                          true, false, false))
                            .id(*icon)
                            .padding(Edges::trailing, 5));
    }
    title.push_back(platform::Text(goal.label.value_or("")).font(config->h1()).padding(Edges::bottom, 4));
    title.push_back(platform::Spacer());
    // Edit is disabled whenever the drawn goal has no id.
    title.push_back(VeskActionButton("vesk_sdk_str_edit_goal", [screen] { screen.isEditingGoal.set(true); }, config,
                                     !goal.id, std::nullopt, std::nullopt, "edit_goal", pageMeta()));
    return platform::VStack(platform::HorizontalAlignment::leading, std::nullopt,
                            {platform::HStack(platform::VerticalAlignment::center, std::nullopt, std::move(title)),
                             platform::Text(goal.detailSubtitle()).font(config->actionFont()).padding(Edges::top, 9)})
        .padding();
}

AnyView GoalDetailImpl::summarySection() const {
    const Goal goal = drawnGoal();
    const GoalDetailImpl screen = *this;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const std::string image = goal.imageAbsoluteUrl(credentials);
    // Held at 195 high also while nothing is loaded: a scroll view offers any height, which an empty picture
    // would take.
    AnyView picture = AnyView(ImageView(image, std::nullopt, 195, std::nullopt, 195, std::nullopt, 195,
                                        config->global->textfields->radius, std::nullopt,
                                        "vesk_sdk_asset_fallback_img", std::nullopt, platform::ContentMode::fill,
                                        config, true, false, false))
                          .id(image)
                          .padding();
    // Add is disabled while the goal is loading, or when a loaded goal fails `canAddMoney`; over a
    // failed read it stays enabled, so a tap reads the goal again.
    AnyView achievement =
        platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                         {platform::Text(tr("vesk_sdk_str_achievement")).font(config->h2()), platform::Spacer(),
                          VeskActionButton("vesk_sdk_str_add", [screen] { screen.addTapped(); }, config,
                                           viewModel->goal->loading() ||
                                               (viewModel->goal->loaded() && !canAddMoney(goal)),
                                           std::nullopt,
                                           std::nullopt, "add", pageMeta())})
            .padding(Edges::horizontal, 20)
            .padding(Edges::vertical, 12);
    // The config is copied into `cfg` so the money and card closures hold their own pointer.
    const std::shared_ptr<Config> cfg = config;
    // The literal currency text, not the localized label: the card shows "AED" whatever the language.
    const auto money = [cfg](std::optional<double> amount) {
        return platform::Text(laidOutMoney(asMoney(amount.value_or(0), "AED"))).font(cfg->hint());
    };
    // Computed here, so the card's closure captures a plain number.
    const double fraction = goalBarFraction(goal);
    // The closure captures by copy, taking the goal, the palette reference, `cfg`, `money` and
    // `fraction`.
    AnyView card = VeskCard(config, [=] {
        return AnyView(platform::VStack(
            platform::HorizontalAlignment::center, 0,
            {platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                              {platform::Text(tr("vesk_sdk_str_you_saved_")) +
                                   platform::Text(percentText(goalProgress(goal)))
                                       .foregroundColor(paletteColor(palette.secondary)),
                               platform::Spacer(),
                               platform::Text(goal.deadline ? timeLeft(*goal.deadline) : "")
                                   .font(cfg->hint())
                                   .foregroundColor(paletteColor(palette.hint))})
                 .font(cfg->body())
                 .padding(Edges::bottom, 6),
             AnyView(BudgetBar(cfg, true, true, fraction)).padding(Edges::vertical, 8),
             platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                              {money(goal.savedAmount), platform::Spacer(), money(goal.totalAmount)})}));
    });
    return platform::VStack(platform::HorizontalAlignment::center, std::nullopt,
                            {picture, achievement, card.padding(Edges::horizontal, 20)});
}

AnyView GoalDetailImpl::transfersSection() const {
    const Goal goal = drawnGoal();
    const GoalDetailImpl screen = *this;
    // A missing list and an empty list both count as having no transfers; either one disables
    // "View all" and shows the empty state.
    const bool hasTransfers = goal.transfers && !goal.transfers->empty();
    std::vector<AnyView> parts = {
        AnyView(platform::Divider()).padding(Edges::horizontal, 20).padding(Edges::vertical, 30),
        platform::HStack(platform::VerticalAlignment::center, std::nullopt,
                         {platform::Text(tr("vesk_sdk_str_transactions")).font(config->h1()), platform::Spacer(),
                          VeskActionButton("vesk_sdk_str_view_all",
                                           [screen] { screen.viewingAllTransactions.set(true); }, config,
                                           !hasTransfers, std::nullopt, std::nullopt, "view_all", pageMeta())})
            .padding(Edges::horizontal, 20)
            .padding(Edges::bottom, 12),
    };
    if (hasTransfers) {
        // Rows are keyed by their place in the goal's list: a transfer carries no identity of its own.
        for (std::size_t i = 0; i < goal.transfers->size(); ++i) {
            const Transfer& transfer = (*goal.transfers)[i];
            // The divider goes between rows, never above the first.
            if (i > 0) parts.push_back(AnyView(platform::Divider()).padding(Edges::horizontal, 20));
            parts.push_back(logTap(GoalTxTile(transfer, config), "goal_transaction_tile", pageMeta(), false,
                                   transfer.type ? AnalyticsValue(*transfer.type) : AnalyticsValue())
                                .padding(Edges::horizontal, 20));
        }
    } else {
        // Shown when the goal has no transfers.
        parts.push_back(AnyView(EmptyState(config, std::nullopt, tr("vesk_sdk_str_no_transactions"),
                                           tr("vesk_sdk_str_please_change_the_date_or_your_filters"),
                                           tr("vesk_sdk_str_change_filters"), "change_filters", nullptr, false,
                                           pageMeta()))
                            .padding(Edges::top, 40));
    }
    return platform::VStack(platform::HorizontalAlignment::center, std::nullopt, std::move(parts));
}

AnyView GoalDetailImpl::editGoalSheet() const {
    const GoalDetailImpl screen = *this;
    // The analytics value carries the goal's label when it has one, and is empty otherwise.
    const std::optional<std::string> label = model().label;
    const AnalyticsValue value = label ? AnalyticsValue(*label) : AnalyticsValue();
    AnyView editor = platform::EmptyView();
    // Without a loaded goal id the sheet shows only its header, with no editor under it.
    if (const std::optional<std::int64_t> id = model().id) {
        EditGoalImpl edit(*id, config, credentials, false, [screen](bool saved) { screen.editDismissed(saved); },
                          [screen] { screen.deleteConfirmed(); }, std::nullopt);
        // The editor asks for this sheet's current showing, so an edit it sends is tied to this
        // sheet.
        edit.sheetShowing = [sheet = editorSheet] { return sheet.mark(); };
        editor = edit;
    }
    return layoutDirectionality(
        platform::VStack(platform::HorizontalAlignment::center, std::nullopt,
                         {AnyView(TransactionSheetHeader(config, "",
                                                         [screen, value] {
                                                             // Close both hides the sheet and reports the tap.
                                                             screen.isEditingGoal.set(false);
                                                             screen.reportModalTappedClose("edit_goal", value);
                                                         },
                                                         {.titleClearOfClose = true}))
                              .padding(Edges::horizontal)
                              .padding(Edges::top),
                          editor})
            .onAppear([screen, value] {
                // Opening on appear and closing on disappear bracket `editorSheet` to the sheet's
                // life, which is what `tells` checks in `body`.
                screen.editorSheet.open();
                screen.reportModalLaunched("edit_goal", value);
            })
            .onDisappear([screen, value] {
                screen.editorSheet.close();
                screen.reportModalClosed("edit_goal", value);
            }));
}

AnyView GoalDetailImpl::transfersSheet() const {
    const GoalDetailImpl screen = *this;
    // Lists the transfers by `modelId`, not by the goal drawn, so the id passed in is what it
    // shows.
    return layoutDirectionality(AnyView(GoalTransactionListView(modelId, config, credentials, true,
                                                                [screen] {
                                                                    screen.viewingAllTransactions.set(false);
                                                                    screen.reportModalTappedClose("goal_transactions");
                                                                },
                                                                pageMeta()))
                                    .onAppear([screen] { screen.reportModalLaunched("goal_transactions"); })
                                    .onDisappear([screen] { screen.reportModalClosed("goal_transactions"); }));
}

AnyView GoalDetailImpl::buildAddFundModalContent() const {
    const GoalDetailImpl screen = *this;
    // Read through the view model on each rebuild, so the button follows the addition's current
    // state.
    const OwnedWrite& addition = *viewModel->addition;
    // After an addition nobody could decide, the button reads the goal again (whatever is typed). Held while the goal
    // is read again: money goes only to a goal the customer sees.
    const bool disabled = addition.onItsWay() || viewModel->goal->loading() ||
                          (!addition.unsettled() && typedAmount(amountString.get()) <= 0);
    // Example: a settled addition with a typed amount of 0 disables the button; an unsettled one
    // enables it whatever is typed, unless a write is on its way or the goal is loading.
    return platform::VStack(
               platform::HorizontalAlignment::center, std::nullopt,
               {VeskTextField(config, tr("vesk_sdk_str_amount"), std::nullopt, std::nullopt, tr("vesk_sdk_str_aed"),
                              amountString.binding(), std::nullopt, nullptr, nullptr, nullptr, true, false, "amount",
                              pageMeta()),
                AnyView(VeskButton(tr("vesk_sdk_str_add_money"), [screen] { screen.addMoneyTapped(); }, config,
                                   disabled, false, std::nullopt, "add_money", pageMeta()))
                    .padding(Edges::top, 30)})
        .padding(Edges::horizontal, 20);
}

// ------------------------------------------------------------------------------------------ frame

AnyView GoalDetailImpl::buildBody() const {
    const GoalDetailImpl screen = *this;
    // Each section is built in a closure over the screen's copy, so it reads current state when
    // the base view asks for it.
    AnyView scaffold = VeskBaseView([screen] { return screen.headerSection(); },
                                    [screen](bool) { return screen.summarySection(); },
                                    [screen] { return screen.transfersSection(); });
    // Two sheets, each bound to its own flag: the editor and the full transfers list.
    return logScroll(std::move(scaffold), std::nullopt, pageMeta())
        .sheet(isEditingGoal.binding(), [screen] { return screen.editGoalSheet(); })
        .sheet(viewingAllTransactions.binding(), [screen] { return screen.transfersSheet(); });
}

AnyView GoalDetailImpl::withPopupAndToasts(AnyView content) const {
    const GoalDetailImpl screen = *this;
    // The popup closed by the customer is gone for the addition's answer too.
    const auto shown = addFundsSheetIsVisible;
    const WriteShowing showing = additionPopup;
    // Each time the popup's flag is set to false, by the customer or by the code, the popup's
    // showing is closed as well.
    const platform::Binding<bool> popup = platform::afterEachSet(shown.binding(), [shown, showing] {
        if (!shown.get()) showing.close();
    });
    content = overlayPopup(std::move(content), config, popup,
                           tr("vesk_sdk_str_add_money_to_goal"), [screen] { return screen.buildAddFundModalContent(); },
                           "add_fund", pageMeta());
    // The view model is captured so the failure toast reads `addFundError` as it shows.
    const auto model = viewModel.wrappedValue();
    content = writeFailureToast(std::move(content), editFailed, editUnconfirmed, config);
    content = goalToast(std::move(content), updateSuccessful,
                        [] { return tr("vesk_sdk_str_goal_updated_successfully"); }, config, false);
    content = goalToast(std::move(content), fundAdditionSuccessful,
                        [] { return tr("vesk_sdk_str_money_added_successfully"); }, config, false);
    // The toast for an earlier addition found made while another amount was typed.
    content = messageToast(std::move(content), addedAsSent, config, false);
    // The back end's own message of the last failed addition, as sent.
    return goalToast(
        std::move(content), fundAdditionFailed,
        [model] { return model->addFundError->value_or(tr("vesk_sdk_str_money_not_added")); }, config, true);
}

// The screen is copied so the listeners below keep it after this call.
AnyView GoalDetailImpl::body() const {
    const GoalDetailImpl screen = *this;
    // The popup and the toasts stand over the loading look, not in it: the reload after an update may outlast the
    // toast's quarter second, and a masked toast takes no tap.
    AnyView shown = buildBody();
    // Only the sections sit under the loading look; popup and toasts are added afterwards by
    // `withPopupAndToasts`.
    if (loadingLook()) {
        const bool failed = failedLook(*viewModel->goal);
        // `failedLook` picks the failed variant of the placeholder.
        shown = loadingPlaceholder(shown, failed);
        // Its controls (Add among them) are held under the failed look: a tap on it reads the goal again.
        if (failed) {
            const auto model = viewModel.wrappedValue();
            // Under the failed look the whole covered area reads the goal again when tapped.
            shown = shown.onTapGesture([model] { runReadGoal(model).detach(); });
        }
    }
    // Adds the popup and toasts over whatever was chosen above.
    AnyView content = withPopupAndToasts(shown);
    // The goal's writes, from wherever: a done one is read again (an addition from this detail's popup reads the goal
    // with it), and one whose popup or editor has gone is told here when this is the newest screen over the goal.
    return announcingFailedLoads(std::move(content), *viewModel->failedLoads, loadFailed, config)
        .onAppear([screen] { screen.reportInit(); })
        .onDisappear([screen] { screen.reportDestroy(); })
        // An edit from this detail's editor, up as it ends, is read again as the editor closes (`editDismissed`).
        .onReceive(viewModel->edit->ends(),
                   [screen](const WriteEnded& ended) {
                       // A write this screen must tell goes to `editEnded`; otherwise one that
                       // reads again reloads here, unless this sheet sent it, in which case
                       // `editDismissed` reloads it.
                       if (ended.tellIt) screen.editEnded(ended.outcome);
                       else if (ended.readsAgain() && !screen.editorSheet.tells(ended))
                           runReloadAfterEdit(screen).detach();
                   })
        .onReceive(viewModel->addition->ends(), [screen](const WriteEnded& ended) {
            // The same split for additions: told here, or reloaded unless this detail's popup sent
            // it, whose own read covers the goal.
            if (ended.tellIt) screen.additionTold(ended);
            else if (ended.readsAgain() && !screen.additionPopup.sent(ended)) runReloadAfterEdit(screen).detach();
        });
}

}  // namespace vesk

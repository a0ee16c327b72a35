/*
 * Step 1 of the new-goal flow: it shows GoalPlanEditor inside GoalStageFrame. The editor's texts,
 * open plan, error flag and deadline live in this stage's own state, seeded from the bound goal.
 * proceed checks the goal and starts a target lookup through the shared NewGoalRequests.
 * lookUpTarget applies the answer only if it is still the newest, the flow still shows this stage
 * and the goal has not changed; it then moves the flow to the summary. The month picker opens in
 * an overlay, and a failed lookup raises a toast.
 */
#include "VeskSDK/features/goal_editor/GoalPlanImpl.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/GoalPlanEditor.hpp"
#include "VeskSDK/features/goal_editor/GoalStageFrame.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskMonthYearPicker.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/OverlayPopup.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/input/DecimalFilter.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Coroutine parameters are stored in the coroutine frame, so the stage copy outlives proceed's
// return while the lookup is suspended.
platform::Task<void> runLookup(GoalPlanImpl stage, std::uint64_t lookup, Goal asked) {
    co_await stage.lookUpTarget(lookup, std::move(asked));
}

}  // namespace

// The initial state comes from the bound goal. A goal without a deadline gives an empty
// `dateString` and no `deadline`, and the rule decides which card starts open. Without `requests`,
// a fresh NewGoalRequests is made for this stage alone.
GoalPlanImpl::GoalPlanImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                           platform::Binding<Goal> goal, platform::Binding<std::optional<GoalSettingStage>> stage,
                           std::optional<Period> dateFilter, std::shared_ptr<NewGoalRequests> requests)
    : viewModel([credentials, dateFilter] { return GoalPlanStageViewModel::make(credentials, dateFilter); }),
      credentials(credentials),
      config(std::move(config)),
      goal(goal),
      stage(std::move(stage)),
      totalAmount(filledAmountText(goal.get().totalAmount)),
      dateString(deadlineText(deadlineDate(goal.get().deadline)).value_or("")),
      amountPerMonth(filledAmountText(goal.get().amountPerMonth)),
      planType(planForRule(goal.get().rule)),
      deadline(deadlineDate(goal.get().deadline)),
      requests(requests ? std::move(requests) : std::make_shared<NewGoalRequests>(credentials)) {}

void GoalPlanImpl::stepTapped(std::int64_t index) const {
    // Only step 0 leads anywhere, back to the type stage; taps on this step or later ones do
    // nothing.
    if (index == 0) stage.set(GoalSettingStages::at(0));
}

void GoalPlanImpl::deadlineChosen() const {
    // The same text goes into the goal and into the field, so they agree. A picker with no month
    // clears both. The picker closes last.
    const std::optional<std::string> text = deadlineText(deadline.get());
    Goal changed = goal.get();
    changed.deadline = text;
    goal.set(changed);
    dateString.set(text.value_or(""));
    datePickerIsOpen.set(false);
}

void GoalPlanImpl::proceed() const {
    resignFirstResponder();
    // Errors are switched on before the check, so an incomplete plan shows what is missing.
    showErrors.set(true);
    if (!goal.get().hasValidPlanStageFields()) return;
    // Counted on the tap itself: a second tap before the answer asks nothing new and sends nothing.
    const Goal asked = goal.get();
    const std::optional<std::uint64_t> lookup = requests->beginLookup(asked);
    if (!lookup) return;
    // Detached: the outcome is handled entirely inside lookUpTarget.
    runLookup(*this, *lookup, asked).detach();
}

platform::Task<void> GoalPlanImpl::lookUpTarget(std::uint64_t lookup, Goal asked) const {
    // The model and the flow are held before the first suspension, so both stay alive until the
    // answer is handled.
    std::shared_ptr<GoalPlanStageViewModel> model = viewModel.wrappedValue();
    const std::shared_ptr<NewGoalRequests> flow = requests.object();
    platform::Task<std::optional<Goal>> request = model->getGoalTarget(asked);
    std::optional<Goal> planned = co_await std::move(request);
    // Back on the main queue before any bound state is read or written.
    co_await platform::onMain();
    // False when this lookup is no longer the newest; its answer is dropped.
    if (!flow->endLookup(lookup)) co_return;
    // The customer may have stepped back and changed the goal meanwhile: the answer is for the goal that asked,
    // on this stage.
    if (stage.get() != GoalSettingStage::plan || goal.get() != asked) co_return;
    if (!planned) {
        // Refused or unanswered (the host's logger has heard why): the stage stays, and the customer is told.
        const auto flag = lookupFailed;
        // The toast's flag is a copy of the state, captured for the callback.
        announceOutcome(false, tr("vesk_sdk_str_network_request_failed"), [flag] { flag.set(true); });
        co_return;
    }
    // The goal is replaced with the back end's figures before the stage changes, so the summary
    // opens on the completed goal.
    goal.set(*planned);
    stage.set(GoalSettingStage::summary);
}

AnyView GoalPlanImpl::body() const {
    const GoalPlanImpl self = *this;
    // Example: with no plan chosen, `planType` is empty, the comparison is false, and the button
    // reads as the duration calculation.
    const bool byAmount = *planType == PlanType::amount;
    GoalPlanEditorParts parts;
    parts.viewId = viewId;
    parts.eventContext = "";
    parts.fieldsMeta = ownMeta();
    parts.config = config;
    parts.goal = goal;
    parts.totalAmount = totalAmount.binding();
    parts.dateString = dateString.binding();
    parts.amountPerMonth = amountPerMonth.binding();
    parts.planType = planType.binding();
    // Passed by value on each build. `onPlanChosen` clears it, so a newly opened card starts
    // without errors.
    parts.showErrors = *showErrors;
    parts.centeredCards = false;
    parts.deadlineViewLabel = "calendar";
    parts.onPlanChosen = [self] { self.showErrors.set(false); };
    parts.onDeadlineTap = [self] { self.datePickerIsOpen.set(true); };
    // Busy while this goal's target is looked up; the step indicator stays live, so the customer can still go back.
    // A lookup for the goal as it was before a step back and a change will be dropped: it keeps nothing busy.
    AnyView editor = GoalPlanEditor(std::move(parts));
    if (requests->lookingUpFor(goal.get())) editor = loadingPlaceholder(editor);
    // Step 1 of the indicator. The button is never marked busy: a second tap is absorbed by
    // `beginLookup`.
    const GoalStageFrame frame{config,
                               ownMeta(),
                               1,
                               [self](std::int64_t i) { self.stepTapped(i); },
                               tr(byAmount ? "vesk_sdk_str_calc_amount_month" : "vesk_sdk_str_calc_duration"),
                               byAmount ? "calc_amount_month" : "calc_duration",
                               [self] { self.proceed(); },
                               false};
    AnyView column = frame.body(std::move(editor));
    const auto config = this->config;
    // Raised by `lookupFailed`, which the failed-lookup announcement sets.
    column = toast(column, lookupFailed.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
    });
    // The picker edits the stage's `deadline`; only its Done (`deadlineChosen`) carries the month
    // into the goal.
    return overlayPopup(
        column, config, datePickerIsOpen.binding(), tr("vesk_sdk_str_choose_deadline"),
        [self] {
            return VeskMonthYearPicker(self.deadline.binding(), [self] { self.deadlineChosen(); }, self.config,
                                       self.ownMeta())
                .padding();
        },
        "choose_deadline", ownMeta());
}

}  // namespace vesk

/*
 * Builds the plan section of the edit-goal screen by filling a GoalPlanEditorParts from the
 * bindings the screen passes in and handing it to GoalPlanEditor. The bindings write straight into
 * the screen's state, so nothing is copied back. The deadline binding is kept but not handed to
 * the editor. A tap on the deadline only asks the screen to open its picker through
 * onToggleDatePicker(true).
 */
#include "VeskSDK/features/goal_editor/EditGoalPlan.hpp"

#include "VeskSDK/features/goal_editor/GoalPlanEditor.hpp"

namespace vesk {

EditGoalPlan::EditGoalPlan(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                           platform::Binding<Goal> goal, platform::Binding<std::string> totalAmount,
                           platform::Binding<std::string> dateString, platform::Binding<std::string> amountPerMonth,
                           platform::Binding<std::optional<PlanType>> planType,
                           platform::Binding<std::optional<platform::Date>> deadline, bool showErrors,
                           std::optional<Period> /*dateFilter*/,
                           std::function<void(std::optional<bool>)> onToggleDatePicker, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      credentials(std::move(credentials)),
      config(std::move(config)),
      onToggleDatePicker(std::move(onToggleDatePicker)),
      goal(std::move(goal)),
      totalAmount(std::move(totalAmount)),
      dateString(std::move(dateString)),
      amountPerMonth(std::move(amountPerMonth)),
      planType(std::move(planType)),
      deadline(std::move(deadline)),
      showErrors(showErrors) {}

platform::AnyView EditGoalPlan::body() const {
    // Copied out so that the tap closure below captures the callback by value, not this view.
    const auto toggle = onToggleDatePicker;
    GoalPlanEditorParts parts;
    parts.viewId = viewId;
    // Events are logged under the screen's view id. The fields' own meta pairs this section's id
    // with the credentials carried in parentMeta, not the ones stored on this section.
    parts.eventContext = parentMeta.viewId;
    parts.fieldsMeta = PageMeta{viewId, parentMeta.credentials};
    parts.config = config;
    parts.goal = goal;
    parts.totalAmount = totalAmount;
    parts.dateString = dateString;
    parts.amountPerMonth = amountPerMonth;
    parts.planType = planType;
    parts.showErrors = showErrors;
    parts.centeredCards = true;
    parts.deadlineViewLabel = "choose_data";
    // Unlike the new-goal stage, choosing a plan here leaves the screen's errors showing.
    parts.onPlanChosen = nullptr;
    // With no callback the tap does nothing. The flag is always true, so the tap only asks for the
    // picker to open, never to close.
    parts.onDeadlineTap = [toggle] { if (toggle) toggle(true); };
    return GoalPlanEditor(std::move(parts));
}

}  // namespace vesk

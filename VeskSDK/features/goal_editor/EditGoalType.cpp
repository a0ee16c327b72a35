/*
 * Builds the type, label and picture section of the edit-goal screen. It hands GoalTypeEditor
 * closures that write each choice straight into the screen's goal binding. The goal is read once
 * per body call. The label error shows only while showErrors is set and the goal has no label.
 * typesUnread and typesFailed are passed through as they stand.
 */
#include "VeskSDK/features/goal_editor/EditGoalType.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeEditor.hpp"

namespace vesk {

EditGoalType::EditGoalType(std::shared_ptr<Config> config, std::optional<Period> /*dateFilter*/,
                           platform::Binding<Goal> goal, platform::Binding<std::string> label,
                           platform::Binding<SelectedImage> imageSelection, std::vector<GoalType> goalTypes,
                           bool showErrors, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      config(std::move(config)),
      goal(std::move(goal)),
      label(std::move(label)),
      imageSelection(std::move(imageSelection)),
      showErrors(showErrors),
      goalTypes(std::move(goalTypes)) {}

std::vector<std::optional<GoalType>> EditGoalType::featuredGoalTypes() const {
    // The qualified name calls the free function, not this member. It works from the screen's list
    // and the goal's current type.
    return vesk::featuredGoalTypes(goalTypes, goal.get().type);
}

platform::AnyView EditGoalType::body() const {
    const Goal current = goal.get();
    std::optional<std::string> labelError;
    if (showErrors && !current.hasLabel()) labelError = tr("vesk_sdk_str_provide_goal_label");
    // A copy of the binding, so that each closure below holds the binding, not this view.
    const platform::Binding<Goal> edited = goal;
    GoalTypeEditorParts parts;
    parts.viewId = viewId;
    parts.parentMeta = parentMeta;
    parts.config = config;
    parts.goalTypes = goalTypes;
    parts.typesUnread = typesUnread;
    parts.typesFailed = typesFailed;
    parts.selectedType = current.type;
    // Only the goal's type changes; the other fields of the goal are left as they are.
    parts.onSelect = [edited](const GoalType& type) { edited.field(&Goal::type).set(type); };
    parts.label = label;
    parts.labelError = labelError;
    // The label binding shows the text. This closure mirrors each change into Goal::label, which
    // is what hasLabel checks on the next body call.
    parts.onLabelChanged = [edited](const std::string& text) { edited.field(&Goal::label).set(text); };
    parts.imageSelection = imageSelection;
    // A null optional clears the stored picture from the goal.
    parts.onImageCommit = [edited](std::optional<std::string> text) { edited.field(&Goal::imageBase64).set(text); };
    parts.showTypeError = showErrors;
    // The picker's open state belongs to this section, not the screen, so it resets whenever the
    // section's state does.
    parts.typePickerIsOpen = typePickerIsOpen.binding();
    parts.pickerModalName = "goal_type";
    return GoalTypeEditor(std::move(parts));
}

}  // namespace vesk

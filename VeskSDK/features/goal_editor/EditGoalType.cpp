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
    return vesk::featuredGoalTypes(goalTypes, goal.get().type);
}

platform::AnyView EditGoalType::body() const {
    const Goal current = goal.get();
    std::optional<std::string> labelError;
    if (showErrors && (!current.label || current.label->empty())) labelError = tr("vesk_sdk_str_provide_goal_label");
    const platform::Binding<Goal> edited = goal;
    return GoalTypeEditor({
        .viewId = viewId,
        .parentMeta = parentMeta,
        .config = config,
        .goalTypes = goalTypes,
        .selectedType = current.type,
        .onSelect = [edited](const GoalType& type) { edited.field(&Goal::type).set(type); },
        .label = label,
        .labelError = labelError,
        .onLabelChanged = [edited](const std::string& text) { edited.field(&Goal::label).set(text); },
        .imageSelection = imageSelection,
        .onImageCommit = [edited](std::optional<std::string> text) { edited.field(&Goal::imageBase64).set(text); },
        .showTypeError = showErrors,
        .typePickerIsOpen = typePickerIsOpen.binding(),
        .pickerModalName = "goal_type",
    });
}

}  // namespace vesk

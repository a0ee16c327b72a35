#pragma once
// The upper section of the edit-goal screen: the goal's type (featured grid and type picker), label and picture,
// written straight into the screen's goal. The screen owns the goal, the label text, the picture, the goal types
// and the flag that shows the validation messages.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct EditGoalType : platform::View<EditGoalType>, VeskComponent<EditGoalType> {
    // The period is accepted and not kept.
    EditGoalType(std::shared_ptr<Config> config, std::optional<Period> dateFilter, platform::Binding<Goal> goal,
                 platform::Binding<std::string> label, platform::Binding<SelectedImage> imageSelection,
                 std::vector<GoalType> goalTypes, bool showErrors, PageMeta parentMeta);

    PageMeta parentMeta;
    std::string viewId = "edit_goal_type_phase";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    platform::Binding<Goal> goal;
    platform::Binding<std::string> label;
    platform::Binding<SelectedImage> imageSelection;
    platform::State<bool> typePickerIsOpen{false};
    bool showErrors = false;
    std::vector<GoalType> goalTypes;
    // No types to offer yet (looked up, or the lookup failed with none held): placeholder tiles.
    bool typesUnread = false;
    bool typesFailed = false;  // unread because the lookup failed

    std::vector<std::optional<GoalType>> featuredGoalTypes() const;
    platform::AnyView body() const;
};

}  // namespace vesk

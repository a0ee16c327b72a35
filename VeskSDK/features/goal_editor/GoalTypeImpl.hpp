#pragma once
// The first stage of the new-goal flow: the customer picks the goal's type, names the goal and may attach a
// picture. The stage works on its own copy of the flow's goal (without the plan figures) and writes it back, then
// moves the flow to the plan stage, only once a type is chosen and the label is not empty. Until the types are
// looked up the grid is in its loading look; a lookup that brings no answer leaves it so and is told once (the
// stage shown again looks them up again).
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/GoalSettingStage.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeStageViewModel.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The picture of a goal's data URL ("data:image/jpeg;base64,..." or bare base64, foreign characters skipped), for the
// upload field's preview (previewOf); none when the bytes are no picture. It decodes: never on the main thread.
SelectedImage pictureFromDataUrl(const std::optional<std::string>& dataUrl);

struct GoalTypeImpl : platform::View<GoalTypeImpl>, VeskComponent<GoalTypeImpl> {
    GoalTypeImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, platform::Binding<Goal> goal,
                 platform::Binding<std::optional<GoalSettingStage>> stage, std::optional<Period> dateFilter,
                 PageMeta parentMeta);

    PageMeta parentMeta;
    std::string viewId = "new_goal_type_phase";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<GoalTypeStageViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::State<std::string> label;
    platform::State<SelectedImage> imageSelection;
    platform::Binding<Goal> goal;
    platform::State<Goal> stageGoal;
    platform::Binding<std::optional<GoalSettingStage>> stage;
    platform::State<bool> typePickerIsOpen{false};
    platform::State<bool> showErrors{false};
    platform::State<bool> loadFailed{false};  // the warning toast of a failed lookup

    std::vector<std::optional<GoalType>> featuredGoalTypes() const;
    void proceed() const;
    platform::AnyView body() const;

private:
    PageMeta ownMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
    // The picture chosen before, from the goal's data URL, decoded on the worker pool into `imageSelection`.
    void showStoredPicture() const;
};

}  // namespace vesk

#pragma once
// The type, label and picture of a goal, as the new-goal flow's type stage and the edit-goal screen's type
// section both show them: the title, the featured-type grid (up to five types and the new tile), the type error,
// the label field, the picture field, and the type picker sheet the new tile opens. The owner keeps the goal:
// every choice reaches it through the callbacks.
//
//   GoalTypeEditorParts parts;
//   parts.viewId = "edit_goal_type_phase";
//   ...
//   return GoalTypeEditor(std::move(parts));
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/ui/controls/ImagePicker.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Two types match when their ids are equal, no id matching no id; an absent type has no id.
bool goalTypeMatches(const std::optional<GoalType>& a, const std::optional<GoalType>& b);

// The grid's entries: the first five types, or the selected type before the first four when none of the five
// matches it; then the new tile (an absent entry).
std::vector<std::optional<GoalType>> featuredGoalTypes(const std::vector<GoalType>& goalTypes,
                                                       const std::optional<GoalType>& selectedType);

// What the owner hands the editor, by name.
struct GoalTypeEditorParts {
    std::string viewId;     // the owner's: "new_goal_type_phase" or "edit_goal_type_phase"
    PageMeta parentMeta;
    std::shared_ptr<Config> config;
    std::vector<GoalType> goalTypes;
    // No list of types to offer yet (looked up, or the lookup failed with none held): the grid is in its loading
    // look, not an empty grid.
    bool typesUnread = false;
    bool typesFailed = false;  // unread because the lookup failed: the loading look stands still
    std::optional<GoalType> selectedType;
    std::function<void(const GoalType&)> onSelect;
    platform::Binding<std::string> label = platform::Binding<std::string>::constant("");
    std::optional<std::string> labelError;  // already localized
    std::function<void(const std::string&)> onLabelChanged;
    platform::Binding<SelectedImage> imageSelection = platform::Binding<SelectedImage>::constant(nullptr);
    std::function<void(std::optional<std::string>)> onImageCommit;
    bool showTypeError = false;
    platform::Binding<bool> typePickerIsOpen = platform::Binding<bool>::constant(false);
    std::string pickerModalName;  // "goal_type_picker" or "goal_type"
};

struct GoalTypeEditor : platform::View<GoalTypeEditor>, VeskComponent<GoalTypeEditor>, GoalTypeEditorParts {
    explicit GoalTypeEditor(GoalTypeEditorParts parts) : GoalTypeEditorParts(std::move(parts)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};

    // Taps
    void tapTypeTile(const GoalType& type) const;
    void tapNewTile() const;
    void tapTypeRow(const GoalType& type) const;
    void closePicker() const;

    platform::AnyView body() const;
    platform::AnyView typePicker() const;

private:
    PageMeta ownMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
    platform::AnyView typePicture(const GoalType& type, platform::Edges gapEdge) const;
    platform::AnyView typeTile(const GoalType& type) const;
    platform::AnyView newTile() const;
    platform::AnyView typeRow(const GoalType& type) const;
};

}  // namespace vesk

#pragma once
// The card of one savings goal: type icon, label and time left, progress as a percentage and a bar, saved and
// target amounts. The goals list shows it as it is; the savings allocation shows it in edit mode, with the amount
// or the share allocated to the goal and, for a split by percentage, minus and plus controls. It keeps no state:
// the caller owns the allocation and hears of every request through the callbacks.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/savings/SavingAllocationType.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalTile : platform::View<GoalTile> {
    GoalTile(Goal model, std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool editMode,
             std::optional<double> editValue, std::optional<SavingAllocationType> allocationType,
             std::function<void(Goal, bool)> editCallback, std::function<void(Goal)> onUpdate,
             std::function<void()> onTap, std::optional<std::string> viewLabel, PageMeta parentMeta)
        : viewLabel(std::move(viewLabel)), parentMeta(std::move(parentMeta)), model(std::move(model)),
          editMode(editMode), allocationType(allocationType), editValue(editValue),
          editCallback(std::move(editCallback)), onUpdate(std::move(onUpdate)), onTap(std::move(onTap)),
          credentials(std::move(credentials)), config(std::move(config)) {}

    std::optional<std::string> viewLabel;
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    Goal model;
    bool editMode;
    std::optional<SavingAllocationType> allocationType;
    // In edit mode: an amount for `equal`, a fraction for `percentage` (0.05 shows as 5 %).
    std::optional<double> editValue;
    std::function<void(Goal, bool increase)> editCallback;
    std::function<void(Goal)> onUpdate;  // kept; the tile never calls it
    std::function<void()> onTap;         // outside edit mode only
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;

    // The top row's trailing text outside edit mode ("25 %").
    std::string progressText() const;

    platform::AnyView body() const;

private:
    platform::AnyView typeIcon() const;
    platform::AnyView trailingPart() const;
    platform::AnyView stepButton(bool increase) const;
};

}  // namespace vesk

#pragma once
// The plan section of the edit-goal screen: the plan editor over the screen's own state. It writes the chosen
// plan and the typed amounts into the screen's goal and asks the screen for its deadline popup; the screen decides
// when errors show and writes the deadline.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/PlanType.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct EditGoalPlan : platform::View<EditGoalPlan>, VeskComponent<EditGoalPlan> {
    // The period is accepted and not kept.
    EditGoalPlan(std::shared_ptr<Config> config, VeskAuthCredentials credentials, platform::Binding<Goal> goal,
                 platform::Binding<std::string> totalAmount, platform::Binding<std::string> dateString,
                 platform::Binding<std::string> amountPerMonth, platform::Binding<std::optional<PlanType>> planType,
                 platform::Binding<std::optional<platform::Date>> deadline, bool showErrors,
                 std::optional<Period> dateFilter, std::function<void(std::optional<bool>)> onToggleDatePicker,
                 PageMeta parentMeta);

    PageMeta parentMeta;
    std::string viewId = "edit_goal_plan_phase";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::function<void(std::optional<bool>)> onToggleDatePicker;
    platform::Binding<Goal> goal;
    platform::Binding<std::string> totalAmount;
    platform::Binding<std::string> dateString;
    platform::Binding<std::string> amountPerMonth;
    platform::Binding<std::optional<PlanType>> planType;
    platform::Binding<std::optional<platform::Date>> deadline;  // held for the screen
    bool showErrors = false;

    platform::AnyView body() const;
};

}  // namespace vesk

#pragma once
// The second stage of the new-goal flow: the plan by deadline or by monthly amount, its figures and the deadline
// month. Proceeding with a complete plan asks the back end for the goal's target and moves the flow on to the
// summary with the completed goal; step 0 of the indicator leads back to the type stage. The lookups belong to
// the flow (`requests`): an answer applies only while it is the newest and the flow still shows this stage with
// the goal that asked.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goal_editor/GoalPlanStageViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalSettingStage.hpp"
#include "VeskSDK/features/goal_editor/NewGoalRequests.hpp"
#include "VeskSDK/features/goal_editor/PlanType.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalPlanImpl : platform::View<GoalPlanImpl>, VeskView<GoalPlanImpl> {
    GoalPlanImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials, platform::Binding<Goal> goal,
                 platform::Binding<std::optional<GoalSettingStage>> stage, std::optional<Period> dateFilter,
                 std::shared_ptr<NewGoalRequests> requests = nullptr);

    std::string viewId = "new_goal_plan_phase";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<GoalPlanStageViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::function<void(std::optional<bool>)> onToggleDatePicker;  // never set in the flow
    platform::Binding<Goal> goal;
    platform::Binding<std::optional<GoalSettingStage>> stage;
    platform::State<std::string> totalAmount;
    platform::State<std::string> dateString;
    platform::State<std::string> amountPerMonth;
    platform::State<std::optional<PlanType>> planType;
    platform::State<bool> datePickerIsOpen{false};
    platform::State<bool> showErrors{false};
    platform::State<std::optional<platform::Date>> deadline;
    // The flow's requests in flight.
    platform::ObservedObject<NewGoalRequests> requests;
    platform::State<bool> lookupFailed{false};

    void proceed() const;
    // Lookup number `lookup` for the goal `asked`.
    platform::Task<void> lookUpTarget(std::uint64_t lookup, Goal asked) const;
    // The month picker's Done.
    void deadlineChosen() const;
    void stepTapped(std::int64_t index) const;
    platform::AnyView body() const;

private:
    PageMeta ownMeta() const { return PageMeta{viewId, credentials}; }
};

}  // namespace vesk

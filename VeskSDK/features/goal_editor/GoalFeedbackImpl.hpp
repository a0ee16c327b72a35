#pragma once
// The last stage of the new-goal flow: the created goal's plan and account, and the button that closes the flow
// telling the presenter a goal was created.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalFeedbackImpl : platform::View<GoalFeedbackImpl>, VeskComponent<GoalFeedbackImpl> {
    GoalFeedbackImpl(PageMeta parentMeta, std::shared_ptr<Config> config, platform::Binding<Goal> goal,
                     std::function<void(bool)> onDismiss)
        : parentMeta(std::move(parentMeta)), config(std::move(config)), goal(std::move(goal)),
          onDismiss(std::move(onDismiss)) {}

    std::string viewId = "new_goal_feedback_phase";
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    std::shared_ptr<Config> config;
    platform::Binding<Goal> goal;
    std::function<void(bool)> onDismiss;
    std::vector<std::string> dataKeys{"total_savings", "deadline", "amount_month", "account"};

    platform::AnyView body() const;
};

}  // namespace vesk

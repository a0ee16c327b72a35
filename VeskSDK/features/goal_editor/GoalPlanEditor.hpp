#pragma once
// A goal's plan as the new-goal flow's plan stage and the edit-goal screen's plan section both show it: the plan
// title, the date card (total and deadline month) and the amount card (total and amount per month). The open
// card follows `planType`; typed amounts and the chosen plan go straight into the bound goal, the deadline field
// only asks its owner for the month picker.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/features/goal_editor/PlanType.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// What the owner hands the editor, by name.
struct GoalPlanEditorParts {
    std::string viewId;        // the owner's, the component of its events
    std::string eventContext;  // the context of its events ("" for a page)
    PageMeta fieldsMeta;       // what the fields report under
    std::shared_ptr<Config> config;
    platform::Binding<Goal> goal = platform::Binding<Goal>::constant(Goal{});
    platform::Binding<std::string> totalAmount = platform::Binding<std::string>::constant("");
    platform::Binding<std::string> dateString = platform::Binding<std::string>::constant("");
    platform::Binding<std::string> amountPerMonth = platform::Binding<std::string>::constant("");
    platform::Binding<std::optional<PlanType>> planType = platform::Binding<std::optional<PlanType>>::constant(std::nullopt);
    bool showErrors = false;
    bool centeredCards = false;
    std::string deadlineViewLabel;        // "calendar" or "choose_data"
    std::function<void()> onPlanChosen;   // between the plan's and the rule's change
    std::function<void()> onDeadlineTap;  // after the keyboard closed, before the report
};

struct GoalPlanEditor : platform::View<GoalPlanEditor>, GoalPlanEditorParts {
    explicit GoalPlanEditor(GoalPlanEditorParts parts) : GoalPlanEditorParts(std::move(parts)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};

    // Actions
    void selectPlan(PlanType plan) const;
    void tapDeadline() const;
    void totalAmountEdited() const;
    void amountPerMonthEdited() const;

    // Error texts of the fields, none while errors are hidden or the goal's rule is not the card's.
    std::optional<std::string> totalAmountError(PlanType card) const;
    std::optional<std::string> amountPerMonthError() const;
    std::optional<std::string> deadlineError() const;

    platform::AnyView body() const;

private:
    void report(const std::string& event) const;
    platform::AnyView card(PlanType plan) const;
    platform::AnyView cardContent(PlanType plan) const;
    platform::AnyView amountField(std::string labelKey, platform::Binding<std::string> text,
                                  std::optional<std::string> error, std::function<void()> edited,
                                  std::string viewLabel) const;
    platform::AnyView deadlineField() const;
};

}  // namespace vesk

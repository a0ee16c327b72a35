#pragma once
// The target lookup of the new-goal flow's plan stage: the goal's total with its monthly amount or its deadline
// go to "/goal/target", and the goal comes back with the back end's total, deadline and monthly amount.
//
// Made with GoalPlanStageViewModel::make when the stage first proceeds; it loads nothing by itself. The lookup
// runs on the worker pool; `loading` is raised and lowered through the main queue, not awaited.
#include <memory>
#include <optional>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/Goal.hpp"

namespace vesk {

class GoalPlanStageViewModel : public VeskViewModel {
public:
    GoalPlanStageViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<GoalPlanStageViewModel> make(VeskAuthCredentials credentials,
                                                        std::optional<Period> dateFilter);

    // `data` with the target's three figures (each replaced, an absent one cleared); nothing without a target.
    platform::Task<std::optional<Goal>> getGoalTarget(Goal data);
};

}  // namespace vesk

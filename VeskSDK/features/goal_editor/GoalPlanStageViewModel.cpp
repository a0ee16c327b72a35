/*
 * The plan stage's view model: `getGoalTarget` sends the goal's target endpoint as a GET with an
 * empty JSON object from a worker, then merges the answer's three figures into a copy of the goal.
 * `loading` is raised and lowered only through posts to the main queue, once before and once after
 * the request.
 */
#include "VeskSDK/features/goal_editor/GoalPlanStageViewModel.hpp"

#include "VeskSDK/model/GoalTarget.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

GoalPlanStageViewModel::GoalPlanStageViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : VeskViewModel(std::move(credentials), std::move(dateFilter), false, false) {}

std::shared_ptr<GoalPlanStageViewModel> GoalPlanStageViewModel::make(VeskAuthCredentials credentials,
                                                                     std::optional<Period> dateFilter) {
    return makeViewModel<GoalPlanStageViewModel>(std::move(credentials), std::move(dateFilter));
}

platform::Task<std::optional<Goal>> GoalPlanStageViewModel::getGoalTarget(Goal data) {
    // A strong reference keeps the model alive across the hops and the request.
    auto self = std::static_pointer_cast<GoalPlanStageViewModel>(shared_from_this());
    auto& main = platform::MainQueue::shared();
    // Raised before the hop, in the order the loads are asked for: a load still waiting for a worker
    // cannot raise it again after a newer one has lowered it.
    main.post([self] { self->loading = true; });
    co_await platform::onWorker();
    platform::Task<std::optional<VeskResponse<GoalTarget>>> request =
        makeRequest<GoalTarget>(data.targetEndpoint(), platform::Json::object(), std::string("GET"), false);
    std::optional<VeskResponse<GoalTarget>> response = co_await std::move(request);
    std::optional<Goal> result;
    // No response or no data leaves the result empty, and the caller keeps its goal.
    if (response && response->data) {
        const GoalTarget& target = *response->data;
        result = data.with({.totalAmount = Change<double>(std::in_place, target.totalAmount),
                            .deadline = Change<std::string>(std::in_place, target.deadline),
                            .amountPerMonth = Change<double>(std::in_place, target.amountPerMonth)});
    }
    // Lowered whatever the outcome, and posted behind the earlier raise, so the two land in order.
    main.post([self] { self->loading = false; });
    co_return result;
}

}  // namespace vesk

#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<GoalDetailViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

}  // namespace

GoalDetailViewModel::GoalDetailViewModel(std::int64_t id, VeskAuthCredentials credentials,
                                         std::optional<Period> dateFilter)
    : GoalTypeCatalogue(std::move(credentials), std::move(dateFilter), false, false), id(id) {}

std::shared_ptr<GoalDetailViewModel> GoalDetailViewModel::make(std::int64_t id, VeskAuthCredentials credentials,
                                                               std::optional<Period> dateFilter) {
    return makeViewModel<GoalDetailViewModel>(id, std::move(credentials), std::move(dateFilter));
}

void GoalDetailViewModel::started() { runGoalData(sharedSelf()).detach(); }

platform::Task<void> GoalDetailViewModel::getGoalData() {
    auto self = sharedSelf();
    co_await platform::onMain();
    platform::Task<void> goalLoad = getGoal();
    platform::Task<void> typesLoad = getGoalTypes();
    co_await goalLoad;
    co_await typesLoad;
}

platform::Task<void> GoalDetailViewModel::getGoal() {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::uint64_t load = goal.begin();
    std::optional<VeskResponse<Goal>> response =
        co_await makeRequest<Goal>("/goal/" + std::to_string(id), platform::Json::object(), "GET", false);
    platform::MainQueue::shared().post([self, load, response = std::move(response)] {
        if (!response) {
            self->goal.failed(load);
            return;
        }
        self->goal.arrived(load, response->data ? response->data : self->shownGoal());
    });
}

platform::Task<std::optional<Goal>> GoalDetailViewModel::addFundsToGoal(double amount) {
    auto self = sharedSelf();
    co_await platform::onMain();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const platform::Json body = {{"source", "balance"}, {"amount", amount}};
    std::optional<VeskResponse<Goal>> response =
        co_await makeWrite<Goal>("/goal/funds/add/" + std::to_string(id), body, "POST");
    co_await getGoal();
    if (!response || !response->data)
        addFundError = response ? std::optional<std::string>(response->message) : std::nullopt;
    main.post([self] { self->loading = false; });
    co_return response ? response->data : std::nullopt;
}

}  // namespace vesk

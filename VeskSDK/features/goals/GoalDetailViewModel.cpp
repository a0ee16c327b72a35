#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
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

platform::Task<Written<Goal>> GoalDetailViewModel::addFundsToGoal(double amount) {
    auto self = sharedSelf();
    co_await platform::onMain();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const Money before = Money::of(shownGoal() ? shownGoal()->savedAmount.value_or(0) : 0);
    const platform::Json body = {{"source", "balance"}, {"amount", amount}};
    // After a lost answer the goal read again holds the addition when its saved amount reached what it was plus the
    // amount added.
    const Money after = before + Money::of(amount);
    WriteCheck check = [self, after] {
        return self->readBackShows<Goal>("/goal/" + std::to_string(self->id), [after](const std::optional<Goal>& goal) {
            return goal && Money::of(goal->savedAmount.value_or(0)) >= after;
        });
    };
    Written<Goal> written =
        co_await makeWrite<Goal>("/goal/funds/add/" + std::to_string(id), body, "POST", std::move(check));
    co_await platform::onMain();
    // The addition's own answer is the goal as it is now; the read that follows only refines it.
    if (written.data) goal.edit([&](std::optional<Goal>& shown) { shown = written.data; });
    addFundError = written.unconfirmed() ? std::optional<std::string>(tr("vesk_sdk_str_outcome_unconfirmed"))
                                         : written.message;
    co_await getGoal();
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk

#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runGoalData(std::shared_ptr<GoalDetailViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

std::size_t transfersOf(const std::optional<Goal>& goal, Money amount) {
    std::size_t count = 0;
    if (goal && goal->transfers) {
        for (const Transfer& transfer : *goal->transfers) count += Money::of(transfer.amount.value_or(0)) == amount;
    }
    return count;
}

}  // namespace

// What the back end owns moves on its own (money added elsewhere meanwhile): the addition shows as the saved amount
// raised by at least its amount over the one read when it was sent, or as one more transfer of its amount.
bool holdsAddition(const std::optional<Goal>& read, const Goal& now, Money amount) {
    const Money before = Money::of(read ? read->savedAmount.value_or(0) : 0);
    return Money::of(now.savedAmount.value_or(0)) >= before + amount ||
           transfersOf(now, amount) > transfersOf(read, amount);
}

platform::Json additionSent(double amount) { return {{"amount", Money::of(amount).minorUnits()}}; }

GoalDetailViewModel::GoalDetailViewModel(std::int64_t id, VeskAuthCredentials credentials,
                                         std::optional<Period> dateFilter)
    : GoalTypeCatalogue(credentials, std::move(dateFilter), false, false),
      id(id),
      addition(WriteRecord::shared().write(credentials, WriteKey::goalMoney(id))),
      edit(WriteRecord::shared().write(credentials, WriteKey::goalEdit(id))) {}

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
    // The goal as read when the addition is sent (Add acts only over a loaded goal).
    const std::optional<Goal> read = goal->loaded() ? shownGoal() : std::nullopt;
    const platform::Json body = {{"source", "balance"}, {"amount", amount}};
    // The check holds what it compares, not this view model: the addition may be settled from another showing.
    WriteCheck check = ReadBack::checkShows<Goal>(credentials(), "/goal/" + std::to_string(id),
                                                  [read, amount](const std::optional<Goal>& now) {
                                                      return now && holdsAddition(read, *now, Money::of(amount));
                                                  });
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

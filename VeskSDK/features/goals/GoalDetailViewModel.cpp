/*
 * Loads one goal by its id alongside the goal-type catalogue, and adds money from the balance to
 * that goal. `started` detaches a task that starts `getGoal` and `getGoalTypes` before awaiting
 * either. `getGoal` opens a load on the `goal` read and posts the answer to the main queue. An
 * addition goes through `takeCall` with a `WriteTap`: the tap first reads the goal
 * (`additionReads`), then `addFundsOver` sends only over what that read found, shows the answer's
 * goal, records the error text and reads the goal again, with `loading` raised and lowered through
 * the main queue around it all.
 */
#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"

#include <algorithm>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// The task holds the shared pointer until it ends, so the view model outlives the detached call.
platform::Task<void> runGoalData(std::shared_ptr<GoalDetailViewModel> viewModel) {
    co_await viewModel->getGoalData();
}

}  // namespace

// Only transfers that `now` holds and `before` does not (`newTransfers`) count. A transfer without
// an amount never matches, and amounts are compared as Money rather than as raw doubles.
bool holdsAddition(const Goal& before, const Goal& now, Money amount) {
    return std::ranges::any_of(newTransfers(before.transfers, now.transfers), [amount](const Transfer& transfer) {
        return transfer.amount && Money::of(*transfer.amount) == amount;
    });
}

// The amount in minor units as Money gives them, so the screens compare it with the typed amount
// on the same scale.
platform::Json additionSent(double amount) { return {{"amount", Money::of(amount).minorUnits()}}; }

// Both writes are looked up in the shared WriteRecord by credentials and goal id, so any view
// model of the same goal gets the same two writes.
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

// Detached: nothing awaits the first load, and the task's own shared pointer keeps the view model
// alive.
void GoalDetailViewModel::started() { runGoalData(sharedSelf()).detach(); }

platform::Task<void> GoalDetailViewModel::getGoalData() {
    auto self = sharedSelf();
    co_await platform::onMain();
    // Both tasks are created before either is awaited; the goal is then awaited first, the types
    // second.
    platform::Task<void> goalLoad = getGoal();
    platform::Task<void> typesLoad = getGoalTypes();
    co_await goalLoad;
    co_await typesLoad;
}

platform::Task<void> GoalDetailViewModel::getGoal() {
    auto self = sharedSelf();
    co_await platform::onMain();
    // The token from `begin` is handed back to `failed` or `arrived`, which ties the answer to
    // this load.
    const std::uint64_t load = goal.begin();
    std::optional<VeskResponse<Goal>> response =
        co_await makeRequest<Goal>("/goal/" + std::to_string(id), platform::Json::object(), "GET", false);
    // Posted, so the read's state changes only on the main queue; `self` keeps the view model
    // alive until the closure runs.
    platform::MainQueue::shared().post([self, load, response = std::move(response)] {
        if (!response) {
            self->goal.failed(load);
            return;
        }
        // An answer without data keeps the goal already shown, so once a goal is shown it is never
        // cleared.
        self->goal.arrived(load, response->data ? response->data : self->shownGoal());
    });
}

platform::Task<Written<Goal>> GoalDetailViewModel::addFundsToGoal(double amount) {
    // `takeCall` runs the reads in `over` first, then calls `send` with what they found.
    return takeCall(WriteTap<Goal>{
        .write = addition,
        .sent = additionSent(amount),
        .over = additionReads(),
        .send = [self = sharedSelf(), amount](SentOver over) { return self->addFundsOver(amount, std::move(over)); },
    });
}

std::vector<RecordRead> GoalDetailViewModel::additionReads() const {
    return {ReadBack::recordRead<Goal>(credentials(), "/goal/" + std::to_string(id))};
}

platform::Task<Written<Goal>> GoalDetailViewModel::addFundsOver(double amount, SentOver over) {
    auto self = sharedSelf();
    co_await platform::onMain();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const std::string path = "/goal/" + std::to_string(id);
    // What the addition is told by: the goal read for it just now, on the write's own road, not the goal this screen
    // shows.
    const std::optional<Goal>* before = ReadBack::found<Goal>(over.found, path);
    Written<Goal> written;
    // A failed read or one that found no goal sends nothing, and `written` stays default-built.
    if (before && *before) {
        const platform::Json body = {{"source", "balance"}, {"amount", amount}};
        // The check holds what it compares, not this view model: the addition may be settled from another showing.
        WriteCheck check = ReadBack::checkShows<Goal>(credentials(), path,
                                                      [before = **before, amount](const std::optional<Goal>& now) {
                                                          // `before` is captured by value, so the check never
                                                          // refers back to this view model.
                                                          return now && holdsAddition(before, *now, Money::of(amount));
                                                      });
        platform::Task<Written<Goal>> sending =
            makeWrite<Goal>("/goal/funds/add/" + std::to_string(id), body, "POST", std::move(check));
        written = co_await std::move(sending);
    }
    // Back on the main thread before touching `goal` and `addFundError`, since the write may
    // resume elsewhere.
    co_await platform::onMain();
    // The addition's own answer is the goal as it is now; the read that follows only refines it.
    if (written.data) goal.edit([&](std::optional<Goal>& shown) { shown = written.data; });
    // An unconfirmed outcome replaces the back end's message with the localized notice; otherwise
    // the message, possibly absent, is kept.
    addFundError = written.unconfirmed() ? std::optional<std::string>(tr("vesk_sdk_str_outcome_unconfirmed"))
                                         : written.message;
    // The re-read is awaited, so the flag-off post comes after the read's own post.
    co_await getGoal();
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk

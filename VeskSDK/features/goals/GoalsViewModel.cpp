#include "VeskSDK/features/goals/GoalsViewModel.hpp"

#include <algorithm>

#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// Unstructured tasks that keep the view model alive until their load ends.
platform::Task<void> runGoalData(std::shared_ptr<GoalsViewModel> viewModel) { co_await viewModel->getGoalData(); }

platform::Task<void> runFirstPage(std::shared_ptr<GoalsViewModel> viewModel) { co_await viewModel->getGoals(false); }

}  // namespace

GoalsViewModel::GoalsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : GoalDataLoader(credentials, std::move(dateFilter), false, false), writes_(credentials, *this) {
    // Runs on every assignment, also of the value already held.
    closedFilterState.onSet([this](bool, bool) {
        if (auto self = std::static_pointer_cast<GoalsViewModel>(weak_from_this().lock()))
            runFirstPage(std::move(self)).detach();
    });
}

std::shared_ptr<GoalsViewModel> GoalsViewModel::make(VeskAuthCredentials credentials,
                                                     std::optional<Period> dateFilter) {
    return makeViewModel<GoalsViewModel>(std::move(credentials), std::move(dateFilter));
}

void GoalsViewModel::started() { runGoalData(sharedSelf()).detach(); }

platform::Task<void> GoalsViewModel::getGoals(bool next) {
    co_await platform::onMain();
    const std::string status = *closedFilterState ? "&status=completed" : "&status=in_progress";
    const std::string ordering =
        sortVariable->empty() ? "" : "&ordering=" + platform::percentEncodeQueryValue(*sortDirection + *sortVariable);
    co_await loadGoalPage(next, "", status + ordering);
    co_await platform::onMain();
    // A goal listed may be being changed from another showing of the list.
    writes_.keepThoseOf(goals.rows());
}

platform::Task<WriteOutcome> GoalsViewModel::deleteGoal(std::int64_t id, TapWords<Goal> words) {
    auto self = sharedSelf();
    platform::Task<Tapped<Goal>> tap = takeTap(WriteTap<Goal>{
        .write = deletion(id),
        .sent = platform::Json::object(),
        .send = [self, id](SentOver over) { return self->deleteOver(id, std::move(over)); },
        .words = std::move(words),
    });
    const Tapped<Goal> tapped = co_await std::move(tap);
    co_await platform::onMain();
    if (tapped.written.done()) removeGoal(id);
    co_return tapped.written.outcome;
}

platform::Task<Written<Goal>> GoalsViewModel::deleteOver(std::int64_t id, SentOver over) {
    auto self = sharedSelf();
    co_await platform::onMain();
    const auto held = [id](const Goal& goal) { return goal.id == id; };
    if (!std::ranges::any_of(goals.rows(), held)) co_return Written<Goal>{};
    const std::string path = "/goal/" + std::to_string(id);
    // After a lost answer the deletion went through when the goal is no more.
    WriteCheck check =
        ReadBack::checkShows<Goal>(credentials(), path, [](const std::optional<Goal>& goal) { return !goal; });
    // Sent over an earlier deletion found not made, a 404 says that one went through since.
    Written<Goal> written = co_await makeWrite<Goal>(path, platform::Json::object(), "DELETE", std::move(check),
                                                     over.afterEarlier ? NotFound::gone : NotFound::refused);
    co_return written;
}

void GoalsViewModel::removeGoal(std::int64_t id) {
    // By id, not by position: the list may have been reloaded or reordered while the request ran.
    goals.edit([id](std::vector<Goal>& list) { std::erase_if(list, [id](const Goal& goal) { return goal.id == id; }); });
}

}  // namespace vesk

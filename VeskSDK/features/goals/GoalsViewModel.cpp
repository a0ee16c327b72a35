#include "VeskSDK/features/goals/GoalsViewModel.hpp"

#include <algorithm>

#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

// Unstructured tasks that keep the view model alive until their load ends.
platform::Task<void> runGoalData(std::shared_ptr<GoalsViewModel> viewModel) { co_await viewModel->getGoalData(); }

platform::Task<void> runFirstPage(std::shared_ptr<GoalsViewModel> viewModel) { co_await viewModel->getGoals(false); }

}  // namespace

GoalsViewModel::GoalsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter)
    : GoalDataLoader(std::move(credentials), std::move(dateFilter), false, false) {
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
    auto self = sharedSelf();
    co_await platform::onMain();
    // A next page while the first page of the list's query is still owed asks for that first page again.
    std::optional<PagedLoad::Request> request = next ? paging_.next() : paging_.restart();
    if (!request) co_return;
    const std::int64_t page = request->page;
    const std::string status = *closedFilterState ? "&status=completed" : "&status=in_progress";
    const std::string ordering =
        sortVariable->empty() ? "" : "&ordering=" + platform::percentEncodeQueryValue(*sortDirection + *sortVariable);
    auto& main = platform::MainQueue::shared();
    main.post([self, page] {
        if (page == 1)
            self->loading = true;
        else
            self->loadingMore = true;
    });
    const std::string path = "/goal?" + periodPiece() + "&page=" + std::to_string(page) + status + ordering;
    std::optional<VeskResponse<std::vector<Goal>>> response =
        co_await makeRequest<std::vector<Goal>>(path, platform::Json::object(), "GET", false);
    co_await platform::onMain();
    // A later first-page load owns the list and the flags now: this answer would only undo it.
    if (!paging_.isCurrent(*request)) co_return;
    if (!response) {
        // The counter keeps its page: the same page is asked for next. A failed later page keeps the rows; a failed
        // first page ends the old list: its rows belong to another filter, sort or period (or to the state before a
        // reload) and would stand as this query's answer.
        paging_.failed(*request);
        if (page == 1) {
            main.post([self] {
                self->goals = std::vector<Goal>{};
                self->hasMorePages = false;
                self->firstPageFailed = true;
            });
        }
    } else {
        paging_.arrived(*request, response->next.has_value());
        goalListPage = page;
        std::vector<Goal> goals = response->data ? std::move(*response->data) : std::vector<Goal>{};
        main.post([self, page, more = response->next.has_value(), goals = std::move(goals)]() mutable {
            if (page == 1) {
                self->goals = std::move(goals);
                self->firstPageFailed = false;
            } else {
                self->goals.mutate([&goals](std::vector<Goal>& list) {
                    list.insert(list.end(), std::make_move_iterator(goals.begin()),
                                std::make_move_iterator(goals.end()));
                });
            }
            self->hasMorePages = more;
        });
    }
    main.post([self] {
        self->loading = false;
        self->loadingMore = false;
    });
}

platform::Task<bool> GoalsViewModel::deleteGoal(std::int64_t id) {
    auto self = sharedSelf();
    co_await platform::onMain();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loading = true; });
    const auto held = [id](const Goal& goal) { return goal.id == id; };
    bool deleted = false;
    if (std::any_of(goals->begin(), goals->end(), held)) {
        std::optional<VeskResponse<Goal>> response =
            co_await makeWrite<Goal>("/goal/" + std::to_string(id), platform::Json::object(), "DELETE");
        deleted = response && response->data;
    }
    // By id, not by position: the list may have been reloaded or reordered while the request ran.
    if (deleted) goals.mutate([&held](std::vector<Goal>& list) { std::erase_if(list, held); });
    main.post([self] { self->loading = false; });
    co_return deleted;
}

}  // namespace vesk

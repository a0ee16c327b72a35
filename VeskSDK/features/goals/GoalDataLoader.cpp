#include "VeskSDK/features/goals/GoalDataLoader.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {

std::string GoalDataLoader::periodPiece() const { return getPeriodParams(getDates(), "start_date", "end_date"); }

platform::Task<void> GoalDataLoader::getGoalData() {
    auto self = std::static_pointer_cast<GoalDataLoader>(shared_from_this());
    co_await platform::onMain();
    platform::Task<void> savingsLoad = getSavings();
    platform::Task<void> goalsLoad = getGoals(false);
    platform::Task<void> typesLoad = getGoalTypes();
    co_await savingsLoad;
    co_await goalsLoad;
    co_await typesLoad;
}

platform::Task<void> GoalDataLoader::getSavings() {
    // A failed load keeps the figures shown: no answer is not "no plan".
    return loadRead("/savings?" + periodPiece(), &savings);
}

platform::Task<void> GoalDataLoader::loadGoalPage(bool next, std::string beforePage, std::string afterPage) {
    auto self = std::static_pointer_cast<GoalDataLoader>(shared_from_this());
    co_await platform::onMain();
    std::optional<PagedLoad::Request> request = next ? paging_.next() : paging_.restart();
    if (!request) co_return;
    const std::int64_t page = request->page;
    if (page == 1) {
        loading = true;
        goalsRead = ReadPhase::loading;
    } else {
        loadingMore = true;
    }
    const std::string path = "/goal?" + periodPiece() + beforePage + "&page=" + std::to_string(page) + afterPage;
    std::optional<VeskResponse<std::vector<Goal>>> response =
        co_await makeRequest<std::vector<Goal>>(path, platform::Json::object(), "GET", false);
    co_await platform::onMain();
    // A later first page owns the list and its flags now: this answer belongs to the list it replaced.
    if (!paging_.isCurrent(*request)) co_return;
    if (!response) {
        // The counter keeps its page: the same page is asked for next. A failed later page keeps the rows; a failed
        // first page ends the old list: its rows belong to another filter, sort or period (or to the state before a
        // reload) and would stand as this query's answer.
        paging_.failed(*request);
        if (page == 1) {
            goals = std::vector<Goal>{};
            hasMorePages = false;
            goalsRead = ReadPhase::failed;
        }
    } else {
        paging_.arrived(*request, response->next.has_value());
        goalListPage = page;
        std::vector<Goal> rows = response->data ? std::move(*response->data) : std::vector<Goal>{};
        if (response->count) totalGoalCount = response->count;
        if (page == 1) {
            goals = std::move(rows);
            goalsRead = ReadPhase::loaded;
        } else {
            goals.mutate([&rows](std::vector<Goal>& list) {
                list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            });
        }
        hasMorePages = response->next.has_value();
    }
    loading = false;
    loadingMore = false;
}

}  // namespace vesk

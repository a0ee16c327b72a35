/*
 * Issues the goal list's reads. `getGoalData` starts the savings, the first goals page and the
 * types, then awaits each in turn. `getSavings` hands its path to `loadRead`. `loadGoalPage` asks
 * `goals` for a request, fetches that one page, and reports back whether it failed or arrived.
 */
#include "VeskSDK/features/goals/GoalDataLoader.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {

std::string GoalDataLoader::periodPiece() const { return getPeriodParams(getDates(), "start_date", "end_date"); }

platform::Task<void> GoalDataLoader::getGoalData() {
    // `self` keeps the loader alive across the suspensions that follow.
    auto self = std::static_pointer_cast<GoalDataLoader>(shared_from_this());
    co_await platform::onMain();
    // All three tasks are created before any is awaited; their awaiting order does not change what
    // each one stores.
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
    // No request means `goals` refuses the page, so nothing is sent.
    std::optional<PagedLoad::Request> request = goals.begin(next);
    if (!request) co_return;
    // With period "start_date=a&end_date=b", empty filters and page 2, the path is
    // "/goal?start_date=a&end_date=b&page=2".
    const std::string path =
        "/goal?" + periodPiece() + beforePage + "&page=" + std::to_string(request->page) + afterPage;
    std::optional<VeskResponse<std::vector<Goal>>> response =
        co_await makeRequest<std::vector<Goal>>(path, platform::Json::object(), "GET", false);
    // The loader returns to the main thread before touching published state.
    co_await platform::onMain();
    if (!response) {
        // Failure is reported with the request it belongs to, so `goals` can tell whether it is
        // still current.
        goals.failed(*request);
        co_return;
    }
    // The count belongs to the list's current query only.
    if (goals.isCurrent(*request) && response->count) totalGoalCount = response->count;
    // An answer without data counts as an empty page; more pages follow only when the answer
    // carries `next`.
    goals.arrived(*request, response->data ? std::move(*response->data) : std::vector<Goal>{},
                  response->next.has_value());
}

}  // namespace vesk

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
    auto self = std::static_pointer_cast<GoalDataLoader>(shared_from_this());
    co_await platform::onMain();
    const std::string path = "/savings?" + periodPiece();
    const std::uint64_t load = savingsLoads_.begin();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loadingSavings = true; });
    std::optional<VeskResponse<Savings>> response =
        co_await makeRequest<Savings>(path, platform::Json::object(), "GET", false);
    // A failed load keeps the figures shown: no answer is not "no plan".
    main.post([self, load, response = std::move(response)] {
        if (!self->savingsLoads_.isNewest(load)) return;
        if (response) self->savings = response->data;
        self->loadingSavings = false;
    });
}

}  // namespace vesk

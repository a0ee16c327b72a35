#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"

#include "platform/runtime/MainQueue.hpp"

namespace vesk {

std::map<std::int64_t, GoalType> goalTypeMapOf(const std::vector<GoalType>& types) {
    std::map<std::int64_t, GoalType> map;
    for (const GoalType& type : types)
        if (type.id) map.insert_or_assign(*type.id, type);
    return map;
}

platform::Task<void> GoalTypeCatalogue::getGoalTypes() {
    auto self = std::static_pointer_cast<GoalTypeCatalogue>(shared_from_this());
    co_await platform::onMain();
    const std::uint64_t load = typeLoads_.begin();
    auto& main = platform::MainQueue::shared();
    main.post([self] { self->loadingTypes = true; });
    std::optional<VeskResponse<std::vector<GoalType>>> response =
        co_await makeRequest<std::vector<GoalType>>("/goal/type", platform::Json::object(), "GET", false);
    std::optional<std::vector<GoalType>> types = response ? std::move(response->data) : std::nullopt;
    main.post([self, load, types = std::move(types)]() mutable {
        if (!self->typeLoads_.isNewest(load)) return;
        if (types) {
            self->goalTypes = std::move(*types);
            self->goalTypeMap = goalTypeMapOf(*self->goalTypes);
        }
        self->loadingTypes = false;
    });
}

}  // namespace vesk

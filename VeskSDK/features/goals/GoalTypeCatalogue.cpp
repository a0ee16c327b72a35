#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"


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
    const std::uint64_t load = goalTypes.begin();
    // Named values only around co_await: GCC 12 mishandles temporaries that live across a suspension.
    platform::Task<std::optional<VeskResponse<std::vector<GoalType>>>> request =
        makeRequest<std::vector<GoalType>>("/goal/type", platform::Json::object(), std::string("GET"), false);
    std::optional<VeskResponse<std::vector<GoalType>>> response = co_await std::move(request);
    // Applied here, on the main thread, before the load returns: whoever awaits it reads what it published.
    co_await platform::onMain();
    if (!response) {
        goalTypes.failed(load);
        co_return;
    }
    std::vector<GoalType> types = response->data ? std::move(*response->data) : shownTypes();
    if (goalTypes.arrived(load, std::move(types))) goalTypeMap = goalTypeMapOf(shownTypes());
}

}  // namespace vesk

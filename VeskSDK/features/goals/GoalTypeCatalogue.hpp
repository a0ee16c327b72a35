#pragma once
// The catalogue of goal types that both goal view models load beside their goals: the list as received and a
// lookup by id (a later type wins over an earlier one of the same id; types without id are in the list only).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/viewmodel/NewestLoad.hpp"

namespace vesk {

std::map<std::int64_t, GoalType> goalTypeMapOf(const std::vector<GoalType>& types);

class GoalTypeCatalogue : public VeskViewModel {
public:
    using VeskViewModel::VeskViewModel;

    platform::Published<bool> loadingTypes{this, false};
    platform::Published<std::vector<GoalType>> goalTypes{this, {}};
    platform::Published<std::map<std::int64_t, GoalType>> goalTypeMap{this, {}};

    // "GET /goal/type"; an answer without data keeps what is held. Only the newest load publishes and lowers
    // `loadingTypes`.
    platform::Task<void> getGoalTypes();

private:
    NewestLoad typeLoads_;
};

}  // namespace vesk

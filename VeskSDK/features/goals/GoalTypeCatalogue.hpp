#pragma once
// The catalogue of goal types that the goal view models and the goal editors load: a read of "/goal/type", the list
// as received, and a lookup by id (a later type wins over an earlier one of the same id; types without id are in the
// list only).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/viewmodel/Read.hpp"

namespace vesk {

std::map<std::int64_t, GoalType> goalTypeMapOf(const std::vector<GoalType>& types);

class GoalTypeCatalogue : public VeskViewModel {
public:
    using VeskViewModel::VeskViewModel;

    // Main thread. An answer without data keeps the types shown; a failure too.
    ReadLoad<std::vector<GoalType>> goalTypes{this};
    // The types shown (none before any answer), and the same by id.
    const std::vector<GoalType>& shownTypes() const { return shownRows(*goalTypes); }
    platform::Published<std::map<std::int64_t, GoalType>> goalTypeMap{this, {}};

    // One read of "/goal/type", applied on the main thread before it returns; only the newest read moves the list.
    platform::Task<void> getGoalTypes();
};

}  // namespace vesk

#pragma once
// What the goal list and the allocation of savings load side by side for their period: the savings figures, the
// goal types (from the catalogue) and the first page of goals, whose paging each of them does its own way.
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/viewmodel/NewestLoad.hpp"

namespace vesk {

class GoalDataLoader : public GoalTypeCatalogue {
public:
    using GoalTypeCatalogue::GoalTypeCatalogue;

    platform::Published<bool> loadingSavings{this, false};
    platform::Published<std::optional<Savings>> savings{this, std::nullopt};
    platform::Published<std::vector<Goal>> goals{this, {}};

    // Savings, the first page of goals and the goal types side by side; never fails towards the caller.
    platform::Task<void> getGoalData();
    // `next` false: the first page, replacing `goals`; true: the page after the last one answered, appended.
    virtual platform::Task<void> getGoals(bool next) = 0;
    // "GET /savings" of the period; without an answer `savings` becomes none. Only the newest load publishes
    // and lowers `loadingSavings`: an older period's answer never stands under a newer period.
    platform::Task<void> getSavings();

protected:
    // "start_date=…&end_date=…" of the period, or empty without one.
    std::string periodPiece() const;

private:
    NewestLoad savingsLoads_;
};

}  // namespace vesk

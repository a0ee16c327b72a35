#pragma once
// What the goal list and the allocation of savings load side by side for their period: the savings figures, the
// goal types (from the catalogue) and the first page of goals, whose paging each of them does its own way.
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/viewmodel/PagedRead.hpp"
#include "VeskSDK/viewmodel/Read.hpp"

namespace vesk {

class GoalDataLoader : public GoalTypeCatalogue {
public:
    using GoalTypeCatalogue::GoalTypeCatalogue;

    // The savings figures' read: an answer may hold none.
    ReadLoad<std::optional<Savings>> savings{this};
    // The goals of the list's query, page by page (see PagedRead).
    PagedRead<Goal> goals{this};
    // The back end's count of all the goals of the query, when it gives one.
    platform::Published<std::optional<std::int64_t>> totalGoalCount{this, std::nullopt};

    // Savings, the first page of goals and the goal types side by side; never fails towards the caller.
    platform::Task<void> getGoalData();
    // `next` false: the first page, replacing `goals`; true: the page after the last one answered, appended.
    virtual platform::Task<void> getGoals(bool next) = 0;
    // "GET /savings" of the period into `savings`, whose newest load alone moves it: an older period's answer never
    // stands under a newer period.
    platform::Task<void> getSavings();

protected:
    // "start_date=…&end_date=…" of the period, or empty without one.
    std::string periodPiece() const;
    // One page of "GET /goal", its filters before and after the page number: `next` false starts the list's query
    // again (page 1, replacing `goals`), true asks for the page after the last one answered, only while more pages
    // follow and none is on its way (page 1 again while the query's first page is owed). Only the list's current
    // query moves `goals`: an older query's answer is dropped and lowers nothing.
    platform::Task<void> loadGoalPage(bool next, std::string beforePage, std::string afterPage);
};

}  // namespace vesk

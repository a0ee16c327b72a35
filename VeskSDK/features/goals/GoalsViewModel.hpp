#pragma once
// The goals screen's state: the customer's goals of the screen's period page by page, filtered by status (in
// progress or completed) and optionally ordered, the goal-type catalogue and the period's savings figures; and the
// deletion of one goal by its id.
//
// Created with GoalsViewModel::make, which starts the first load (savings, first page, goal types). The goals are
// paged by the loader (GoalDataLoader::loadGoalPage): only the answers of the latest first-page load and of the
// pages after it are applied.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/features/goals/GoalDataLoader.hpp"

namespace vesk {

class GoalsViewModel : public GoalDataLoader {
public:
    GoalsViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<GoalsViewModel> make(VeskAuthCredentials credentials,
                                                std::optional<Period> dateFilter = std::nullopt);

    // Ordering key ("transaction_date", "amount") and direction ("" ascending, "-" descending); the screen sets
    // them and reloads. An empty key sends no ordering.
    platform::Published<std::string> sortVariable{this, ""};
    platform::Published<std::string> sortDirection{this, ""};
    // false lists the goals in progress, true the completed ones; every assignment reloads the first page.
    platform::Published<bool> closedFilterState{this, false};
    // A deletion is on its way (raised by the screen on the request itself, lowered when the deletion ends).
    platform::Published<bool> deleting{this, false};

    // The first page (`next` false), or the page after the one held while more pages exist.
    platform::Task<void> getGoals(bool next) override;
    // Deletes the goal with that id; done once the back end confirmed it (or, its answer lost, no longer has the
    // goal), and the goal left `goals`.
    platform::Task<WriteOutcome> deleteGoal(std::int64_t id);

protected:
    void started() override;

private:
    std::shared_ptr<GoalsViewModel> sharedSelf() {
        return std::static_pointer_cast<GoalsViewModel>(shared_from_this());
    }
};

}  // namespace vesk

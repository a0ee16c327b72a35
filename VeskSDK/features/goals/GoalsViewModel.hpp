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
#include "VeskSDK/features/goals/GoalWrites.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"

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
    // Goal `id`'s `write` (money added, its edit, its deletion), the customer's: kept in their record of writes, not
    // by the sheet that sends it (a deletion's detail closes at once), and kept from now on by this list, which tells
    // its outcome when no sheet does. A deletion on its way: a second one of the goal sends nothing; unsettled (its
    // answer was lost or unreadable and the goal could not be read again either): the goal is read again first.
    std::shared_ptr<OwnedWrite> goalWrite(std::int64_t id, GoalWrite write) { return writes_.of(id, write); }
    std::shared_ptr<OwnedWrite> deletion(std::int64_t id) { return goalWrite(id, GoalWrite::deletion); }
    // A deletion of a goal listed here is on its way, sent from this list or another showing of it: the list keeps
    // its loading look.
    bool deletionOnItsWay() const { return writes_.deletionOnItsWay(); }
    // The outcomes of the writes of the goals listed here, for the screen showing them to tell.
    platform::Publisher<GoalWriteTold> goalWritesTold() const { return writes_.told(); }

    // The first page (`next` false), or the page after the one held while more pages exist.
    platform::Task<void> getGoals(bool next) override;
    // Deletes the goal with that id on the customer's road of writes (`takeTap`), told in `words` (none: by nobody,
    // the caller tells what it returns): done once the back end confirmed it (or, its answer lost, no longer has the
    // goal), and the goal left `goals`. Only a goal listed is deleted. Nothing is sent while its deletion is on its way;
    // after one nobody could decide, only once the goal read again is still there, and then a 404 says it is gone.
    platform::Task<WriteOutcome> deleteGoal(std::int64_t id, TapWords<Goal> words = {.tells = false});
    // Takes goal `id` out of `goals` (a deletion done).
    void removeGoal(std::int64_t id);

protected:
    void started() override;

private:
    platform::Task<Written<Goal>> deleteOver(std::int64_t id, SentOver over);

    GoalWrites writes_;

    std::shared_ptr<GoalsViewModel> sharedSelf() {
        return std::static_pointer_cast<GoalsViewModel>(shared_from_this());
    }
};

}  // namespace vesk

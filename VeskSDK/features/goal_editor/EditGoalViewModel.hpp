#pragma once
// One existing goal on the edit-goal screen: the goal itself ("/goal/<id>"), the goal types and the customer's
// accounts, loaded together, and the PATCH that saves the edited goal under the id of the goal as loaded.
//
// Made with EditGoalViewModel::make; it loads nothing by itself: the screen calls getGoalData() each time it
// comes on screen. Requests run on the worker pool; published state changes only in blocks queued on the main
// queue, each load's flag raised, the value (when the answer has one), the flag lowered.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"
#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"

namespace vesk {

class EditGoalViewModel : public GoalTypeCatalogue {
public:
    EditGoalViewModel(std::int64_t id, VeskAuthCredentials credentials);
    static std::shared_ptr<EditGoalViewModel> make(std::int64_t id, VeskAuthCredentials credentials);

    // The goal to load.
    const std::int64_t id;

    // Main thread. The goal's read: an answer without a goal keeps the one shown, a failure keeps what was shown.
    // `loading` (inherited) belongs to the save.
    ReadLoad<std::optional<Goal>> goal{this};
    // The goal shown, if any.
    std::optional<Goal> shownGoal() const { return shownRecord(*goal); }
    // The accounts' read (the types are the catalogue's): an answer without data has none.
    ReadLoad<std::vector<Account>> accounts{this};

    // The three loads at once; returns when all three have queued their last update.
    platform::Task<void> getGoalData();
    platform::Task<void> getGoal();
    platform::Task<void> getAccounts();
    // Sends `data` as the loaded goal's new state on the customer's road of writes (`takeTap`), told by nobody: the
    // caller tells what it returns.
    platform::Task<Written<Goal>> updateGoal(Goal data);
    // The save as a tap takes it: the read of the goal it is sent over; and the send over what that read found: done
    // with the goal of the answer, or, its answer lost, when the goal read again holds what was sent (`holdsEdit`,
    // against the goal read for the save). Refused, with nothing sent, while the goal's read is not loaded or without
    // the goal read for it. An answer without the goal is reported to the host's error logger as a refused write. The
    // published `goal` is left as it is.
    std::vector<RecordRead> updateReads() const;
    platform::Task<Written<Goal>> updateOver(Goal data, SentOver over);
    // What saving `goal` sends, to tell later whether the customer's edits are still those sent; null when it cannot
    // be encoded (nothing is sent for it).
    static platform::Json saveBody(const Goal& goal);

private:
    std::shared_ptr<EditGoalViewModel> sharedSelf() {
        return std::static_pointer_cast<EditGoalViewModel>(shared_from_this());
    }
};

}  // namespace vesk

#pragma once
// One savings goal: the goal read by its id, the goal-type catalogue, and the addition of money from the
// customer's balance to the goal. It shows and notifies nothing; its screens turn the results into messages.
//
// Created with GoalDetailViewModel::make, which starts the first load (goal and types side by side). The loaders
// run on the main thread and hand their results to the main queue, in this order per load: flag on, data, flag off.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goals/GoalTypeCatalogue.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"

namespace vesk {

// Whether `now` (the goal read again after an addition's answer was lost) shows the addition of `amount` to the goal
// as `before` (read for the addition just before it was sent) held it: a transfer of `amount` that `before` did not
// hold. Money that reached the goal by another road meanwhile (an allocation, a plan's contribution, another
// device) is a transfer of its own and proves nothing of this one.
bool holdsAddition(const Goal& before, const Goal& now, Money amount);

// What an addition of `amount` sends, as the screens compare it with the amount the customer has typed since.
platform::Json additionSent(double amount);

class GoalDetailViewModel : public GoalTypeCatalogue {
public:
    GoalDetailViewModel(std::int64_t id, VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<GoalDetailViewModel> make(std::int64_t id, VeskAuthCredentials credentials,
                                                     std::optional<Period> dateFilter = std::nullopt);

    const std::int64_t id;

    // The goal's read: the goal as last received, once there never absent again (an answer without one keeps it);
    // a failed read keeps what was shown. `loading` (inherited) belongs to the addition of money.
    ReadLoad<std::optional<Goal>> goal{this};
    // The goal shown, if any.
    std::optional<Goal> shownGoal() const { return shownRecord(*goal); }
    // What to tell of the last addition that did not go through: the back end's message of a refusal (absent when
    // it sent none), or that its outcome could not be confirmed.
    platform::Published<std::optional<std::string>> addFundError{this, std::nullopt};
    // The addition of money to the goal and the goal's edit: the customer's, kept in their record of writes (not by
    // this view model, nor by the popup or the editor that sends them), so every showing of the goal shares them.
    const std::shared_ptr<OwnedWrite> addition;
    const std::shared_ptr<OwnedWrite> edit;

    platform::Task<void> getGoalData();
    platform::Task<void> getGoal();
    // Moves `amount` from the balance to the goal on the customer's road of writes (`takeTap`), told by nobody: the
    // caller tells what it returns.
    platform::Task<Written<Goal>> addFundsToGoal(double amount);
    // The addition as a tap takes it: the read of the goal it is sent over; and the send over what that read found,
    // which shows the goal of the addition's answer at once, then reads the goal again. Nothing is sent without the
    // goal read for it (refused, without a message); when the answer is lost, the goal read again tells whether the
    // money arrived against it. `addFundError` is written before the send returns.
    std::vector<RecordRead> additionReads() const;
    platform::Task<Written<Goal>> addFundsOver(double amount, SentOver over);

protected:
    void started() override;

private:
    platform::AnyCancellable additionRelay_ = addition->relayTo(*this);
    platform::AnyCancellable editRelay_ = edit->relayTo(*this);

    std::shared_ptr<GoalDetailViewModel> sharedSelf() {
        return std::static_pointer_cast<GoalDetailViewModel>(shared_from_this());
    }
};

}  // namespace vesk

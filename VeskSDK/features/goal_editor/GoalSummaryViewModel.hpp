#pragma once
// The accounts and the creation of the new-goal flow's summary stage: "/account" lists the accounts a goal may
// belong to, and a POST of the goal to "/goal" creates it.
//
// Made with GoalSummaryViewModel::make, which starts the accounts lookup (once per visit of the stage). Requests
// run on the worker pool and publish on the main queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/Goal.hpp"

namespace vesk {

class GoalSummaryViewModel : public VeskViewModel {
public:
    GoalSummaryViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);
    static std::shared_ptr<GoalSummaryViewModel> make(VeskAuthCredentials credentials,
                                                      std::optional<Period> dateFilter);

    // The accounts' read (main thread): an answer without data has none; a failure keeps what was shown (no list
    // is no empty list). `loading` (inherited) belongs to the creation.
    ReadLoad<std::vector<Account>> accounts{this};

    platform::Task<void> getAccounts();
    // Creates the goal on the customer's road of writes (`takeTap`), told by nobody: the caller tells what it returns.
    platform::Task<Written<Goal>> createGoal(Goal data);
    // The creation as a tap takes it: the read of the goals in progress that hold what the customer set, which it is
    // sent over; and the send over what that read found: done with the created goal of the answer, or, its answer
    // lost, when the goals in progress read again hold a goal of what the customer set that they did not hold before
    // (then without the goal itself). Without that read, nothing is sent (refused). A refusal is reported to the
    // host's error logger.
    std::vector<RecordRead> creationReads(const Goal& data) const;
    platform::Task<Written<Goal>> createOver(Goal data, SentOver over);
    // What creating `goal` sends (its label trimmed), to tell later whether the customer's goal is still the one sent
    // and to keep the creation under; null when it cannot be encoded (nothing is sent for it).
    static platform::Json creationBody(const Goal& goal);
    // A creation that sent `sent` (a `creationBody`), told as done with the goal's name: "Trip to Lisbon was created".
    static std::string createdMessage(const platform::Json& sent);

protected:
    void started() override;
};

}  // namespace vesk

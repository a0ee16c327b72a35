#pragma once
// The requests of the new-goal flow that outlive its stages: the plan stage's target lookups and the summary
// stage's creation. The flow owns them, or, when the flow is opened by a screen that outlives it (the goals list),
// that screen does: stepping between stages neither forgets a request under way nor lets its answer land on a goal
// or a stage that did not ask for it. The creation itself is the customer's, kept in their record of writes: any flow
// opened while one runs (from this screen, the screen shown again, or another) cannot send it a second time, nor send
// one whose outcome nobody could decide before the goals are read again.
// Main thread only.
//
//   std::optional<std::uint64_t> lookup = requests->beginLookup(goal);   // none: the same lookup runs already
//   ... the answer ...
//   if (requests->endLookup(*lookup) && stillAsked) apply(answer);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"

namespace vesk {

class NewGoalRequests : public platform::ObservableObject {
public:
    explicit NewGoalRequests(const VeskAuthCredentials& customer)
        : creation(WriteRecord::shared().write(customer, WriteKey::newGoal())) {}

    // A target lookup runs.
    platform::Published<bool> lookingUp{this, false};
    // The customer's creation of a goal: on its way (the stages take no step and no second creation until it ends),
    // or unsettled (the next "Create goal" reads the goals again first). The flow's showings are marked here by the
    // screen that opens it.
    const std::shared_ptr<OwnedWrite> creation;

    // A new lookup for `goal`, superseding any older one; none while a lookup for the same goal runs.
    std::optional<std::uint64_t> beginLookup(const Goal& goal) {
        if (*lookingUp && lookupGoal_ == goal) return std::nullopt;
        lookupGoal_ = goal;
        lookingUp = true;
        return lookups_.begin();
    }
    // A lookup runs whose answer can still apply to `goal`: one asked for another goal (before a step back and a
    // change) keeps nothing busy.
    bool lookingUpFor(const Goal& goal) const { return *lookingUp && lookupGoal_ == goal; }
    // Lookup `lookup` answered; true when it is the newest, whose answer may still apply.
    bool endLookup(std::uint64_t lookup) {
        if (!lookups_.isNewest(lookup)) return false;
        lookupGoal_.reset();
        lookingUp = false;
        return true;
    }
    // A creation of the goal whose body is `sent`, from the flow's showing up now, if any; none while one runs.
    std::optional<std::uint64_t> beginCreation(platform::Json sent) { return creation->begin(showing_, std::move(sent)); }
    // Creation `creation` ended (`check`: the read that settles it later, when unconfirmed).
    void endCreation(std::uint64_t write, WriteOutcome outcome, WriteCheck check) {
        creation->end(write, outcome, std::move(check));
    }
    // The screen that opens the flow marks its showings: a creation's failure is told by the flow that sent it while
    // it is up, else by that screen (`creation->tellOwner`).
    void flowOpened() { showing_ = creation->sheetOpened(); }
    void flowWent() { creation->sheetWent(showing_); }

    // The owner of the requests hears of a goal created while the flow that asked for it is up (a goal created after
    // it went is told to the screen showing the goals now, `creation->tellOwner`): its list reads the goals again.
    std::function<void()> onCreated;

private:
    NewestLoad lookups_;
    platform::AnyCancellable creationRelay_ = creation->relayTo(*this);
    std::uint64_t showing_ = 0;
    std::optional<Goal> lookupGoal_;
};

}  // namespace vesk

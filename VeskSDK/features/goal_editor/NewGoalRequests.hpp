#pragma once
// The requests of the new-goal flow that outlive its stages: the plan stage's target lookups and the summary
// stage's creations. The flow owns them, or, when the flow is opened by a screen that outlives it (the goals list),
// that screen does: stepping between stages neither forgets a request under way nor lets its answer land on a goal
// or a stage that did not ask for it. A creation itself is the customer's, kept in their record of writes under what
// it creates (`WriteKey::newGoal`): while one is on its way, no flow (this one, one shown again, another) sends one;
// a creation nobody could decide is read again first by the next "Create goal" of the same goal, and holds no other.
// Every creation begun, wherever it was begun, is kept here too: the flow redraws as it moves, and what the creations
// tell the screen showing the goals is heard through `creationsTold()`.
// Main thread only.
//
//   std::optional<std::uint64_t> lookup = requests->beginLookup(goal);   // none: the same lookup runs already
//   ... the answer ...
//   if (requests->endLookup(*lookup) && stillAsked) apply(answer);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/viewmodel/KeptWrites.hpp"
#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/reactive/AnyCancellable.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"

namespace vesk {

class NewGoalRequests : public platform::ObservableObject {
public:
    // What a creation tells the screen showing the goals, with what it sent (a `creationBody`).
    using CreationTold = KeptWrites<std::string>::Told;

    explicit NewGoalRequests(VeskAuthCredentials customer);

    // A target lookup runs.
    platform::Published<bool> lookingUp{this, false};

    // The customer's creation of the goal whose body is `sent` (a `GoalSummaryViewModel::creationBody`), kept from
    // now on; made idle when there is none.
    std::shared_ptr<OwnedWrite> creationOf(const platform::Json& sent);
    // A creation of the customer's is on its way, from this flow or any other: the stages take no step and no second
    // creation until it ends.
    bool creating() const;
    // What the customer's creations tell the screen showing the goals (`OwnedWrite::ends`).
    platform::Publisher<CreationTold> creationsTold() const { return creations_.told(); }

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
    // The screen that opens the flow has its showings: a creation's outcome is told by the flow that sent it while it
    // is up, else by the screen showing the goals (`OwnedWrite::tell`). They are that screen's showing, which also
    // ends when it goes (`showing`); a flow nobody opened has none, and tells its own.
    void flowOpened() const { showing.open(); }
    void flowWent() const { showing.close(); }
    ShowingRef flowShowing() const { return showing.mark(); }
    WriteShowing showing;

    // The owner of the requests hears of a goal created while the flow that asked for it is up (a goal created after
    // it went is told to the screen showing the goals now, `creationsTold`): its list reads the goals again.
    std::function<void()> onCreated;

private:
    void keep(const std::string& key, std::shared_ptr<OwnedWrite> creation);
    void keepFromRecord(const std::string& key);

    VeskAuthCredentials customer_;
    NewestLoad lookups_;
    std::optional<Goal> lookupGoal_;
    KeptWrites<std::string> creations_{*this};
    // Creations made since this was, wherever.
    platform::AnyCancellable made_;
};

}  // namespace vesk

#pragma once
// The requests of the new-goal flow that outlive its stages: the plan stage's target lookups and the summary
// stage's creation. The flow owns them, or, when the flow is opened by a screen that outlives it (the goals list),
// that screen does: stepping between stages neither forgets a request under way nor lets its answer land on a goal
// or a stage that did not ask for it, and a flow opened again while a creation runs cannot send it a second time.
// Main thread only.
//
//   std::optional<std::uint64_t> lookup = requests->beginLookup(goal);   // none: the same lookup runs already
//   ... the answer ...
//   if (requests->endLookup(*lookup) && stillAsked) apply(answer);
#include <cstdint>
#include <functional>
#include <optional>

#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"

namespace vesk {

class NewGoalRequests : public platform::ObservableObject {
public:
    // A target lookup runs.
    platform::Published<bool> lookingUp{this, false};
    // A creation runs: the stages take no step and no second creation until it ends.
    platform::Published<bool> creating{this, false};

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
    // A creation; none while one runs.
    std::optional<std::uint64_t> beginCreation() {
        if (*creating) return std::nullopt;
        creating = true;
        return creations_.begin();
    }
    // Creation `creation` answered; true when it is the newest.
    bool endCreation(std::uint64_t creation) {
        if (!creations_.isNewest(creation)) return false;
        creating = false;
        return true;
    }

    // The owner of the requests hears of every goal created, whether the flow that asked for it is still open or
    // went meanwhile (by its close control, a drag or the host): its list reads the goals again.
    std::function<void()> onCreated;

private:
    NewestLoad lookups_;
    NewestLoad creations_;
    std::optional<Goal> lookupGoal_;
};

}  // namespace vesk

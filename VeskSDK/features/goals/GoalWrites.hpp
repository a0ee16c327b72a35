#pragma once
// The writes of the goals a goals screen lists (money added to a goal, its edit, its deletion), each the customer's,
// kept in their record of writes under its goal: a write sent from another showing (the list shown again, a second
// one beside it, a goal's detail opened from either) is seen here too, a done one is read again, and its outcome is
// told by the screen showing the goal now when the sheet that sent it has gone.
//
// The holder (the goals view model) redraws when one of them changes; what they tell is heard through `told()` (see
// KeptWrites: the newest listener tells, so a goal's detail opened since the list tells while it is up).
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/viewmodel/KeptWrites.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Publisher.hpp"

namespace vesk {

enum class GoalWrite { money, edit, deletion };

// What a write tells the screens over its goal, with the goal's id.
struct GoalWriteTold : WriteEnded {
    std::int64_t id = 0;
    GoalWrite write = GoalWrite::deletion;
};

class GoalWrites {
public:
    GoalWrites(VeskAuthCredentials customer, const platform::ObservableObject& holder);
    GoalWrites(const GoalWrites&) = delete;
    GoalWrites& operator=(const GoalWrites&) = delete;

    // `write` of goal `id`, kept from now on.
    std::shared_ptr<OwnedWrite> of(std::int64_t id, GoalWrite write);
    // Keeps the writes the record holds for those of `goals` not looked at yet (sent from another showing), and each
    // the record makes for them from now on.
    void keepThoseOf(const std::vector<Goal>& goals);
    // A deletion kept here is on its way.
    bool deletionOnItsWay() const;
    platform::Publisher<GoalWriteTold> told() const;

private:
    using Key = std::pair<std::int64_t, GoalWrite>;

    VeskAuthCredentials customer_;
    KeptWrites<Key> kept_;
    std::set<std::int64_t> lookedAt_;
    // The record's keys of the writes of the goals looked at, kept as soon as the record makes them.
    std::map<std::string, Key> watched_;
    platform::AnyCancellable made_;
};

}  // namespace vesk

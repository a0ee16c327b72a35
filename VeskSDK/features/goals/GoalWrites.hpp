#pragma once
// The writes of the goals a goals screen lists (money added to a goal, its edit, its deletion), each the customer's,
// kept in their record of writes under its goal: a write sent from another showing (the list shown again, a second
// one beside it, a goal's detail opened from either) is seen here too, and its outcome is heard by the screen showing
// the goal now when the sheet that sent it has gone.
//
// The holder (the goals view model) redraws when one of them changes. The outcomes are heard through `told()`, whose
// subscribers listen to each write themselves, so the write tells the newest of them (`OwnedWrite::tellOwner`: a
// goal's detail opened since listens after the list, and tells while it is up), and a subscriber that ends (a screen
// gone) hears nothing more, whoever still holds this object.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/reactive/AnyCancellable.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Publisher.hpp"

namespace vesk {

enum class GoalWrite { money, edit, deletion };

// A write's outcome, with its goal's id.
struct GoalWriteTold {
    std::int64_t id = 0;
    GoalWrite write = GoalWrite::deletion;
    WriteOutcome outcome = WriteOutcome::refused;
};

class GoalWrites {
public:
    GoalWrites(VeskAuthCredentials customer, const platform::ObservableObject& holder);

    // `write` of goal `id`, kept from now on.
    std::shared_ptr<OwnedWrite> of(std::int64_t id, GoalWrite write);
    // Keeps the writes the record holds for those of `goals` not looked at yet: sent from another showing.
    void keepThoseOf(const std::vector<Goal>& goals);
    // A deletion kept here is on its way.
    bool deletionOnItsWay() const;
    platform::Publisher<GoalWriteTold> told() const;

private:
    using Key = std::pair<std::int64_t, GoalWrite>;
    struct Kept {
        std::shared_ptr<OwnedWrite> write;
        platform::AnyCancellable relay;
    };
    // The subscribers of `told()`, each with its listening to every kept write.
    struct Listeners {
        struct Listener {
            platform::Publisher<GoalWriteTold>::Receiver receive;
            std::vector<platform::AnyCancellable> listening;
        };
        std::map<Key, std::shared_ptr<OwnedWrite>> writes;
        std::map<std::uint64_t, Listener> listeners;
        std::uint64_t count = 0;
        static void listen(Listener& listener, Key key, const OwnedWrite& write);
    };

    void keep(Key key, std::shared_ptr<OwnedWrite> write);

    VeskAuthCredentials customer_;
    const platform::ObservableObject& holder_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    std::map<Key, Kept> kept_;
    std::set<std::int64_t> lookedAt_;
};

}  // namespace vesk

#pragma once
// The deletions of the goals a goals screen lists, each the customer's, kept in their record of writes under its goal
// (`WriteKey::goalDeletion`): a deletion sent from another showing of the list (the screen shown again, a second one
// beside it) is seen on its way here too, and its outcome is heard by the screen showing the goals now.
//
// The holder (the goals view model) redraws when one of them changes. The outcomes are heard through `told()`, whose
// subscribers listen to each deletion themselves, so the deletion tells the newest of them (`OwnedWrite::tellOwner`),
// and a subscriber that ends (a screen gone) hears nothing more, whoever still holds this object.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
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

// A deletion's outcome, with the id of its goal.
struct GoalDeletionTold {
    std::int64_t id = 0;
    WriteOutcome outcome = WriteOutcome::refused;
};

class GoalDeletions {
public:
    GoalDeletions(VeskAuthCredentials customer, const platform::ObservableObject& holder);

    // The deletion of goal `id`, kept from now on.
    std::shared_ptr<OwnedWrite> of(std::int64_t id);
    // Keeps the deletions the record holds for those of `goals` not kept yet: sent from another showing.
    void keepThoseOf(const std::vector<Goal>& goals);
    // One of the kept deletions is on its way.
    bool onItsWay() const;
    platform::Publisher<GoalDeletionTold> told() const;

private:
    struct Kept {
        std::shared_ptr<OwnedWrite> write;
        platform::AnyCancellable relay;
    };
    // The subscribers of `told()`, each with its listening to every kept deletion.
    struct Listeners {
        struct Listener {
            platform::Publisher<GoalDeletionTold>::Receiver receive;
            std::vector<platform::AnyCancellable> listening;
        };
        std::map<std::int64_t, std::shared_ptr<OwnedWrite>> writes;
        std::map<std::uint64_t, Listener> listeners;
        std::uint64_t count = 0;
        static void listen(Listener& listener, std::int64_t id, const OwnedWrite& write);
    };

    void keep(std::int64_t id, std::shared_ptr<OwnedWrite> write);

    VeskAuthCredentials customer_;
    const platform::ObservableObject& holder_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    std::map<std::int64_t, Kept> kept_;
};

}  // namespace vesk

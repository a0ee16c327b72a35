/*
 * Keeps the customer's goal deletions, one `OwnedWrite` per goal id, taken from the shared
 * `WriteRecord`. It also fans their outcomes out to subscribers of `told()`. `kept_` holds each
 * write with its relay to `holder_`. `listeners_` holds the same writes by id, together with each
 * subscriber's receiver and subscriptions. A write kept after a subscriber joined is subscribed to
 * in `keep`; one kept earlier is subscribed to when the subscriber joins.
 */
#include "VeskSDK/features/goals/GoalDeletions.hpp"

#include <algorithm>

#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {

GoalDeletions::GoalDeletions(VeskAuthCredentials customer, const platform::ObservableObject& holder)
    : customer_(std::move(customer)), holder_(holder) {}

std::shared_ptr<OwnedWrite> GoalDeletions::of(std::int64_t id) {
    // Repeated calls for one id return the same write; a new record entry is made only on the
    // first call.
    if (const auto found = kept_.find(id); found != kept_.end()) return found->second.write;
    std::shared_ptr<OwnedWrite> write = WriteRecord::shared().write(customer_, WriteKey::goalDeletion(id));
    keep(id, write);
    return write;
}

void GoalDeletions::keepThoseOf(const std::vector<Goal>& goals) {
    for (const Goal& goal : goals) {
        // Goals without an id, and ids already kept, are skipped. `find` only picks up deletions
        // the record already holds and makes none.
        if (!goal.id || kept_.contains(*goal.id)) continue;
        if (std::shared_ptr<OwnedWrite> write = WriteRecord::shared().find(customer_, WriteKey::goalDeletion(*goal.id)))
            keep(*goal.id, std::move(write));
    }
}

bool GoalDeletions::onItsWay() const {
    // True when any kept deletion is on its way.
    return std::ranges::any_of(kept_, [](const auto& entry) { return entry.second.write->onItsWay(); });
}

void GoalDeletions::keep(std::int64_t id, std::shared_ptr<OwnedWrite> write) {
    listeners_->writes[id] = write;
    for (auto& [number, listener] : listeners_->listeners) Listeners::listen(listener, id, *write);
    platform::AnyCancellable relay = write->relayTo(holder_);
    // The relay's cancellable is stored with the write, so the relay lasts as long as the entry.
    kept_[id] = Kept{std::move(write), std::move(relay)};
}

void GoalDeletions::Listeners::listen(Listener& listener, std::int64_t id, const OwnedWrite& write) {
    // Each outcome is tagged with its goal id before it reaches the subscriber.
    listener.listening.push_back(write.toldToOwner().sink(
        [receive = listener.receive, id](const WriteOutcome& outcome) { receive(GoalDeletionTold{id, outcome}); }));
}

platform::Publisher<GoalDeletionTold> GoalDeletions::told() const {
    // The publisher holds the state weakly. Once the deletions are gone, subscribing yields an
    // empty cancellable.
    std::weak_ptr<Listeners> weak = listeners_;
    return platform::Publisher<GoalDeletionTold>([weak](platform::Publisher<GoalDeletionTold>::Receiver receive) {
        const std::shared_ptr<Listeners> state = weak.lock();
        if (!state) return platform::AnyCancellable();
        // Subscribers are numbered from 1 upward, so cancelling removes exactly its own entry.
        const std::uint64_t number = ++state->count;
        Listeners::Listener& listener = state->listeners[number];
        listener.receive = std::move(receive);
        for (const auto& [id, write] : state->writes) Listeners::listen(listener, id, *write);
        // Cancelling erases the listener and its subscriptions, and only while the state still
        // exists.
        return platform::AnyCancellable([weak, number] {
            if (const std::shared_ptr<Listeners> alive = weak.lock()) alive->listeners.erase(number);
        });
    });
}

}  // namespace vesk

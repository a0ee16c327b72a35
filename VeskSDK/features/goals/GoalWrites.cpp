#include "VeskSDK/features/goals/GoalWrites.hpp"

#include <algorithm>
#include <string>

#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {
namespace {

std::string recordKey(std::int64_t id, GoalWrite write) {
    switch (write) {
        case GoalWrite::money: return WriteKey::goalMoney(id);
        case GoalWrite::edit: return WriteKey::goalEdit(id);
        case GoalWrite::deletion: break;
    }
    return WriteKey::goalDeletion(id);
}

}  // namespace

GoalWrites::GoalWrites(VeskAuthCredentials customer, const platform::ObservableObject& holder)
    : customer_(std::move(customer)), holder_(holder) {}

std::shared_ptr<OwnedWrite> GoalWrites::of(std::int64_t id, GoalWrite write) {
    const Key key{id, write};
    if (const auto found = kept_.find(key); found != kept_.end()) return found->second.write;
    std::shared_ptr<OwnedWrite> entry = WriteRecord::shared().write(customer_, recordKey(id, write));
    keep(key, entry);
    return entry;
}

void GoalWrites::keepThoseOf(const std::vector<Goal>& goals) {
    for (const Goal& goal : goals) {
        if (!goal.id || !lookedAt_.insert(*goal.id).second) continue;
        for (const GoalWrite write : {GoalWrite::money, GoalWrite::edit, GoalWrite::deletion}) {
            if (kept_.contains(Key{*goal.id, write})) continue;
            if (std::shared_ptr<OwnedWrite> entry = WriteRecord::shared().find(customer_, recordKey(*goal.id, write)))
                keep(Key{*goal.id, write}, std::move(entry));
        }
    }
}

bool GoalWrites::deletionOnItsWay() const {
    return std::ranges::any_of(kept_, [](const auto& entry) {
        return entry.first.second == GoalWrite::deletion && entry.second.write->onItsWay();
    });
}

void GoalWrites::keep(Key key, std::shared_ptr<OwnedWrite> write) {
    listeners_->writes[key] = write;
    for (auto& [number, listener] : listeners_->listeners) Listeners::listen(listener, key, *write);
    platform::AnyCancellable relay = write->relayTo(holder_);
    kept_[key] = Kept{std::move(write), std::move(relay)};
}

void GoalWrites::Listeners::listen(Listener& listener, Key key, const OwnedWrite& write) {
    listener.listening.push_back(
        write.toldToOwner().sink([receive = listener.receive, key](const WriteOutcome& outcome) {
            receive(GoalWriteTold{key.first, key.second, outcome});
        }));
}

platform::Publisher<GoalWriteTold> GoalWrites::told() const {
    std::weak_ptr<Listeners> weak = listeners_;
    return platform::Publisher<GoalWriteTold>([weak](platform::Publisher<GoalWriteTold>::Receiver receive) {
        const std::shared_ptr<Listeners> state = weak.lock();
        if (!state) return platform::AnyCancellable();
        const std::uint64_t number = ++state->count;
        Listeners::Listener& listener = state->listeners[number];
        listener.receive = std::move(receive);
        for (const auto& [key, write] : state->writes) Listeners::listen(listener, key, *write);
        return platform::AnyCancellable([weak, number] {
            if (const std::shared_ptr<Listeners> alive = weak.lock()) alive->listeners.erase(number);
        });
    });
}

}  // namespace vesk

#pragma once
// Writes of the customer's record that one holder keeps from the moment it looks at them, each under a key of the
// holder's (goal 12's money, the creation of a goal): the holder redraws when one of them changes, and what they tell
// the screens listening over their records (`OwnedWrite::ends`) is heard through `told()`. Each subscriber of
// `told()` listens to every write itself, those kept after it subscribed too, so a write tells the newest of them, and
// a subscriber that ends (a screen gone) hears nothing more, whoever still holds this object.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/reactive/AnyCancellable.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Publisher.hpp"

namespace vesk {

template <class Key>
class KeptWrites {
public:
    // What a write tells the screens over its record, with the key of that write.
    struct Told : WriteEnded {
        Key key;
    };

    explicit KeptWrites(const platform::ObservableObject& holder) : holder_(holder) {}

    // The write kept under `key`; none when there is none.
    std::shared_ptr<OwnedWrite> find(const Key& key) const {
        const auto found = listeners_->writes.find(key);
        return found == listeners_->writes.end() ? nullptr : found->second;
    }
    // Keeps `write` under `key` from now on (once).
    void keep(Key key, std::shared_ptr<OwnedWrite> write) {
        if (listeners_->writes.contains(key)) return;
        listeners_->writes[key] = write;
        for (auto& [number, listener] : listeners_->listeners) Listeners::listen(listener, key, *write);
        relays_.push_back(write->relayTo(holder_));
    }
    const std::map<Key, std::shared_ptr<OwnedWrite>>& writes() const { return listeners_->writes; }

    platform::Publisher<Told> told() const {
        std::weak_ptr<Listeners> weak = listeners_;
        return platform::Publisher<Told>([weak](typename platform::Publisher<Told>::Receiver receive) {
            const std::shared_ptr<Listeners> state = weak.lock();
            if (!state) return platform::AnyCancellable();
            const std::uint64_t number = ++state->count;
            typename Listeners::Listener& listener = state->listeners[number];
            listener.receive = std::move(receive);
            for (const auto& [key, write] : state->writes) Listeners::listen(listener, key, *write);
            return platform::AnyCancellable([weak, number] {
                if (const std::shared_ptr<Listeners> alive = weak.lock()) alive->listeners.erase(number);
            });
        });
    }

private:
    // The subscribers of `told()`, each with its listening to every kept write.
    struct Listeners {
        struct Listener {
            typename platform::Publisher<Told>::Receiver receive;
            std::vector<platform::AnyCancellable> listening;
        };
        std::map<Key, std::shared_ptr<OwnedWrite>> writes;
        std::map<std::uint64_t, Listener> listeners;
        std::uint64_t count = 0;
        static void listen(Listener& listener, const Key& key, const OwnedWrite& write) {
            listener.listening.push_back(write.ends().sink(
                [receive = listener.receive, key](const WriteEnded& ended) { receive(Told{ended, key}); }));
        }
    };

    const platform::ObservableObject& holder_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    std::vector<platform::AnyCancellable> relays_;
};

}  // namespace vesk

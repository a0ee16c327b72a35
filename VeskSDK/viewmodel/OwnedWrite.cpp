#include "VeskSDK/viewmodel/OwnedWrite.hpp"

#include <vector>

#include "VeskSDK/core/VeskTokenManager.hpp"

namespace vesk {

OwnedWrite::OwnedWrite() : OwnedWrite(VeskTokenManager::shared().customer()) {}

bool OwnedWrite::ofServedCustomer() const {
    return customer_ && *customer_ == VeskTokenManager::shared().customer();
}

platform::Publisher<WriteEnded> OwnedWrite::ends(WriteListening listening) const {
    std::weak_ptr<Listeners> weak = listeners_;
    const bool tells = listening == WriteListening::tells;
    return platform::Publisher<WriteEnded>([weak, tells](platform::Publisher<WriteEnded>::Receiver receive) {
        const std::shared_ptr<Listeners> listeners = weak.lock();
        if (!listeners) return platform::AnyCancellable();
        const std::uint64_t age = ++listeners->count;
        listeners->byAge[age] = Listener{std::move(receive), tells};
        return platform::AnyCancellable([weak, age] {
            if (const std::shared_ptr<Listeners> alive = weak.lock()) alive->byAge.erase(age);
        });
    });
}

void OwnedWrite::readAgainEverywhere() const {
    if (!ofServedCustomer()) return;
    // A screen may come or go as it reads: each listening at the news hears it once.
    std::vector<platform::Publisher<WriteEnded>::Receiver> hearing;
    for (const auto& [age, listener] : listeners_->byAge) hearing.push_back(listener.receive);
    const WriteEnded news{.outcome = WriteOutcome::done, .tellIt = false, .from = sender_, .sent = sent_};
    for (const auto& receive : hearing) receive(news);
}

bool OwnedWrite::tellNewest(WriteOutcome outcome) const {
    for (auto it = listeners_->byAge.rbegin(); it != listeners_->byAge.rend(); ++it) {
        if (!it->second.tells) continue;
        const auto receive = it->second.receive;
        receive(WriteEnded{.outcome = outcome, .tellIt = true, .from = sender_, .sent = sent_});
        return true;
    }
    return false;
}

void OwnedWrite::tell(WriteOutcome outcome, const std::function<void()>& here, WriteAnnouncement host) const {
    // The kit serves another customer now: nothing of this one's writes is told in their session.
    if (!ofServedCustomer()) return;
    if (here && senderStillUp()) {
        here();
        return;
    }
    if (tellNewest(outcome)) return;
    host.showDone = nullptr;
    host.showRefused = nullptr;
    host.showUnconfirmed = nullptr;
    announceWrite(outcome, std::move(host));
}

}  // namespace vesk

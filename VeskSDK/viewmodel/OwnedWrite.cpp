/*
 * Begins a write of an entry, numbering it and handing back a `Handle`, and ends or settles it
 * through that handle. A handle acts only while its number is still the entry's newest and the
 * entry is on its way, so a late or repeated call changes nothing. A done write, whether from its
 * own answer or from a read that found an earlier write made, is sent to every listening screen
 * through `readAgainEverywhere`. `tell` picks one teller: the sending showing, else the newest
 * screen that listens to tell, else `announceWrite`.
 */
#include "VeskSDK/viewmodel/OwnedWrite.hpp"

#include <vector>

#include "VeskSDK/core/VeskTokenManager.hpp"

namespace vesk {

OwnedWrite::OwnedWrite() : OwnedWrite(VeskTokenManager::shared().customer()) {}

std::optional<OwnedWrite::Handle> OwnedWrite::begin(std::shared_ptr<OwnedWrite> write, ShowingRef from,
                                                   platform::Json sent) {
    if (write->onItsWay()) return std::nullopt;
    const bool overEarlier = write->unsettled();
    write->sender_ = std::move(from);
    // Over an unsettled write, its check and what it sent are moved aside, so that `settleEarlier`
    // can restore them. Otherwise both are cleared.
    write->earlier_ = overEarlier ? std::exchange(write->check_, {}) : WriteCheck{};
    write->earlierSent_ = overEarlier ? std::exchange(write->sent_, nullptr) : platform::Json();
    write->sent_ = std::move(sent);
    write->message_.reset();
    write->check_ = {};
    write->phase = WritePhase::onItsWay;
    // The handle is current only while `writes_` equals this number and the phase is still on its
    // way.
    const std::uint64_t number = ++write->writes_;
    return Handle(std::move(write), number);
}

void OwnedWrite::Handle::settleEarlier(WriteVerdict verdict) {
    // Does nothing unless the handle is current and an earlier check is held.
    if (!current() || !write_->earlier_) return;
    OwnedWrite& entry = *write_;
    WriteCheck earlier = std::exchange(entry.earlier_, {});
    platform::Json earlierSent = std::exchange(entry.earlierSent_, nullptr);
    switch (verdict) {
        // The earlier state is dropped and the phase stays on its way, so this handle goes on and
        // later calls `end`.
        case WriteVerdict::notMade: return;
        // The earlier write is restored exactly. Because the phase is no longer on its way, a
        // later `end` on this handle does nothing.
        case WriteVerdict::cannotTell:
            entry.sent_ = std::move(earlierSent);
            entry.check_ = std::move(earlier);
            entry.phase = WritePhase::unsettled;
            return;
        case WriteVerdict::made:
            // The earlier write's input is restored, so the news carries what that write sent.
            entry.sent_ = std::move(earlierSent);
            entry.phase = WritePhase::idle;
            entry.readAgainEverywhere();
            return;
    }
}

void OwnedWrite::Handle::end(WriteOutcome outcome, WriteCheck check, std::optional<std::string> message) {
    if (!current()) return;
    OwnedWrite& entry = *write_;
    // Only a refusal keeps the back end's message.
    entry.message_ = outcome == WriteOutcome::refused ? std::move(message) : std::nullopt;
    entry.earlier_ = {};
    entry.earlierSent_ = nullptr;
    // Only an unconfirmed outcome keeps `check` and leaves the write unsettled. For example, a
    // refused write ends idle with no check and nothing sent to the screens.
    const bool unsettled = outcome == WriteOutcome::unconfirmed;
    entry.check_ = unsettled ? std::move(check) : WriteCheck{};
    entry.phase = unsettled ? WritePhase::unsettled : WritePhase::idle;
    if (outcome == WriteOutcome::done) entry.readAgainEverywhere();
}

bool OwnedWrite::ofServedCustomer() const {
    return customer_ && *customer_ == VeskTokenManager::shared().customer();
}

platform::Publisher<WriteEnded> OwnedWrite::ends(WriteListening listening) const {
    std::weak_ptr<Listeners> weak = listeners_;
    const bool tells = listening == WriteListening::tells;
    return platform::Publisher<WriteEnded>([weak, tells](platform::Publisher<WriteEnded>::Receiver receive) {
        const std::shared_ptr<Listeners> listeners = weak.lock();
        if (!listeners) return platform::AnyCancellable();
        // Ages only grow, so `tellNewest` can walk them from the highest down.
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
    // The receivers are copied first because calling one may add or remove entries in `byAge`.
    for (const auto& [age, listener] : listeners_->byAge) hearing.push_back(listener.receive);
    const WriteEnded news{.outcome = WriteOutcome::done, .tellIt = false, .from = sender_, .sent = sent_};
    for (const auto& receive : hearing) receive(news);
}

bool OwnedWrite::tellNewest(WriteOutcome outcome) const {
    for (auto it = listeners_->byAge.rbegin(); it != listeners_->byAge.rend(); ++it) {
        if (!it->second.tells) continue;
        // The receiver is copied before the call, which may erase this listener.
        const auto receive = it->second.receive;
        receive(WriteEnded{.outcome = outcome, .tellIt = true, .from = sender_, .sent = sent_, .message = message_});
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
    // The show callbacks are emptied before `announceWrite` is called.
    host.showDone = nullptr;
    host.showRefused = nullptr;
    host.showUnconfirmed = nullptr;
    announceWrite(outcome, std::move(host));
}

}  // namespace vesk

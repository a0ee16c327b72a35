#pragma once
// The state of one write, kept in the customer's record of writes (`WriteRecord`) under the record it changes, so
// every screen, showing and factory over that record shares it: idle, on its way, or unsettled (its answer was lost
// or unreadable and the read that should have settled it failed too). Beside it, the one rule of telling: who tells
// how the write ended, and which screens read its record again.
//
// - A control or sheet over the record while the write is on its way shows it and sends nothing (`begin` gives
//   nothing).
// - A write is sent from a showing of a view (`WriteShowing`): a late answer closes only the showing that sent it, and
//   only while that showing is still up (`senderStillUp`).
// - An outcome is told once (`tell`): by the showing that sent it while it is up; else by the newest screen that
//   listens over the record to tell (`ends`); else by the host's notifier alone. A screen asked to tell an outcome
//   tells it, in its own words: none takes one and says nothing. A screen that only reads the record is never asked.
// - A write done (its answer, or a read that settles it) is news to every screen listening over the record: each
//   reads the record again, but for the one whose own showing sent it, which reads it with the write.
// - Screens listen rather than being stored as actions: a screen holds the write, so an action set on the write that
//   held the screen would keep both alive for ever; the listening ends with the screen.
// - After an unsettled outcome, the control that sends the write reads again first (`settle`, with the read the write
//   kept, which holds no screen or view model) and sends unless that read shows the write done. An unknown outcome
//   is told once and is never a dead end: a read that cannot decide (it failed, or what it found proves neither)
//   lets the customer, who has been told, send again; and the read made just before that send, when it succeeds,
//   settles the earlier write first (`earlierMade`): found made, the new one is not sent. What the write sent is kept
//   (`sent`), so an outcome is never told for input the customer entered since (`sentAsNow`).
// - A read's verdict on the write is made, not made, or cannot tell (`WriteVerdict`). Only "made" is news to the
//   screens over the record; "not made" leaves the write idle and tells nobody anything new.
// - A write is one customer's: once the kit serves another, nothing of it is told, to any screen or to the host.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

enum class WritePhase { idle, onItsWay, unsettled };

// One showing of a view over writes, as `WriteShowing` opens it: up until the view closes it or goes.
struct ShowingMark {
    bool up = true;
    // The view's own showings share it (see `WriteShowing::sent`).
    std::uint64_t view = 0;
};
using ShowingRef = std::shared_ptr<const ShowingMark>;

// How a write ended, as a screen listening over its record hears it (`OwnedWrite::ends`).
struct WriteEnded {
    WriteOutcome outcome = WriteOutcome::refused;
    // This screen tells the outcome (the showing that sent the write has gone, and it is the newest screen that
    // tells). False: the write was done, and the screen reads the record again (`readsAgain`).
    bool tellIt = false;
    // The showing the write was sent (or settled) from; none for one sent from no showing.
    ShowingRef from;
    // What the write sent, as given to `OwnedWrite::begin`.
    platform::Json sent;

    bool done() const { return outcome == WriteOutcome::done; }
    // The news of a done write, for a screen that did not send it itself.
    bool readsAgain() const { return !tellIt && done(); }
};

// Whether a screen listening over a record may be the one to tell its outcomes, or only reads it again.
enum class WriteListening { tells, readsOnly };

class OwnedWrite : public platform::ObservableObject {
public:
    platform::Published<WritePhase> phase{this, WritePhase::idle};

    bool onItsWay() const { return *phase == WritePhase::onItsWay; }
    bool unsettled() const { return *phase == WritePhase::unsettled; }

    // An entry of the customer the kit serves now (`VeskTokenManager::customer`); of `customer`, none for a write of
    // nobody the kit serves (one kept nowhere, see `WriteRecord`).
    OwnedWrite();
    explicit OwnedWrite(std::optional<std::uint64_t> customer) : customer_(customer) {}

    // The write begins, sent from the showing `from` (none: from no showing) with `sent` (what it sets, in whatever
    // form its senders compare); nothing while one is on its way.
    // Begun over an unsettled write (its read could not decide, `settle`), the earlier write's read and what it sent
    // are kept until this one ends or the read before sending it settles the earlier one (`earlierMade`).
    std::optional<std::uint64_t> begin(ShowingRef from = nullptr, platform::Json sent = nullptr) {
        if (onItsWay()) return std::nullopt;
        sender_ = std::move(from);
        if (unsettled()) {
            earlier_ = std::move(check_);
            earlierSent_ = std::exchange(sent_, std::move(sent));
        } else {
            earlier_ = nullptr;
            sent_ = std::move(sent);
        }
        check_ = nullptr;
        phase = WritePhase::onItsWay;
        return ++writes_;
    }
    // Write `write` ended with `outcome`; `check` is the read that settles it, kept while it stays unsettled. Refused
    // (by the back end, or never sent because the read it is sent over failed) after an earlier write nobody could
    // decide, the earlier one is unsettled again: a refusal says nothing of it, and the next tap reads it first.
    // Done, every screen listening over the record hears it, to read it again.
    void end(std::uint64_t write, WriteOutcome outcome, WriteCheck check = nullptr) {
        if (write != writes_) return;
        WriteCheck earlier = std::exchange(earlier_, nullptr);
        if (outcome == WriteOutcome::refused && earlier) {
            check = std::move(earlier);
            sent_ = std::move(earlierSent_);
        }
        const bool open = outcome == WriteOutcome::unconfirmed || (outcome == WriteOutcome::refused && check);
        check_ = open ? std::move(check) : nullptr;
        phase = open ? WritePhase::unsettled : WritePhase::idle;
        if (outcome == WriteOutcome::done) readAgainEverywhere();
    }
    // The showing that sent the newest write is still up: its answer may close it. A write sent from no showing (a
    // form that is not shown as a sheet, or drawn in no window) counts as sent from one still up.
    bool senderStillUp() const { return !sender_ || sender_->up; }

    // What the newest write sent, as given to `begin`; whether that is what the customer's input `now` would send.
    const platform::Json& sent() const { return sent_; }
    bool sentAsNow(const platform::Json& now) const { return sent_ == now; }

    // A screen over the record, listening while the subscription lives (a view's `.onReceive`, which ends with the
    // view): every done write, to read it again, and, when it `tells`, the outcomes it is the one to tell.
    platform::Publisher<WriteEnded> ends(WriteListening listening = WriteListening::tells) const;

    // Tells how the newest write ended, once, by the rule: `here` (what the showing that sent it does) while that
    // showing is up; else the newest screen that listens to tell; else the host's notifier alone, in `host`'s words
    // (no screen is there for a toast). A sender with nothing of its own to tell by (`here` empty: its showing closed
    // as it sent) leaves the outcome to the screens over the record.
    void tell(WriteOutcome outcome, const std::function<void()>& here, WriteAnnouncement host) const;

    // The customer's tap in the showing `by` after an unsettled outcome reads again what the write changes, with the
    // read the write kept. Made: the write is done (idle), news to the screens over the record as an answer is, and
    // told in `by` by the rule (`tell`). Not made: the write is idle and the tap sends. Cannot tell: the tap sends too
    // (the customer has been told the outcome could not be confirmed, and a write nobody can decide never holds their
    // next try), and the write stays unsettled until the tap begins the next one (see `begin`), whose read before
    // sending settles it (`earlierMade`). Idle already: not made, nothing read.
    static platform::Task<WriteVerdict> settle(std::shared_ptr<OwnedWrite> write, ShowingRef by = nullptr) {
        co_await platform::onMain();
        if (!write->unsettled()) co_return WriteVerdict::notMade;
        WriteCheck check = write->check_;
        const std::uint64_t settling = write->writes_;
        // The tap's showing is where what the read finds is told.
        write->sender_ = std::move(by);
        write->phase = WritePhase::onItsWay;
        WriteVerdict verdict = WriteVerdict::cannotTell;
        if (check) {
            platform::Task<WriteVerdict> read = check();
            verdict = co_await std::move(read);
        }
        co_await platform::onMain();
        if (settling == write->writes_) write->settled(verdict);
        co_return verdict;
    }

    // Read just before the write begun over an unsettled one is sent, once the read that write is sent over has
    // succeeded (or, for a write sent over no read of its own, in its stead): reads again what the earlier write
    // changes. True when it shows the earlier write made: the new one is not to be sent, and ends done as the earlier
    // one (`Written::madeBefore`), with what that one sent. Not made, the earlier write is settled and the new one
    // alone decides; cannot tell, it is left to the new one as before (see `end`). No earlier write: false, nothing
    // read.
    static platform::Task<bool> earlierMade(std::shared_ptr<OwnedWrite> write) {
        co_await platform::onMain();
        if (!write->onItsWay() || !write->earlier_) co_return false;
        WriteCheck check = write->earlier_;
        const std::uint64_t sending = write->writes_;
        platform::Task<WriteVerdict> read = check();
        const WriteVerdict verdict = co_await std::move(read);
        co_await platform::onMain();
        if (sending != write->writes_ || verdict == WriteVerdict::cannotTell) co_return false;
        write->earlier_ = nullptr;
        if (verdict == WriteVerdict::notMade) co_return false;
        write->sent_ = std::move(write->earlierSent_);
        co_return true;
    }

    // The view model that holds the write announces its changes as its own, so the screens that observe it redraw.
    platform::AnyCancellable relayTo(const platform::ObservableObject& holder) const {
        return objectWillChange().sink([&holder](const platform::Unit&) { holder.sendWillChange(); });
    }

private:
    // What the read settling an unsettled write found.
    void settled(WriteVerdict verdict) {
        const bool decided = verdict != WriteVerdict::cannotTell;
        phase = decided ? WritePhase::idle : WritePhase::unsettled;
        if (decided) check_ = nullptr;
        if (verdict == WriteVerdict::made) readAgainEverywhere();
    }
    // The kit serves the customer this write is of.
    bool ofServedCustomer() const;

    struct Listener {
        platform::Publisher<WriteEnded>::Receiver receive;
        bool tells = true;
    };
    struct Listeners {
        std::map<std::uint64_t, Listener> byAge;
        std::uint64_t count = 0;
    };

    // Every screen listening hears the done write, the screen that tells it too.
    void readAgainEverywhere() const;
    // The newest screen that listens to tell tells `outcome`; false when there is none.
    bool tellNewest(WriteOutcome outcome) const;

    std::optional<std::uint64_t> customer_;
    std::uint64_t writes_ = 0;
    ShowingRef sender_;
    platform::Json sent_;
    WriteCheck check_;
    WriteCheck earlier_;
    platform::Json earlierSent_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace vesk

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
// - A write goes from the customer's tap to its end on one road (`takeTap`), held by one handle (`Handle`). After an
//   unsettled outcome, the next tap reads what the write changes (the read the tap's own write is sent over, which
//   also holds what the earlier write's check needs), and that one read decides: made, it is told and nothing is
//   sent; not made, the tap's write is sent over it; cannot tell, nothing is sent and the tap says so. What the write
//   sent is kept (`sent`), so an outcome is never told for input the customer entered since (`sentAsNow`).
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
#include <string>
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
    // A refusal in the back end's words, when it gave some.
    std::optional<std::string> message = std::nullopt;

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

    // One write of an entry, from the customer's tap to its end, begun by `begin`.
    class Handle {
    public:
        const std::shared_ptr<OwnedWrite>& write() const { return write_; }
        // The write was begun over an earlier one nobody could decide: that one's check, until the read the tap makes
        // first settles it (`settleEarlier`); else none.
        const WriteCheck& earlier() const { return write_->earlier_; }
        // What that read found of the earlier write. Made: the earlier write is done (what it sent is what this entry
        // sent), news to the screens over the record, and this one is over, unsent. Cannot tell: it is unsettled again
        // as it was, and this one is over, unsent. Not made: this one goes on alone.
        void settleEarlier(WriteVerdict verdict);
        // The write ended with `outcome` (refused in the back end's words `message`, when it gave some); `check` is what
        // settles it while it stays unsettled (unconfirmed). Done, every screen listening over the record hears it, to
        // read it again.
        void end(WriteOutcome outcome, WriteCheck check = {}, std::optional<std::string> message = std::nullopt);

    private:
        friend class OwnedWrite;
        Handle(std::shared_ptr<OwnedWrite> write, std::uint64_t number) : write_(std::move(write)), number_(number) {}
        bool current() const { return number_ == write_->writes_ && write_->onItsWay(); }

        std::shared_ptr<OwnedWrite> write_;
        std::uint64_t number_;
    };

    // A write of `write` begins, sent from the showing `from` (none: from no showing) with `sent` (what it sets, in
    // whatever form its senders compare); nothing while one is on its way. Begun over an unsettled write, that one's
    // check and what it sent are kept until the handle settles it (`Handle::earlier`).
    static std::optional<Handle> begin(std::shared_ptr<OwnedWrite> write, ShowingRef from = nullptr,
                                       platform::Json sent = nullptr);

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

    // The view model that holds the write announces its changes as its own, so the screens that observe it redraw.
    platform::AnyCancellable relayTo(const platform::ObservableObject& holder) const {
        return objectWillChange().sink([&holder](const platform::Unit&) { holder.sendWillChange(); });
    }

private:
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
    std::optional<std::string> message_;
    // Unsettled: what settles the newest write. On its way over an earlier write nobody could decide: that one's.
    WriteCheck check_;
    WriteCheck earlier_;
    platform::Json earlierSent_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace vesk

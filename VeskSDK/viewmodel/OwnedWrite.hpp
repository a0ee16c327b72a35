#pragma once
// The state of one write, kept in the customer's record of writes (`WriteRecord`) under the record it changes, so
// every screen, showing and factory over that record shares it: idle, on its way, or unsettled (its answer was lost
// or unreadable and the read that should have settled it failed too).
//
// - A control or sheet over the record while the write is on its way shows it and sends nothing (`begin` gives
//   nothing).
// - Each showing of a sheet that sends the write has a mark (`sheetOpened`); a late answer closes only the sheet that
//   sent it, and only while that showing is still up (`senderStillUp`).
// - An outcome is told once: by the sheet that sent it while it is up; else by the screen showing the record now
//   (the newest that listens with `.onReceive(write->toldToOwner(), ...)`, `tellOwner`); else by the host's notifier.
//   A listener rather than a stored action: a screen holds the write, so an action set on the write that held the
//   screen would keep both alive for ever; the listening ends with the screen.
// - After an unsettled outcome, the control that sends the write reads again first (`settle`, with the read the write
//   kept, which holds no screen or view model) and sends unless that read shows the write done. An unknown outcome
//   is told once and is never a dead end: a read that cannot decide (it failed, or what it found proves neither)
//   lets the customer, who has been told, send again. What the write sent is kept (`sent`), so an outcome is never
//   told for input the customer entered since (`sentAsNow`).
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "VeskSDK/core/WriteOutcome.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

enum class WritePhase { idle, onItsWay, unsettled };

class OwnedWrite : public platform::ObservableObject {
public:
    platform::Published<WritePhase> phase{this, WritePhase::idle};

    bool onItsWay() const { return *phase == WritePhase::onItsWay; }
    bool unsettled() const { return *phase == WritePhase::unsettled; }

    // A showing of a sheet that sends the write begins: its mark.
    std::uint64_t sheetOpened() {
        up_.insert(++sheets_);
        return sheets_;
    }
    // The showing `sheet` went (closed by the customer, a drag or the host).
    void sheetWent(std::uint64_t sheet) { up_.erase(sheet); }
    bool sheetUp(std::uint64_t sheet) const { return up_.contains(sheet); }
    // The showing opened last that is still up; 0 when none is marked.
    std::uint64_t showingUp() const { return up_.empty() ? 0 : *up_.rbegin(); }

    // The write begins, sent from the showing `sheet` (0: from no sheet) with `sent` (what it sets, in whatever form
    // its senders compare); nothing while one is on its way.
    // Begun over an unsettled write (its read could not decide, `settle`), the earlier write's read is kept until this
    // one ends.
    std::optional<std::uint64_t> begin(std::uint64_t sheet = 0, platform::Json sent = nullptr) {
        if (onItsWay()) return std::nullopt;
        sender_ = sheet;
        sent_ = std::move(sent);
        earlier_ = unsettled() ? std::move(check_) : nullptr;
        check_ = nullptr;
        phase = WritePhase::onItsWay;
        return ++writes_;
    }
    // Write `write` ended with `outcome`; `check` is the read that settles it, kept while it stays unsettled. Refused
    // (by the back end, or never sent because the read it is sent over failed) after an earlier write nobody could
    // decide, the earlier one is unsettled again: a refusal says nothing of it, and the next tap reads it first.
    void end(std::uint64_t write, WriteOutcome outcome, WriteCheck check = nullptr) {
        if (write != writes_) return;
        WriteCheck earlier = std::exchange(earlier_, nullptr);
        if (outcome == WriteOutcome::refused) check = std::move(earlier);
        const bool open = outcome == WriteOutcome::unconfirmed || (outcome == WriteOutcome::refused && check);
        check_ = open ? std::move(check) : nullptr;
        phase = open ? WritePhase::unsettled : WritePhase::idle;
    }
    // The showing that sent the newest write is still up: its answer may close it. A write sent with no showing
    // marked (a form that is not shown as a sheet) counts as sent from one still up.
    bool senderStillUp() const { return sender_ == 0 || sheetUp(sender_); }

    // What the newest write sent, as given to `begin`; whether that is what the customer's input `now` would send.
    const platform::Json& sent() const { return sent_; }
    bool sentAsNow(const platform::Json& now) const { return sent_ == now; }

    // The outcomes told by the screen showing the record, when the sheet that sent the write has gone. Only the
    // newest listener hears one; false when nobody listens (the host's notifier tells it then).
    platform::Publisher<WriteOutcome> toldToOwner() const { return ownerOutcomes_.publisher(); }
    bool tellOwner(WriteOutcome outcome) const { return ownerOutcomes_.sendToNewest(outcome); }
    // Whether the sheet that sent the write tells its outcome: while it is up, or when no owner listens.
    bool senderTells() const { return senderStillUp() || ownerOutcomes_.subscriberCount() == 0; }

    // The customer's tap after an unsettled outcome reads again what the write changes, with the read the write kept:
    // true when it shows the write done (the write is idle); false when the tap is to send. That is when the read shows
    // the write not done (idle), and also when it cannot decide: the customer has been told the outcome could not be
    // confirmed, and a write nobody can decide never holds their next try. Undecided, the write stays unsettled until
    // the tap begins the next one (see `begin`). Idle already: false, nothing read.
    static platform::Task<bool> settle(std::shared_ptr<OwnedWrite> write) {
        co_await platform::onMain();
        if (!write->unsettled()) co_return false;
        WriteCheck check = write->check_;
        const std::uint64_t settling = write->writes_;
        write->phase = WritePhase::onItsWay;
        std::optional<bool> shows = std::nullopt;
        if (check) {
            platform::Task<std::optional<bool>> read = check();
            shows = co_await std::move(read);
        }
        co_await platform::onMain();
        if (settling == write->writes_) {
            write->phase = shows ? WritePhase::idle : WritePhase::unsettled;
            if (shows) write->check_ = nullptr;
        }
        co_return shows.value_or(false);
    }

    // The view model that holds the write announces its changes as its own, so the screens that observe it redraw.
    platform::AnyCancellable relayTo(const platform::ObservableObject& holder) const {
        return objectWillChange().sink([&holder](const platform::Unit&) { holder.sendWillChange(); });
    }

private:
    std::uint64_t writes_ = 0;
    std::uint64_t sheets_ = 0;
    std::uint64_t sender_ = 0;
    std::set<std::uint64_t> up_;
    platform::Json sent_;
    WriteCheck check_;
    WriteCheck earlier_;
    platform::PassthroughSubject<WriteOutcome> ownerOutcomes_;
};

}  // namespace vesk

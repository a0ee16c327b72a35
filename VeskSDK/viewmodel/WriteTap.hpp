#pragma once
// The one road of a customer's tap over a write of their record (`OwnedWrite`), from the tap to the write's end, for
// every screen, and for a view model's own calls:
// 1. Nothing is read or sent while a write of the record is on its way, nor when the input has nothing to send and no
//    earlier write waits to be settled.
// 2. The write begins at the tap itself, before any queue runs: a second tap of the same frame finds it on its way, and
//    every showing over the record sees it from then on.
// 3. One read: what the write is sent over (`over`: its baseline), and, after an outcome nobody could decide, what
//    settles that earlier write (its check's reads). A record both need is read once.
// 4. After an outcome nobody could decide, that read decides the earlier write. Made: it is told once (after the
//    screen's own step, `foundMade`) and nothing is sent. Cannot tell (a read it needs failed): nothing is sent, and the tap says
//    so, as unconfirmed; what the customer entered stays. Not made: the tap's write is sent over the same read (with
//    nothing to send, the tap says the earlier write was not made).
// 5. The write's answer (or, after an unknown one, the read that follows it) ends it, told by the rule of telling
//    (`OwnedWrite::tell`) in the screen's words.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/WriteCheck.hpp"
#include "VeskSDK/core/WriteOutcome.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

// What a tap's write is sent over.
struct SentOver {
    // What the tap's one read found: the write's baseline, and what settled the earlier write.
    RecordsRead found;
    // The write follows an earlier one of the same record that nobody could decide, found not made by that read.
    bool afterEarlier = false;
};

// How a screen tells what its tap did, in its own words.
template <class T>
struct TapWords {
    // Told where the customer tapped, while that showing is up: the write's answer, or the tap's own verdict (done for
    // an earlier write found made, refused for one found not made with nothing to send, unconfirmed when nobody can
    // tell). None: the screens over the record tell it, else the host.
    std::function<void(const Written<T>&)> here = nullptr;
    // The host's notifier's words, when no screen is there to tell.
    WriteAnnouncement host = {};
    // A refusal is told to the host in the back end's words when it gave some.
    bool refusedInBackEndsWords = false;
    // What the screen makes of its write's answer before it is told, whoever tells it (the record as it came back, an
    // amount emptied once the money may have moved).
    std::function<void(const Written<T>&)> answered = nullptr;
    // The screen's step for an earlier write found made, awaited before it is told: it reads again what it shows. When
    // the customer's input is not what that write sent (`asSent` false), the step tells what that write did in its own
    // words, and the input stays for the next tap; otherwise the write is told done, as the tap's own would be. A step
    // that waits for nothing returns `stepDone()`.
    std::function<platform::Task<void>(bool asSent)> foundMade = nullptr;
    // False for a view model's own call, whose caller tells what the tap returns.
    bool tells = true;
};

template <class T>
struct WriteTap {
    // The write's entry in the customer's record, and the showing the customer tapped in (none: no showing).
    std::shared_ptr<OwnedWrite> write;
    ShowingRef from = nullptr;
    // What the customer's input would send, as the entry keeps it (`OwnedWrite::sent`); none: nothing to send (the tap
    // only settles an earlier write).
    std::optional<platform::Json> sent = std::nullopt;
    // The reads the write is sent over.
    std::vector<RecordRead> over = {};
    // Sends the write over what the tap read (a write whose baseline is missing from it is not sent).
    std::function<platform::Task<Written<T>>(SentOver)> send = nullptr;
    TapWords<T> words = {};
};

// How a tap went.
enum class TapEnd {
    held,        // nothing read or sent: a write of the record was on its way, or there was nothing to send
    foundMade,   // the earlier write nobody could decide was found made: told, nothing sent
    notMade,     // it was found not made, and there was nothing to send: told, nothing sent
    cannotTell,  // the read that decides it failed: told, nothing sent
    sent,        // the tap's write went its way (or was not sent, its baseline unread): `written`
};

template <class T>
struct Tapped {
    TapEnd end = TapEnd::held;
    // The write's end: its answer when sent, else the tap's own verdict (done, refused, unconfirmed; held: refused).
    Written<T> written = {};
};

// The end of a found-made step that waits for nothing.
inline platform::Task<void> stepDone() { co_return; }

namespace detail {

template <class T>
void tellTap(const WriteTap<T>& tap, const Written<T>& written) {
    if (!tap.words.tells) return;
    std::function<void()> here;
    if (tap.words.here) here = [here = tap.words.here, written] { here(written); };
    WriteAnnouncement host = tap.words.host;
    if (tap.words.refusedInBackEndsWords && written.message) host.refusedMessage = *written.message;
    tap.write->tell(written.outcome, here, std::move(host));
}

}  // namespace detail

// Takes the customer's tap `tap` down the road above; returns how it went once the write has ended.
template <class T>
platform::Task<Tapped<T>> takeTap(WriteTap<T> tap) {
    co_await platform::onMain();
    if (!tap.write->unsettled() && !tap.sent) co_return Tapped<T>{};
    std::optional<OwnedWrite::Handle> handle =
        OwnedWrite::begin(tap.write, tap.from, tap.sent.value_or(platform::Json()));
    if (!handle) co_return Tapped<T>{};
    const bool afterEarlier = bool(handle->earlier());
    std::vector<RecordRead> reads = tap.over;
    if (afterEarlier) reads = everyRead(std::move(reads), handle->earlier().reads);
    RecordsRead found = co_await readRecords(std::move(reads));
    co_await platform::onMain();
    if (afterEarlier) {
        const WriteVerdict verdict = handle->earlier().judge(found);
        handle->settleEarlier(verdict);
        if (verdict == WriteVerdict::made) {
            const bool asSent = !tap.sent || tap.write->sentAsNow(*tap.sent);
            const Written<T> made{.outcome = WriteOutcome::done};
            if (tap.words.foundMade) {
                co_await tap.words.foundMade(asSent);
                co_await platform::onMain();
            }
            if (asSent || !tap.words.foundMade) detail::tellTap(tap, made);
            co_return Tapped<T>{TapEnd::foundMade, made};
        }
        if (verdict == WriteVerdict::cannotTell) {
            const Written<T> unknown{.outcome = WriteOutcome::unconfirmed};
            detail::tellTap(tap, unknown);
            co_return Tapped<T>{TapEnd::cannotTell, unknown};
        }
        if (!tap.sent) {
            const Written<T> notMade{};
            handle->end(WriteOutcome::refused);
            detail::tellTap(tap, notMade);
            co_return Tapped<T>{TapEnd::notMade, notMade};
        }
    }
    platform::Task<Written<T>> sending = tap.send(SentOver{std::move(found), afterEarlier});
    Written<T> written = co_await std::move(sending);
    co_await platform::onMain();
    handle->end(written.outcome, written.settle, written.message);
    if (tap.words.answered) tap.words.answered(written);
    detail::tellTap(tap, written);
    co_return Tapped<T>{TapEnd::sent, std::move(written)};
}

// A view model's own call down the same road: its caller tells what the write did, which it returns.
template <class T>
platform::Task<Written<T>> takeCall(WriteTap<T> tap) {
    tap.words.tells = false;
    platform::Task<Tapped<T>> taking = takeTap(std::move(tap));
    Tapped<T> tapped = co_await std::move(taking);
    co_return std::move(tapped.written);
}

}  // namespace vesk

#pragma once
// What a write did, as the back end tells it. An answer in the back end's own words decides. When none came after the
// request may have left (a time-out, a lost connection, an answer cut off), a gateway answered in the back end's stead,
// or a yes came that the kit cannot read, the write's owner reads again what it changes: a read that shows the write
// proves it done; one that does not may only be early (the back end still at work behind a gateway that gave up), so
// the outcome stays unknown. The customer is told it could not be confirmed, never that it failed, and the write is
// sent again only by a new act of theirs whose read of the record shows it not made.
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/WriteCheck.hpp"
#include "VeskSDK/core/WriteVerdict.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk {

enum class WriteOutcome {
    done,         // answered 2xx with the write's data, or a read after an unknown answer shows it done
    refused,      // refused in the back end's words, or never sent
    unconfirmed,  // the answer was unknown and the read after it did not show the write done
};

template <class T>
struct Written {
    WriteOutcome outcome = WriteOutcome::refused;
    // The write's own answer (done and answered only): what the back end holds now.
    std::optional<T> data = std::nullopt;
    // The back end's message, when an answer carried one.
    std::optional<std::string> message = std::nullopt;
    // Unconfirmed only: what settles the write later (the read its customer's next tap makes first).
    WriteCheck settle = {};

    bool done() const { return outcome == WriteOutcome::done; }
    bool refused() const { return outcome == WriteOutcome::refused; }
    bool unconfirmed() const { return outcome == WriteOutcome::unconfirmed; }
};

// Whether `record` (a record as the back end sends it) holds the whole of what a write set: every value of `sent` (the
// body of a write that sets those keys), objects key by key, numbers to the cent, anything else exactly, a field sent
// cleared (an empty text or list) perhaps absent; and each key of `cleared` (what the write switches off by leaving
// it out of its body) absent, null, false, zero or empty.
bool holdsWhatWasSent(const platform::Json& record, const platform::Json& sent,
                      const std::vector<std::string>& cleared = {});

}  // namespace vesk

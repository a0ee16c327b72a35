#pragma once
// What a write did, as the back end tells it. An answer decides; when none came after the request may have left
// (a time-out, a lost connection, an answer cut off), the write's owner reads again what it changes, and that read
// decides. Only when the read fails too does the outcome stay unknown: the customer is told it could not be
// confirmed, never that it failed, and nothing sends the write again without a new act of theirs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

enum class WriteOutcome {
    done,         // answered 2xx with the write's data, or a read after a lost answer shows it done
    refused,      // answered otherwise, never sent, or a read after a lost answer shows it not done
    unconfirmed,  // the answer was lost and the read that should settle it failed as well
};

// Reads again what a write changes after its answer was lost: true when the write shows as done, false when it
// does not, nothing when the read failed. Built by a named coroutine (see DESIGN: no capturing coroutine lambdas).
using WriteCheck = std::function<platform::Task<std::optional<bool>>()>;

template <class T>
struct Written {
    WriteOutcome outcome = WriteOutcome::refused;
    // The write's own answer (done and answered only): what the back end holds now.
    std::optional<T> data = std::nullopt;
    // The back end's message, when an answer carried one.
    std::optional<std::string> message = std::nullopt;
    // Unconfirmed only: the read that settles the write later (before its control sends it again).
    WriteCheck settle = nullptr;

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

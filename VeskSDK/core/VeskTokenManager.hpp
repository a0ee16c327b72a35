#pragma once
// The bearer token every request carries, and its renewal through the host's refresh callback.
//
// One renewal runs at a time. Requests refused while it runs queue their retries behind it and
// the caller that owns the renewal runs them in order once the new token is stored. A caller
// that finds a renewal running checks again after 0.2, 0.4, 0.8, 1.6 and 3.2 s (on the clock)
// and then gives up. A renewal whose host callback has not answered within the request time-out
// ends as one that gave no token (a late answer is dropped), so the next refused request may
// renew again. A renewal replaces only the token it was started for: one the host set meanwhile
// (starting the kit again) stays, whatever the renewal came to. Everything here may be called from any thread; one lock guards the token,
// the refresh flag, the callback and the queue, and is never held while waiting or calling out.
// The only diagnostics are console lines beginning with "auth: "; none carries the token or a query.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/reactive/ObservableObject.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

class VeskTokenManager final : public platform::ObservableObject {
public:
    // The host's refresh callback: the new access token, or none. Empty means "not installed".
    using Tokenizer = std::function<platform::Task<std::optional<std::string>>()>;
    // A retry queued behind a renewal; a failure it throws is ignored.
    using Completion = std::function<platform::Task<void>()>;

    static constexpr int maxWaits = 5;
    static constexpr double firstWaitSeconds = 0.2;

    static VeskTokenManager& shared();

    // Fields (each change is announced before it takes effect)
    std::optional<std::string> token() const;
    void setToken(std::optional<std::string> token);
    bool isRefreshing() const;
    Tokenizer tokenizer() const;
    void setTokenizer(Tokenizer tokenizer);
    std::size_t queuedCompletions() const;
    // How many renewals ended without a token so far: a request that waited for one of them is not sent.
    std::uint64_t renewalsWithoutToken() const;

    // The current token; unless `isRetry`, waits first while a renewal runs (at most 6.2 s).
    static platform::Task<std::optional<std::string>> getToken(std::optional<std::string> caller, bool isRetry);

    // Queues `completion` (when given) and renews the token, or, when a renewal already runs,
    // waits for it. A waiting caller that gives up takes its completion back out of the queue
    // if it has not started, so a request reported as failed is never performed afterwards;
    // one that has started is waited for.
    static platform::Task<void> refreshToken(Completion completion, std::optional<std::string> caller);

    // Back to the initial state (tests running several cases in one process).
    void reset();

private:
    struct Queued {
        std::uint64_t id = 0;
        Completion run;
        platform::OneShot<bool> finished;  // set once run, or once dropped unrun
    };

    VeskTokenManager() = default;
    static platform::Task<std::optional<std::string>> waitWhileRefreshing(std::optional<std::string> caller);
    static platform::Task<void> waitAsQueuedCaller(platform::OneShot<bool> finished, std::uint64_t id,
                                                   std::optional<std::string> caller);
    // Asks the host for a token and stores it over `replaced`, the token the renewal was started for.
    static platform::Task<void> renew(Tokenizer tokenizer, std::optional<std::string> replaced);
    static platform::Task<void> runQueued(Completion completion);
    void endRenewalDroppingQueue();

    mutable std::mutex mutex_;
    std::optional<std::string> token_;
    bool isRefreshing_ = false;
    Tokenizer tokenizer_;
    std::deque<Queued> callbackQueue_;
    std::uint64_t nextId_ = 1;
    std::uint64_t renewalsWithoutToken_ = 0;
};

}  // namespace vesk

#pragma once
// The bearer token every request carries, whose it is, and its renewal through the host's refresh callback.
//
// One renewal runs at a time. Requests refused while it runs queue their retries behind it and
// the caller that owns the renewal runs them in order once the new token is stored. A caller
// that finds a renewal running checks again after 0.2, 0.4, 0.8, 1.6 and 3.2 s (on the clock)
// and then gives up. A renewal whose host callback has not answered within the request time-out
// ends as one that gave no token (a late answer is dropped), so the next refused request may
// renew again. A renewal replaces the token the refused request was sent with, and no other: one the host set
// meanwhile (starting the kit again) stays, whatever the renewal came to, and a request refused for a token already
// replaced renews nothing.
//
// The token is the served customer's: the customer the kit was last started for (`startFor`; customers are told apart
// by `sameCustomer`). A start for the same customer only brings a fresh token. A start for another customer ends the
// last one's renewal: its queued retries are dropped unrun, each told to its request (`Refusal::dropped`), and the
// host's answer to it changes nothing. A renewal serves only the customer it was asked for: an answer whose subject
// does not show it to be theirs (`mayBeRenewalOf`; a host whose token source follows whoever signed in last) is not
// stored, and the retries waiting on it are dropped unrun and told in the same way; the refused token stays, and the
// next refusal renews again. A request goes only with its own customer's token (`tokenFor`).
//
// Everything here may be called from any thread; one lock guards the token, its customer, the refresh flag, the
// callback and the queue, and is never held while waiting or calling out.
// The only diagnostics are console lines beginning with "auth: "; none carries the token or a query.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

class VeskTokenManager final : public platform::ObservableObject {
public:
    // The host's refresh callback: the new access token, or none. Empty means "not installed".
    using Tokenizer = std::function<platform::Task<std::optional<std::string>>()>;
    // A retry queued behind a renewal; a failure it throws is ignored.
    using Completion = std::function<platform::Task<void>()>;

    // Why a queued retry was dropped unrun.
    enum class Dropped {
        anotherCustomerStarted,     // the kit was started for another customer meanwhile
        renewedForAnotherCustomer,  // the renewal it waited on answered another customer's token
    };

    // What a refused request tells the renewal it asks for.
    struct Refusal {
        // The token the request was sent with (none: sent without one). The renewal replaces it and no token set
        // since; a request refused for a token already replaced renews nothing, and its retry goes with the current
        // token.
        std::optional<std::string> token;
        // Tells that the retry was dropped unrun, and why.
        std::function<void(Dropped)> dropped = nullptr;
    };

    // The token for a request made with some credentials, read in one step with the customer it belongs to.
    struct RequestToken {
        // False when the kit serves another customer now: the request must not go.
        bool forCustomer = true;
        std::optional<std::string> token;
    };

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

    // Whose the token is
    // The kit is started for the customer of `credentials`, with their token. True when that is another customer than
    // the one served (the first start included): the last one's renewal ends then, its queued retries dropped unrun.
    bool startFor(const VeskAuthCredentials& credentials);
    // Whether requests made with `credentials` are the served customer's: made with the credentials of a start of
    // theirs, or of the same customer by `sameCustomer`. Before the kit's first start, every request is.
    bool serves(const VeskAuthCredentials& credentials) const;
    // Which customer the kit serves: moves each time it is started for another one.
    std::uint64_t customer() const;
    // The current token for a request made with `credentials`, unless the kit serves another customer now.
    RequestToken tokenFor(const VeskAuthCredentials& credentials) const;

    // The current token; unless `isRetry`, waits first while a renewal runs (at most 6.2 s).
    static platform::Task<std::optional<std::string>> getToken(std::optional<std::string> caller, bool isRetry);

    // Queues `completion` (when given) and renews the token, or, when a renewal already runs,
    // waits for it. A waiting caller that gives up takes its completion back out of the queue
    // if it has not started, so a request reported as failed is never performed afterwards;
    // one that has started is waited for. Without a `refusal`, the renewal replaces the current token.
    static platform::Task<void> refreshToken(Completion completion, std::optional<std::string> caller);
    static platform::Task<void> refreshToken(Completion completion, std::optional<std::string> caller,
                                             Refusal refusal);

    // Back to the initial state (tests running several cases in one process).
    void reset();

private:
    struct Queued {
        std::uint64_t id = 0;
        Completion run;
        platform::OneShot<bool> finished;  // set once run, or once dropped unrun
        std::function<void(Dropped)> dropped;  // told when it is dropped for another customer
    };

    VeskTokenManager() = default;
    static platform::Task<std::optional<std::string>> waitWhileRefreshing(std::optional<std::string> caller);
    static platform::Task<void> waitAsQueuedCaller(platform::OneShot<bool> finished, std::uint64_t id,
                                                   std::optional<std::string> caller);
    static platform::Task<void> refresh(Completion completion, std::optional<std::string> caller,
                                        std::optional<Refusal> refusal);
    // Asks the host for a token (unless `replaced` has been replaced already) and stores it over `replaced`, the token
    // the renewal was started for; then runs the queue, while renewal `renewal` is not ended meanwhile.
    static platform::Task<void> renew(Tokenizer tokenizer, std::optional<std::string> replaced, std::uint64_t renewal);
    static platform::Task<void> runQueued(Completion completion);
    void endRenewalDroppingQueue(std::optional<std::uint64_t> renewal = std::nullopt);
    // Tells each retry of `dropped` why it goes unrun, and lets whoever waits for it go.
    static void tellDropped(std::deque<Queued>& dropped, Dropped why);
    bool servesLocked(const VeskAuthCredentials& credentials) const;
    // Whether a renewal's answer may be the served customer's token (before the kit's first start, any may).
    bool mayServe(const std::string& renewed) const;

    mutable std::mutex mutex_;
    std::optional<std::string> token_;
    bool isRefreshing_ = false;
    Tokenizer tokenizer_;
    std::deque<Queued> callbackQueue_;
    std::uint64_t nextId_ = 1;
    std::uint64_t renewalsWithoutToken_ = 0;
    // The renewal running or last run; a start for another customer moves it, ending that renewal.
    std::uint64_t renewal_ = 0;
    // The credentials of each start for the customer served, oldest first; none before the first start.
    std::vector<VeskAuthCredentials> customerStarts_;
    std::uint64_t customer_ = 0;
};

}  // namespace vesk

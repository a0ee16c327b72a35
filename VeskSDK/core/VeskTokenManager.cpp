#include "VeskSDK/core/VeskTokenManager.hpp"

#include <algorithm>
#include <vector>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/RequestError.hpp"
#include "VeskSDK/core/RequestPipeline.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "platform/runtime/Console.hpp"

namespace vesk {

VeskTokenManager& VeskTokenManager::shared() {
    static VeskTokenManager* instance = new VeskTokenManager();  // never destroyed: tasks may outlive main()
    return *instance;
}

// ---------------------------------------------------------------- fields

std::optional<std::string> VeskTokenManager::token() const {
    std::lock_guard lock(mutex_);
    return token_;
}

void VeskTokenManager::setToken(std::optional<std::string> token) {
    sendWillChange();
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

bool VeskTokenManager::isRefreshing() const {
    std::lock_guard lock(mutex_);
    return isRefreshing_;
}

VeskTokenManager::Tokenizer VeskTokenManager::tokenizer() const {
    std::lock_guard lock(mutex_);
    return tokenizer_;
}

void VeskTokenManager::setTokenizer(Tokenizer tokenizer) {
    sendWillChange();
    std::lock_guard lock(mutex_);
    tokenizer_ = std::move(tokenizer);
}

std::size_t VeskTokenManager::queuedCompletions() const {
    std::lock_guard lock(mutex_);
    return callbackQueue_.size();
}

std::uint64_t VeskTokenManager::renewalsWithoutToken() const {
    std::lock_guard lock(mutex_);
    return renewalsWithoutToken_;
}

void VeskTokenManager::reset() {
    endRenewalDroppingQueue();
    std::lock_guard lock(mutex_);
    token_.reset();
    tokenizer_ = nullptr;
    customerStarts_.clear();
    ++customer_;
    ++renewal_;  // a renewal left running by the last case changes nothing
}

// Empties the queue without running anything and leaves the renewing state in one step; whoever
// waits for a dropped retry is let go. With `renewal`, only while that renewal is the one running.
void VeskTokenManager::endRenewalDroppingQueue(std::optional<std::uint64_t> renewal) {
    sendWillChange();
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(mutex_);
        if (renewal && *renewal != renewal_) return;
        dropped.swap(callbackQueue_);
        isRefreshing_ = false;
    }
    for (Queued& entry : dropped) entry.finished.set(false);
}

void VeskTokenManager::tellDropped(std::deque<Queued>& dropped, Dropped why) {
    for (Queued& entry : dropped) {
        if (entry.dropped) entry.dropped(why);
        entry.finished.set(false);
    }
}

// ---------------------------------------------------------------- whose the token is

bool VeskTokenManager::servesLocked(const VeskAuthCredentials& credentials) const {
    if (customerStarts_.empty()) return true;
    // A screen's credentials are those of the start that made it: found as they are, no token is decoded under the
    // lock each request takes.
    if (std::find(customerStarts_.rbegin(), customerStarts_.rend(), credentials) != customerStarts_.rend()) return true;
    return std::any_of(customerStarts_.rbegin(), customerStarts_.rend(),
                       [&](const VeskAuthCredentials& start) { return sameCustomer(start, credentials); });
}

bool VeskTokenManager::startFor(const VeskAuthCredentials& credentials) {
    sendWillChange();
    std::deque<Queued> dropped;
    bool another = false;
    {
        std::lock_guard lock(mutex_);
        another = customerStarts_.empty() || !servesLocked(credentials);
        if (another) {
            customerStarts_.clear();
            ++customer_;
            // The last customer's renewal ends with them: their retries never go, and the host's answer to it, when it
            // comes, belongs to nobody served.
            if (isRefreshing_) {
                dropped.swap(callbackQueue_);
                isRefreshing_ = false;
                ++renewal_;
            }
        }
        if (std::find(customerStarts_.begin(), customerStarts_.end(), credentials) == customerStarts_.end())
            customerStarts_.push_back(credentials);
        token_ = credentials.token;
    }
    tellDropped(dropped, Dropped::anotherCustomerStarted);
    return another;
}

bool VeskTokenManager::mayServe(const std::string& renewed) const {
    std::vector<VeskAuthCredentials> starts;
    {
        std::lock_guard lock(mutex_);
        starts = customerStarts_;
    }
    // Decoded outside the lock every request takes.
    return starts.empty() || std::any_of(starts.begin(), starts.end(), [&](const VeskAuthCredentials& start) {
               return mayBeRenewalOf(start, renewed);
           });
}

bool VeskTokenManager::serves(const VeskAuthCredentials& credentials) const {
    std::lock_guard lock(mutex_);
    return servesLocked(credentials);
}

std::uint64_t VeskTokenManager::customer() const {
    std::lock_guard lock(mutex_);
    return customer_;
}

VeskTokenManager::RequestToken VeskTokenManager::tokenFor(const VeskAuthCredentials& credentials) const {
    std::lock_guard lock(mutex_);
    if (!servesLocked(credentials)) return RequestToken{.forCustomer = false, .token = std::nullopt};
    return RequestToken{.forCustomer = true, .token = token_};
}

// ---------------------------------------------------------------- waiting

platform::Task<std::optional<std::string>> VeskTokenManager::waitWhileRefreshing(std::optional<std::string> caller) {
    VeskTokenManager& manager = shared();
    double delay = firstWaitSeconds;
    for (int waits = 0; waits < maxWaits; ++waits) {
        if (!manager.isRefreshing()) co_return manager.token();
        const bool slept = co_await platform::sleepFor(platform::Seconds(delay));
        if (!slept) platform::Console::print("auth: Could not sleep The operation was cancelled.");
        delay *= 2;
    }
    // Printed without another look at the flag: a renewal that ended during the last wait still
    // counts as given up, and the caller goes on with whatever token there is now.
    // The path only: a query may carry what the customer typed (a search).
    const std::string path = caller ? caller->substr(0, caller->find_first_of("?#")) : std::string("--");
    platform::Console::print("auth: Failed to get token after " + std::to_string(maxWaits) + " retries.; for " + path);
    co_return manager.token();
}

platform::Task<std::optional<std::string>> VeskTokenManager::getToken(std::optional<std::string> caller,
                                                                      bool isRetry) {
    // Retries run by a renewal's owner must not wait for the renewal that runs them.
    if (isRetry) co_return shared().token();
    std::optional<std::string> token = co_await waitWhileRefreshing(std::move(caller));
    co_return token;
}

// ---------------------------------------------------------------- renewing

namespace {

void reportFailedRenewal(const std::string& reason) {
    reportError(VeskError::NetworkError::make(tr("vesk_sdk_str_network_request_failed"),
                                              std::make_exception_ptr(AuthenticationError(reason))));
}

// What came of asking the host for a token: its answer, its failure, or nothing within the limit.
struct HostAnswer {
    bool answered = false;
    std::optional<std::string> token;
    std::string failure;  // the text of what the callback threw, when it threw one with a text
};

// The host's callback run to its end on a task of its own; the first of its answer and the limit's timer fills
// `answer`, so an answer that comes after the limit is dropped.
platform::Task<void> askHost(VeskTokenManager::Tokenizer tokenizer, platform::OneShot<HostAnswer> answer) {
    HostAnswer answered{true, std::nullopt, ""};
    try {
        answered.token = co_await tokenizer();
    } catch (...) {
        answered.failure = describeError(std::current_exception());
    }
    answer.set(std::move(answered));
}

platform::Task<HostAnswer> askHostWithin(VeskTokenManager::Tokenizer tokenizer, platform::Seconds limit) {
    platform::OneShot<HostAnswer> answer;
    askHost(std::move(tokenizer), answer).detach();
    // On the monotonic clock: setting the device's clock neither shortens nor stretches the wait.
    const auto clock = platform::Clock::current();
    const platform::Clock::TimerId limitTimer = clock->scheduleAfter(limit, [answer]() mutable { answer.set({}); });
    HostAnswer result = co_await answer.wait();
    clock->cancel(limitTimer);
    co_return result;
}

}  // namespace

platform::Task<void> VeskTokenManager::refreshToken(Completion completion, std::optional<std::string> caller) {
    return refresh(std::move(completion), std::move(caller), std::nullopt);
}

platform::Task<void> VeskTokenManager::refreshToken(Completion completion, std::optional<std::string> caller,
                                                    Refusal refusal) {
    return refresh(std::move(completion), std::move(caller), std::move(refusal));
}

platform::Task<void> VeskTokenManager::refresh(Completion completion, std::optional<std::string> caller,
                                               std::optional<Refusal> refusal) {
    VeskTokenManager& manager = shared();
    std::optional<std::uint64_t> queuedId;
    platform::OneShot<bool> finished;
    Tokenizer tokenizer;
    std::optional<std::string> replaced;
    std::uint64_t renewal = 0;
    bool owner = false;
    manager.sendWillChange();  // the flag may be raised below
    {
        // Queueing, testing the flag and raising it are one step, so exactly one caller owns a
        // renewal and the host's callback runs once for it.
        std::lock_guard lock(manager.mutex_);
        if (completion) {
            queuedId = manager.nextId_++;
            manager.callbackQueue_.push_back(
                Queued{*queuedId, std::move(completion), finished, refusal ? refusal->dropped : nullptr});
        }
        if (!manager.isRefreshing_) {
            owner = true;
            manager.isRefreshing_ = true;
            renewal = ++manager.renewal_;
            tokenizer = manager.tokenizer_;
            // The token refused, not whatever is current: the host may have started the kit again since the request
            // left, and that fresh token is not this renewal's to replace.
            replaced = refusal ? refusal->token : manager.token_;
        }
    }
    if (!owner) {
        if (queuedId) {
            co_await waitAsQueuedCaller(finished, *queuedId, std::move(caller));
        } else {
            co_await waitWhileRefreshing(std::move(caller));
        }
        co_return;
    }

    co_await renew(std::move(tokenizer), std::move(replaced), renewal);
}

platform::Task<void> VeskTokenManager::renew(Tokenizer tokenizer, std::optional<std::string> replaced,
                                             std::uint64_t renewal) {
    VeskTokenManager& manager = shared();
    // A token set since the refused request left (a renewal that ended meanwhile, or the host starting the kit again)
    // is the one to try: asking the host again would renew twice in a row, which ends the session where refresh
    // tokens turn over on each use.
    if (manager.token() == replaced) {
        if (!tokenizer) {
            platform::Console::print("auth: Could not refresh token: Refresh callback not set up");
            reportFailedRenewal("the token refresh callback is not set up");
            manager.endRenewalDroppingQueue(renewal);
            co_return;
        }
        // A callback that never answers (a lost request, a login screen closed without a word) must not hold every
        // later request: past the request time-out the renewal ends as one that gave no token.
        HostAnswer answer = co_await askHostWithin(std::move(tokenizer), detail::requestTimeout);
        std::optional<std::string> newToken = std::move(answer.token);
        const bool gaveToken = newToken.has_value();
        // Judged against the customer served now: a start for another customer since ends this renewal, found below.
        const bool anotherCustomersToken = gaveToken && !manager.mayServe(*newToken);
        std::string failure = "the token refresh callback gave no token";
        if (!answer.answered) {
            failure = "the token refresh callback did not answer within " +
                      std::to_string(static_cast<int>(detail::requestTimeout.count())) + " s";
        } else if (!answer.failure.empty()) {
            // A callback that fails yields no token, like one that answers none.
            failure = "the token refresh callback failed: " + answer.failure;
        }
        std::optional<std::deque<Queued>> dropped;  // set when the answer is another customer's
        {
            manager.sendWillChange();
            std::lock_guard lock(manager.mutex_);
            // Ended by a start for another customer: the answer is for nobody served now, and the retries are gone.
            if (manager.renewal_ != renewal) co_return;
            // The renewal replaces the token it was started for, and no other: a token the host gave meanwhile (the
            // kit started again for the same customer) is newer than anything this renewal came to, and stays, and
            // the retries go with it.
            if (manager.token_ == replaced) {
                if (anotherCustomersToken) {
                    // The answer would put the retries, and every later request, of the customer served under another
                    // customer's token: it is not stored, and the retries never go. The refused token stays (what
                    // still goes with it is only refused and renews again), and so the next refusal asks the host anew.
                    dropped.emplace().swap(manager.callbackQueue_);
                    manager.isRefreshing_ = false;
                } else {
                    manager.token_ = std::move(newToken);
                }
            }
            if (!gaveToken) ++manager.renewalsWithoutToken_;
        }
        if (dropped) {
            tellDropped(*dropped, Dropped::renewedForAnotherCustomer);
            co_return;
        }
        // Without a token the queued retries are not sent; the host hears of it once, here, rather than seeing
        // empty screens as if the customer had no data.
        if (!gaveToken) reportFailedRenewal(failure);
    }

    while (true) {
        manager.sendWillChange();  // the flag may clear below
        Queued next;
        {
            std::lock_guard lock(manager.mutex_);
            // Ended by a start for another customer: the queue and the flag are no longer this renewal's.
            if (manager.renewal_ != renewal) co_return;
            if (manager.callbackQueue_.empty()) {
                // Cleared in the same step that finds the queue empty, so no retry is left behind.
                manager.isRefreshing_ = false;
                break;
            }
            next = std::move(manager.callbackQueue_.front());
            manager.callbackQueue_.pop_front();
        }
        co_await runQueued(std::move(next.run));
        next.finished.set(true);
    }
}

platform::Task<void> VeskTokenManager::runQueued(Completion completion) {
    try {
        co_await completion();
    } catch (...) {
        // A failed retry must not stop the ones queued behind it.
    }
}

platform::Task<void> VeskTokenManager::waitAsQueuedCaller(platform::OneShot<bool> finished, std::uint64_t id,
                                                          std::optional<std::string> caller) {
    VeskTokenManager& manager = shared();
    co_await waitWhileRefreshing(std::move(caller));
    {
        std::lock_guard lock(manager.mutex_);
        auto& queue = manager.callbackQueue_;
        const auto mine = std::find_if(queue.begin(), queue.end(), [id](const Queued& q) { return q.id == id; });
        if (mine != queue.end()) {
            // Given up before the owner reached this retry: it must never run now, or a request
            // reported as failed would be performed afterwards.
            queue.erase(mine);
            co_return;
        }
    }
    // The owner has taken the retry (or dropped it): its result is the caller's answer.
    co_await finished.wait();
}

}  // namespace vesk

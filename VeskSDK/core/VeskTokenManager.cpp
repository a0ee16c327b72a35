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
}

// Empties the queue without running anything and leaves the renewing state in one step; whoever
// waits for a dropped retry is let go.
void VeskTokenManager::endRenewalDroppingQueue() {
    sendWillChange();
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(callbackQueue_);
        isRefreshing_ = false;
    }
    for (Queued& entry : dropped) entry.finished.set(false);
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
    VeskTokenManager& manager = shared();
    std::optional<std::uint64_t> queuedId;
    platform::OneShot<bool> finished;
    Tokenizer tokenizer;
    std::optional<std::string> replaced;
    bool owner = false;
    manager.sendWillChange();  // the flag may be raised below
    {
        // Queueing, testing the flag and raising it are one step, so exactly one caller owns a
        // renewal and the host's callback runs once for it.
        std::lock_guard lock(manager.mutex_);
        if (completion) {
            queuedId = manager.nextId_++;
            manager.callbackQueue_.push_back(Queued{*queuedId, std::move(completion), finished});
        }
        if (!manager.isRefreshing_) {
            owner = true;
            manager.isRefreshing_ = true;
            tokenizer = manager.tokenizer_;
            replaced = manager.token_;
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

    if (!tokenizer) {
        platform::Console::print("auth: Could not refresh token: Refresh callback not set up");
        reportFailedRenewal("the token refresh callback is not set up");
        manager.endRenewalDroppingQueue();
        co_return;
    }
    co_await renew(std::move(tokenizer), std::move(replaced));
}

platform::Task<void> VeskTokenManager::renew(Tokenizer tokenizer, std::optional<std::string> replaced) {
    VeskTokenManager& manager = shared();
    // A callback that never answers (a lost request, a login screen closed without a word) must not hold every
    // later request: past the request time-out the renewal ends as one that gave no token.
    HostAnswer answer = co_await askHostWithin(std::move(tokenizer), detail::requestTimeout);
    std::optional<std::string> newToken = std::move(answer.token);
    std::string failure = "the token refresh callback gave no token";
    if (!answer.answered) {
        failure = "the token refresh callback did not answer within " +
                  std::to_string(static_cast<int>(detail::requestTimeout.count())) + " s";
    } else if (!answer.failure.empty()) {
        // A callback that fails yields no token, like one that answers none.
        failure = "the token refresh callback failed: " + answer.failure;
    }
    // Without a token the queued retries are not sent; the host hears of it once, here, rather than seeing
    // empty screens as if the customer had no data.
    if (!newToken) reportFailedRenewal(failure);
    {
        manager.sendWillChange();
        std::lock_guard lock(manager.mutex_);
        if (!newToken) ++manager.renewalsWithoutToken_;
        // The renewal replaces the token it was started for, and no other: a token the host gave meanwhile (the kit
        // started again) is newer than anything this renewal came to, and stays.
        if (manager.token_ == replaced) manager.token_ = std::move(newToken);
    }

    while (true) {
        manager.sendWillChange();  // the flag may clear below
        Queued next;
        {
            std::lock_guard lock(manager.mutex_);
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

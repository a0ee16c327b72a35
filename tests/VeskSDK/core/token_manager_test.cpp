#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "support/ManualTime.hpp"

namespace vesk {
namespace {

using platform::Task;
using testing::ConsoleCapture;
using testing::ManualTime;

double elapsedSeconds() {
    return std::chrono::duration<double>(platform::Clock::current()->now() - platform::ManualClock::defaultStart())
        .count();
}

// A host refresh that takes `seconds` of virtual time and then answers `token`.
Task<std::optional<std::string>> slowRefresh(double seconds, std::optional<std::string> token) {
    co_await platform::sleepFor(platform::Seconds(seconds));
    co_return token;
}

VeskTokenManager::Tokenizer refreshTaking(double seconds, std::optional<std::string> token,
                                          std::shared_ptr<std::atomic<int>> calls = nullptr) {
    return [seconds, token, calls] {
        if (calls) ++*calls;
        return slowRefresh(seconds, token);
    };
}

struct TimedToken {
    std::optional<std::string> token;
    double at = 0;
};

Task<TimedToken> timedGetToken(std::optional<std::string> caller, bool isRetry) {
    std::optional<std::string> token = co_await VeskTokenManager::getToken(std::move(caller), isRetry);
    co_return TimedToken{token, elapsedSeconds()};
}

Task<double> timedRefresh(VeskTokenManager::Completion completion, std::optional<std::string> caller) {
    co_await VeskTokenManager::refreshToken(std::move(completion), std::move(caller));
    co_return elapsedSeconds();
}

// What the queued retries did, in order, and the token each of them saw.
struct RetryLog {
    std::mutex mutex;
    std::vector<std::string> entries;
    void add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> all() {
        std::lock_guard lock(mutex);
        return entries;
    }
};

Task<void> loggedRetry(std::shared_ptr<RetryLog> log, std::string name, double seconds) {
    if (seconds > 0) co_await platform::sleepFor(platform::Seconds(seconds));
    log->add(name + ":" + VeskTokenManager::shared().token().value_or("none"));
}

VeskTokenManager::Completion retryNamed(std::shared_ptr<RetryLog> log, std::string name, double seconds = 0) {
    return [log, name, seconds] { return loggedRetry(log, name, seconds); };
}

Task<std::optional<std::string>> gatedRefresh(platform::OneShot<bool> gate) {
    co_await gate.wait();
    co_return "new";
}

// A request refused on a worker thread, as the pipeline's are.
Task<void> refusedOnWorker(VeskTokenManager::Completion retry) {
    co_await platform::onWorker();
    co_await VeskTokenManager::refreshToken(std::move(retry), "/worker");
}

Task<void> failingRetry() {
    throw std::runtime_error("retry failed");
    co_return;
}

// Virtual time on the main queue, which the test thread drives, and a token manager holding "old".
class TokenRenewal : public ::testing::Test {
protected:
    TokenRenewal() {
        time.runUntilIdle();  // the test thread becomes the main thread: every task below resumes on it
        manager.reset();
        manager.setToken("old");
    }
    ~TokenRenewal() override { manager.reset(); }

    ManualTime time;
    ConsoleCapture console;
    VeskTokenManager& manager = VeskTokenManager::shared();
    std::shared_ptr<RetryLog> log = std::make_shared<RetryLog>();
};

TEST_F(TokenRenewal, WithoutRenewalTheTokenComesAtOnceAndQuietly) {
    for (bool isRetry : {false, true}) {
        auto task = timedGetToken("/txn", isRetry);
        ASSERT_TRUE(task.isDone());
        EXPECT_EQ(task.result().token, "old");
    }
    EXPECT_TRUE(console.lines().empty());
}

// A caller arriving as a renewal starts looks again at 0.2, 0.6, 1.4 and 3.0 s and gives up at 6.2 s.
struct ScheduleCase {
    double renewalSeconds;
    double returnsAt;
    std::optional<std::string> token;
    bool givesUp;
};

TEST_F(TokenRenewal, AWaitingCallerFollowsTheDoublingSchedule) {
    const ScheduleCase cases[] = {
        {0.1, 0.2, "new", false}, {0.5, 0.6, "new", false}, {1.0, 1.4, "new", false},
        {2.0, 3.0, "new", false}, {3.1, 6.2, "new", true},  {10.0, 6.2, "old", true},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE("renewal of " + std::to_string(c.renewalSeconds) + " s");
        const double start = elapsedSeconds();
        manager.setToken("old");
        manager.setTokenizer(refreshTaking(c.renewalSeconds, "new"));
        ConsoleCapture lines;

        auto renewal = VeskTokenManager::refreshToken(nullptr, "/owner");
        auto waiting = timedGetToken("/txn?search=my+landlord&page=2", false);  // the query is never printed
        time.advance(12);

        ASSERT_TRUE(waiting.isDone());
        EXPECT_NEAR(waiting.result().at - start, c.returnsAt, 1e-6);
        EXPECT_EQ(waiting.result().token, c.token);
        const std::vector<std::string> expected =
            c.givesUp ? std::vector<std::string>{"auth: Failed to get token after 5 retries.; for /txn"}
                      : std::vector<std::string>{};
        EXPECT_EQ(lines.lines(), expected);
        ASSERT_TRUE(renewal.isDone());
    }
}

TEST_F(TokenRenewal, ARetryDoesNotWaitForTheRenewalThatRunsIt) {
    manager.setTokenizer(refreshTaking(1, "new"));
    auto renewal = VeskTokenManager::refreshToken(nullptr, "/owner");
    auto retry = timedGetToken("/txn", true);
    ASSERT_TRUE(retry.isDone());
    EXPECT_EQ(retry.result().token, "old");
    time.advance(2);
}

TEST_F(TokenRenewal, AnAbsentCallerLabelPrintsAsDashes) {
    manager.setTokenizer(refreshTaking(10, "new"));
    auto renewal = VeskTokenManager::refreshToken(nullptr, "/owner");
    auto waiting = timedGetToken(std::nullopt, false);
    time.advance(11);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"auth: Failed to get token after 5 retries.; for --"});
}

TEST_F(TokenRenewal, WithoutACallbackTheQueueIsDroppedUnrun) {
    auto renewal = VeskTokenManager::refreshToken(retryNamed(log, "a"), "/a");
    ASSERT_TRUE(renewal.isDone());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"auth: Could not refresh token: Refresh callback not set up"});
    EXPECT_EQ(manager.queuedCompletions(), 0u);
    EXPECT_FALSE(manager.isRefreshing());
    EXPECT_EQ(manager.token(), "old");
    EXPECT_TRUE(log->all().empty());
}

TEST_F(TokenRenewal, CallersRefusedTogetherShareOneRenewalAndRetryInOrder) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    manager.setTokenizer(refreshTaking(1, "new", calls));
    auto first = timedRefresh(retryNamed(log, "a"), "/a");
    auto second = timedRefresh(retryNamed(log, "b"), "/b");
    auto third = timedRefresh(retryNamed(log, "c"), "/c");
    EXPECT_EQ(manager.queuedCompletions(), 3u);
    time.advance(7);

    EXPECT_EQ(calls->load(), 1);
    EXPECT_EQ(log->all(), (std::vector<std::string>{"a:new", "b:new", "c:new"}));
    EXPECT_NEAR(first.result(), 1.0, 1e-6);   // the owner ends once every retry ran
    EXPECT_NEAR(second.result(), 1.4, 1e-6);  // the others on their next look
    EXPECT_NEAR(third.result(), 1.4, 1e-6);
    EXPECT_FALSE(manager.isRefreshing());
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(TokenRenewal, CallersOnManyThreadsOwnExactlyOneRenewal) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    platform::OneShot<bool> gate;
    manager.setTokenizer([calls, gate] {
        ++*calls;
        return gatedRefresh(gate);
    });
    std::vector<Task<void>> callers;
    for (int i = 0; i < 8; ++i) callers.push_back(refusedOnWorker(retryNamed(log, "r")));
    auto& main = platform::MainQueue::shared();
    main.runUntil([&] { return manager.queuedCompletions() == 8; });
    gate.set(true);
    main.runUntil([&] { return !manager.isRefreshing(); });
    time.advance(0.2);
    main.runUntil([&] {
        for (const auto& caller : callers) {
            if (!caller.isDone()) return false;
        }
        return true;
    });
    EXPECT_EQ(calls->load(), 1);
    EXPECT_EQ(log->all(), std::vector<std::string>(8, "r:new"));
}

TEST_F(TokenRenewal, ACallbackWithoutATokenClearsItAndStillRunsTheRetries) {
    manager.setTokenizer(refreshTaking(0.5, std::nullopt));
    auto renewal = VeskTokenManager::refreshToken(retryNamed(log, "a"), "/a");
    time.advance(1);
    EXPECT_EQ(manager.token(), std::nullopt);
    EXPECT_EQ(log->all(), std::vector<std::string>{"a:none"});
}

TEST_F(TokenRenewal, AFailingRetryDoesNotStopTheNextOne) {
    manager.setTokenizer(refreshTaking(0.5, "new"));
    auto owner = VeskTokenManager::refreshToken([] { return failingRetry(); }, "/a");
    auto other = VeskTokenManager::refreshToken(retryNamed(log, "b"), "/b");
    time.advance(2);
    EXPECT_EQ(log->all(), std::vector<std::string>{"b:new"});
    EXPECT_FALSE(manager.isRefreshing());
}

// A caller that gives up has ended without a result: its retry must never be performed later.
TEST_F(TokenRenewal, ACallerThatGivesUpTakesItsUnstartedRetryBack) {
    manager.setTokenizer(refreshTaking(10, "new"));
    auto owner = timedRefresh(retryNamed(log, "a"), "/a");
    auto gaveUp = timedRefresh(retryNamed(log, "b"), "/b");
    time.advance(7);
    ASSERT_TRUE(gaveUp.isDone());
    EXPECT_NEAR(gaveUp.result(), 6.2, 1e-6);
    EXPECT_EQ(manager.queuedCompletions(), 1u);

    time.advance(5);
    EXPECT_EQ(log->all(), std::vector<std::string>{"a:new"});
    EXPECT_NEAR(owner.result(), 10.0, 1e-6);
}

TEST_F(TokenRenewal, ACallerThatGivesUpWhileItsRetryRunsWaitsForIt) {
    manager.setTokenizer(refreshTaking(3.1, "new"));
    auto owner = timedRefresh(retryNamed(log, "a"), "/a");
    auto slow = timedRefresh(retryNamed(log, "b", 5), "/b");  // runs from 3.1 to 8.1 s
    time.advance(12);
    EXPECT_EQ(log->all(), (std::vector<std::string>{"a:new", "b:new"}));
    EXPECT_NEAR(slow.result(), 8.1, 1e-6);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"auth: Failed to get token after 5 retries.; for /b"});
}

// ---------------------------------------------------------------- whose the token is

Task<std::optional<std::string>> gatedNumberedRefresh(platform::OneShot<bool> gate, std::string token) {
    co_await gate.wait();
    co_return token;
}

// A host's refresh callback held until `gate` opens; the n-th call answers "renewed-n".
VeskTokenManager::Tokenizer numberedRefresh(platform::OneShot<bool> gate, std::shared_ptr<std::atomic<int>> calls) {
    return [gate, calls] { return gatedNumberedRefresh(gate, "renewed-" + std::to_string(++*calls)); };
}

// The refusal of a request sent with `token`, whose dropped retry is logged as "<name> dropped: <why>", the why being
// "started" (the kit was started for another customer) or "renewed" (the renewal answered another customer's token).
VeskTokenManager::Refusal refusalOf(std::shared_ptr<RetryLog> log, std::string name, std::string token) {
    return {.token = std::move(token), .dropped = [log, name](VeskTokenManager::Dropped why) {
                log->add(name + " dropped: " +
                         (why == VeskTokenManager::Dropped::anotherCustomerStarted ? "started" : "renewed"));
            }};
}

// A renewal replaces the token the refused request was sent with. When the host has started the kit again with a
// fresh token since (before or while the renewal asks for one), the fresh token stays and the retry goes with it; a
// refusal of a token already replaced does not ask the host at all.
TEST_F(TokenRenewal, ARenewalReplacesTheTokenThatWasRefusedAndNoOther) {
    struct Case {
        std::string name;
        std::optional<double> freshAt;  // when the host starts the kit again: before the renewal (0) or during it
        int hostCalls;
        std::string token;  // after the renewal
    };
    const Case cases[] = {
        {"no token set since", std::nullopt, 1, "renewed"},
        {"a fresh token set before the renewal", 0.0, 0, "fresh"},
        {"a fresh token set while the host answers", 0.5, 1, "fresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.setToken("old");
        auto calls = std::make_shared<std::atomic<int>>(0);
        manager.setTokenizer(refreshTaking(1, "renewed", calls));
        auto retries = std::make_shared<RetryLog>();
        if (c.freshAt == 0.0) manager.setToken("fresh");
        auto renewal = VeskTokenManager::refreshToken(retryNamed(retries, "a"), "/a", {.token = "old"});
        if (c.freshAt > 0.0) {
            time.advance(*c.freshAt);
            manager.setToken("fresh");
        }
        time.advance(2);
        ASSERT_TRUE(renewal.isDone());
        EXPECT_EQ(calls->load(), c.hostCalls);
        EXPECT_EQ(manager.token(), c.token);
        EXPECT_EQ(retries->all(), std::vector<std::string>{"a:" + c.token});
        EXPECT_FALSE(manager.isRefreshing());
    }
}

// Started for another customer, the kit ends the last one's renewal: its queued retries never run, each is told it
// was dropped, and the host's answer to that renewal changes nothing; the new customer's own renewal runs meanwhile.
// Started again for the same customer, the renewal goes on and its retries go with the fresh token.
TEST_F(TokenRenewal, AStartForAnotherCustomerEndsTheLastOnesRenewal) {
    for (const bool another : {true, false}) {
        SCOPED_TRACE(another ? "another customer" : "the same customer");
        manager.reset();
        manager.startFor({"https://bank.example", "old", "c-1"});
        platform::OneShot<bool> gate;
        auto calls = std::make_shared<std::atomic<int>>(0);
        manager.setTokenizer(numberedRefresh(gate, calls));
        auto retries = std::make_shared<RetryLog>();
        auto owner = VeskTokenManager::refreshToken(retryNamed(retries, "a"), "/a", refusalOf(retries, "a", "old"));
        auto waiting = VeskTokenManager::refreshToken(retryNamed(retries, "b"), "/b", refusalOf(retries, "b", "old"));
        EXPECT_EQ(manager.queuedCompletions(), 2u);

        const std::uint64_t customerBefore = manager.customer();
        const VeskAuthCredentials startedAgain{"https://bank.example", another ? "new" : "fresh",
                                               another ? std::optional<std::string>("c-2") : "c-1"};
        EXPECT_EQ(manager.startFor(startedAgain), another);
        EXPECT_EQ(manager.customer() != customerBefore, another);
        if (another) {
            EXPECT_FALSE(manager.isRefreshing());
            EXPECT_EQ(manager.queuedCompletions(), 0u);
            EXPECT_EQ(retries->all(), (std::vector<std::string>{"a dropped: started", "b dropped: started"}));
            time.advance(0.2);
            EXPECT_TRUE(waiting.isDone());
            // The new customer's request is refused in turn: a renewal of its own, while the last one still waits.
            auto theirs = VeskTokenManager::refreshToken(retryNamed(retries, "c"), "/c", refusalOf(retries, "c", "new"));
            gate.set(true);
            time.advance(1);
            ASSERT_TRUE(owner.isDone() && theirs.isDone());
            EXPECT_EQ(calls->load(), 2);
            EXPECT_EQ(manager.token(), "renewed-2");
            EXPECT_EQ(retries->all(),
                      (std::vector<std::string>{"a dropped: started", "b dropped: started", "c:renewed-2"}));
        } else {
            EXPECT_TRUE(manager.isRefreshing());
            gate.set(true);
            time.advance(1);
            ASSERT_TRUE(owner.isDone() && waiting.isDone());
            EXPECT_EQ(calls->load(), 1);
            EXPECT_EQ(manager.token(), "fresh");
            EXPECT_EQ(retries->all(), (std::vector<std::string>{"a:fresh", "b:fresh"}));
        }
        EXPECT_FALSE(manager.isRefreshing());
    }
}

// The host's token source follows whoever signed in last: the renewal asked for customer 1 is answered with customer 2's
// token. It is not stored: the retries waiting on it are dropped unrun, each told why, whoever waits is let go, and the
// next refusal asks the host again; an answer of the customer's own then serves as ever.
TEST_F(TokenRenewal, ARenewalAnsweredWithAnotherCustomersTokenDropsItsRetries) {
    const std::string one = testing::makeToken({{"sub", "customer-1"}, {"iat", 1}});
    const std::string oneFresh = testing::makeToken({{"sub", "customer-1"}, {"iat", 2}});
    const std::string two = testing::makeToken({{"sub", "customer-2"}, {"iat", 1}});
    manager.startFor({"https://bank.example", one, "c-1"});
    auto calls = std::make_shared<std::atomic<int>>(0);
    manager.setTokenizer(refreshTaking(1, two, calls));
    auto owner = timedRefresh(nullptr, "/owner");
    auto first = VeskTokenManager::refreshToken(retryNamed(log, "a"), "/a", refusalOf(log, "a", one));
    auto second = VeskTokenManager::refreshToken(retryNamed(log, "b"), "/b", refusalOf(log, "b", one));
    time.advance(1);
    ASSERT_TRUE(owner.isDone());
    EXPECT_NEAR(owner.result(), 1.0, 1e-6);
    EXPECT_EQ(log->all(), (std::vector<std::string>{"a dropped: renewed", "b dropped: renewed"}));
    EXPECT_EQ(manager.token(), one);
    EXPECT_FALSE(manager.isRefreshing());
    EXPECT_EQ(manager.queuedCompletions(), 0u);
    time.advance(0.4);
    EXPECT_TRUE(first.isDone() && second.isDone());

    manager.setTokenizer(refreshTaking(1, oneFresh, calls));
    auto again = VeskTokenManager::refreshToken(retryNamed(log, "c"), "/c", refusalOf(log, "c", one));
    time.advance(1);
    ASSERT_TRUE(again.isDone());
    EXPECT_EQ(calls->load(), 2);
    EXPECT_EQ(manager.token(), oneFresh);
    EXPECT_EQ(log->all().back(), "c:" + oneFresh);
}

}  // namespace
}  // namespace vesk

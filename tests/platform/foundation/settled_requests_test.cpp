#include "support/SettledRequests.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "platform/runtime/WorkerPool.hpp"
#include "support/HeldWorkers.hpp"
#include "support/ManualTime.hpp"
#include "support/TestServer.hpp"

using namespace platform;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;
using testsupport::TestServer;

namespace {

// A worker sends a request whose answer is applied on the main queue.
void sendFromAWorker(const std::string& url, const std::shared_ptr<std::atomic<bool>>& applied) {
    std::promise<void> sent;
    WorkerPool::shared().execute([&] {
        HttpSession::shared().send({.url = url}, [applied](HttpResult) {
            MainQueue::shared().post([applied] { applied->store(true); });
        });
        sent.set_value();
    });
    sent.get_future().wait();
    while (!WorkerPool::shared().idle()) std::this_thread::yield();
}

}  // namespace

// A transfer's continuation on the pool sends the next request and falls idle between the look at the transfers
// and the look at the pool: both looks then see nothing, and the kit is still working.
TEST(SettledRequests, ARequestSentFromAWorkerDuringTheLookIsSeen) {
    TestServer server;
    std::promise<void> answer;
    server.on("GET", "/second", [released = answer.get_future().share()](const RecordedRequest&) {
        released.wait();
        return TestAnswer{.body = "{}"};
    });
    auto applied = std::make_shared<std::atomic<bool>>(false);
    bool sent = false;
    testsupport::detail::duringLook = [&] {
        if (!std::exchange(sent, true)) sendFromAWorker(server.url("/second"), applied);
    };
    const bool rest = testsupport::atRest();
    testsupport::detail::duringLook = nullptr;
    EXPECT_FALSE(rest);
    answer.set_value();
    testsupport::settleRequests();
    EXPECT_TRUE(applied->load());
}

// Threads a test holds are held back on purpose: what waits behind them waits with them, while a job of the kit's
// own that runs is work, on a free thread beside a held one too.
TEST(SettledRequests, HeldWorkersAreHeldAndOtherJobsAreWork) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        testsupport::HeldWorkers held;
        testsupport::settleRequests();
        WorkerPool::shared().execute([ran] { ran->store(true); });
        EXPECT_TRUE(testsupport::atRest());
        EXPECT_FALSE(ran->load());
    }
    testsupport::settleUntil([&] { return ran->load(); });

    for (const int heldThreads : {0, 1}) {
        SCOPED_TRACE(heldThreads);
        testsupport::HeldWorkers held(heldThreads);
        std::promise<void> started, go;
        WorkerPool::shared().execute([&started, running = go.get_future().share()] {
            started.set_value();
            running.wait();
        });
        started.get_future().wait();
        while (testsupport::workersHeldBack() != std::size_t(heldThreads)) std::this_thread::yield();
        EXPECT_FALSE(testsupport::atRest());
        go.set_value();
        held.release();
        testsupport::settleRequests();
        EXPECT_TRUE(WorkerPool::shared().idle());
    }
}

// A timer is work on its way: scheduling, cancelling and firing it each move the activity count; under the system
// clock the kit is at rest only once it has fired; under a manual clock a settle that has only its timers left to
// wait for says so, and a case's end fires them.
TEST(SettledRequests, TimersCountAsWorkUntilTheyFire) {
    {
        SystemClock clock;
        auto before = activity::count();
        const auto cancelled = clock.scheduleAfter(Seconds(60), [] {});
        EXPECT_GT(activity::count(), before);
        EXPECT_EQ(clock.pendingTimers(), 1u);
        before = activity::count();
        EXPECT_TRUE(clock.cancel(cancelled));
        EXPECT_GT(activity::count(), before);
        EXPECT_EQ(clock.pendingTimers(), 0u);
    }
    // The system clock: a posted delay keeps the kit from rest until it has run.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    MainQueue::shared().postAfter(Seconds(0.05), [ran] { ran->store(true); });
    EXPECT_FALSE(testsupport::atRest());
    testsupport::settleRequests();
    EXPECT_TRUE(ran->load());

    // A manual clock: its timers wait for the test.
    vesk::testing::ManualTime time;
    auto fired = std::make_shared<int>(0);
    MainQueue::shared().postAfter(Seconds(2), [fired] { ++*fired; });
    const auto before = activity::count();
    MainQueue::shared().postAfter(Seconds(0.5), [fired] { ++*fired; });
    EXPECT_GT(activity::count(), before);
    EXPECT_TRUE(testsupport::atRest());
    EXPECT_EQ(testsupport::manualTimersPending(), 2u);
    EXPECT_NONFATAL_FAILURE(testsupport::settleUntil([&] { return *fired > 0; }), "timer(s) on the manual clock");
    EXPECT_EQ(*fired, 0);
    time.advance(0.5);
    testsupport::settleUntil([&] { return *fired == 1; });
    testsupport::endAtRest();
    EXPECT_EQ(*fired, 2);
    EXPECT_EQ(testsupport::manualTimersPending(), 0u);
}

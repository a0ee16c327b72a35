/*
 * Tests the shared main queue: blocks run in posting order and never during post, delayed work
 * follows deadlines on a manual clock, cancelled items are skipped, posts from other threads reach
 * it, and a pending timer does not keep its clock alive. Tests that schedule by time create a
 * ManualTime first and move it forward with advance. All cases in one process share the one queue,
 * so the first test must be the first to touch it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ManualTime.hpp"

using namespace platform;
using vesk::testing::ManualTime;

// First of its suite, whose cases share a process: nothing in the program has touched the queue yet when another
// thread asks whether it is the main one.
TEST(MainQueue, AThreadThatAsksForItFirstIsNotTakenForTheMainThread) {
    bool otherIsMain = true;
    // The thread is joined before the check, so the flag is written before it is read. It starts
    // true, so the test fails if the lambda never runs.
    std::thread([&] { otherIsMain = MainQueue::shared().isMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
    // Another thread asking first does not stop the test thread from counting as main.
    EXPECT_TRUE(MainQueue::shared().isMainThread());
}

TEST(MainQueue, RunsPostedBlocksInOrderAndNeverInline) {
    ManualTime time;
    std::vector<int> order;
    auto& queue = MainQueue::shared();
    // Trace: the outer block pushes 1, queues the 3-block behind the 4-block, then pushes 2. Next
    // 4 runs, then 3, so three blocks run in all.
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(3); });  // posted while running: after what is queued
        order.push_back(2);
    });
    queue.post([&] { order.push_back(4); });
    // Nothing runs inside post; blocks wait for the queue to be run.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.runUntilIdle(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
}

TEST(MainQueue, DelayedWorkRunsInDeadlineOrderOnVirtualTime) {
    ManualTime time;
    std::vector<std::string> log;
    auto& queue = MainQueue::shared();
    const struct {
        double delay;
        const char* name;
    } cases[] = {{2.0, "toast"}, {0.5, "debounce"}, {0.5, "debounce-2"}, {0.2, "token"}};
    // Each lambda copies its case c, because the loop variable changes; log and time are captured
    // by reference.
    for (auto c : cases) queue.postAfter(Seconds(c.delay), [&log, c, &time] {
        // std::to_string gives six decimals, for example "0.200000"; substr(0, 3) keeps "0.2".
        log.push_back(std::string(c.name) + "@" + std::to_string(time.elapsed()).substr(0, 3));
    });
    // At 0.49 s only the 0.2 s deadline has passed; the two 0.5 s items are still waiting.
    time.advance(0.49);
    EXPECT_EQ(log, (std::vector<std::string>{"token@0.2"}));
    // The clock is now at 2.49 s. The equal 0.5 s deadlines run in posting order, and 2.0 runs
    // last.
    time.advance(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"token@0.2", "debounce@0.5", "debounce-2@0.5", "toast@2.0"}));
}

TEST(MainQueue, CancelledWorkItemsNeverRun) {
    ManualTime time;
    int ran = 0;
    auto& queue = MainQueue::shared();
    auto delayed = queue.postAfter(Seconds(1), [&] { ++ran; });
    auto posted = queue.postCancellable([&] { ++ran; });
    EXPECT_TRUE(delayed.isPending());
    delayed.cancel();
    posted.cancel();
    time.advance(5);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(delayed.isCancelled());
    // A count of zero shows that cancel removed the clock's timer, not just marked the item.
    EXPECT_EQ(time.clock->pendingTimers(), 0u);  // the timer itself was withdrawn
}

TEST(MainQueue, RunUntilWaitsForOtherThreadsAndFailsLoudlyOnTimeout) {
    ManualTime time;
    auto& queue = MainQueue::shared();
    bool done = false;
    std::thread worker([&] { queue.post([&] { done = true; }); });
    queue.runUntil([&] { return done; });
    worker.join();
    EXPECT_TRUE(done);
    // The predicate never turns true, so the 0.05 s limit ends the wait with a runtime_error.
    EXPECT_THROW(queue.runUntil([] { return false; }, Seconds(0.05)), std::runtime_error);
}

TEST(MainQueue, PostsFromManyThreadsAllRun) {
    ManualTime time;
    auto& queue = MainQueue::shared();
    std::atomic<int> posted{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                queue.post([&] { ++ran; });
                ++posted;
            }
        });
    for (auto& t : threads) t.join();
    // All four threads are joined first, so all 4 × 250 = 1000 blocks are queued. ran is changed
    // only by blocks run here on the main thread.
    queue.runUntilIdle();
    EXPECT_EQ(ran, 1000);
}

TEST(MainQueue, APendingDelayedItemDoesNotKeepItsClockAlive) {
    auto clock = std::make_shared<ManualClock>();
    std::weak_ptr<ManualClock> weak = clock;
    Clock::setCurrent(clock);
    MainQueue::shared().postAfter(Seconds(10), [] {});
    // The clock is cleared as current and its only strong reference is dropped. An expired weak
    // pointer then shows the pending item holds no owning reference to the clock.
    Clock::setCurrent(nullptr);
    clock.reset();
    EXPECT_TRUE(weak.expired());
}

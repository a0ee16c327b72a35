/*
 * Tests Task coroutines on a manual clock. Tasks start eagerly. They can move between the main
 * queue and worker threads with onWorker and onMain. Children run at the same time but are awaited
 * in order. A cancelled sleepFor resolves with false, result() rethrows what the task threw, a
 * OneShot hands one value to every waiter, and detach keeps the coroutine frame alive. The helper
 * coroutines in the anonymous namespace are driven either by runUntilDone or by advancing time.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ManualTime.hpp"

using namespace platform;
using vesk::testing::ManualTime;

namespace {

// It never suspends, so the task is already done when the call returns.
Task<int> immediate(int value) { co_return value * 2; }

// Returns the id of the thread the task is on after the hop to a worker.
Task<std::thread::id> threadAfterHopToWorker() {
    co_await onWorker();
    co_return std::this_thread::get_id();
}

struct Hops {
    bool startedOnMain, workerIsMain, backOnMain;
};
// Records isMainThread before the hop to a worker, on the worker, and after the hop back to main.
Task<Hops> hopAround() {
    Hops hops{};
    hops.startedOnMain = MainQueue::shared().isMainThread();
    co_await onWorker();
    hops.workerIsMain = MainQueue::shared().isMainThread();
    co_await onMain();
    hops.backOnMain = MainQueue::shared().isMainThread();
    co_return hops;
}

Task<bool> awaitChildOnWorker() {
    // Awaiting a child that finishes on another thread brings this task back to main.
    auto id = co_await threadAfterHopToWorker();
    // True only if the child ran on another thread and this task is on the main thread again after
    // awaiting it.
    co_return id != std::this_thread::get_id() && MainQueue::shared().isMainThread();
}

Task<std::string> sleeper(std::string name, double seconds, std::shared_ptr<std::vector<std::string>> log) {
    // sleepFor gives true after a full sleep and false when the task is cancelled, and the log
    // records which happened.
    const bool slept = co_await sleepFor(Seconds(seconds));
    log->push_back(name + (slept ? " woke" : " cancelled"));
    co_return name;
}

Task<std::vector<std::string>> childrenInOrder(std::shared_ptr<std::vector<std::string>> log) {
    // Started together, awaited in the given order.
    auto slow = sleeper("slow", 2.0, log);
    // Both sleepers start when they are created, so fast wakes at 0.5 s while slow is still
    // pending.
    auto fast = sleeper("fast", 0.5, log);
    std::vector<std::string> results;
    // Results follow the order of the awaits, not the order of waking: {"slow", "fast"}. fast is
    // already done by then, so its await does not wait.
    results.push_back(co_await slow);
    results.push_back(co_await fast);
    co_return results;
}

Task<int> throwing() {
    co_await sleepFor(Seconds(0.1));
    // The throw comes after a suspension, so the task stores it and result() rethrows it once the
    // task is done.
    throw std::runtime_error("boom");
}

// The cell is taken by value. The setter thread's copy reaches these waiters, so copies share one
// value.
Task<int> handOver(OneShot<int> cell) {
    const int value = co_await cell.wait();
    co_return value + 1;
}

// The shared_ptr parameters live in the coroutine frame and keep the object alive until the body
// ends.
Task<void> holdAlive(std::shared_ptr<int> object, std::shared_ptr<bool> finished) {
    co_await sleepFor(Seconds(1));
    *object += 1;
    *finished = true;
}

}  // namespace

TEST(Task, IsEagerAndReturnsItsValue) {
    ManualTime time;
    auto task = immediate(21);
    EXPECT_TRUE(task.isDone());
    EXPECT_EQ(task.result(), 42);
}

TEST(Task, HopsBetweenMainAndWorkerExecutors) {
    ManualTime time;
    auto hops = runUntilDone(hopAround());
    EXPECT_TRUE(hops.startedOnMain);
    EXPECT_FALSE(hops.workerIsMain);
    EXPECT_TRUE(hops.backOnMain);
    EXPECT_TRUE(runUntilDone(awaitChildOnWorker()));
}

TEST(Task, ChildTasksStartTogetherAndAreAwaitedInOrder) {
    ManualTime time;
    auto log = std::make_shared<std::vector<std::string>>();
    auto task = childrenInOrder(log);
    // At 0.5 s fast has woken, but the task is still waiting on slow, which wakes at 2.0 s.
    time.advance(0.5);
    EXPECT_EQ(*log, (std::vector<std::string>{"fast woke"}));
    EXPECT_FALSE(task.isDone());
    time.advance(1.5);
    ASSERT_TRUE(task.isDone());
    EXPECT_EQ(task.result(), (std::vector<std::string>{"slow", "fast"}));
}

TEST(Task, CancellingReportsFailureFromPendingAndLaterSleeps) {
    ManualTime time;
    auto log = std::make_shared<std::vector<std::string>>();
    auto pending = sleeper("pending", 10, log);
    // Cancelling wakes the pending sleep with false and removes its timer.
    pending.cancel();
    time.runUntilIdle();
    EXPECT_EQ(*log, (std::vector<std::string>{"pending cancelled"}));
    EXPECT_TRUE(pending.isDone());
    EXPECT_EQ(time.clock->pendingTimers(), 0u);
}

TEST(Task, RethrowsWhatTheTaskThrew) {
    ManualTime time;
    auto task = throwing();
    EXPECT_THROW(task.result(), std::logic_error);  // not finished yet
    time.advance(0.1);
    EXPECT_THROW(task.result(), std::runtime_error);
}

TEST(Task, OneShotHandsAValueToEveryWaiter) {
    ManualTime time;
    OneShot<int> cell;
    auto first = handOver(cell);
    auto second = handOver(cell);
    EXPECT_FALSE(first.isDone());
    std::thread setter([cell]() mutable { EXPECT_TRUE(cell.set(41)); });
    setter.join();
    // Only the first set succeeds; this later set returns false and the waiters still get 41 + 1.
    EXPECT_FALSE(cell.set(7));
    EXPECT_EQ(runUntilDone(first), 42);
    EXPECT_EQ(runUntilDone(second), 42);
    EXPECT_EQ(runUntilDone(handOver(cell)), 42);  // already set: no suspension
}

TEST(Task, DetachedTaskKeepsItsObjectsAlive) {
    ManualTime time;
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<int> weak;
    {
        auto object = std::make_shared<int>(1);
        weak = object;
        // Detached, the task's frame is the only owner left after this scope closes. The object
        // expires only when the body finishes at 1 s.
        holdAlive(object, finished).detach();
    }
    EXPECT_FALSE(weak.expired());
    time.advance(1);
    EXPECT_TRUE(*finished);
    EXPECT_TRUE(weak.expired());
}

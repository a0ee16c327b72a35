/*
 * Tests the clocks and console capture. A manual clock fires due timers in deadline order when
 * advanced, a system clock fires in real time and honours cancellation, and console output is
 * captured line by line.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "ManualTime.hpp"

using namespace platform;

TEST(ManualClock, FiresDueTimersInOrderWithNowAtTheirDeadline) {
    ManualClock clock;
    const auto start = clock.now();
    std::vector<std::pair<int, double>> fired;
    auto at = [&](int tag) {
        return [&, tag] { fired.emplace_back(tag, Seconds(clock.now() - start).count()); };
    };
    clock.scheduleAfter(Seconds(3), at(3));
    clock.scheduleAfter(Seconds(1), [&] {
        at(1)();
        clock.scheduleAfter(Seconds(0.5), at(15));  // scheduled by a firing timer, inside the window
    });
    auto cancelled = clock.scheduleAfter(Seconds(2), at(2));
    EXPECT_TRUE(clock.cancel(cancelled));
    // A second cancel of the same timer reports false.
    EXPECT_FALSE(clock.cancel(cancelled));

    clock.advance(Seconds(2.5));
    // Advancing to 2.5 fires the 1 s timer and the 1.5 s one it scheduled, each seeing now at its
    // own deadline; the cancelled 2 s timer never fires.
    EXPECT_EQ(fired, (std::vector<std::pair<int, double>>{{1, 1.0}, {15, 1.5}}));
    EXPECT_DOUBLE_EQ(Seconds(clock.now() - start).count(), 2.5);
    // Jumps to the 3 s deadline and fires that timer; with no timers left, the next call returns
    // false.
    EXPECT_TRUE(clock.advanceToNextTimer());
    EXPECT_EQ(fired.back(), (std::pair<int, double>{3, 3.0}));
    EXPECT_FALSE(clock.advanceToNextTimer());
}

TEST(SystemClock, FiresTimersInRealTimeAndCancels) {
    SystemClock clock;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> fired;
    auto record = [&](int timer) {
        return [&, timer] {
            std::lock_guard lock(mutex);
            fired.push_back(timer);
            changed.notify_all();
        };
    };
    auto id = clock.scheduleAfter(Seconds(0.2), record(2));
    // A cancel that succeeds means the timer never fires, however late this thread gets to it.
    const bool cancelled = clock.cancel(id);
    clock.scheduleAfter(Seconds(0.01), record(1));
    clock.scheduleAfter(Seconds(0.25), record(3));  // fires after the cancelled one would have
    std::unique_lock lock(mutex);
    // Waits up to 60 s for two firings; the cancelled timer would have fired between them, so {1,
    // 3} shows it never ran.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return fired.size() >= 2; }));
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
    EXPECT_TRUE(cancelled);
}

TEST(Console, SinkCapturesWholeLines) {
    vesk::testing::ConsoleCapture capture;
    Console::print("auth: refreshing token");
    Console::print("");
    // Each print is one captured line, and an empty print still yields an empty line.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"auth: refreshing token", ""}));
}

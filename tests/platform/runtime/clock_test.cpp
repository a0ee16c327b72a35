#include <gtest/gtest.h>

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
    EXPECT_FALSE(clock.cancel(cancelled));

    clock.advance(Seconds(2.5));
    EXPECT_EQ(fired, (std::vector<std::pair<int, double>>{{1, 1.0}, {15, 1.5}}));
    EXPECT_DOUBLE_EQ(Seconds(clock.now() - start).count(), 2.5);
    EXPECT_TRUE(clock.advanceToNextTimer());
    EXPECT_EQ(fired.back(), (std::pair<int, double>{3, 3.0}));
    EXPECT_FALSE(clock.advanceToNextTimer());
}

TEST(SystemClock, FiresTimersInRealTimeAndCancels) {
    SystemClock clock;
    std::atomic<int> fired{0};
    clock.scheduleAfter(Seconds(0.01), [&] { ++fired; });
    auto id = clock.scheduleAfter(Seconds(0.02), [&] { fired += 100; });
    clock.cancel(id);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fired.load() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(fired.load(), 1);
}

TEST(Console, SinkCapturesWholeLines) {
    vesk::testing::ConsoleCapture capture;
    Console::print("auth: refreshing token");
    Console::print("");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"auth: refreshing token", ""}));
}

#pragma once
// Test fixtures for time and the console: install a ManualClock for the test's lifetime and
// capture console lines.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.hpp"

namespace vesk::testing {

// Installs a fresh ManualClock and an empty main queue; restores a SystemClock afterwards.
//
// Work still pending when a test ends (a load waiting for its answer, a sleep on the manual clock) is left
// where it is rather than dropped: it holds suspended tasks, which cannot be destroyed from outside, and
// dropping them would only make the leak checker report the tasks a test chose to abandon.
class ManualTime {
public:
    ManualTime() : clock(std::make_shared<platform::ManualClock>()), start_(clock->monotonicNow()) {
        platform::MainQueue::shared().reset();
        platform::Clock::setCurrent(clock);
    }
    ~ManualTime() {
        retiredClocks().push_back(clock);
        platform::Clock::setCurrent(nullptr);
    }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    // Advances virtual time, running the main queue between timers.
    void advance(double seconds) { platform::MainQueue::shared().runFor(platform::Seconds(seconds)); }
    void runUntilIdle() { platform::MainQueue::shared().runUntilIdle(); }
    // Measured on the monotonic clock: setting the wall clock does not count.
    double elapsed() const { return std::chrono::duration<double>(clock->monotonicNow() - start_).count(); }

    std::shared_ptr<platform::ManualClock> clock;

private:
    platform::Instant start_;
    static std::vector<std::shared_ptr<platform::ManualClock>>& retiredClocks() {
        static auto* clocks = new std::vector<std::shared_ptr<platform::ManualClock>>();
        return *clocks;
    }
};

// Captures every console line while alive.
class ConsoleCapture {
public:
    ConsoleCapture() {
        previous_ = platform::Console::setSink([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~ConsoleCapture() { platform::Console::setSink(std::move(previous_)); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    platform::Console::Sink previous_;
};

}  // namespace vesk::testing

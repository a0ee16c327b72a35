#pragma once
// Waiting for the kit to have what it asked for, rather than for a fixed time or for the server to have seen a
// request: every request the kit has sent is answered, its answer has been handed on and applied, every timer of the
// system clock has fired, and the main queue is drained, whatever the machine's load. Answers a test holds back on
// purpose (HeldAnswers.hpp) stay in flight: that is how a test looks at what happens while a request runs. A manual
// clock's timers fire only when the test advances the clock: a settle that finds nothing else left to wait for says
// so, and a case's end fires them (`endAtRest`).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/foundation/HttpSession.hpp"
#include "platform/runtime/Activity.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "support/HeldAnswers.hpp"

namespace testsupport {

// Nothing in flight but the answers held back on purpose, no job on the worker pool but the threads a test holds
// (HeldWorkers.hpp), the main queue empty. The three are looked at one after another, so the look is taken between
// two reads of the process's activity count and taken again when work was handed over meanwhile (a transfer's
// completion hands its continuation to the pool, which sends the next request and falls idle): then what it saw held
// at one moment.
inline bool poolAtRest() {
    const auto pool = platform::WorkerPool::shared().load();
    const std::size_t held = workersHeldBack();
    // Every running job is a held thread, and nothing waits that a free thread would take up.
    return pool.running == held && (pool.queued == 0 || held == pool.threads);
}

// The test's manual clock, if one is installed.
inline std::shared_ptr<platform::ManualClock> manualClock() {
    return std::dynamic_pointer_cast<platform::ManualClock>(platform::Clock::current());
}

// Timers waiting on the manual clock: they fire only when the test advances it.
inline std::size_t manualTimersPending() {
    const auto clock = manualClock();
    return clock ? clock->pendingTimers() : 0;
}

// No timer of the system clock pending or firing (a manual clock's timers are the test's to fire).
inline bool timersAtRest() { return manualClock() || platform::Clock::current()->pendingTimers() == 0; }

namespace detail {
// Runs in the middle of each look, after the transfers were read: the tests of this header replay a hand-over there.
inline std::function<void()> duringLook;

// `atRest`, with or without the main queue's part.
inline bool atRest(bool mainQueueToo) {
    for (;;) {
        const std::uint64_t before = platform::activity::count();
        const bool transfersDone = platform::HttpSession::shared().inFlight() <= answersHeldBack();
        if (detail::duringLook) detail::duringLook();
        const bool rest = transfersDone && poolAtRest() && timersAtRest() &&
                          (!mainQueueToo || platform::MainQueue::shared().pendingCount() == 0);
        if (platform::activity::count() == before) return rest;
    }
}
}  // namespace detail

inline bool atRest() { return detail::atRest(true); }

// Waits, without running the main queue, until the kit is at rest but for what waits there: what the main thread
// finds when it was held up in the middle of a turn (between making a task and awaiting it) while every answer came
// and every other thread had done with it. Failing after the main queue's safety timeout.
inline void waitAtRestOffTheMainQueue() {
    const auto until = std::chrono::steady_clock::now() + platform::MainQueue::kSafetyTimeout;
    while (!detail::atRest(false)) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "the kit did not come to rest off the main queue";
            return;
        }
        std::this_thread::yield();
    }
}

// Runs the main queue until the kit is `atRest`, then until `done()` also holds (checked at rest only): what a
// test then reads or taps is what the kit has. `each` runs after every turn of the queue (a window's layout). At rest
// with `done()` false and timers left on the manual clock, the kit can do nothing more until the test advances the
// clock: when that lasts (what `done()` reads may lag a moment behind the kit, as a server's record of a request does),
// the settle fails the test saying so, rather than waiting for what cannot come.
template <class Done, class Each>
void settleUntil(Done&& done, Each&& each) {
    auto& queue = platform::MainQueue::shared();
    std::optional<std::chrono::steady_clock::time_point> onlyTimersSince;
    queue.runUntil([&] {
        queue.runUntilIdle();
        each();
        if (!atRest()) {
            onlyTimersSince.reset();
            return false;
        }
        if (done()) return true;
        const std::size_t timers = manualTimersPending();
        if (timers == 0) return false;
        const auto now = std::chrono::steady_clock::now();
        if (!onlyTimersSince) onlyTimersSince = now;
        if (now - *onlyTimersSince < std::chrono::seconds(3)) return false;
        ADD_FAILURE() << "at rest but for " << timers
                      << " timer(s) on the manual clock, which fire only when the test advances it";
        return true;
    });
}

template <class Done>
void settleUntil(Done&& done) {
    settleUntil(std::forward<Done>(done), [] {});
}

// Runs the main queue until the kit is `atRest`.
inline void settleRequests() {
    settleUntil([] { return true; });
}

// Ends a case with the kit at rest: every answer held back goes, and the kit runs until it has applied them, and the
// timers left on a manual clock fire (a toast's end, a debounce), so no answer or timer of this case lands in the next
// one run in the same process, nor after what it writes into is gone.
inline void endAtRest() {
    releaseEveryHold();
    settleRequests();
    if (const auto clock = manualClock()) {
        // Bounded: a timer that schedules itself again for ever would otherwise keep the case from ending.
        for (int fired = 0; fired < 1000 && clock->advanceToNextTimer(); ++fired) settleRequests();
        EXPECT_EQ(clock->pendingTimers(), 0u) << "a timer keeps scheduling itself again";
    }
}

// A fixture of tests against the local server: each case ends at rest before any member of the fixture (its
// server, gates, loggers, windows) goes.
class KitTest : public ::testing::Test {
protected:
    void TearDown() override { endAtRest(); }
};

}  // namespace testsupport

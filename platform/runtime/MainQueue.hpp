#pragma once
// The main queue: the one thread that owns all view state. Blocks run in FIFO order and a
// posted block never runs inline. The host (the demo window or a test) drives the queue.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"

namespace platform {

// A handle on posted or delayed work; cancelling it before it runs means it never runs.
class WorkItem {
public:
    WorkItem() = default;
    void cancel() const;
    bool isCancelled() const;
    bool isPending() const;  // not yet run and not cancelled
    explicit operator bool() const { return state_ != nullptr; }

private:
    friend class MainQueue;
    struct State;
    std::shared_ptr<State> state_;
};

class MainQueue final : public Executor {
public:
    static MainQueue& shared();

    // Posting (any thread)
    void post(std::function<void()> block);
    WorkItem postCancellable(std::function<void()> block);
    // Runs `block` on the main queue after `delay` on the current clock.
    WorkItem postAfter(Seconds delay, std::function<void()> block);

    // Driving (the calling thread becomes the main thread)
    // Runs blocks until none is ready, including blocks posted meanwhile. Returns how many ran.
    std::size_t runUntilIdle();
    // Runs for `duration` of the current clock: a ManualClock is advanced step by step, firing
    // due timers in order and running what they post; a SystemClock waits in real time.
    void runFor(Seconds duration);
    // Runs until `done()` holds. Waits in real time for work posted from other threads; throws
    // std::runtime_error when `timeout` (real time) passes first. The default timeout only ends a wait that would
    // never end: it stays far beyond what a loaded machine running sanitized code needs.
    static constexpr Seconds kSafetyTimeout{60};
    void runUntil(const std::function<bool()>& done, Seconds timeout = kSafetyTimeout);

    // Wakes a `runUntil` waiting for work so that it looks at its condition again (any thread): for work that ended
    // elsewhere without posting anything here, such as a transfer or a worker whose count its condition reads.
    void wake();

    bool isMainThread() const;
    std::size_t pendingCount() const;
    // Drops every pending block (tests use it between cases run in one process).
    void reset();

    // Executor
    void execute(std::function<void()> work) override { post(std::move(work)); }
    bool isCurrent() const override { return isMainThread(); }

private:
    MainQueue();
    void adoptCallingThread();
    bool runOne();
    bool waitForWork(std::chrono::steady_clock::time_point until);
    // Waits until a block is posted, `wake()` is called after `seen` wakes, or `until` passes.
    void waitForWorkOrWake(std::chrono::steady_clock::time_point until, std::uint64_t seen);
    std::uint64_t wakes() const;

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> blocks_;
    std::thread::id mainThread_;
    std::uint64_t wakes_ = 0;
};

inline MainQueue& mainQueue() { return MainQueue::shared(); }

}  // namespace platform

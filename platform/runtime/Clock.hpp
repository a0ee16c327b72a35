#pragma once
// The one source of "now" and of delays. "Now" as a date comes from the wall clock, which a person or network time
// may set back or forward at any moment; delays, debounces, sleeps and time-outs run on a monotonic clock that only
// moves forward, so setting the wall clock neither holds a timer back nor fires it early. The app runs on
// SystemClock; tests install a ManualClock and advance virtual time explicitly, so every timer and sleep is
// deterministic.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// A moment as a date (the wall clock's reading).
using Date = std::chrono::system_clock::time_point;
// A point on the monotonic clock: only differences between two of them mean anything.
using Instant = std::chrono::steady_clock::time_point;
using Seconds = std::chrono::duration<double>;

// Converts a duration in seconds to the clock's tick type, rounding to the nearest tick.
inline Date::duration toTicks(Seconds s) { return std::chrono::round<Date::duration>(s); }

class Clock {
public:
    using TimerId = std::uint64_t;

    virtual ~Clock() = default;

    // Time
    // The wall clock: read it for a date (today, a label, a default period), never to measure a wait.
    virtual Date now() const = 0;
    // The monotonic clock that every delay is measured on.
    virtual Instant monotonicNow() const = 0;

    // Timers: `fire` runs once at or after `deadline` (on the monotonic clock) on a clock-owned thread
    // (SystemClock) or inside advance() (ManualClock). Keep it short: post to a queue or resume a task.
    virtual TimerId schedule(Instant deadline, std::function<void()> fire) = 0;
    // True when the timer was still pending and will now never fire.
    virtual bool cancel(TimerId id) = 0;
    // Timers scheduled and not yet cancelled or done firing. Scheduling, cancelling and firing a timer each move the
    // process's activity count (Activity.hpp).
    virtual std::size_t pendingTimers() const = 0;

    TimerId scheduleAfter(Seconds delay, std::function<void()> fire) {
        return schedule(monotonicNow() + toTicks(delay), std::move(fire));
    }

    // The process-wide clock (a SystemClock unless a test installed another).
    static std::shared_ptr<Clock> current();
    static void setCurrent(std::shared_ptr<Clock> clock);
};

// Pending timers ordered by deadline, ties in scheduling order.
class TimerTable {
public:
    Clock::TimerId add(Instant deadline, std::function<void()> fire);
    bool remove(Clock::TimerId id);
    // Removes and returns the earliest timer due at or before `now`, if any.
    std::function<void()> popDue(Instant now, Instant* deadline = nullptr);
    std::optional<Instant> nextDeadline() const;
    bool empty() const { return byKey_.empty(); }
    std::size_t size() const { return byKey_.size(); }

private:
    using Key = std::pair<Instant, Clock::TimerId>;
    std::map<Key, std::function<void()>> byKey_;
    std::map<Clock::TimerId, Instant> deadlines_;
    Clock::TimerId nextId_ = 1;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    Date now() const override { return std::chrono::system_clock::now(); }
    Instant monotonicNow() const override { return std::chrono::steady_clock::now(); }
    TimerId schedule(Instant deadline, std::function<void()> fire) override;
    bool cancel(TimerId id) override;
    // A timer taken from the table counts until its `fire` has returned: what it hands over is then elsewhere.
    std::size_t pendingTimers() const override;

private:
    void run();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    TimerTable timers_;
    std::size_t firing_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Virtual time with both clocks: advancing moves the wall clock and the monotonic clock together; the wall clock
// alone can also be set, as a person or network time sets a device's, without moving any timer.
class ManualClock final : public Clock {
public:
    // The wall clock starts at 2024-01-15 12:00:00 UTC unless told otherwise, so tests read a fixed date.
    explicit ManualClock(Date start = defaultStart());
    static Date defaultStart();

    Date now() const override;
    Instant monotonicNow() const override;
    TimerId schedule(Instant deadline, std::function<void()> fire) override;
    bool cancel(TimerId id) override;

    // Moves time forward by `by`, firing every timer that falls due, in deadline order, with
    // both clocks at each timer's deadline while it fires. Timers scheduled by a firing timer
    // fire too when they fall inside the window.
    void advance(Seconds by);
    // Moves time forward to `to` on the monotonic clock (nothing when it is already past), as advance() does.
    void advanceTo(Instant to);
    // Moves time forward until the wall clock reads `to` (nothing when it already reads later), as advance() does.
    void set(Date to);
    // Moves to the earliest pending deadline (if any) and fires what is due there.
    bool advanceToNextTimer();
    // Sets the wall clock alone, back or forward: no timer fires, none is held back.
    void setWallClock(Date to);
    std::size_t pendingTimers() const override;
    std::optional<Instant> nextDeadline() const;

private:
    void fireUntil(Instant end);
    mutable std::mutex mutex_;
    Date now_;
    Instant monotonic_;
    TimerTable timers_;
};

}  // namespace platform

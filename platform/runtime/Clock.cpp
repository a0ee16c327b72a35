/*
 * Implements the process-wide clock slot, the timer table both clocks share, and the two clocks.
 * SystemClock's one thread sleeps until the earliest deadline and runs due timers. ManualClock
 * fires due timers only when a test moves time. The table holds each timer twice, by (deadline,
 * id) for order and by id for cancelling, and both maps change together. Callbacks always run
 * without the clock's mutex held, so they may schedule or cancel timers.
 */
#include "platform/runtime/Clock.hpp"

#include "platform/runtime/Activity.hpp"

namespace platform {

namespace {
std::mutex currentMutex;
std::shared_ptr<Clock>& currentSlot() {
    static std::shared_ptr<Clock> slot;
    return slot;
}
}  // namespace

std::shared_ptr<Clock> Clock::current() {
    std::lock_guard lock(currentMutex);
    auto& slot = currentSlot();
    // With no clock installed, or after setCurrent(nullptr), the next call makes a fresh
    // SystemClock.
    if (!slot) slot = std::make_shared<SystemClock>();
    return slot;
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(currentMutex);
    currentSlot() = std::move(clock);
}

// ---------------------------------------------------------------- TimerTable

Clock::TimerId TimerTable::add(Instant deadline, std::function<void()> fire) {
    const auto id = nextId_++;
    // Ties on a deadline order by id, and ids only grow, so timers sharing a deadline fire in
    // scheduling order.
    byKey_.emplace(Key{deadline, id}, std::move(fire));
    deadlines_.emplace(id, deadline);
    activity::moved();
    return id;
}

bool TimerTable::remove(Clock::TimerId id) {
    auto it = deadlines_.find(id);
    // An id that already fired, was cancelled or was never issued gives false.
    if (it == deadlines_.end()) return false;
    byKey_.erase(Key{it->second, id});
    deadlines_.erase(it);
    activity::moved();
    return true;
}

std::function<void()> TimerTable::popDue(Instant now, Instant* deadline) {
    // The first key holds the earliest deadline. With timers at 5 and 7 and `now` at 6, only the
    // one at 5 comes out. An empty table or a later deadline gives an empty function, which tests
    // false.
    if (byKey_.empty() || byKey_.begin()->first.first > now) return {};
    auto node = byKey_.extract(byKey_.begin());
    deadlines_.erase(node.key().second);
    if (deadline) *deadline = node.key().first;
    return std::move(node.mapped());
}

std::optional<Instant> TimerTable::nextDeadline() const {
    if (byKey_.empty()) return std::nullopt;
    return byKey_.begin()->first.first;
}

// ---------------------------------------------------------------- SystemClock

SystemClock::SystemClock() : thread_([this] { run(); }) {}

SystemClock::~SystemClock() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Join waits for a callback that is firing to return.
    wake_.notify_all();
    thread_.join();
}

Clock::TimerId SystemClock::schedule(Instant deadline, std::function<void()> fire) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = timers_.add(deadline, std::move(fire));
    }
    // Wakes the thread so it sleeps toward the new timer when that one is earlier.
    wake_.notify_all();
    return id;
}

bool SystemClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    // No wake-up here: the thread may wake at a cancelled deadline, find nothing due and wait
    // again.
    return timers_.remove(id);
}

std::size_t SystemClock::pendingTimers() const {
    std::lock_guard lock(mutex_);
    // `firing_` counts timers taken out of the table whose callback has not returned yet.
    return timers_.size() + firing_;
}

void SystemClock::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (auto fire = timers_.popDue(monotonicNow())) {
            ++firing_;
            lock.unlock();
            fire();
            // Destroys the callback and its captures before the lock is taken again.
            fire = nullptr;
            lock.lock();
            --firing_;
            activity::moved();
            continue;
        }
        // Wakes at the earliest deadline, on a new timer, or spuriously; each case loops back to
        // check what is due.
        if (auto next = timers_.nextDeadline())
            wake_.wait_until(lock, *next);
        else
            wake_.wait(lock);
    }
}

// ---------------------------------------------------------------- ManualClock

Date ManualClock::defaultStart() {
    using namespace std::chrono;
    return sys_days{year{2024} / January / 15} + hours{12};
}

// The monotonic clock starts a day after its epoch: no test mistakes a zero for a deadline.
ManualClock::ManualClock(Date start) : now_(start), monotonic_(std::chrono::hours(24)) {}

Date ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

Instant ManualClock::monotonicNow() const {
    std::lock_guard lock(mutex_);
    return monotonic_;
}

Clock::TimerId ManualClock::schedule(Instant deadline, std::function<void()> fire) {
    std::lock_guard lock(mutex_);
    return timers_.add(deadline, std::move(fire));
}

bool ManualClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    return timers_.remove(id);
}

void ManualClock::advance(Seconds by) {
    Instant end;
    {
        std::lock_guard lock(mutex_);
        end = monotonic_ + toTicks(by);
    }
    fireUntil(end);
}

void ManualClock::advanceTo(Instant to) { fireUntil(to); }

void ManualClock::set(Date to) {
    Instant end;
    {
        std::lock_guard lock(mutex_);
        // From a wall reading of 12:00 to 12:05, the monotonic end moves five minutes ahead.
        if (to <= now_) return;
        end = monotonic_ + (to - now_);
    }
    fireUntil(end);
}

bool ManualClock::advanceToNextTimer() {
    auto next = nextDeadline();
    if (!next) return false;
    // Fires every timer due at that deadline, ties included.
    fireUntil(*next);
    return true;
}

void ManualClock::setWallClock(Date to) {
    std::lock_guard lock(mutex_);
    // The monotonic clock and every timer stay as they are.
    now_ = to;
}

void ManualClock::fireUntil(Instant end) {
    std::unique_lock lock(mutex_);
    // Both clocks move by the same amount; a moment already past on the monotonic clock moves neither.
    const auto moveTo = [this](Instant to) {
        if (to <= monotonic_) return;
        now_ += std::chrono::duration_cast<Date::duration>(to - monotonic_);
        monotonic_ = to;
    };
    Instant deadline;
    // The table is read again on each pass, so a timer scheduled by a callback inside the window
    // fires too. With the monotonic clock at 10s and `end` at 15s, timers at 12s and 14s see the
    // clocks read 12s, then 14s. The clocks end at 15s. A deadline already past leaves both clocks
    // where they are.
    while (auto fire = timers_.popDue(end, &deadline)) {
        moveTo(deadline);
        activity::moved();
        lock.unlock();
        fire();
        lock.lock();
    }
    moveTo(end);
}

std::size_t ManualClock::pendingTimers() const {
    std::lock_guard lock(mutex_);
    // A timer leaves the count as soon as it is taken out to fire.
    return timers_.size();
}

std::optional<Instant> ManualClock::nextDeadline() const {
    std::lock_guard lock(mutex_);
    return timers_.nextDeadline();
}

}  // namespace platform

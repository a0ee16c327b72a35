#include "platform/runtime/MainQueue.hpp"

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Activity.hpp"

namespace platform {

struct WorkItem::State {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ran{false};
    std::function<void()> block;
    std::weak_ptr<Clock> clock;  // set for delayed items, to cancel their timer (weak: the timer holds the item)
    std::atomic<Clock::TimerId> timer{0};
};

void WorkItem::cancel() const {
    if (!state_ || state_->cancelled.exchange(true)) return;
    if (auto id = state_->timer.load())
        if (auto clock = state_->clock.lock()) clock->cancel(id);
}

bool WorkItem::isCancelled() const { return state_ && state_->cancelled.load(); }

bool WorkItem::isPending() const { return state_ && !state_->cancelled.load() && !state_->ran.load(); }

MainQueue& MainQueue::shared() {
    static MainQueue* queue = new MainQueue();  // lives for the process: workers may post at exit
    return *queue;
}

namespace {
// Made while the program starts, on the thread that runs `main`: made on first use, the queue would take whichever
// thread asked first for the main thread, such as a session's thread answering before the program had touched it.
[[maybe_unused]] const MainQueue& madeAtStart = MainQueue::shared();
}  // namespace

MainQueue::MainQueue() : mainThread_(std::this_thread::get_id()) {}

void MainQueue::post(std::function<void()> block) {
    {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    activity::moved();
    posted_.notify_all();
}

WorkItem MainQueue::postCancellable(std::function<void()> block) {
    WorkItem item;
    item.state_ = std::make_shared<WorkItem::State>();
    item.state_->block = std::move(block);
    post([state = item.state_] {
        if (state->cancelled.load() || state->ran.exchange(true)) return;
        auto block = std::move(state->block);
        block();
    });
    return item;
}

WorkItem MainQueue::postAfter(Seconds delay, std::function<void()> block) {
    WorkItem item;
    auto state = std::make_shared<WorkItem::State>();
    state->block = std::move(block);
    auto clock = Clock::current();
    state->clock = clock;
    item.state_ = state;
    state->timer = clock->scheduleAfter(delay, [this, state] {
        post([state] {
            if (state->cancelled.load() || state->ran.exchange(true)) return;
            auto block = std::move(state->block);
            block();
        });
    });
    return item;
}

void MainQueue::adoptCallingThread() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

bool MainQueue::isMainThread() const {
    std::lock_guard lock(mutex_);
    return mainThread_ == std::this_thread::get_id();
}

std::size_t MainQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return blocks_.size();
}

void MainQueue::reset() {
    // Dropped blocks may hold suspended tasks, which cannot be destroyed from outside: keep them for the
    // life of the process instead of pretending they were freed.
    static auto* abandoned = new std::vector<std::function<void()>>();
    std::lock_guard lock(mutex_);
    for (auto& block : blocks_) abandoned->push_back(std::move(block));
    blocks_.clear();
}

bool MainQueue::runOne() {
    std::function<void()> block;
    {
        std::lock_guard lock(mutex_);
        if (blocks_.empty()) return false;
        block = std::move(blocks_.front());
        blocks_.pop_front();
    }
    block();
    return true;
}

std::size_t MainQueue::runUntilIdle() {
    adoptCallingThread();
    std::size_t ran = 0;
    while (runOne()) ++ran;
    return ran;
}

bool MainQueue::waitForWork(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    return posted_.wait_until(lock, until, [this] { return !blocks_.empty(); });
}

void MainQueue::runFor(Seconds duration) {
    runUntilIdle();
    auto clock = Clock::current();
    if (auto manual = std::dynamic_pointer_cast<ManualClock>(clock)) {
        const Instant end = manual->monotonicNow() + toTicks(duration);
        // Step from deadline to deadline so work posted by one timer runs before the next fires.
        while (true) {
            auto next = manual->nextDeadline();
            if (!next || *next > end) break;
            manual->advanceTo(*next);
            runUntilIdle();
        }
        manual->advanceTo(end);
        runUntilIdle();
        return;
    }
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration);
    while (std::chrono::steady_clock::now() < until) {
        if (waitForWork(until)) runUntilIdle();
    }
    runUntilIdle();
}

void MainQueue::runUntil(const std::function<bool()>& done, Seconds timeout) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout);
    while (true) {
        // Counted before looking, so a wake that comes while `done()` is read is not missed.
        const std::uint64_t seen = wakes();
        runUntilIdle();
        if (done()) return;
        if (std::chrono::steady_clock::now() >= until)
            throw std::runtime_error("MainQueue::runUntil: condition not met before the timeout");
        // The bound looks again for a condition that changes without a post or a wake.
        waitForWorkOrWake(std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(50)), seen);
    }
}

void MainQueue::wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    posted_.notify_all();
}

std::uint64_t MainQueue::wakes() const {
    std::lock_guard lock(mutex_);
    return wakes_;
}

void MainQueue::waitForWorkOrWake(std::chrono::steady_clock::time_point until, std::uint64_t seen) {
    std::unique_lock lock(mutex_);
    posted_.wait_until(lock, until, [&] { return !blocks_.empty() || wakes_ != seen; });
}

// ---------------------------------------------------------------- executors

namespace detail {
namespace {
thread_local Executor* tlsExecutor = nullptr;
}
void setThreadExecutor(Executor* executor) { tlsExecutor = executor; }
Executor* threadExecutor() { return tlsExecutor; }
}  // namespace detail

Executor* Executor::current() {
    if (auto* e = detail::threadExecutor()) return e;
    auto& main = MainQueue::shared();
    return main.isMainThread() ? &main : nullptr;
}

std::coroutine_handle<> resumeOn(Executor* target, std::coroutine_handle<> h) {
    if (!target || target->isCurrent()) return h;
    target->resume(h);
    return std::noop_coroutine();
}

}  // namespace platform

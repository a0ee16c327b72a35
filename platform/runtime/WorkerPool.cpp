#include "platform/runtime/WorkerPool.hpp"

#include <algorithm>

#include "platform/runtime/Activity.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace platform {

WorkerPool::WorkerPool(unsigned threads) {
    threads = std::max(1u, threads);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

WorkerPool& WorkerPool::shared() {
    // Never destroyed: detached tasks may still hop onto the pool while the process exits.
    static WorkerPool* pool = new WorkerPool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    return *pool;
}

void WorkerPool::execute(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    activity::moved();
    wake_.notify_one();
}

bool WorkerPool::isCurrent() const { return detail::threadExecutor() == this; }

bool WorkerPool::idle() const {
    const Load now = load();
    return now.queued == 0 && now.running == 0;
}

WorkerPool::Load WorkerPool::load() const {
    std::lock_guard lock(mutex_);
    return Load{work_.size(), running_, threads_.size()};
}

void WorkerPool::run() {
    detail::setThreadExecutor(this);
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) return;  // stopping and drained
        auto work = std::move(work_.front());
        work_.pop_front();
        ++running_;
        lock.unlock();
        work();
        lock.lock();
        --running_;
        activity::moved();
        // A host waiting on the main queue for the pool to fall idle looks again now, not at its next look.
        if (work_.empty() && running_ == 0) MainQueue::shared().wake();
    }
}

}  // namespace platform

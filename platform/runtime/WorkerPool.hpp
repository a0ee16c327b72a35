#pragma once
// A small pool of threads for work that must stay off the main thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/Executor.hpp"

namespace platform {

class WorkerPool final : public Executor {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static WorkerPool& shared();

    void execute(std::function<void()> work) override;
    bool isCurrent() const override;

    // No work waiting and none running: whatever the pool was given has been handed on.
    bool idle() const;

    // What the pool holds at one moment: jobs waiting for a thread, jobs running, and its threads.
    struct Load {
        std::size_t queued = 0;
        std::size_t running = 0;
        std::size_t threads = 0;
    };
    Load load() const;

private:
    void run();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform

#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/runtime/WorkerPool.hpp"
#include "support/HeldAnswers.hpp"

namespace testsupport {

// Keeps every worker thread busy until released, so work hopping onto the pool waits in its queue. A thread held
// counts as held back on purpose, like a held answer: once every thread is held, what waits behind them is held
// too, and the kit can be at rest with it.
class HeldWorkers {
public:
    // By default more than the pool has threads: whatever is queued after these cannot start before release().
    explicit HeldWorkers(int threads = 16) {
        for (int i = 0; i < threads; ++i) {
            platform::WorkerPool::shared().execute([gate = gate_] {
                std::unique_lock lock(gate->mutex);
                if (gate->open) return;
                ++gate->waiting;
                detail::heldWorkersRunning.fetch_add(1);
                platform::activity::moved();
                gate->released.wait(lock, [&] { return gate->open; });
            });
        }
    }
    ~HeldWorkers() { release(); }
    // The held threads stop counting as held at once, not when each wakes: from here on they are work to wait for.
    void release() {
        {
            std::lock_guard lock(gate_->mutex);
            if (gate_->open) return;
            gate_->open = true;
            detail::heldWorkersRunning.fetch_sub(gate_->waiting);
            gate_->waiting = 0;
        }
        platform::activity::moved();
        gate_->released.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
        std::size_t waiting = 0;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

}  // namespace testsupport

#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/runtime/WorkerPool.hpp"

namespace testsupport {

// Keeps every worker thread busy until released, so work hopping onto the pool waits in its queue.
class HeldWorkers {
public:
    HeldWorkers() {
        // More than the pool has threads: whatever is queued after these cannot start before release().
        for (int i = 0; i < 16; ++i) {
            platform::WorkerPool::shared().execute([gate = gate_] {
                std::unique_lock lock(gate->mutex);
                gate->released.wait(lock, [&] { return gate->open; });
            });
        }
    }
    ~HeldWorkers() { release(); }
    void release() {
        {
            std::lock_guard lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->released.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

}  // namespace testsupport

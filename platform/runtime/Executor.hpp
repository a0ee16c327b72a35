#pragma once
// Where a suspended coroutine resumes. A task that awaits something remembers the executor it
// was running on and comes back to it, so code on the main thread stays on the main thread.
#include <coroutine>
#include <functional>

namespace platform {

class Executor {
public:
    virtual ~Executor() = default;
    // Runs `work` later on this executor; never inline.
    virtual void execute(std::function<void()> work) = 0;
    // True when the calling thread belongs to this executor.
    virtual bool isCurrent() const = 0;

    void resume(std::coroutine_handle<> h) {
        execute([h] { h.resume(); });
    }

    // The executor of the calling thread: the worker pool on its threads, the main executor on
    // the main thread, nullptr on any other thread (an I/O or timer thread).
    static Executor* current();
};

// Resumes `h` on `target`: inline when the caller is already there (or no target was recorded),
// otherwise by scheduling it. Returns the handle to transfer to, or noop when it was scheduled.
std::coroutine_handle<> resumeOn(Executor* target, std::coroutine_handle<> h);

namespace detail {
// Set by executors for the threads they own.
void setThreadExecutor(Executor* executor);
Executor* threadExecutor();
}  // namespace detail

}  // namespace platform

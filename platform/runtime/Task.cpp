#include "platform/runtime/Task.hpp"

namespace platform {

void SleepAwaiter::await_suspend(std::coroutine_handle<> h) {
    shared_ = std::make_shared<Shared>();
    shared_->handle = h;
    shared_->executor = Executor::current();
    shared_->clock = Clock::current();

    // Whichever of the timer and the cancellation comes first resumes the task, exactly once.
    auto finish = [](const std::shared_ptr<Shared>& s, bool slept) {
        if (s->finished.exchange(true)) return false;
        s->slept = slept;
        if (s->executor && !s->executor->isCurrent())
            s->executor->resume(s->handle);
        else
            s->handle.resume();
        return true;
    };
    auto s = shared_;
    // Register for cancellation before arming the timer; the shared flag settles any race.
    if (control_) {
        control_->setCancelHandler([s, finish] {
            if (auto id = s->timer.load()) s->clock->cancel(id);
            finish(s, false);
        });
        if (s->finished.load()) return;
    }
    s->timer = s->clock->scheduleAfter(delay_, [s, finish] { finish(s, true); });
}

bool SleepAwaiter::await_resume() {
    if (control_) control_->clearCancelHandler();
    if (!shared_) return !(control_ && control_->isCancelled());  // never suspended
    return shared_->slept;
}

}  // namespace platform

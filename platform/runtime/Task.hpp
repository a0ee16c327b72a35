#pragma once
// Coroutine tasks. A `Task<T>` starts running as soon as it is created (eager), can be awaited
// once by another coroutine, and keeps running when its handle is dropped (detached), like an
// unstructured task. An awaiting coroutine resumes on the executor it was running on, so code on
// the main thread stays there; hop explicitly with `co_await onMain()` / `co_await onWorker()`.
//
// Habits that keep GCC 12 happy: take coroutine parameters by value, write no coroutine lambdas
// with captures, and `co_await` as a whole statement or an initializer.
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"

namespace platform {

namespace detail {

// Cancellation of one task, shared by its handle, its frame and what it is suspended in.
class TaskControl {
public:
    void cancel() {
        std::function<void()> handler;
        {
            std::lock_guard lock(mutex_);
            if (cancelled_.exchange(true)) return;
            handler = std::move(onCancel_);
        }
        if (handler) handler();
    }
    bool isCancelled() const { return cancelled_.load(); }
    // Runs `handler` when the task is cancelled (at once when it already is).
    void setCancelHandler(std::function<void()> handler) {
        {
            std::lock_guard lock(mutex_);
            if (!cancelled_.load()) {
                onCancel_ = std::move(handler);
                return;
            }
        }
        handler();
    }
    void clearCancelHandler() {
        std::lock_guard lock(mutex_);
        onCancel_ = nullptr;
    }

private:
    std::mutex mutex_;
    std::atomic<bool> cancelled_{false};
    std::function<void()> onCancel_;
};

struct TaskStateBase : TaskControl {
    std::mutex completionMutex;
    bool done = false;
    std::coroutine_handle<> continuation;
    Executor* continuationExecutor = nullptr;
    std::exception_ptr error;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class A>
concept BindsCancellation = requires(A& a, std::shared_ptr<TaskControl> c) { a.bindCancellation(c); };

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto state = h.promise().state;  // outlives the frame
        h.destroy();
        std::coroutine_handle<> continuation;
        Executor* executor = nullptr;
        {
            std::lock_guard lock(state->completionMutex);
            state->done = true;
            continuation = std::exchange(state->continuation, {});
            executor = state->continuationExecutor;
        }
        if (!continuation) return std::noop_coroutine();
        return resumeOn(executor, continuation);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }

    // Hands the task's cancellation to awaiters that can be cancelled (sleeps).
    template <class A>
    A&& await_transform(A&& awaitable) {
        if constexpr (BindsCancellation<std::remove_reference_t<A>>) awaitable.bindCancellation(state);
        return std::forward<A>(awaitable);
    }
};

}  // namespace detail

namespace detail {

// What every task handle offers, whatever its result type.
template <class T>
class TaskHandle {
public:
    bool isDone() const {
        std::lock_guard lock(state_->completionMutex);
        return state_->done;
    }
    bool isCancelled() const { return state_->isCancelled(); }
    // Asks the task to stop: a pending or later sleep reports failure at once.
    void cancel() const { state_->cancel(); }
    // Lets the task run on with nobody awaiting it.
    void detach() { state_.reset(); }
    explicit operator bool() const { return state_ != nullptr; }

protected:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    // Throws std::logic_error if unfinished, rethrows what the task threw.
    void checkFinished() const {
        if (!isDone()) throw std::logic_error("Task::result() called before the task finished");
        if (state_->error) std::rethrow_exception(state_->error);
    }
    std::shared_ptr<TaskState<T>> state_;
};

// Suspends the awaiting coroutine until the task finishes; it resumes on the executor it was running on.
template <class T>
struct TaskAwaiterBase {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const {
        std::lock_guard lock(state->completionMutex);
        return state->done;
    }
    bool await_suspend(std::coroutine_handle<> h) {
        std::lock_guard lock(state->completionMutex);
        if (state->done) return false;
        state->continuation = h;
        state->continuationExecutor = Executor::current();
        return true;
    }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task : public detail::TaskHandle<T> {
public:
    struct promise_type : detail::PromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;

    // The finished task's value; rethrows what the task threw; throws std::logic_error if unfinished.
    const T& result() const {
        this->checkFinished();
        return *this->state_->value;
    }

    struct Awaiter : detail::TaskAwaiterBase<T> {
        bool moveOut;
        T await_resume() {
            if (this->state->error) std::rethrow_exception(this->state->error);
            if (moveOut) return std::move(*this->state->value);
            return *this->state->value;
        }
    };
    Awaiter operator co_await() const& { return Awaiter{{this->state_}, false}; }
    Awaiter operator co_await() && { return Awaiter{{std::move(this->state_)}, true}; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : detail::TaskHandle<T>(std::move(state)) {}
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskHandle<void> {
public:
    struct promise_type : detail::PromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() const noexcept {}
    };

    Task() = default;

    // Rethrows what the finished task threw; throws std::logic_error if unfinished.
    void result() const { checkFinished(); }

    struct Awaiter : detail::TaskAwaiterBase<void> {
        void await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
        }
    };
    Awaiter operator co_await() const { return Awaiter{{state_}}; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : detail::TaskHandle<void>(std::move(state)) {}
};

// ---------------------------------------------------------------- hops

// Continues on `executor` (at once when already there).
struct ExecutorHop {
    Executor* executor;
    bool await_ready() const { return executor->isCurrent(); }
    void await_suspend(std::coroutine_handle<> h) const { executor->resume(h); }
    void await_resume() const noexcept {}
};
inline ExecutorHop onMain() { return {&MainQueue::shared()}; }
inline ExecutorHop onWorker() { return {&WorkerPool::shared()}; }

// Resumes on a later turn of the main queue, also when already on the main thread: what follows never runs inside
// the turn that is running now (a tap's handler, say).
struct LaterMainTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { MainQueue::shared().resume(h); }
    void await_resume() const noexcept {}
};
inline LaterMainTurn onLaterMainTurn() { return {}; }

// ---------------------------------------------------------------- sleeping

// `bool slept = co_await sleepFor(d);` waits `d` on the current clock and resumes on the executor
// the task was on. Reports false (at once, or when it happens) if the task is cancelled.
class SleepAwaiter {
public:
    explicit SleepAwaiter(Seconds delay) : delay_(delay) {}
    void bindCancellation(std::shared_ptr<detail::TaskControl> control) { control_ = std::move(control); }

    bool await_ready() const { return (control_ && control_->isCancelled()) || delay_.count() <= 0; }
    void await_suspend(std::coroutine_handle<> h);
    bool await_resume();

private:
    struct Shared {
        std::atomic<bool> finished{false};
        bool slept = false;
        std::coroutine_handle<> handle;
        Executor* executor = nullptr;
        std::shared_ptr<Clock> clock;
        std::atomic<Clock::TimerId> timer{0};
    };
    Seconds delay_;
    std::shared_ptr<detail::TaskControl> control_;
    std::shared_ptr<Shared> shared_;
};
inline SleepAwaiter sleepFor(Seconds delay) { return SleepAwaiter(delay); }

// `bool cancelled = co_await taskIsCancelled();`
struct CancellationCheck {
    std::shared_ptr<detail::TaskControl> control;
    void bindCancellation(std::shared_ptr<detail::TaskControl> c) { control = std::move(c); }
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    bool await_resume() const noexcept { return control && control->isCancelled(); }
};
inline CancellationCheck taskIsCancelled() { return {}; }

// ---------------------------------------------------------------- hand-over

// A one-shot cell: set once by anybody, awaited by any number of tasks, each resumed on its
// own executor. Copies share the cell.
template <class T>
class OneShot {
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        std::vector<std::pair<std::coroutine_handle<>, Executor*>> waiters;
    };

public:
    // False when the cell already held a value (the new one is dropped).
    bool set(T value) {
        std::vector<std::pair<std::coroutine_handle<>, Executor*>> waiters;
        {
            std::lock_guard lock(s_->mutex);
            if (s_->value) return false;
            s_->value.emplace(std::move(value));
            waiters.swap(s_->waiters);
        }
        for (auto& [h, executor] : waiters) {
            if (executor && !executor->isCurrent())
                executor->resume(h);
            else
                h.resume();
        }
        return true;
    }
    bool isSet() const {
        std::lock_guard lock(s_->mutex);
        return s_->value.has_value();
    }

    struct Awaiter {
        std::shared_ptr<State> s;
        bool await_ready() const {
            std::lock_guard lock(s->mutex);
            return s->value.has_value();
        }
        bool await_suspend(std::coroutine_handle<> h) {
            std::lock_guard lock(s->mutex);
            if (s->value) return false;
            s->waiters.emplace_back(h, Executor::current());
            return true;
        }
        T await_resume() {
            std::lock_guard lock(s->mutex);
            return *s->value;
        }
    };
    Awaiter wait() const { return Awaiter{s_}; }

private:
    std::shared_ptr<State> s_ = std::make_shared<State>();
};

// ---------------------------------------------------------------- driving from a host or test

// Runs the main queue until `task` finishes (real-time `timeout`), then returns its result.
template <class T>
decltype(auto) runUntilDone(const Task<T>& task, Seconds timeout = MainQueue::kSafetyTimeout) {
    MainQueue::shared().runUntil([&] { return task.isDone(); }, timeout);
    return task.result();
}

}  // namespace platform

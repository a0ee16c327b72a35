#pragma once
// Answers a test holds back on purpose, counted across the process: a route the test server holds, a responder
// waiting at a test's gate; and whether it holds the worker pool. Waiting for the kit to come to rest leaves these in flight and waits for the rest.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/runtime/Activity.hpp"
#include "support/TestServer.hpp"

namespace testsupport {

namespace detail {
inline std::atomic<std::size_t> heldAnswers{0};
inline std::atomic<std::size_t> heldWorkersRunning{0};  // pool jobs of a HeldWorkers waiting for its release

// A hold begins or ends: moves the process's activity count too, so a look at rest taken meanwhile is taken again.
inline void holdAnswers(std::size_t n) {
    heldAnswers.fetch_add(n);
    platform::activity::moved();
}
inline void releaseAnswers(std::size_t n) {
    heldAnswers.fetch_sub(n);
    platform::activity::moved();
}

struct Holders {
    std::mutex mutex;
    std::map<const void*, std::function<void()>> releasers;
};
inline Holders& holders() {
    static auto* all = new Holders();
    return *all;
}
}  // namespace detail

// Registers, while alive, something that holds answers back (a gate, a server's held routes) with what lets them
// go, so that the end of a case lets every hold go at once.
class HoldRegistration {
public:
    HoldRegistration(const void* holder, std::function<void()> release) : holder_(holder) {
        std::lock_guard lock(detail::holders().mutex);
        detail::holders().releasers.emplace(holder, std::move(release));
    }
    ~HoldRegistration() {
        std::lock_guard lock(detail::holders().mutex);
        detail::holders().releasers.erase(holder_);
    }
    HoldRegistration(const HoldRegistration&) = delete;
    HoldRegistration& operator=(const HoldRegistration&) = delete;

private:
    const void* holder_;
};

// Lets every answer held back anywhere go.
inline void releaseEveryHold() {
    std::lock_guard lock(detail::holders().mutex);
    for (const auto& [holder, release] : detail::holders().releasers) release();
}

// The answers held back at this moment.
inline std::size_t answersHeldBack() { return detail::heldAnswers.load(); }
// The pool's threads a test keeps busy on purpose at this moment (HeldWorkers.hpp).
inline std::size_t workersHeldBack() { return detail::heldWorkersRunning.load(); }

// Counts one answer as held back while alive: a responder that waits for the test declares it around its wait.
class HeldAnswer {
public:
    HeldAnswer() { detail::holdAnswers(1); }
    ~HeldAnswer() { detail::releaseAnswers(1); }
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;
};

// Answers a test holds back until it opens the gate: a responder waits at it, counted as held back on purpose
// from the moment it starts waiting until the gate opens (not until its thread wakes), so a test that opens the
// gate and then waits for the kit to come to rest waits for those answers too. Opens when destroyed.
class AnswerGate {
public:
    AnswerGate() = default;
    AnswerGate(const AnswerGate&) = delete;
    AnswerGate& operator=(const AnswerGate&) = delete;
    ~AnswerGate() { open(); }

    void open() {
        std::lock_guard lock(state_->mutex);
        if (state_->open) return;
        state_->open = true;
        detail::releaseAnswers(state_->waiting);
        state_->waiting = 0;
        state_->changed.notify_all();
    }
    // Waits (on a server thread) until the gate is open.
    void wait() const { waitAt(*state_); }
    // A responder that waits for the gate, then answers `answer`.
    TestServer::Responder holding(TestAnswer answer) const {
        return [state = state_, answer = std::move(answer)](const RecordedRequest&) {
            waitAt(*state);
            return answer;
        };
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        std::size_t waiting = 0;
    };
    static void waitAt(State& state) {
        std::unique_lock lock(state.mutex);
        if (state.open) return;
        ++state.waiting;
        detail::holdAnswers(1);
        state.changed.wait(lock, [&] { return state.open; });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    HoldRegistration registration_{this, [this] { open(); }};
};

}  // namespace testsupport

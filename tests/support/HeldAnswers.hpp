#pragma once
// Answers a test holds back on purpose, counted across the process: a route the test server holds, a responder
// waiting at a test's gate; and whether it holds the worker pool. Waiting for the kit to come to rest leaves these in flight and waits for the rest.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

#include "support/TestServer.hpp"

namespace testsupport {

namespace detail {
inline std::atomic<std::size_t> heldAnswers{0};
inline std::atomic<std::size_t> heldWorkers{0};  // HeldWorkers alive and not released
}

// The answers held back at this moment.
inline std::size_t answersHeldBack() { return detail::heldAnswers.load(); }
// Whether a test keeps the worker pool busy on purpose at this moment (HeldWorkers.hpp).
inline bool workersHeldBack() { return detail::heldWorkers.load() > 0; }

// Counts one answer as held back while alive: a responder that waits for the test declares it around its wait.
class HeldAnswer {
public:
    HeldAnswer() { detail::heldAnswers.fetch_add(1); }
    ~HeldAnswer() { detail::heldAnswers.fetch_sub(1); }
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
        detail::heldAnswers.fetch_sub(state_->waiting);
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
        detail::heldAnswers.fetch_add(1);
        state.changed.wait(lock, [&] { return state.open; });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testsupport

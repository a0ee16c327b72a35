#pragma once
// Answers a test holds back on purpose, counted across the process: a route the test server holds, a responder
// waiting at a test's gate; and whether it holds the worker pool. Waiting for the kit to come to rest leaves these in flight and waits for the rest.
#include <atomic>
#include <cstddef>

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

}  // namespace testsupport

#pragma once
// Waiting for the kit to have what it asked for, rather than for a fixed time or for the server to have seen a
// request: every request the kit has sent is answered, its answer has been handed on and applied, and the main
// queue is drained, whatever the machine's load. Answers a test holds back on purpose (HeldAnswers.hpp) stay in
// flight: that is how a test looks at what happens while a request runs.
#include <utility>

#include "platform/foundation/HttpSession.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "support/HeldAnswers.hpp"

namespace testsupport {

// Nothing in flight but the answers held back on purpose, the worker pool idle, the main queue empty. Called on
// the main thread, which alone runs the main queue: new work can then only start from a transfer's completion
// (counted down once it has handed its result on) or from a worker. The pool is checked on both sides of the
// transfers, so a worker that starts a request and finishes between two looks is seen busy by the first.
// A pool the test holds on purpose runs nothing, and is not waited for.
inline bool atRest() {
    const auto idle = [] { return workersHeldBack() || platform::WorkerPool::shared().idle(); };
    return idle() && platform::HttpSession::shared().inFlight() <= answersHeldBack() && idle() &&
           platform::MainQueue::shared().pendingCount() == 0;
}

// Runs the main queue until the kit is `atRest`, then until `done()` also holds (checked at rest only): what a
// test then reads or taps is what the kit has. `each` runs after every turn of the queue (a window's layout).
template <class Done, class Each>
void settleUntil(Done&& done, Each&& each) {
    auto& queue = platform::MainQueue::shared();
    queue.runUntil([&] {
        queue.runUntilIdle();
        each();
        return atRest() && done();
    });
}

template <class Done>
void settleUntil(Done&& done) {
    settleUntil(std::forward<Done>(done), [] {});
}

// Runs the main queue until the kit is `atRest`.
inline void settleRequests() {
    settleUntil([] { return true; });
}

}  // namespace testsupport

#pragma once
// Waiting for the kit's work to come to rest, rather than for a fixed time: every request already on its way has
// been answered and its answer applied, whatever the machine's load.
#include <cstddef>

#include "platform/foundation/HttpSession.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "support/TestServer.hpp"

namespace testsupport {

// Nothing in flight but `heldBack` requests a test holds on purpose, the worker pool idle, the main queue empty.
// Checked in the order work travels (transfer, worker, main queue), so nothing slips from one to the next unseen.
inline bool atRest(std::size_t heldBack) {
    return platform::HttpSession::shared().inFlight() <= heldBack && platform::WorkerPool::shared().idle() &&
           platform::MainQueue::shared().pendingCount() == 0;
}

// Runs the main queue until `atRest`, counting the requests `server` holds back.
inline void settleRequests(const TestServer& server) {
    auto& queue = platform::MainQueue::shared();
    queue.runUntil([&] {
        queue.runUntilIdle();
        return atRest(server.heldCount());
    });
}

}  // namespace testsupport

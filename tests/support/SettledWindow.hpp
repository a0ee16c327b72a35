#pragma once
// A window brought to rest before its picture is taken: every answer and picture the screen asked for has arrived
// and been drawn, so the same test draws the same picture on any machine, however loaded.
//
// Header only: it needs the view engine, which the support library does not link.
#include <cstddef>
#include <functional>

#include "platform/ui/Window.hpp"
#include "support/SettledRequests.hpp"

namespace testsupport {

// Runs the main queue and lays `window` out until nothing is in flight but the requests a test holds back on
// purpose (`held()` of them, those that have reached the server so far; none without `held`), the worker pool is
// idle and a layout posts no new work. Checked in the order work travels (transfer, worker, main queue), so nothing
// slips from one to the next unseen.
inline void settleQueues(platform::Window& window, const std::function<std::size_t()>& held) {
    auto& queue = platform::MainQueue::shared();
    queue.runUntil([&] {
        queue.runUntilIdle();
        window.layout();
        return atRest(held ? held() : 0);
    });
}

// Settles the window, lets the animations that started come to rest on the (manual) clock, and settles it again:
// a sheet's spring or a popup's scale is pictured where it ends, not wherever a loaded machine happened to leave it.
inline void settleWindow(platform::Window& window, const std::function<std::size_t()>& held) {
    settleQueues(window, held);
    platform::MainQueue::shared().runFor(platform::Seconds(1.0));
    settleQueues(window, held);
}

inline void settleWindow(platform::Window& window) { settleWindow(window, nullptr); }

}  // namespace testsupport

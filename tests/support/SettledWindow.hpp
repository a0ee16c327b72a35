#pragma once
// A window brought to rest before its picture is taken: every answer and picture the screen asked for has arrived
// and been drawn, so the same test draws the same picture on any machine, however loaded.
//
// Header only: it needs the view engine, which the support library does not link.
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "support/SettledRequests.hpp"

namespace testsupport {

// Runs the main queue and lays `window` out until the kit is at rest (`atRest`: nothing in flight but the answers
// a test holds back on purpose) and a layout posts no new work.
inline void settleQueues(platform::Window& window) {
    settleUntil([] { return true; }, [&] { window.layout(); });
}

// Settles the window, lets the animations that started come to rest on the (manual) clock, and settles it again:
// a sheet's spring or a popup's scale is pictured where it ends, not wherever a loaded machine happened to leave it.
inline void settleWindow(platform::Window& window) {
    settleQueues(window);
    platform::MainQueue::shared().runFor(platform::Seconds(1.0));
    settleQueues(window);
}

// Scrolls the window's first scroll view to its foot by drags at `at`, until a further drag moves it no more at rest:
// a rebuild between the screen showing and the kit coming to rest starts a form at its top again, and content that
// grows after a drag (a picture arriving) leaves the foot further down. False when it never comes to rest there.
inline bool scrollToFoot(platform::Window& window, platform::Point at) {
    const platform::Inspector inspector(window);
    double last = -1;
    for (int i = 0; i < 20; ++i) {
        window.scroll(at, {0, 2000});
        settleWindow(window);
        const double offset = inspector.findType("ScrollView").node().scrollOffset();
        if (offset > 0 && offset == last) return true;
        last = offset;
    }
    return false;
}

}  // namespace testsupport

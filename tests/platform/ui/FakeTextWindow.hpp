#pragma once
// A headless window whose text is measured by the fixed-width fake (each character 0.5 × the font size wide,
// lines 1.2 × the size high), at scale 1, so layout assertions do not depend on fonts.
#include <memory>

#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/UI.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"

namespace platform::testing {

// With this font every character is 5 points wide and every line 12 points high.
inline const Font fakeFont = Font::system(10);

struct FakeTextWindow {
    explicit FakeTextWindow(AnyView root, Size size = {200, 100})
        : window(root.font(fakeFont), size, 1), inspector(window) {
        window.setTextMeasurer(std::make_shared<FixedWidthTextMeasurer>());
        window.layout();
    }
    // Runs what the main queue has (coalesced updates, posted work) and lays out again.
    void settle() {
        MainQueue::shared().runUntilIdle();
        window.layout();
    }
    Rect frame(const ViewID& id) const { return inspector.findID(id).frame(); }
    std::string text(const ViewID& id) const { return inspector.findID(id).text(); }

    Window window;
    Inspector inspector;
};

}  // namespace platform::testing

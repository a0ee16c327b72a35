#pragma once
// Shared set-ups of the UI foundation tests: a capturing analytics logger, a headless window with the fixed-width
// text measurer that settles until the kit has what it asked for, the default configuration, and a directory for
// rendered pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAnalytics.hpp"
#include "VeskSDK/ui/foundation/AnalyticsEvent.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "ManualTime.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/UI.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "support/ReferenceImage.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {

// Records every analytics event while alive.
class CapturedAnalytics {
public:
    CapturedAnalytics() {
        VeskAnalytics::shared().analyticsLogger.set([this](const AnalyticsEvent& e) { events.push_back(e); });
    }
    ~CapturedAnalytics() { VeskAnalytics::shared().reset(); }
    CapturedAnalytics(const CapturedAnalytics&) = delete;
    CapturedAnalytics& operator=(const CapturedAnalytics&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.at("event"));
        return out;
    }

    std::vector<AnalyticsEvent> events;
};

// A round badge in a colour, as an SVG document: enough for a picture to show where a remote icon goes.
inline std::string badgeSvg(const std::string& colour) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill=")" +
           colour + R"("/><circle cx="32" cy="32" r="12" fill="white" opacity="0.8"/></svg>)";
}

inline PageMeta pageMeta(std::string viewId) {
    return PageMeta{std::move(viewId), VeskAuthCredentials{"https://bank.example", "secret-token", "user-7"}};
}

// A headless window whose text is measured by the fixed-width fake (a 10 pt character is 5 wide, 12 high).
struct FakeWindow {
    explicit FakeWindow(platform::AnyView root, platform::Size size = {390, 844})
        : owned_(std::make_unique<platform::Window>(root.font(platform::Font::system(10)), size, 1)),
          window(*owned_),
          inspector(window) {
        window.setTextMeasurer(std::make_shared<platform::FixedWidthTextMeasurer>());
        window.layout();
    }
    // The window of a controller as an entry object's factory hands it to a native host (the screen in the font the
    // kit gives it), measured and laid out as above.
    explicit FakeWindow(std::unique_ptr<platform::HostingController> hosted, platform::Size size = {390, 844})
        : hosted_(std::move(hosted)), window(hosted_->window()), inspector(window) {
        window.setSize(size);
        window.setScale(1);
        window.setTextMeasurer(std::make_shared<platform::FixedWidthTextMeasurer>());
        window.layout();
    }
    // Runs the kit until it has what it asked for (every request answered and applied, the queues drained: see
    // support/SettledRequests.hpp), laying the window out after each turn: what a test then reads or taps is what
    // the kit has, not what a fast machine happens to have got to.
    void settle() {
        settleUntil([] { return true; });
    }
    // Settles the window until `done()` holds, checked only while the kit is at rest.
    void settleUntil(const std::function<bool()>& done) {
        testsupport::settleUntil(done, [&] { window.layout(); });
    }
    void tap(const platform::ViewID& id) {
        inspector.findID(id).tap();
        settle();
    }
    std::string text_of(const platform::ViewID& id) { return inspector.findID(id).text(); }
    platform::Rect frame_of(const platform::ViewID& id) { return inspector.findID(id).frame(); }
    // Whether the window draws more than one colour inside `frame`: a picture rather than an empty hole.
    bool drawsIn(const platform::Rect& frame) {
        const platform::Canvas picture = window.render();
        const platform::Pixel first = picture.pixelAt(int(frame.minX()), int(frame.minY()));
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y)
            for (int x = int(frame.minX()); x < int(frame.maxX()); ++x) {
                const platform::Pixel p = picture.pixelAt(x, y);
                if (p.r != first.r || p.g != first.g || p.b != first.b) return true;
            }
        return false;
    }
private:
    std::unique_ptr<platform::Window> owned_;
    std::unique_ptr<platform::HostingController> hosted_;

public:
    platform::Window& window;
    platform::Inspector inspector;
};

// The views showing `text` inside the window: a closed popup or sheet keeps its content below it, out of sight.
inline std::size_t countOnScreen(FakeWindow& window, const std::string& text) {
    const double height = window.window.size().height;
    return window.inspector
        .findAll([&](const platform::Node& node) {
            return node.text() == text && node.frame().minY() >= 0 && node.frame().maxY() <= height &&
                   node.frame().size.width > 0;
        })
        .size();
}

// The text shows and takes input: the screen around it is not under its loading placeholder. A tap before then
// would be swallowed, however fast the answer that enables it usually comes.
inline bool showsEnabled(const platform::Inspector& inspector, const std::string& text) {
    return inspector.countText(text) > 0 && inspector.findText(text).isEnabled();
}

// Types `text` into the first text field on screen as the customer would, and leaves it, which commits what it holds.
// A field held (its form's write on its way) takes no focus, and so nothing typed.
inline void typeIntoFirstField(FakeWindow& window, const std::string& text) {
    platform::NativeInspector native(window.window);
    const std::vector<platform::NativeView*> fields = native.nativeViews();
    ASSERT_FALSE(fields.empty()) << "no text field on screen";
    if (!native.focus(*fields.front())) return;
    native.type(text);
    native.resign();
    window.settle();
}

// The first text field on screen made to hold `text`, whatever it held, as the customer would: all it holds selected
// and typed over, then left. A field held takes no focus, and so nothing typed.
inline void typeOverFirstField(FakeWindow& window, const std::string& text) {
    platform::NativeInspector native(window.window);
    for (platform::NativeView* view : native.nativeViews()) {
        auto* field = dynamic_cast<platform::TextField*>(view);
        if (!field) continue;
        if (!native.focus(*field)) return;
        native.select({0, platform::unicode::utf16Length(field->text()).value_or(0)});
        native.type(text);
        native.resign();
        window.settle();
        return;
    }
    ADD_FAILURE() << "no text field on screen";
}

// How many pictures on screen are `height` points tall.
inline std::size_t picturesOfHeight(const platform::Inspector& inspector, double height) {
    return inspector
        .findAll([&](const platform::Node& n) { return n.typeName() == "Image" && n.frame().height() == height; })
        .size();
}

// Whether the window draws the same picture twice, `seconds` apart on the manual clock: a look that stands still
// (a failed look) rather than one that shimmers.
inline bool drawsTheSameAfter(FakeWindow& w, ManualTime& time, double seconds) {
    const platform::Canvas before = w.window.render();
    time.advance(seconds);
    const platform::Canvas after = w.window.render();
    if (before.pixelWidth() != after.pixelWidth() || before.pixelHeight() != after.pixelHeight()) return false;
    const std::size_t bytes = std::size_t(before.bytesPerRow()) * std::size_t(before.pixelHeight());
    return before.bytesPerRow() == after.bytesPerRow() &&
           std::equal(before.pixelRows(), before.pixelRows() + bytes, after.pixelRows());
}

using testsupport::screenshotsDir;

}  // namespace vesk::testing

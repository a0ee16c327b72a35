#pragma once
// The goal editor's screens in a headless window over the local back end: the copy the window evaluates is kept
// in `live`, so tests reach the screen's state through it, and taps go through the inspector.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalEditorFixtures.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextField.hpp"

namespace vesk::testing {

class GoalScreenTest : public GoalBackend {
protected:
    template <class Screen>
    void show(Screen screen, std::shared_ptr<std::optional<Screen>> live) {
        window = std::make_unique<FakeWindow>(BoundScreen<Screen>(std::move(screen), std::move(live)), windowSize);
        settleWindow();
    }
    void settleWindow() {
        window->settle();
        time.runUntilIdle();
        window->settle();
    }
    void waitUntil(const std::function<bool()>& done) {
        waitFor([&] {
            window->settle();
            return done();
        });
        settleWindow();
    }
    // On-screen views showing `text`, back to front.
    std::vector<platform::InspectedView> shown(const std::string& text) {
        return window->inspector.findAll([&](const platform::Node& node) {
            return node.text() == text && node.frame().minY() < windowSize.height && node.frame().maxY() > 0 &&
                   node.frame().size.width > 0;
        });
    }
    bool isShown(const std::string& text) { return !shown(text).empty(); }
    void tap(const std::string& text) {
        auto views = shown(text);
        if (views.empty()) throw std::runtime_error("nothing shows " + text);
        views.back().tap();
        settleWindow();
    }
    // Taps `text` twice within one frame: no queue runs between the taps (the window updates its views after each
    // tap, so the second looks for the control again; one that went or is disabled by the first takes no tap).
    void tapTwice(const std::string& text) {
        auto views = shown(text);
        if (views.empty()) throw std::runtime_error("nothing shows " + text);
        views.back().tap();
        views = shown(text);
        if (!views.empty()) views.back().tap();
        settleWindow();
    }
    void tapLabel(const std::string& label) {
        window->inspector.findAccessibilityLabel(label).tap();
        settleWindow();
    }
    // Taps step `index` of the on-screen step indicator (10-point dots 100 points apart).
    void tapStep(int index) {
        auto steppers = window->inspector.findAll([](const platform::Node& node) {
            return node.typeName().find("VeskStepperView") != std::string::npos;
        });
        if (steppers.empty()) throw std::runtime_error("no step indicator");
        const platform::Rect frame = steppers.front().frame();
        window->window.tap({frame.minX() + 5 + 110 * index, frame.midY()});
        settleWindow();
    }
    // Focuses the `index`th text field on screen, top to bottom, and types `text`.
    void typeInto(std::size_t index, const std::string& text) { enterInto(index, text, false); }
    // Types `text` over the whole of what the field holds.
    void replaceInto(std::size_t index, const std::string& text) { enterInto(index, text, true); }

    // The `index`th text field from the top on screen, focused, takes `text` (over all it holds when `replacing`).
    void enterInto(std::size_t index, const std::string& text, bool replacing) {
        platform::NativeInspector native(window->window);
        std::vector<platform::TextField*> fields;
        for (platform::NativeView* view : native.nativeViews()) {
            auto* field = dynamic_cast<platform::TextField*>(view);
            if (field && view->frame().maxY() < windowSize.height && view->frame().size.height > 0)
                fields.push_back(field);
        }
        std::sort(fields.begin(), fields.end(),
                  [](auto* a, auto* b) { return a->frame().minY() < b->frame().minY(); });
        if (index >= fields.size()) throw std::runtime_error("no such text field");
        native.focus(*fields[index]);
        if (replacing) native.select({0, platform::unicode::utf16Length(fields[index]->text()).value_or(0)});
        native.type(text);
        native.resign();
        settleWindow();
    }

    // Tall enough for a whole screen to show without scrolling.
    platform::Size windowSize{390, 844};
    std::shared_ptr<Config> config = Config::makeDefault();
    CapturedAnalytics analytics;
    std::unique_ptr<FakeWindow> window;
};

}  // namespace vesk::testing

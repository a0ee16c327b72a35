#pragma once
// Set-ups of the search, tag and notes field tests: a view state the test can read back (every write through the
// field's binding is mirrored into a plain cell), and a headless window around one field with native input.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk::testing {

// A host view's state whose binding also records the latest value written, and which the test can write as the
// screen would.
template <class T>
struct Mirrored {
    platform::State<T> state;
    std::shared_ptr<T> seen;
    std::shared_ptr<std::optional<platform::Binding<T>>> live = std::make_shared<std::optional<platform::Binding<T>>>();

    explicit Mirrored(T initial) : state(initial), seen(std::make_shared<T>(initial)) {}
    // Called in the host's body, where `state` is the live one.
    platform::Binding<T> binding() const {
        platform::Binding<T> b([s = state] { return s.get(); },
                               [s = state, out = seen](const T& v) {
                                   *out = v;
                                   s.set(v);
                               });
        *live = b;
        return b;
    }
    void set(const T& value) const {
        if (*live) (*live)->set(value);
    }
};

// One field in a 390 x 300 window on the manual clock, with the default configuration.
struct FieldWindow {
    explicit FieldWindow(platform::AnyView root) : w(std::move(root), {390, 300}), native(w.window) {}

    // Runs the main queue and lays out until nothing is left to do (focus moves take a turn of their own).
    void settle() {
        for (int i = 0; i < 4; ++i) w.settle();
    }
    bool focus(const std::string& id) {
        bool focused = native.focus(id);
        settle();
        return focused;
    }
    bool type(const std::string& text) {
        bool typed = native.type(text);
        settle();
        return typed;
    }
    bool pressReturn() {
        bool pressed = native.pressReturn();
        settle();
        return pressed;
    }

    ManualTime time;
    FakeWindow w;
    platform::NativeInspector native;
};

}  // namespace vesk::testing

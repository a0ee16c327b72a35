#pragma once
// Test helpers over the native controls of a window: find them, focus one as a tap would, type into whatever
// holds the focus, and read the keyboard. Actions answer whether anything happened; they never throw for
// want of a focused control (lookups by id throw, as the Inspector's do).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/Inspector.hpp"
#include "platform/ui/native/TextField.hpp"
#include "platform/ui/native/TextView.hpp"

namespace platform {

class NativeInspector {
public:
    explicit NativeInspector(Window& window) : window_(window), inspector_(window) {}

    // Finding
    // Every native control shown: those of the presented views from the top down, then the root view's.
    std::vector<NativeView*> nativeViews() const;
    // The first native control in the view with this id (throws when there is none).
    NativeView& nativeView(const ViewID& id) const;
    TextField& textField(const ViewID& id) const;
    TextView& textView(const ViewID& id) const;

    // Focus
    // Taps the control's frame, as a person focuses a field.
    bool focus(const ViewID& id);
    bool focus(NativeView& view);
    bool resign();
    std::shared_ptr<Responder> firstResponder() const;

    // Typing into the focused text control (nothing happens without one)
    bool type(std::string_view text);
    bool backspace();
    bool pressReturn();
    bool select(unicode::Utf16Range range);

    // Keyboard
    Keyboard& keyboard() const;
    // The keyboard's frame in window coordinates while it is shown.
    std::optional<Rect> keyboardFrame() const;

private:
    TextInputControl* focusedText() const;
    Window& window_;
    Inspector inspector_;
};

}  // namespace platform

/*
 * Routes the host's typed text and named editing keys to whatever responder holds a window's
 * focus. Text and the backspace and return keys reach only a focused TextInputControl, while
 * escape resigns any focused responder; each call answers whether anything took the input.
 */
#include "platform/ui/native/KeyInput.hpp"

#include "platform/ui/Window.hpp"
#include "platform/ui/native/TextInputControl.hpp"

namespace platform {

namespace {
// Null when nothing holds the focus or the focused responder is not a text input control.
TextInputControl* focusedText(Window& window) {
    return dynamic_cast<TextInputControl*>(FirstResponder::of(window)->current().get());
}
}  // namespace

bool sendText(Window& window, std::string_view text) {
    auto* control = focusedText(window);
    return control && control->insertText(text);
}

bool sendKey(Window& window, std::string_view key) {
    // Checked before the text control lookup, so escape also resigns a focused responder that is
    // not a text control.
    if (key == "escape") return FirstResponder::of(window)->resignCurrent();
    auto* control = focusedText(window);
    if (!control) return false;
    if (key == "backspace") return control->deleteBackward();
    if (key == "return") return control->pressReturn();
    // Any other key name is ignored.
    return false;
}

}  // namespace platform

#pragma once
// Keys from the host's keyboard (the SDL runner's text and key callbacks) to the window's focused text control.
#include <string_view>

namespace platform {

class Window;

// Types `text` into the focused text control of `window`; false when none holds the focus or it refused.
bool sendText(Window& window, std::string_view text);
// An editing key by the runner's name: "backspace", "return", or "escape" (gives up the focus).
bool sendKey(Window& window, std::string_view key);

}  // namespace platform

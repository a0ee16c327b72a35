#pragma once
// Following the on-screen keyboard: its height as it is about to show (0 as it is about to hide), controls that
// leave the layout while it is up, and the request that closes it.
#include "platform/reactive/NotificationCenter.hpp"
#include "platform/ui/native/FirstResponder.hpp"
#include "platform/ui/native/Keyboard.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The notifications the window's keyboard posts; the will-show one carries its end frame (a platform::Rect)
// under `keyboardFrameEndKey`. Posting the resign notification makes whatever holds the focus give it up.
using platform::keyboardWillHideNotification;
using platform::keyboardWillShowNotification;
using platform::resignFirstResponderNotification;
inline constexpr const char* keyboardFrameEndKey = platform::keyboardFrameEndUserInfoKey;

// A new stream on every call: each will-show's end-frame height (0 without a frame), each will-hide's 0.
platform::Publisher<double> keyboardHeight();

// Closes any open keyboard.
void resignFirstResponder();

struct KeyboardAvoider : platform::View<KeyboardAvoider> {
    platform::AnyView content;
    platform::State<bool> showingKeyboard{false};
    platform::AnyView body() const;
};

platform::AnyView avoidKeyboard(platform::AnyView content);

}  // namespace vesk

/*
 * Turns the window's keyboard notifications into a stream of heights and uses that stream to drop
 * content from the layout while the keyboard is up. The avoider's flag is set only from that
 * stream, so content comes back on the next will-hide.
 */
#include "VeskSDK/ui/foundation/Keyboard.hpp"

#include <cmath>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Spacer.hpp"

namespace vesk {

platform::Publisher<double> keyboardHeight() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto shows = center.publisher(keyboardWillShowNotification).map([](const platform::Notification& n) {
        const auto* frame = n.info<platform::Rect>(keyboardFrameEndKey);
        // The end frame's height, made non-negative; a will-show with no frame reports 0 and so
        // counts as hidden.
        return frame ? std::abs(frame->height()) : 0.0;
    });
    auto hides = center.publisher(keyboardWillHideNotification).map([](const platform::Notification&) { return 0.0; });
    return platform::merge(shows, hides);
}

void resignFirstResponder() { platform::NotificationCenter::defaultCenter().post(resignFirstResponderNotification); }

platform::AnyView KeyboardAvoider::body() const {
    // The content fades out as the keyboard comes and back in as it goes, over 0.16 s.
    static const platform::Animation fade = platform::Animation::easeOut(0.16);
    bool showing = *showingKeyboard;
    // Removing the content, rather than hiding it, frees its space. The fade is keyed to
    // `showing`, so it runs only when that flag flips.
    return platform::AnyView(platform::If(!showing, content.transition(platform::AnyTransition::opacityTransition()),
                                          platform::EmptyView()))
        .animation(fade, showing)
        .onReceive(keyboardHeight(), [state = showingKeyboard](double h) { state.set(h > 0); });
}

platform::AnyView avoidKeyboard(platform::AnyView content) { return KeyboardAvoider{{}, std::move(content)}; }

}  // namespace vesk

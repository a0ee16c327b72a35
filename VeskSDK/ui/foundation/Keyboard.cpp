#include "VeskSDK/ui/foundation/Keyboard.hpp"

#include <cmath>

#include "platform/ui/Group.hpp"
#include "platform/ui/Spacer.hpp"

namespace vesk {

platform::Publisher<double> keyboardHeight() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto shows = center.publisher(keyboardWillShowNotification).map([](const platform::Notification& n) {
        const auto* frame = n.info<platform::Rect>(keyboardFrameEndKey);
        return frame ? std::abs(frame->height()) : 0.0;
    });
    auto hides = center.publisher(keyboardWillHideNotification).map([](const platform::Notification&) { return 0.0; });
    return platform::merge(shows, hides);
}

void resignFirstResponder() { platform::NotificationCenter::defaultCenter().post(resignFirstResponderNotification); }

platform::AnyView KeyboardAvoider::body() const {
    return platform::AnyView(platform::If(!*showingKeyboard, content, platform::EmptyView()))
        .onReceive(keyboardHeight(), [showing = showingKeyboard](double h) { showing.set(h > 0); });
}

platform::AnyView avoidKeyboard(platform::AnyView content) { return KeyboardAvoider{{}, std::move(content)}; }

}  // namespace vesk

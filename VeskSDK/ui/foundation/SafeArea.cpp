/*
 * Maps physical insets to directional ones by language code, and keeps an orientation binding
 * updated from two notification streams.
 */
#include "VeskSDK/ui/foundation/SafeArea.hpp"

#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "platform/reactive/NotificationCenter.hpp"
#include "platform/ui/Window.hpp"

namespace vesk {

platform::EdgeInsets directionalSafeAreaInsets(double top, double left, double bottom, double right,
                                               std::string_view languageCode) {
    // The match is on the exact raw value, so "ar" swaps but "ar_AE" does not. Under "ar", left 0
    // and right 44 give leading 44 and trailing 0.
    if (supportedLanguage(languageCode)) return {top, right, bottom, left};
    return {top, left, bottom, right};
}

platform::AnyView OrientationDetector::body(platform::AnyView content) const {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto binding = orientation;
    // The device's own reports, and the window's when it turns.
    return content
        .onReceive(center.publisher(deviceOrientationDidChangeNotification),
                   [binding](const platform::Notification& n) {
                       // Notifications whose object is not a DeviceOrientation leave the binding
                       // as it is.
                       if (const auto* value = std::any_cast<DeviceOrientation>(&n.object)) binding.set(*value);
                   })
        .onReceive(center.publisher(platform::orientationDidChangeNotification),
                   [binding](const platform::Notification& n) {
                       // The window reports an interface orientation, which is converted here
                       // before it is stored.
                       if (const auto* value = std::any_cast<platform::InterfaceOrientation>(&n.object))
                           binding.set(deviceOrientation(*value));
                   });
}

}  // namespace vesk

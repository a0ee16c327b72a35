#include "VeskSDK/ui/foundation/SafeArea.hpp"

#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "platform/reactive/NotificationCenter.hpp"
#include "platform/ui/Window.hpp"

namespace vesk {

platform::EdgeInsets directionalSafeAreaInsets(double top, double left, double bottom, double right,
                                               std::string_view languageCode) {
    if (supportedLanguage(languageCode)) return {top, right, bottom, left};
    return {top, left, bottom, right};
}

namespace {

// A window turned to the right shows the device turned to the left, and the other way round.
DeviceOrientation deviceOrientation(platform::InterfaceOrientation window) {
    using platform::InterfaceOrientation;
    switch (window) {
        case InterfaceOrientation::portrait: return DeviceOrientation::portrait;
        case InterfaceOrientation::portraitUpsideDown: return DeviceOrientation::portraitUpsideDown;
        case InterfaceOrientation::landscapeRight: return DeviceOrientation::landscapeLeft;
        case InterfaceOrientation::landscapeLeft: return DeviceOrientation::landscapeRight;
        case InterfaceOrientation::unknown: break;
    }
    return DeviceOrientation::unknown;
}

}  // namespace

platform::AnyView OrientationDetector::body(platform::AnyView content) const {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto binding = orientation;
    // The device's own reports, and the window's when it turns.
    return content
        .onReceive(center.publisher(deviceOrientationDidChangeNotification),
                   [binding](const platform::Notification& n) {
                       if (const auto* value = std::any_cast<DeviceOrientation>(&n.object)) binding.set(*value);
                   })
        .onReceive(center.publisher(platform::orientationDidChangeNotification),
                   [binding](const platform::Notification& n) {
                       if (const auto* value = std::any_cast<platform::InterfaceOrientation>(&n.object))
                           binding.set(deviceOrientation(*value));
                   });
}

}  // namespace vesk

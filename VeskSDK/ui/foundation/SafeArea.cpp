#include "VeskSDK/ui/foundation/SafeArea.hpp"

#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "platform/reactive/NotificationCenter.hpp"

namespace vesk {

platform::EdgeInsets directionalSafeAreaInsets(double top, double left, double bottom, double right,
                                               std::string_view languageCode) {
    if (supportedLanguage(languageCode)) return {top, right, bottom, left};
    return {top, left, bottom, right};
}

platform::AnyView OrientationDetector::body(platform::AnyView content) const {
    auto notifications = platform::NotificationCenter::defaultCenter().publisher(deviceOrientationDidChangeNotification);
    return content.onReceive(notifications, [binding = orientation](const platform::Notification& n) {
        if (const auto* value = std::any_cast<DeviceOrientation>(&n.object)) binding.set(*value);
    });
}

}  // namespace vesk

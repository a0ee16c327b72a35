#pragma once
// Safe-area insets by writing direction, and keeping a bound device orientation up to date.
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Physical insets turned into leading/trailing ones: a right-to-left language (of SupportedLanguage) puts the
// right inset on the leading side.
platform::EdgeInsets directionalSafeAreaInsets(double top, double left, double bottom, double right,
                                               std::string_view languageCode);

// Posted with the new DeviceOrientation as its object when the device turns.
inline constexpr const char* deviceOrientationDidChangeNotification = "deviceOrientationDidChange";

struct OrientationDetector {
    platform::Binding<DeviceOrientation> orientation;
    platform::AnyView body(platform::AnyView content) const;
};

}  // namespace vesk

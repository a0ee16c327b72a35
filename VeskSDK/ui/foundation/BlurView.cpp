#include "VeskSDK/ui/foundation/BlurView.hpp"

#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

platform::AnyView BlurView::body() const {
    // The system material: what lies behind, blurred, under the scheme's translucent tint.
    platform::Color tint = *colorScheme == platform::ColorScheme::dark ? platform::Color::rgb(0.16, 0.16, 0.18, 0.8)
                                                                       : platform::Color::rgb(0.97, 0.97, 0.98, 0.8);
    return platform::ZStack({platform::BackdropBlur(20), platform::ColorView(tint)});
}

}  // namespace vesk

#include "VeskSDK/ui/foundation/BlurView.hpp"

#include "platform/ui/Shapes.hpp"

namespace vesk {

platform::AnyView BlurView::body() const {
    // The engine has no backdrop filter; the material's tint at its usual strength stands in for it.
    return platform::ColorView(*colorScheme == platform::ColorScheme::dark ? platform::Color::rgb(0.16, 0.16, 0.18, 0.94)
                                                                           : platform::Color::rgb(0.97, 0.97, 0.98, 0.94));
}

}  // namespace vesk

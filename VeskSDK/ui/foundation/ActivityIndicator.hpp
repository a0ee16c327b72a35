#pragma once
// The large spinning activity indicator (the loading toast's icon) and `SVGView`, a named image of the host's
// main bundle at its own size.
#include <string>

#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// Turns round once a second from the moment it comes on screen for as long as it stays there.
struct ActivityIndicator : platform::View<ActivityIndicator> {
    static constexpr double side = 37;  // the large indicator's own size
    platform::State<bool> spinning{false};
    platform::AnyView body() const;
};

// Nothing at all (no size) when the main bundle has no image of that name; the kit's own images are not looked at.
struct SVGView : platform::View<SVGView> {
    std::string iconName;
    platform::AnyView body() const;
};

}  // namespace vesk

#pragma once
// The large spinning activity indicator (the loading toast's icon) and `SVGView`, a named image of the host's
// main bundle at the size of a body-text symbol.
#include <string>

#include "platform/ui/View.hpp"

namespace vesk {

struct ActivityIndicator : platform::View<ActivityIndicator> {
    static constexpr double side = 37;  // the large indicator's own size
    platform::AnyView body() const;
};

struct SVGView : platform::View<SVGView> {
    std::string iconName;
    platform::AnyView body() const;
};

}  // namespace vesk

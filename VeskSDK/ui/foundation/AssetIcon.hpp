#pragma once
// An image asset of the kit (the host's of the same name first) drawn as a template in the foreground colour where
// it is placed, scaled to fit a square of `side` points: the icons of panels and option cards.
#include <string_view>

#include "platform/ui/View.hpp"

namespace vesk {

platform::AnyView assetIcon(std::string_view name, double side);

}  // namespace vesk

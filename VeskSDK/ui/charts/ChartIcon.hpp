#pragma once
// The pictures the charts place next to their data: category icons and brand logos by address.
#include <string>

#include "platform/ui/View.hpp"

namespace vesk::charts {

// A square picture of `size` points clipped to `cornerRadius`, for an image address. The kit has no remote image
// view yet, so the named asset (the kit's "default" picture when empty) stands in for every address.
platform::AnyView remoteIcon(const std::string& url, double size, double cornerRadius,
                             const std::string& fallbackAsset = "");

}  // namespace vesk::charts

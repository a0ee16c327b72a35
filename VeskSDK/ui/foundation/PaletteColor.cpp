/*
 * An empty hex short-circuits to clear; any other value is parsed by colorFromHex and given the
 * opacity.
 */
#include "VeskSDK/ui/foundation/PaletteColor.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"

namespace vesk {

platform::Color paletteColor(std::string_view hex, double opacity) {
    if (hex.empty()) return platform::Color::clear;
    return colorFromHex(hex).opacity(opacity);
}

}  // namespace vesk

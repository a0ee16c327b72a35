#pragma once
// How the foundation's views turn palette entries into colours: an empty entry is the clear colour, any other
// entry its hexadecimal colour at the view's own opacity.
#include <memory>
#include <string_view>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/graphics/Color.hpp"

namespace vesk {

using Palette = Config::Global::ColorTheme::Palette;

platform::Color paletteColor(std::string_view hex, double opacity = 1.0);

// The palette of the colour scheme (the dark one unless dark mode is ignored).
inline const Palette& paletteFor(const Config& config, platform::ColorScheme scheme) { return *config.palette(scheme); }

}  // namespace vesk

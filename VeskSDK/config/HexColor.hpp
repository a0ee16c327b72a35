#pragma once
// Colours from the hexadecimal texts of the configuration and the theme records. Kept private to the
// configuration until the kit-wide helper exists; the rules are the kit's `colorFromHex`:
//   - characters that are neither letters nor digits are trimmed from both ends ("#" is optional);
//   - the leading hexadecimal digits are read as a number (none: 0);
//   - the count of remaining characters picks the layout: 3 -> RGB (each digit x 17), 6 -> RRGGBB,
//     8 -> xxRRGGBB (the first pair ignored); any other count, the empty text included, gives black.

#include <optional>
#include <string_view>

#include "platform/ui/graphics/Color.hpp"

namespace vesk::config {

platform::Color colorFromHexText(std::string_view text);

// The empty text gives the clear colour; any other text the colour above at `opacityPercent` / 100 (full opacity
// when none is given).
platform::Color colorOrClear(std::string_view text, std::optional<double> opacityPercent = std::nullopt);

}  // namespace vesk::config

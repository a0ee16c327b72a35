#pragma once
// Colours from the hexadecimal texts of the configuration and the code, and small colour
// arithmetic. Stateless; none fails: every input gives a usable colour.
#include <optional>
#include <string_view>

#include "platform/ui/graphics/Color.hpp"

namespace vesk {

// Red, green, blue and opacity, each a fraction (0 none, 1 full).
struct ColorComponents {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    friend bool operator==(const ColorComponents&, const ColorComponents&) = default;
};

// An opaque colour from "#RGB", "#RRGGBB" or "#AARRGGBB" (the first pair of eight is ignored);
// characters other than letters and digits at either end are trimmed; any other length is black.
platform::Color colorFromHex(std::string_view hexString);

// `colorFromHex` at `percentage` / 100 opacity (1 when absent); the empty text is the clear colour.
platform::Color asColor(std::string_view hexString, std::optional<int> percentage = std::nullopt);

// The colour's components as its "#RRGGBBAA" description gives them, so each is rounded to
// 1/255; a colour with a component outside 0...1 has no such description and gives all zeros.
ColorComponents components(const platform::Color& color);

// Red, green and blue moved by `percentage` / 100, capped at 1 but not floored at 0; opacity kept.
platform::Color adjust(const platform::Color& color, double percentage);
platform::Color lighter(const platform::Color& color, double percentage);  // sign of `percentage` ignored
platform::Color darker(const platform::Color& color, double percentage);   // sign of `percentage` ignored

// An opaque colour with uniformly random red, green and blue.
platform::Color randomColor();

}  // namespace vesk

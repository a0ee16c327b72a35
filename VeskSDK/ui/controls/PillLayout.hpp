#pragma once
// The pill the chip and the tag pill draw: a 30-point rounded background with a 1-point outline under a text
// padded by 16 points on each side that takes any width offered, centred.
#include <string>

#include "platform/ui/View.hpp"
#include "platform/ui/graphics/Font.hpp"

namespace vesk {

struct PillStyle {
    double cornerRadius = 0;
    platform::Color fill;
    platform::Color stroke;
    platform::Font font;
    platform::Color textColor;
};

platform::AnyView pillLayout(const std::string& text, const PillStyle& style);

}  // namespace vesk

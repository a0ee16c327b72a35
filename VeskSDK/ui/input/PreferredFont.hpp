#pragma once
// The native font for a view font: the platform font of the text style whose font equals it, the body style for
// any other font (the body font itself, a custom family, a font with another weight).
#include "platform/ui/graphics/Font.hpp"
#include "platform/ui/native/PreferredFont.hpp"

namespace vesk {

platform::FontTextStyle preferredTextStyle(const platform::Font& font);
platform::Font preferredFont(const platform::Font& from);

}  // namespace vesk

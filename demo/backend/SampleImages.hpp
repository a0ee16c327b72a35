#pragma once
// The pictures the back end names (category icons, brand logos, goal types and goals): rounded squares in a colour
// with a short glyph, written as SVG so they stay sharp at any size and cost nothing to make.

#include <string>
#include <string_view>

namespace demo::backend {

struct MediaFile {
  std::string contentType;
  std::string bytes;
};

// A 96 × 96 rounded square filled with `background` and `glyph` centred on it in `foreground` (colours as
// "#RRGGBB"; the glyph is escaped).
MediaFile badgeImage(std::string_view background, std::string_view foreground, std::string_view glyph);

// The content type of uploaded picture bytes (PNG or JPEG); empty for anything else.
std::string pictureContentType(std::string_view bytes);

}  // namespace demo::backend

#pragma once
// Kit-wide addresses fixed in the build (not derived from the host's base address): the media path serving brand
// logos and the "no-image-provided.img" placeholder, and the host serving category icons.

#include <string_view>

#ifndef VESK_MEDIA_BASE_URL
#define VESK_MEDIA_BASE_URL "https://media.vesk.example/media/"
#endif
#ifndef VESK_CATEGORY_ICON_HOST
#define VESK_CATEGORY_ICON_HOST "https://icons.vesk.example"
#endif

namespace vesk {

// Ends with "/media/".
inline constexpr std::string_view mediaBaseUrl = VESK_MEDIA_BASE_URL;
// No path, no trailing slash.
inline constexpr std::string_view categoryIconHost = VESK_CATEGORY_ICON_HOST;

}  // namespace vesk

#pragma once
// Kit-wide addresses fixed in the build (not derived from the host's base address): the media path serving brand
// logos and the "no-image-provided.img" placeholder, and the host serving category icons. The build sets them
// (cmake/MediaHosts.cmake).

#include <string_view>

namespace vesk {

// Ends with "/media/".
extern const std::string_view mediaBaseUrl;
// No path, no trailing slash.
extern const std::string_view categoryIconHost;

}  // namespace vesk

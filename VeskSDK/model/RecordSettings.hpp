#pragma once
// Kit-wide addresses fixed in the build (not derived from the host's base address): the media path serving brand
// logos and the "no-image-provided.img" placeholder, and the host serving category icons. The build sets them
// (cmake/MediaHosts.cmake).

#include <string>
#include <string_view>

namespace vesk {

// Ends with "/media/".
extern const std::string_view mediaBaseUrl;
// No path, no trailing slash.
extern const std::string_view categoryIconHost;

// The address of a picture the back end names: `root` (one of the addresses above, or the back end's own root)
// followed by `path` as sent, when the result is an address with the root's own scheme, host and port; else empty,
// which shows no picture. A path such as "@other.example/x.png" or ".other.example/x.png" would otherwise send the
// fetch to another host.
std::string pictureAddress(std::string_view root, std::string_view path);

}  // namespace vesk

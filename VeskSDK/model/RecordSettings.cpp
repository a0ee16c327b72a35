/*
 * Fixes the kit's media and icon addresses from build definitions, and checks picture addresses
 * joined from a root and a back-end path against the root's scheme, host and port.
 */
#include "VeskSDK/model/RecordSettings.hpp"

#include <algorithm>
#include <optional>

#include "platform/foundation/Url.hpp"

// The defaults of a build that does not set the addresses.
#ifndef VESK_MEDIA_BASE_URL
#define VESK_MEDIA_BASE_URL "https://media.vesk.example/media/"
#endif
#ifndef VESK_CATEGORY_ICON_HOST
#define VESK_CATEGORY_ICON_HOST "https://icons.vesk.example"
#endif

namespace vesk {

const std::string_view mediaBaseUrl = VESK_MEDIA_BASE_URL;
const std::string_view categoryIconHost = VESK_CATEGORY_ICON_HOST;

namespace {

// ASCII-only case folding; texts of different lengths never match.
bool sameHost(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string pictureAddress(std::string_view root, std::string_view path) {
  std::string address = std::string(root) + std::string(path);
  const std::optional<platform::Url> base = platform::Url::parse(root);
  const std::optional<platform::Url> joined = platform::Url::parse(address);
  if (!base || !joined || joined->scheme() != base->scheme() || !sameHost(joined->host(), base->host()) ||
      joined->port() != base->port()) {
    return {};
  }
  return address;
}

}  // namespace vesk

#pragma once
// The category a transaction is filed under; also the payload of "/txncategory" and nested in spend and budget rows.

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace platform {
enum class ColorScheme;
}

namespace vesk {

struct Category {
  std::string categID{};
  std::string name{};
  std::optional<double> factor{};
  std::optional<std::string> icon{};      // path under categoryIconHost, light appearance
  std::optional<std::string> iconDark{};  // the same for the dark appearance

  // categoryIconHost followed by the scheme's icon path (no fallback between schemes; absent counts as empty); empty
  // when that would name another host (pictureAddress).
  std::string getIconUrl(platform::ColorScheme scheme) const;

  static Category decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  auto fields() const { return std::tie(categID, name, factor, icon, iconDark); }
  friend bool operator==(const Category& a, const Category& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk

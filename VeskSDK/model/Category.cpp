/*
 * Reads and writes category records and picks the icon address for the current appearance.
 */
#include "VeskSDK/model/Category.hpp"

#include "VeskSDK/model/RecordSettings.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {

std::string Category::getIconUrl(platform::ColorScheme scheme) const {
  // Dark mode reads only iconDark and never falls back to icon. An absent path becomes empty text
  // before pictureAddress joins it to categoryIconHost.
  const std::optional<std::string>& path = scheme == platform::ColorScheme::dark ? iconDark : icon;
  return pictureAddress(categoryIconHost, path.value_or(""));
}

Category Category::decode(const platform::JsonDecoder& d) {
  Category category;
  // categ_id and name are required; the other three fields may be absent.
  category.categID = d.require<std::string>("categ_id");
  category.name = d.require<std::string>("name");
  category.factor = d.optional<double>("factor");
  category.icon = d.optional<std::string>("icon");
  category.iconDark = d.optional<std::string>("icon_dark");
  return category;
}

void Category::encode(platform::JsonEncoder& e) const {
  e.encode("categ_id", categID);
  e.encode("name", name);
  e.encodeIfPresent("factor", factor);
  e.encodeIfPresent("icon", icon);
  e.encodeIfPresent("icon_dark", iconDark);
}

}  // namespace vesk

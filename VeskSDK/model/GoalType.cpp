#include "VeskSDK/model/GoalType.hpp"

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {

std::string goalHostRoot(std::string_view baseUrl) {
  // Removing every "/api" would also cut into hosts and paths that merely contain it ("https://api.bank.example"),
  // so only a last path segment "api" goes, with its trailing slash if any.
  std::string_view root = baseUrl;
  if (root.ends_with("/api/")) {
    root.remove_suffix(1);
  }
  if (!root.ends_with("/api")) return std::string(baseUrl);
  const std::size_t schemeEnd = root.find("://");
  const std::size_t authorityEnd = root.find('/', schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3);
  const std::size_t segment = root.size() - 4;
  if (authorityEnd == std::string_view::npos || segment < authorityEnd) return std::string(baseUrl);
  root.remove_suffix(4);
  return std::string(root);
}

std::optional<std::string> GoalType::getThemeIcon(platform::ColorScheme colorScheme,
                                                  const VeskAuthCredentials& credentials) const {
  const std::string chosen = (colorScheme == platform::ColorScheme::dark ? iconDark : icon).value_or("");
  const std::string root = goalHostRoot(credentials.baseUrl);
  // A whole address is taken only on the back end's own host.
  if (chosen.starts_with(root)) return pictureAddress(root, std::string_view(chosen).substr(root.size()));
  return pictureAddress(root, chosen);
}

GoalType GoalType::decode(const platform::JsonDecoder& d) {
  return GoalType{d.optional<std::int64_t>("id"), d.optional<std::string>("label"), d.optional<std::string>("icon"),
                  d.optional<std::string>("icon_dark")};
}

void GoalType::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("id", id);
  e.encodeIfPresent("label", label);
  e.encodeIfPresent("icon", icon);
  e.encodeIfPresent("icon_dark", iconDark);
}

}  // namespace vesk

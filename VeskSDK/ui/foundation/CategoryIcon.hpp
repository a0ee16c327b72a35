#pragma once
// A category's icon where rows and charts show it. Where it cannot be had they show the kit's own "other" category
// icon, never an empty slot.
#include <string>

#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "platform/ui/Environment.hpp"

namespace vesk {

inline constexpr const char* missingCategoryIconAsset = "vesk_sdk_asset_other_category";

// A category's icon address, or the empty text for the bare host of a category that names no icon: that is no
// picture, and an image view given the empty address shows its stand-in at once instead of asking for it.
inline std::string categoryIconAddress(std::string url) { return url == categoryIconHost ? std::string() : url; }

inline std::string categoryIconUrl(const Category& category, platform::ColorScheme scheme) {
    return categoryIconAddress(category.getIconUrl(scheme));
}

}  // namespace vesk

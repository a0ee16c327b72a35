#pragma once
// The pieces that the rows of a category's spending share (the category trends list and the expense breakdown):
// the category's icon, its name and its transaction count, for TileRow's tileContent. The rows differ only in
// paddings and in how they draw the amount.
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// The icon of the scheme, "icon-width" wide less its "icon-padding" on every side, then the tiles' spacing.
platform::AnyView categoryTileIcon(const CategorySpend& model, const std::shared_ptr<Config>& config,
                                   platform::ColorScheme scheme);
platform::AnyView categoryTileName(const CategorySpend& model, const Config& config, platform::ColorScheme scheme);
// The localized count in the hint style, `topPadding` above it.
platform::AnyView categoryTileCount(const CategorySpend& model, const Config& config, platform::ColorScheme scheme,
                                    double topPadding);

}  // namespace vesk

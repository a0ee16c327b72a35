/*
 * Builds the three leading pieces of a category spend row from one CategorySpend, the config's
 * tile metrics and palette, and the colour scheme. The icon is the category's icon URL for the
 * scheme, fitted inside the icon width less its padding, then padded back out. The name uses the
 * action font and the palette's foreground. The count is the model's subtitle in the hint font and
 * colour, set below the name by the caller's top padding.
 */
#include "VeskSDK/features/insights/CategorySpendTileParts.hpp"

#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

platform::AnyView categoryTileIcon(const CategorySpend& model, const std::shared_ptr<Config>& config,
                                   platform::ColorScheme scheme) {
    // The config's global tiles are read through a dereference without a check, so every caller
    // needs them set.
    const auto& tiles = *config->global->tiles;
    const std::string icon = categoryIconUrl(model.category, scheme);
    // The image is iconWidth less twice iconPadding wide; with iconWidth 40 and padding 6 it is
    // 28, and the two paddings bring the slot back to 40 before the trailing spacing.
    return platform::AnyView(ImageView(icon, tiles.iconWidth - 2 * tiles.iconPadding, std::nullopt, std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt,
                                       missingCategoryIconAsset, std::nullopt, platform::ContentMode::fit, config,
                                       true, true, false))
        .id(icon)
        .padding(tiles.iconPadding)
        .padding(platform::Edges::trailing, tiles.horizontalSpacing);
}

platform::AnyView categoryTileName(const CategorySpend& model, const Config& config, platform::ColorScheme scheme) {
    return platform::Text(model.category.name)
        .font(config.actionFont())
        .foregroundColor(paletteColor(paletteFor(config, scheme).foreground));
}

platform::AnyView categoryTileCount(const CategorySpend& model, const Config& config, platform::ColorScheme scheme,
                                    double topPadding) {
    return platform::Text(model.subtitle())
        .font(config.hint())
        .foregroundColor(paletteColor(paletteFor(config, scheme).hint))
        .padding(platform::Edges::top, topPadding);
}

}  // namespace vesk

/*
 * Lays out one row: icon, name and count from the shared tile parts, plus the amount in the
 * palette's foreground, inside tileContent padded above and below by the tiles' vertical spacing.
 * tileRow then adds the card or plain look and the tap. A row is enabled when it has an onTap or
 * previewContentOnTap is set.
 */
#include "VeskSDK/features/insights/CategoryTrendTile.hpp"

#include "VeskSDK/features/insights/CategorySpendTileParts.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/TileRow.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView CategoryTrendTile::buildContent() const {
    const auto& tiles = *config->global->tiles;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const platform::Color foreground = paletteColor(palette.foreground);
    // Unlike the expense breakdown's row, the amount keeps the foreground colour whatever its sign.
    AnyView amount = AmountView(model.amount, config->actionFont(), std::nullopt, foreground, true, true,
                                std::nullopt, config);
    return tileContent(categoryTileIcon(model, config, *colorScheme), categoryTileName(model, *config, *colorScheme),
                       categoryTileCount(model, *config, *colorScheme, tiles.verticalSpacing), amount, tiles.useCards)
        .padding(Edges::vertical, tiles.verticalSpacing);
}

// isEnabled is read at each build, so a row with neither a tap nor previewing stays disabled.
AnyView CategoryTrendTile::body() const { return tileRow(config, buildContent(), onTap, isEnabled()); }

}  // namespace vesk

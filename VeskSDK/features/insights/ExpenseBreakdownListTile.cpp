/*
 * Builds one breakdown row from a category's spend. The icon, name and count come from the shared
 * category tile parts, and the amount view is chosen by the cards setting. tileRow then wraps the
 * content with the tap handler and whether the row is enabled.
 */
#include "VeskSDK/features/insights/ExpenseBreakdownListTile.hpp"

#include "VeskSDK/features/insights/CategorySpendTileParts.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/TileRow.hpp"

namespace vesk {

using platform::AnyView;

AnyView ExpenseBreakdownListTile::buildContent() const {
    const auto& tiles = *config->global->tiles;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const platform::Color foreground = paletteColor(palette.foreground);
    // At the row's end (cards) a spending shows in the error colour; on the name line it keeps the foreground.
    AnyView amount =
        tiles.useCards
            ? AmountView(model.amount, config->body(), std::nullopt,
                         paletteColor(model.amount < 0 ? palette.error : palette.foreground), true, true, std::nullopt,
                         config)
            : AmountView(model.amount, config->actionFont(), std::nullopt, foreground, true, true, std::nullopt, config);
    return tileContent(categoryTileIcon(model, config, *colorScheme), categoryTileName(model, *config, *colorScheme),
                       categoryTileCount(model, *config, *colorScheme, 0.5), amount, tiles.useCards);
}

AnyView ExpenseBreakdownListTile::body() const { return tileRow(config, buildContent(), onTap, isEnabled()); }

}  // namespace vesk

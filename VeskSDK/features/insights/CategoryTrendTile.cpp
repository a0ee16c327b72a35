#include "VeskSDK/features/insights/CategoryTrendTile.hpp"

#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/TileRow.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView CategoryTrendTile::buildContent() const {
    const auto& tiles = *config->global->tiles;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const platform::Color foreground = paletteColor(palette.foreground);
    AnyView icon = AnyView(ImageView(model.category.getIconUrl(*colorScheme), tiles.iconWidth - 2 * tiles.iconPadding,
                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0,
                                     std::nullopt, std::nullopt, std::nullopt, platform::ContentMode::fit, config,
                                     true, true, false))
                       .padding(tiles.iconPadding)
                       .padding(Edges::trailing, tiles.horizontalSpacing);
    AnyView name = platform::Text(model.category.name).font(config->actionFont()).foregroundColor(foreground);
    AnyView count = platform::Text(model.subtitle())
                        .font(config->hint())
                        .foregroundColor(paletteColor(palette.hint))
                        .padding(Edges::top, tiles.verticalSpacing);
    // Unlike the expense breakdown's row, the amount keeps the foreground colour whatever its sign.
    AnyView amount = AmountView(model.amount, config->actionFont(), std::nullopt, foreground, true, true,
                                std::nullopt, config);
    return tileContent(icon, name, count, amount, tiles.useCards).padding(Edges::vertical, tiles.verticalSpacing);
}

AnyView CategoryTrendTile::body() const { return tileRow(config, buildContent(), onTap, isEnabled()); }

}  // namespace vesk

/*
 * Draws one brand row: the logo, the name, the transaction count and the amount. tileContent lays
 * these out, and tileRow wraps them with the caller's tap action. The logo address and its
 * fallback picture come from the model. Sizes, spacing and the card switch come from the config's
 * global tiles section.
 */
#include "VeskSDK/features/insights/BrandTile.hpp"

#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/TileRow.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

// The address depends on the current colour scheme, so switching scheme can change the logo.
std::string BrandTile::url() const { return model.leadingImage(*colorScheme); }

std::string BrandTile::fallbackAsset() const {
    // A record with a brandID falls back to the brand-logo picture. One without a brandID gets the
    // miscellaneous picture.
    return model.brandID ? "vesk_sdk_asset_brand_logo_fallback" : "vesk_sdk_asset_miscellaneous_brand";
}

AnyView BrandTile::buildContent() const {
    const auto& tiles = *config->global->tiles;
    const Palette& palette = paletteFor(*config, *colorScheme);
    const std::string address = url();
    // The view's id is its address, so a changed address yields a new image view rather than the
    // old one's state.
    AnyView logo = AnyView(ImageView(address, tiles.iconWidth, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt, tiles.iconBorderRadius, std::nullopt, fallbackAsset(),
                                     tiles.iconPadding, platform::ContentMode::fit, config, true, true, false))
                       .id(address)
                       .padding(Edges::trailing, tiles.horizontalSpacing);
    AnyView name = platform::Text(model.title()).lineLimit(1).font(config->actionFont());
    AnyView count = platform::Text(model.subtitle())
                        .font(config->hint())
                        .foregroundColor(paletteColor(palette.hint))
                        .padding(Edges::top, tiles.verticalSpacing);
    AnyView amount = AmountView(model.amount, config->actionFont(), std::nullopt, paletteColor(palette.foreground),
                                true, true, std::nullopt, config);
    // tiles.useCards chooses between the card layout and the plain row layout.
    return tileContent(logo, name, count, amount, tiles.useCards);
}

AnyView BrandTile::body() const { return tileRow(config, buildContent(), onTap, true); }

}  // namespace vesk

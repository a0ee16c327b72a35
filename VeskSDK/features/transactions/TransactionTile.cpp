/*
 * Lays out one transaction row from its model, the configuration's tile metrics and
 * transaction-list switches, and the environment's colour scheme; small helpers rebuild each piece
 * on every draw. Text, amounts and images pass through `redacted`, so a redacted tile hides its
 * figures but keeps its layout. The whole row is one button that isEnabled turns on or off.
 * placeholderTransactionTile builds such a redacted row from mock data under a shimmer.
 */
#include "VeskSDK/features/transactions/TransactionTile.hpp"

#include "VeskSDK/features/transactions/TransactionDateText.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// The "transaction-list" structure; a configuration without the section has every switch off.
Config::ComponentSpecific::TransactionListStructure listStructure(const Config& config) {
    const auto& section = config.componentSpecific->transactionList;
    if (!section || !section->structure) return {false, false, false};
    return *section->structure;
}

AnyView kitImage(std::string_view name, double side) {
    // The image is scaled to fit and framed as a square of `side` points, whatever its own shape.
    return AnyView(Config::loadImage(name, Config::resourceBundle()).resizable().scaledToFit()).frame(side, side);
}

}  // namespace

TransactionTile::TransactionTile(VeskTransaction model, std::shared_ptr<Config> config,
                                 VeskAuthCredentials credentials, bool previewContentOnTap, bool showSavings,
                                 bool showRed, std::function<void()> onTap,
                                 std::function<void(VeskTransaction)> onUpdate, bool redacted)
    : model(std::move(model)),
      config(std::move(config)),
      credentials(std::move(credentials)),
      previewContentOnTap(previewContentOnTap),
      onTap(std::move(onTap)),
      onUpdate(std::move(onUpdate)),
      showSavings(showSavings),
      showRed(showRed),
      redacted(redacted) {}

// An empty logo string counts as no logo, so the category icon is used instead.
bool TransactionTile::hasLogo() const { return model.brandLogo && !model.brandLogo->empty(); }

// A logo fills the whole icon box; a category icon is inset by the configured padding.
double TransactionTile::iconPadding() const { return hasLogo() ? 0 : config->global->tiles->iconPadding; }

std::string TransactionTile::url() const {
    return hasLogo() ? model.leadingImage(*colorScheme) : categoryIconUrl(model.category, *colorScheme);
}

std::string TransactionTile::dateTimePiece() const {
    return transactionDateText(model.transactionDate, listStructure(*config).showTime);
}

AnyView TransactionTile::masked(AnyView piece) const {
    return redactedWhen(redacted, piece);
}

AnyView TransactionTile::leadingImage() const {
    const auto& tiles = *config->global->tiles;
    // For example, with iconWidth 40 and iconPadding 6, a category icon is drawn at 28 and padded
    // back out to 40, while a logo is drawn at 40 with no padding.
    const double side = tiles.iconWidth - 2 * iconPadding();
    const std::string address = url();
    return AnyView(ImageView(address, side, side, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             hasLogo() ? tiles.iconBorderRadius : 0, categoryIconUrl(model.category, *colorScheme),
                             missingCategoryIconAsset, tiles.iconPadding, platform::ContentMode::fit, config, false, true,
                             redacted))
        .id(address)
        .padding(iconPadding())
        .padding(platform::Edges::trailing, tiles.horizontalSpacing);
}

AnyView TransactionTile::firstLine() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    // The brand name is used when it is present and non-empty; otherwise the raw description is
    // shown.
    const std::string title = model.brandName && !model.brandName->empty() ? *model.brandName : model.rawDescription;
    std::vector<AnyView> pieces = {
        masked(platform::Text(title).lineLimit(1).font(config->actionFont()).foregroundColor(
            paletteColor(palette.foreground))),
        platform::Spacer(),
        masked(AmountView(model.amount, config->actionFont(), std::nullopt,
                          paletteColor(showRed ? palette.error : palette.foreground), true, true, std::nullopt,
                          config)),
    };
    // The report icon needs a review that carries a status; a review without a status adds
    // nothing.
    if (model.review && model.review->status)
        pieces.push_back(masked(kitImage("vesk_sdk_asset_report", 18)).padding(platform::Edges::leading, 8));
    return platform::HStack(platform::VerticalAlignment::center, std::move(pieces));
}

AnyView TransactionTile::trailingPiece() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    const auto structure = listStructure(*config);
    // The savings piece needs all three conditions and takes precedence over the category chip
    // when both switches are on.
    if (showSavings && model.roundedAmount && structure.showTrailingRoundedIndicator) {
        return platform::HStack(
            platform::VerticalAlignment::center,
            {kitImage("vesk_sdk_asset_round", 15).padding(platform::Edges::trailing, 5),
             masked(AmountView(*model.roundedAmount, config->textCustom(12), std::nullopt,
                               paletteColor(palette.secondary), true, true, std::nullopt, config))});
    }
    if (structure.showTrailingCategoryIcon) {
        // The chip keeps the light icon in both schemes.
        const std::string icon = categoryIconUrl(model.category, platform::ColorScheme::light);
        AnyView chip = AnyView(ImageView(icon, 15, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt, 0, std::nullopt, missingCategoryIconAsset, std::nullopt,
                                         platform::ContentMode::fit, config, true, true, redacted))
                           .id(icon);
        // The pill is laid out with the icon in its middle, so it keeps its whole shape at the row's trailing
        // edge, and with its size while the icon is still on its way.
        return chip.frame(20, 20)
            .background(platform::RoundedRectangle(4, platform::RoundedCornerStyle::continuous)
                            .fill(paletteColor(palette.accent)))
            .padding(platform::Edges::leading, 5);
    }
    // With neither piece in force, the second line ends after the date and spacer.
    return platform::EmptyView();
}

AnyView TransactionTile::secondLine() const {
    const Palette& palette = paletteFor(*config, *colorScheme);
    return platform::HStack(
        platform::VerticalAlignment::center,
        {masked(platform::Text(dateTimePiece()).font(config->hint()).foregroundColor(paletteColor(palette.hint))),
         platform::Spacer(), trailingPiece()});
}

AnyView TransactionTile::body() const {
    const auto& tiles = *config->global->tiles;
    AnyView row = platform::HStack(platform::VerticalAlignment::center,
                                   {leadingImage(), platform::VStack(platform::HorizontalAlignment::leading,
                                                                     {firstLine(), secondLine()})})
                      .frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
                      .padding(platform::Edges::vertical, tiles.verticalSpacing)
                      .contentShape(platform::Rectangle());
    return AnyView(platform::Button(
                       [tap = onTap] {
                           // onTap may be null, as in the placeholder, so it is checked before the
                           // call.
                           if (tap) tap();
                       },
                       row))
        .disabled(!isEnabled());
}

AnyView placeholderTransactionTile(std::shared_ptr<Config> config, VeskAuthCredentials credentials, bool failed) {
    // The arguments are: preview on tap, show savings, no red, no callbacks, redacted. Because
    // previewContentOnTap is true, isEnabled stays true, so the `.disabled(true)` below is what
    // blocks taps.
    AnyView tile = TransactionTile(MockData::transaction(), std::move(config), std::move(credentials), true, true, false,
                                   nullptr, nullptr, true);
    // The shimmer runs while the load is pending and stops once `failed` is true; the masking
    // stays either way.
    return shimmer(tile, !failed).disabled(true);
}

}  // namespace vesk

/*
 * Draws one cash-flow row, income or expense by `isExpense`. buildContent lays out the kind's
 * icon, label and amount. body wraps that content in a card or in a plain button, depending on the
 * tiles' `useCards` switch, and either one runs `onTap`.
 */
#include "VeskSDK/features/insights/CashflowTile.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

platform::Color CashflowTile::color() const {
    return asColor(charts::cashflowColorText(*config, *colorScheme, isExpense));
}

AnyView CashflowTile::buildContent() const {
    const auto& assets = *config->global->assets;
    const platform::Color foreground = paletteColor(paletteFor(*config, *colorScheme).foreground);
    const bool useCards = config->global->tiles->useCards;
    // The kind picks both the image asset and the label key; the icon is fitted into a 37-point
    // square with default trailing padding before the label.
    AnyView icon = AnyView(Config::loadImage(isExpense ? assets.getExpense() : assets.getIncome(),
                                             Config::resourceBundle())
                               .resizable()
                               .scaledToFit())
                       .frame(37, 37)
                       .padding(platform::Edges::trailing);
    // The amount is masked while `redacted`, and takes the kind's cash-flow colour only in the
    // card layout; otherwise it shares the label's foreground colour.
    return platform::HStack(
               platform::VerticalAlignment::center,
               {icon,
                platform::Text(tr(isExpense ? "vesk_sdk_str_expenses" : "vesk_sdk_str_income"))
                    .foregroundColor(foreground)
                    .font(config->actionFont()),
                platform::Spacer(),
                redactedWhen(redacted, AmountView(amount, config->actionFont(), std::nullopt,
                                                  useCards ? color() : foreground, true, true, std::nullopt, config))})
        .frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::leading});
}

AnyView CashflowTile::body() const {
    AnyView content = buildContent();
    // In the card layout the card gets the tap handler itself; the content is captured once, so
    // the card's builder returns that same view.
    if (config->global->tiles->useCards) return VeskCard(config, [content] { return content; }, false, false, onTap);
    return platform::Button(
        [tap = onTap] {
            // An empty handler is skipped rather than called, so a tile built without one is still
            // a tappable button that does nothing.
            if (tap) tap();
        },
        content);
}

}  // namespace vesk

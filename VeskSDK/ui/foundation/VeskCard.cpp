/*
 * Computes a card's colours and shadow from the palette and the cards settings, and draws the card
 * as a blurred, shadow-casting tint layer under an opaque fill, padded around its content.
 */
#include "VeskSDK/ui/foundation/VeskCard.hpp"

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;

CardBackgroundStyle cardBackgroundStyle(const Config& config, platform::ColorScheme scheme, bool isActive, bool hideBg) {
    const auto& palette = paletteFor(config, scheme);
    CardBackgroundStyle s;
    s.cornerRadius = double(config.global->cards->radiusSmall);
    // hideBg sets every opacity to zero; otherwise an active card's tint is at full strength and
    // an idle card's at 0.1.
    s.tint = paletteColor(isActive ? palette.active : palette.foreground, hideBg ? 0 : (isActive ? 1.0 : 0.1));
    // The shadow runs the other way: 0.1 when active and full when idle, with a radius of 50
    // against 25.
    s.shadow = paletteColor(palette.primary, hideBg ? 0 : (isActive ? 0.1 : 1.0));
    s.fill = paletteColor(palette.cardBackground, hideBg ? 0 : 1.0);
    s.shadowRadius = isActive ? 50 : 25;
    s.shadowOffset = {0, 15};
    return s;
}

AnyView VeskCard::bg() const {
    auto s = cardBackgroundStyle(*config, *colorScheme, isActive, hideBg);
    platform::RoundedRectangle shape(s.cornerRadius, platform::RoundedCornerStyle::continuous);
    AnyView back = platform::ColorView(s.tint)
                       .clipShape(shape)
                       .shadow(s.shadow, s.shadowRadius, s.shadowOffset.x, s.shadowOffset.y)
                       .blur(1);
    // The fill sits on top, so the tint shows mainly through its blurred shadow around the edges.
    return platform::ZStack({back, shape.fill(s.fill)});
}

AnyView VeskCard::body() const {
    AnyView label = content().padding().background(bg());
    if (!onTap) return label;
    // One plain button over the whole card, so a card inside a tapped tile takes its own taps first.
    return platform::Button(onTap, label);
}

AnyView cardShadow(AnyView content, platform::ColorScheme scheme, const Config& config, bool hide) {
    // Hiding returns the content unchanged; otherwise the radius and offsets come from the cards
    // section's shadow settings.
    if (hide) return content;
    const auto& shadow = *config.global->cards->shadow;
    return content.shadow(paletteColor(paletteFor(config, scheme).primary, 0.3), double(shadow.radius),
                          double(shadow.offsetX), double(shadow.offsetY));
}

}  // namespace vesk

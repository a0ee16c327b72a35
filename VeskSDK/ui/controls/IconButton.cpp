/*
 * Draws a square icon button: the icon sits over a background chosen from the global button and
 * tile settings, padded 5 points on each side. It is wrapped in a button whose tap runs the action
 * and then reports the tap. When badge text is set, a custom layout hangs the badge over the
 * button's top-trailing corner, and the whole view keeps the button's size.
 */
#include "VeskSDK/ui/controls/IconButton.hpp"

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CustomLayout.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

namespace {

// The button at its own size, and the badge hung from its top-trailing corner: moved down by half its height and
// in by three quarters of its width, so it sits inside the corner.
class BadgeLayout final : public platform::CustomLayout {
public:
    platform::Size sizeThatFits(const platform::ProposedSize& proposal,
                                const platform::LayoutSubviews& subviews) const override {
        // The size is the button's alone, so the badge never grows the view and can overlap
        // whatever lies next to it.
        return subviews.at(0).sizeThatFits(proposal);
    }
    void placeSubviews(const platform::Rect& bounds, const platform::ProposedSize& proposal,
                       const platform::LayoutSubviews& subviews) const override {
        subviews.at(0).place(bounds.origin, proposal);
        auto badge = subviews.at(1).sizeThatFits(platform::ProposedSize::unspecified());
        // Example: a 20-by-12 badge on bounds with maxX 51.5 and minY 0 is placed at x 16.5, y 6.
        // Its right edge then sits 15 points in from the corner.
        subviews.at(1).place({bounds.maxX() - 1.75 * badge.width, bounds.minY() + badge.height / 2}, badge);
    }
};

}  // namespace

AnyView IconButton::background() const {
    const auto& buttons = *config->global->buttons;
    auto cardBackground = paletteColor(paletteFor(*config, *colorScheme).cardBackground);
    // The checks run in order. An outlined button always gets the stroked outline, whatever
    // `withBg` and the card setting say. The card fill applies only when both `useCards` and
    // `withBg` hold. Otherwise a clear square keeps the 41.5-point frame.
    if (buttons.outlined)
        return platform::RoundedRectangle(double(buttons.radius), platform::RoundedCornerStyle::continuous)
            .stroke(cardBackground, platform::StrokeStyle{double(buttons.border)})
            .frame(side, side);
    if (config->global->tiles->useCards && withBg)
        return cardShadow(platform::RoundedRectangle(double(config->global->cards->radiusSmall),
                                                     platform::RoundedCornerStyle::continuous)
                              .fill(cardBackground),
                          *colorScheme, *config, false)
            .frame(side, side);
    return platform::ColorView(platform::Color::clear).frame(side, side);
}

AnyView IconButton::badge(const std::string& text) const {
    const auto& palette = paletteFor(*config, *colorScheme);
    return platform::Text(text)
        .font(config->badge())
        .foregroundColor(paletteColor(palette.badgeForeground))
        .padding(platform::EdgeInsets{1.5, 3, 1.5, 3})
        .background(platform::RoundedRectangle(2, platform::RoundedCornerStyle::continuous)
                        .fill(paletteColor(palette.badgeBackground)));
}

AnyView IconButton::body() const {
    AnyView image = useSystemIcon ? systemSymbol(icon)
                                  : AnyView(Config::loadImage(icon, Config::resourceBundle()));
    auto content = platform::ZStack({background(), image.frame(side, side)})
                       .padding(platform::Edges::horizontal, 5)
                       .padding(platform::Edges::vertical, 5);
    auto self = *this;
    AnyView button = platform::Button(
        [self] {
            // A button with no action still reports the tap.
            if (self.onTap) self.onTap();
            self.reportTapped();
        },
        content);
    if (!badgeContent) return button;
    return platform::CustomLayoutView(std::make_shared<BadgeLayout>(), {button, badge(*badgeContent)});
}

}  // namespace vesk

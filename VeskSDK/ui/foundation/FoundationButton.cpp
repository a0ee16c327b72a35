/*
 * Draws the foundation button as a full-width label on a filled rounded background in the
 * palette's secondary colour. Each tap runs the optional handler first, then reports the tap.
 */
#include "VeskSDK/ui/foundation/FoundationButton.hpp"

#include <algorithm>

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

platform::AnyView FoundationButton::body() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    auto self = *this;
    return platform::Text(label)
        .font(config->actionFont())
        .foregroundColor(paletteColor(palette.badgeForeground))
        .padding(platform::EdgeInsets{config->global->buttons->verticalPadding, 24,
                                      config->global->buttons->verticalPadding, 24})
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})
        // A radius beyond half the button's height makes a capsule.
        .background(platform::RoundedRectangle(std::min(double(config->global->buttons->radius), 28.0),
                                               platform::RoundedCornerStyle::continuous)
                        .fill(paletteColor(palette.secondary)))
        .onTapGesture([self] {
            // An empty handler is skipped, but the tap is still reported.
            if (self.onTap) self.onTap();
            self.reportTapped();
        });
}

}  // namespace vesk

/*
 * Renders the chip through pillLayout. activeColor() gives the text colour, dimmed to 45% while
 * disabled, and activeBgColor() gives the fill: a 20% tint of the palette's active colour, only
 * when selected and enabled. A selected chip turns the style's third colour clear. A tap runs
 * onTap first, then reports the tap with valueLabel.
 */
#include "VeskSDK/ui/controls/VeskChip.hpp"

#include "VeskSDK/ui/controls/PillLayout.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Button.hpp"

namespace vesk {

platform::Color VeskChip::activeColor() const {
    return paletteColor(paletteFor(*config, *colorScheme).active, disabled ? 0.45 : 1.0);
}

platform::Color VeskChip::activeBgColor() const {
    if (!selected || disabled) return platform::Color::clear;
    return paletteColor(paletteFor(*config, *colorScheme).active, 0.2);
}

platform::AnyView VeskChip::body() const {
    auto pill = pillLayout(label, PillStyle{double(config->global->buttons->radius), activeBgColor(),
                                            selected ? platform::Color::clear : activeColor(),
                                            config->textCustom(16), activeColor()});
    auto self = *this;
    return platform::Button(
               [self] {
                   if (self.onTap) self.onTap();
                   self.reportTapped(self.valueLabel);
               },
               pill)
        .disabled(disabled);
}

}  // namespace vesk

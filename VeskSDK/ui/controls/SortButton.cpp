/*
 * Shows the caption followed by an up or down arrow. A tap hands the owner the direction from
 * `requestedDirection` and reports that same direction.
 */
#include "VeskSDK/ui/controls/SortButton.hpp"

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

platform::Color SortButton::arrowColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    // An absent `state` means another key sorts, so the arrow is dimmed to the hint colour. Either
    // direction of this key gets the secondary colour.
    return paletteColor(state ? palette.secondary : palette.hint);
}

void SortButton::tapped() const {
    bool ascending = requestedDirection();
    if (onTap) onTap(ascending);
    reportTapped(ascending ? "ascending" : "descending");
}

platform::AnyView SortButton::body() const {
    const auto& assets = *config->global->assets;
    // Both absent and descending show the down arrow, and a tap on either requests ascending.
    auto arrow = Config::loadImage(state.value_or(false) ? assets.getArrowUp() : assets.getArrowDown(),
                                   Config::resourceBundle())
                     .renderingMode(platform::Image::RenderingMode::template_)
                     .foregroundColor(arrowColor());
    auto caption = platform::Text(label)
                       .font(config->hint())
                       .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).hint))
                       .padding(platform::Edges::vertical, 10);
    auto self = *this;
    return platform::HStack({caption, arrow}).onTapGesture([self] { self.tapped(); });
}

}  // namespace vesk

/*
 * Lays out the intro as a column with a flexible spacer above and below, so the content sits
 * centred vertically. The content is the image (scaled to fit and tinted gray), the title, the
 * centred description in the palette's hint colour, and the button.
 */
#include "VeskSDK/ui/foundation/VeskIntro.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView VeskIntro::body() const {
    // The palette follows the colour scheme read from the environment, so the description's hint
    // colour changes with light and dark mode.
    const auto& palette = paletteFor(*config, *colorScheme);
    // The PageMeta pairs the intro's own viewId with the page's credentials. The button's page
    // context is therefore the intro, not the page the intro sits on.
    VeskButton button(buttonLabel, callback, config, false, false, std::nullopt, buttonViewLabel,
                      PageMeta{viewId, parentMeta.credentials});
    return platform::VStack({
        platform::Spacer(),
        platform::VStack({
            Config::loadImage(image, Config::resourceBundle())
                .scaledToFit()
                .foregroundColor(platform::Color::gray)
                .padding(Edges::bottom, 16),
            platform::Text(title).font(config->h0()).padding(Edges::bottom, 16).padding(Edges::horizontal, 20),
            platform::Text(text)
                .font(config->body())
                .foregroundColor(paletteColor(palette.hint))
                .multilineTextAlignment(platform::TextAlignment::center)
                .padding(Edges::horizontal, 40),
            AnyView(button).padding(Edges::top, 30).padding(Edges::horizontal, 20),
        }),
        platform::Spacer(),
    });
}

}  // namespace vesk

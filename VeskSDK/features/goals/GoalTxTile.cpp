/*
 * Builds one goal transfer's row from the transfer and the config's palette and fonts.
 */
#include "VeskSDK/features/goals/GoalTxTile.hpp"

#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

AnyView GoalTxTile::body() const {
    // The palette follows both the config and the current colour scheme, so the row changes with
    // light and dark mode.
    const Palette& palette = paletteFor(*config, *colorScheme);
    // The icon is framed inside a larger stroked circle, so the faint ring shows around it.
    AnyView icon = AnyView(Config::loadImage(model.leadingImage(), Config::resourceBundle()).resizable().scaledToFit())
                       .frame(37, 37)
                       .background(platform::Circle().stroke(paletteColor(palette.hint, 0.25), 1).frame(44, 44))
                       .padding(platform::Edges::trailing);
    std::vector<AnyView> texts = {
        platform::Text(capitalizedWords(model.type.value_or(""))).font(config->h1()).padding(platform::Edges::bottom,
                                                                                            1),
    };
    // The date line appears only when there is a timestamp. A timestamp that is present but
    // unreadable still adds the line, with empty text.
    if (model.timestamp)
        texts.push_back(
            platform::Text(transferDateText(model)).font(config->hint()).foregroundColor(paletteColor(palette.hint)));
    // The spacer pushes the amount, when there is one, to the trailing edge.
    std::vector<AnyView> row = {icon, platform::VStack(platform::HorizontalAlignment::leading, std::nullopt, texts),
                                platform::Spacer()};
    if (model.amount)
        row.push_back(AmountView(*model.amount, config->h2(), config->h2(), paletteColor(palette.secondary), true, true,
                                 std::nullopt, config));
    // The row fills the width and is held to a fixed height, with vertical padding outside that
    // height.
    return platform::HStack(platform::VerticalAlignment::center, std::nullopt, std::move(row))
        .frame({.maxWidth = platform::infinity, .alignment = platform::Alignment::leading})
        .padding(10)
        .frame(std::nullopt, 57)
        .padding(platform::Edges::vertical, 7.5)
        .foregroundColor(paletteColor(palette.foreground));
}

}  // namespace vesk

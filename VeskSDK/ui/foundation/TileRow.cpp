/*
 * Lays out an insight row and wraps it as a tappable card or a plain button. tileContent places
 * the amount according to the card switch it is given, while tileRow reads the switch from the
 * config, so callers must pass matching values for the two to agree.
 */
#include "VeskSDK/ui/foundation/TileRow.hpp"

#include "VeskSDK/ui/foundation/VeskCard.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;

AnyView tileContent(AnyView icon, AnyView title, AnyView countLine, AnyView amount, bool useCards) {
    std::vector<AnyView> titleLine = {title, platform::Spacer()};
    // Without cards the amount ends the title line; with cards it goes to the row's trailing edge,
    // after the spacer.
    if (!useCards) titleLine.push_back(amount);
    std::vector<AnyView> row = {
        icon,
        platform::VStack(platform::HorizontalAlignment::leading, 0,
                         {platform::HStack(platform::VerticalAlignment::center, std::move(titleLine)), countLine}),
        platform::Spacer(),
    };
    if (useCards) row.push_back(amount);
    return platform::HStack(platform::VerticalAlignment::center, std::move(row))
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .alignment = platform::Alignment::leading});
}

AnyView tileRow(std::shared_ptr<Config> config, AnyView content, std::function<void()> onTap, bool enabled) {
    // An empty onTap is skipped, so a row may be built without an action.
    const auto tap = [onTap] {
        if (onTap) onTap();
    };
    AnyView row;
    if (config->global->tiles->useCards) {
        row = VeskCard(config, [content] { return content; }, false, false, tap);
    } else {
        // The rectangle content shape makes the spacer gaps tappable too.
        row = platform::Button(tap, content.contentShape(platform::Rectangle()));
    }
    return row.disabled(!enabled);
}

}  // namespace vesk

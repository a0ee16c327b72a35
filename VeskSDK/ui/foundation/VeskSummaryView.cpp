/*
 * Builds the card as one column. The localized title comes first, aligned to the leading edge.
 * Then comes one row per entry of dataKeys: the localized key on the left, with its value pushed
 * to the trailing edge. The column sits on a rounded background filled with the palette's primary
 * colour.
 */
#include "VeskSDK/ui/foundation/VeskSummaryView.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

// Looks the key up in data directly. A key that data lacks yields an empty string without calling
// tr, so its row still appears with a blank value.
std::string VeskSummaryView::rowValue(const std::string& key) const {
    auto it = data.find(key);
    return it == data.end() ? std::string() : tr(it->second);
}

AnyView VeskSummaryView::body() const {
    std::vector<AnyView> rows{platform::Text(tr(title))
                                  .font(config->h2())
                                  .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                 .alignment = platform::Alignment::leading})
                                  .padding(Edges::bottom, 12)};
    // Rows follow the order of dataKeys, not the sorted order of the map. An entry of data whose
    // key is not listed in dataKeys is never shown.
    for (const auto& key : dataKeys) {
        rows.push_back(platform::HStack({
                           platform::Text(tr(key)).font(config->body()).padding(Edges::bottom, 12),
                           platform::Spacer(),
                           platform::Text(rowValue(key))
                               .font(config->summaryValueFont())
                               .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                              .alignment = platform::Alignment::trailing})
                               .padding(Edges::bottom, 12),
                       }).id(key));
    }
    const auto& palette = paletteFor(*config, *colorScheme);
    // The corner radius is the configuration's large card radius, drawn with continuous corners.
    // The fill is the primary palette colour, passed to paletteColor together with 0.1.
    return platform::VStack(std::move(rows))
        .padding()
        .background(platform::RoundedRectangle(double(config->global->cards->radiusLarge),
                                               platform::RoundedCornerStyle::continuous)
                        .fill(paletteColor(palette.primary, 0.1)));
}

}  // namespace vesk

/*
 * Builds the summary banner: the text parts are joined into one sentence, the amount part is
 * optionally recoloured, and the sentence sits beside an optional icon over a rounded coloured
 * background. The `success` flag picks the icon, the background and the highlight. The structure
 * settings decide whether a failure uses warning or error colours and whether the amount is
 * highlighted at all.
 */
#include "VeskSDK/ui/foundation/SummaryText.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

// An empty asset name means no icon; hasIcon relies on that.
std::string SummaryText::iconName() const {
    return success ? config->global->assets->getSummaryGood() : config->global->assets->getSummaryBad();
}

bool SummaryText::hasIcon() const { return !iconName().empty(); }

// Failure colours come from the warning set when useWarnColorForSummary is on, otherwise from the
// error set; highlightColor follows the same rule.
platform::Color SummaryText::bgColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    if (success) return paletteColor(palette.successBackground);
    return paletteColor(config->global->structure->useWarnColorForSummary ? palette.warnBackground
                                                                          : palette.errorBackground);
}

std::optional<platform::Color> SummaryText::highlightColor() const {
    // With highlighting switched off no part is recoloured, whatever amountIndex holds.
    if (!config->global->structure->highlightSummaryAmount) return std::nullopt;
    const auto& palette = paletteFor(*config, *colorScheme);
    if (success) return paletteColor(palette.secondary);
    return paletteColor(config->global->structure->useWarnColorForSummary ? palette.warning : palette.error);
}

AnyView SummaryText::body() const {
    platform::Text sentence("");
    auto highlight = highlightColor();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        platform::Text part(texts[i]);
        // Only the part whose index equals amountIndex is recoloured: texts {"You spent ", "120",
        // " this month"} with amountIndex 1 colours just "120". A negative index converts to a
        // huge size and matches no part.
        if (highlight && amountIndex && std::size_t(*amountIndex) == i) part = part.foregroundColor(*highlight);
        sentence = sentence + part;
    }
    // The plain parts keep the light scheme's text colour in dark mode too: the banner's backgrounds are light.
    // The screens set their own text colour for the scheme, so the light one is set here rather than inherited.
    const platform::Color lightText = paletteColor(paletteFor(*config, platform::ColorScheme::light).foreground);
    // Lines are leading-aligned when an icon sits beside them and centred when the text stands
    // alone; the vertical fixedSize lets the sentence wrap and grow in height instead of being
    // truncated.
    AnyView text = AnyView(sentence)
                       .multilineTextAlignment(hasIcon() ? platform::TextAlignment::leading : platform::TextAlignment::center)
                       .font(config->hint())
                       .foregroundColor(lightText)
                       .fixedSize(false, true)
                       .environment(&platform::EnvironmentValues::colorScheme, platform::ColorScheme::light);
    std::vector<AnyView> row;
    if (hasIcon()) {
        row.push_back(AnyView(Config::loadImage(iconName(), Config::resourceBundle()))
                          .padding(Edges::trailing, config->global->tiles->horizontalSpacing));
    }
    row.push_back(text);
    // The background is a clear layer with the status colour behind it, clipped to a 10-point
    // continuous rounded rectangle.
    return platform::HStack(std::move(row))
        .padding(Edges::vertical, 10)
        .padding(Edges::horizontal, 20)
        .background(platform::ColorView(platform::Color::clear)
                        .background(platform::ColorView(bgColor()))
                        .clipShape(platform::RoundedRectangle(10, platform::RoundedCornerStyle::continuous)));
}

}  // namespace vesk

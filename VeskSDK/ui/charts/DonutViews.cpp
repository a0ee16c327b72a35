/*
 * Builds the donut views shared by the category and cash-flow charts. One is a coloured segment
 * arc that can be tapped only on its stroked band. The other is the centre stack, holding the
 * amount with the period under it or a localized title.
 */
#include "VeskSDK/ui/charts/DonutViews.hpp"

#include <vector>

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk::charts {

platform::AnyView segmentArcView(const donut::Span& span, double offset, const DonutStroke& stroke,
                                 platform::Color color, std::function<void()> onTap) {
    platform::AnyView arc = shapeInFrame([span, offset](platform::Size s) { return donut::segmentArc(s, span, offset); })
                                .stroke(color, donut::segmentStroke(stroke.width, stroke.roundCap));
    // Without a handler the stroked arc is returned as is, with no hit shape and no gesture.
    if (!onTap) return arc;
    const double width = stroke.width;
    // The hit shape is the band under the stroke, built with the same offset and width, so taps on
    // the hollow middle or on gaps between segments do nothing.
    return arc
        .contentShape(platform::AnyShape(
            shapeInFrame([span, offset, width](platform::Size s) { return donut::segmentBand(s, span, offset, width); })))
        .onTapGesture(std::move(onTap));
}

std::optional<std::string> periodLabel(const std::optional<Period>& period) {
    if (!period) return std::nullopt;
    return getCycleLabel(*period);
}

platform::AnyView donutCentre(const DonutCentreContent& content, const std::shared_ptr<Config>& config,
                              platform::ColorScheme scheme) {
    std::vector<platform::AnyView> lines;
    // The amount wins when both switches are on. With no section present the stack is empty.
    if (content.sectionPresent && content.showAmount) {
        // The placeholder amount is masked rather than shown as a real figure.
        lines.push_back(redactedWhen(content.redacted,
                                     AmountView(content.amount, config->textCustom(26), config->textCustom(14),
                                                paletteColor(*config, scheme, &Palette::foreground), false, true,
                                                std::nullopt, config)));
        // The period line appears only under the amount, never under the title.
        if (content.period) {
            lines.push_back(platform::Text(*content.period).font(config->hint()).foregroundColor(
                paletteColor(*config, scheme, &Palette::hint)));
        }
    } else if (content.sectionPresent && content.showLabel) {
        // The title is looked up by its localization key and set in the h1 font without an
        // explicit colour.
        lines.push_back(platform::Text(tr(content.labelKey)).font(config->h1()));
    }
    return platform::VStack(std::move(lines));
}

}  // namespace vesk::charts

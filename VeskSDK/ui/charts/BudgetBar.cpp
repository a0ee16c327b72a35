/*
 * Draws a horizontal bar: a track across the width it is offered, with a filled rectangle pinned
 * to the leading edge and a clear rectangle taking the rest of the row. The filled width comes
 * from `filledWidth`, and the height from `height()`. Both colours come from the palette of the
 * environment's current colour scheme; `forGoal` picks the pair and the height together.
 */
#include "VeskSDK/ui/charts/BudgetBar.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/ui/charts/ChartTheme.hpp"

namespace vesk {

using platform::AnyView;

platform::Color BudgetBar::filledColor() const {
    const auto scheme = colorScheme_.get();
    if (forGoal) return charts::paletteColor(*config, scheme, &charts::Palette::secondary).opacity(0.8);
    return charts::paletteColor(*config, scheme, &charts::Palette::foreground);
}

platform::Color BudgetBar::bgColor() const {
    const auto scheme = colorScheme_.get();
    if (forGoal) return charts::paletteColor(*config, scheme, &charts::Palette::foreground).opacity(0.1);
    return charts::paletteColor(*config, scheme, &charts::Palette::secondary);
}

double BudgetBar::filledWidth(double availableWidth, double percentFilled) {
    // A NaN or infinite input draws an empty bar instead of a bar whose width is undefined.
    if (!std::isfinite(percentFilled) || !std::isfinite(availableWidth)) return 0;
    // A negative width counts as zero. The fraction is clamped before scaling: width 200 with 1.3
    // gives 200, with 0.25 gives 50, and with -0.4 gives 0.
    return std::max(0.0, availableWidth) * std::clamp(percentFilled, 0.0, 1.0);
}

AnyView BudgetBar::body() const {
    // 500 is far above either bar height (4 or 12 points). Only the two values of `rounded` matter
    // here.
    const double radius = rounded ? 500 : 0;
    const platform::Color filled = filledColor();
    const platform::Color track = bgColor();
    const double fraction = percentFilled;
    auto clipped = [radius](platform::Color colour) {
        return platform::Rectangle()
            .fill(platform::Color::clear)
            .background(platform::Rectangle().fill(colour))
            .clipShape(platform::RoundedRectangle(radius, platform::RoundedCornerStyle::continuous));
    };
    // The reader supplies the real width for `filledWidth`. The closure captures copied colours
    // and the fraction rather than `this`. With HStack spacing 0, the filled part and the clear
    // filler together span the track exactly.
    return platform::GeometryReader([clipped, filled, track, fraction](const platform::GeometryProxy& proxy) {
               return AnyView(platform::ZStack(
                   {clipped(track),
                    platform::HStack(platform::VerticalAlignment::center, 0,
                                     {clipped(filled).frame(filledWidth(proxy.size.width, fraction), std::nullopt),
                                      clipped(platform::Color::clear)})}));
           })
        .frame(std::nullopt, height());
}

}  // namespace vesk

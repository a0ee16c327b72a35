/*
 * Draws one column of a trend chart. The group's bars stand side by side, bottom-aligned in a
 * fixed-height area, and each is scaled against `barVisualMaxThreshold`. The first bar is drawn in
 * the secondary colour and the others in hint. Under the bars sits a label image with a faint rule
 * on its top edge: a category icon, or a circular brand logo. Sizes and paddings come from the
 * category or brand trend structure in the config. When that structure is absent, fixed sizes take
 * over.
 */
#include "VeskSDK/ui/charts/ChartBarGroup.hpp"

#include <cmath>

#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/foundation/CategoryIcon.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/Shapes.hpp"

namespace vesk {
namespace {

using platform::AnyView;

constexpr double absentIconSize = 30;
constexpr double absentSidePadding = 2.5;
constexpr double absentBarWidth = 6;

// Returns null when the config has no section for the requested kind of trend.
std::shared_ptr<Config::ComponentSpecific::TrendStructure> trendOf(const Config& config, bool forCategory) {
    const auto& section = forCategory ? config.componentSpecific->categoryTrend : config.componentSpecific->brandTrend;
    return section ? section->structure : nullptr;
}

}  // namespace

double barHeight(double value, double scaleMaximum, double fullHeight) {
    // Signs are dropped, so value -30 with maximum 120 and full height 200 gives 50. A zero
    // maximum makes the result infinite or NaN, and that result becomes 0.
    const double height = std::abs(value) / std::abs(scaleMaximum) * fullHeight;
    return std::isfinite(height) ? height : 0;
}

AnyView ChartBar::body() const {
    // `percentage` is used as the bar's height in points. Bars that are not highlighted are drawn
    // at half opacity.
    return platform::Rectangle()
        .fill(brush)
        .clipShape(RoundedCorner(cornerSize, RectCorner::topLeft | RectCorner::topRight))
        .frame(barWidth, std::abs(percentage))
        .opacity(isHighlighted ? 1.0 : 0.5);
}

std::string GroupLabel::defaultBrandImage() const {
    // With no brand id, the generic miscellaneous asset is used. Otherwise the brand fallback logo
    // is passed as the default image.
    if (!brandId || brandId->empty()) return "vesk_sdk_asset_miscellaneous_brand";
    return "vesk_sdk_asset_brand_logo_fallback";
}

AnyView GroupLabel::body() const {
    const auto trend = trendOf(*config, forCategory);
    const double size = trend ? trend->iconSize : absentIconSize;
    // A new address is a new picture, not an update of the old one.
    if (forCategory) {
        const std::string icon = categoryIconAddress(value);
        return ImageView(icon, std::nullopt, size, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0,
                         std::nullopt, missingCategoryIconAsset, std::nullopt, platform::ContentMode::fit, config, true,
                         true, false)
            .id(platform::ViewID(icon));
    }
    return CircularImageView(value, size, size, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8, std::nullopt,
                             defaultBrandImage(), std::nullopt, platform::ContentMode::fit, config, true, false, false)
        .id(platform::ViewID(value));
}

std::shared_ptr<Config::ComponentSpecific::TrendStructure> ChartBarGroup::trend() const {
    return trendOf(*config, isCategoryChart);
}

double ChartBarGroup::sidePadding() const {
    const auto structure = trend();
    // Half of the configured bar padding goes on each side of the label, so neighbouring columns
    // share the full padding between them.
    return structure ? structure->barPadding * 0.5 : absentSidePadding;
}

AnyView ChartBarGroup::bar(std::size_t j) const {
    const auto scheme = colorScheme_.get();
    const platform::Color color = j == 0 ? charts::paletteColor(*config, scheme, &charts::Palette::secondary)
                                         : charts::paletteColor(*config, scheme, &charts::Palette::hint);
    // Two equal stops give a flat colour, in the gradient form that `ChartBar` takes.
    const platform::GradientFill brush{platform::Gradient::evenlySpaced({color, color})};
    const double h = barHeight(data[j]->value(), barVisualMaxThreshold, groupBarContainerHeight);
    double minimumSpace = 0;
    // With h at 0 or more, the space above the bar is the magnitude of `barVisualMinThreshold`:
    // -20 gives 20 points. The other branch applies only when h is negative.
    if (h >= 0) {
        minimumSpace = std::abs(barVisualMinThreshold);
    } else if (barVisualMinThreshold < h) {
        minimumSpace = std::abs(barVisualMinThreshold) + h;
    }
    const auto structure = trend();
    // No spacing: a bar at full scale fills the bar area exactly.
    return platform::VStack(platform::HorizontalAlignment::center, 0,
                            {platform::Spacer(minimumSpace),
                             ChartBar(h, brush, isSelected || isNothingSelected, structure ? structure->strokeCapRadius : 0,
                                      structure ? structure->chartStrokeWidth : absentBarWidth)});
}

AnyView ChartBarGroup::body() const {
    const auto scheme = colorScheme_.get();
    std::vector<AnyView> bars;
    for (std::size_t j = 0; j < data.size(); ++j) {
        bars.push_back(bar(j));
        // Spacers go only between bars, so three bars get two spacers.
        if (j + 1 < data.size()) bars.push_back(platform::Spacer().frame(barSpacing, std::nullopt));
    }
    const platform::Color baseLine = charts::paletteColor(*config, scheme, &charts::Palette::primary).opacity(0.1);
    // `data.front()` supplies both the brand id and the label image, so `data` must not be empty.
    const std::string brandId = data.front()->id().asString();
    AnyView label = GroupLabel(data.front()->leadingImage(scheme), isCategoryChart, brandId, config)
                        .padding(platform::Edges::top, 10)
                        .padding(platform::Edges::horizontal, sidePadding());
    // A 1-point line on the label's top edge, in primary at 0.1 opacity, forms the chart's
    // baseline.
    label = border(std::move(label), 1, {Edge::top}, baseLine);
    // The leading spacer pushes the bars and label to the bottom of the fixed column height.
    // `columnGap` then separates this column from whatever sits below it.
    return platform::VStack(platform::HorizontalAlignment::center, 0,
                            {platform::Spacer(),
                             platform::HStack(platform::VerticalAlignment::bottom, std::move(bars))
                                 .frame(std::nullopt, groupBarContainerHeight),
                             label})
        .frame(std::nullopt, columnHeight)
        .padding(platform::Edges::bottom, columnGap);
}

}  // namespace vesk

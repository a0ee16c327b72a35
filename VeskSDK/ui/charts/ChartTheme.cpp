/*
 * Reads chart colours and donut stroke settings out of the configuration. When a chart's component
 * section is absent it falls back to the built-in colour themes or to a default-initialised
 * stroke. Each fallback theme is built once, in a function-local static, and its light or dark set
 * is picked by the same dark-mode rule the whole file uses. The file also wraps outline builders
 * so they draw in the frame's own coordinates.
 */
#include "VeskSDK/ui/charts/ChartTheme.hpp"

#include "VeskSDK/core/ColorUtilities.hpp"

namespace vesk::charts {
namespace {

// Dark counts only when the scheme is dark and the palette's ignoreDarkMode switch is off;
// otherwise the light set is used.
bool darkSelected(const Config& config, platform::ColorScheme scheme) {
    return scheme == platform::ColorScheme::dark && !config.global->palette->ignoreDarkMode;
}

std::shared_ptr<Config::ComponentSpecific::CategorySpendChartColors> categoryColors(const Config& config,
                                                                                    platform::ColorScheme scheme) {
    // With the section configured, the configuration's own themed lookup decides the colours.
    if (config.componentSpecific->categorySpendChart) return config.categorySpendChartColorTheme(scheme);
    // Built on first use and kept for the rest of the program, so repeated lookups do not rebuild
    // the theme.
    static const auto fallback = Config::ComponentSpecific::CategorySpendChartColorTheme::makeDefault();
    return darkSelected(config, scheme) ? fallback->dark : fallback->light;
}

}  // namespace

platform::Color paletteColor(const Config& config, platform::ColorScheme scheme, std::string Palette::*entry) {
    return asColor((*config.palette(scheme)).*entry);
}

DonutStroke categoryDonutStroke(const Config& config) {
    const auto& section = config.componentSpecific->categorySpendChart;
    // Without the section the stroke stays default-initialised: width 6, no offset, square caps.
    if (!section) return {};
    return {section->structure->chartStrokeWidth, section->structure->chartStrokeOffset,
            section->structure->chartRoundStrokeCap};
}

platform::Color categorySegmentColor(const Config& config, platform::ColorScheme scheme, std::int64_t colorIndex) {
    auto colors = categoryColors(config, scheme)->segmentColors;
    // An empty configured list is replaced by the built-in light segment colours, whatever the
    // scheme.
    if (colors.empty()) colors = Config::ComponentSpecific::CategorySpendChartColorTheme::makeDefault()->light->segmentColors;
    const auto count = static_cast<std::int64_t>(colors.size());
    // The double modulo maps any index, negative ones included, into range. With 5 colours, index
    // 7 gives 2 and index -1 gives (-1 + 5) % 5 = 4.
    const std::int64_t position = ((colorIndex % count) + count) % count;
    return asColor(colors[static_cast<std::size_t>(position)]);
}

platform::Color annotationBackground(const Config& config, platform::ColorScheme scheme) {
    return asColor(categoryColors(config, scheme)->annotationBg);
}

DonutStroke cashflowDonutStroke(const Config& config) {
    const auto& section = config.componentSpecific->cashflow;
    if (!section) return {};
    return {section->structure->chartStrokeWidth, section->structure->chartStrokeOffset,
            section->structure->chartRoundStrokeCap};
}

std::string cashflowColorText(const Config& config, platform::ColorScheme scheme, bool expense) {
    std::shared_ptr<Config::ComponentSpecific::CashflowColors> colors;
    if (config.componentSpecific->cashflow) {
        colors = config.cashflowColors(scheme);
    } else {
        static const auto fallback = Config::ComponentSpecific::CashflowColorTheme::makeDefault();
        colors = darkSelected(config, scheme) ? fallback->dark : fallback->light;
    }
    return expense ? colors->expense : colors->income;
}

platform::CustomShape shapeInFrame(std::function<platform::Path(platform::Size)> outline) {
    return platform::CustomShape([outline = std::move(outline)](const platform::Rect& rect) {
        // The outline is built at the origin and then shifted by the rect's origin; a frame at
        // (20, 30) moves every point by that much.
        return outline(rect.size).transformed(platform::AffineTransform::translation(rect.origin.x, rect.origin.y));
    });
}

}  // namespace vesk::charts

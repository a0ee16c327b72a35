#pragma once
// What the charts read of the configuration, with the fallbacks they use when a component section is absent
// (the built-in colour sets, a 6-point stroke, square caps, no offset).
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/graphics/Color.hpp"

namespace vesk::charts {

using Palette = Config::Global::ColorTheme::Palette;

// A palette entry at full opacity (the empty text is clear).
platform::Color paletteColor(const Config& config, platform::ColorScheme scheme, std::string Palette::*entry);

// Stroke settings of a donut section.
struct DonutStroke {
    double width = 6;
    double offset = 0;  // degrees cut off both ends of every segment
    bool roundCap = false;
};

// The category donut: section "category-spend-chart".
DonutStroke categoryDonutStroke(const Config& config);
// Segment colours for a colour position; positions past the configured list wrap around.
platform::Color categorySegmentColor(const Config& config, platform::ColorScheme scheme, std::int64_t colorIndex);
platform::Color annotationBackground(const Config& config, platform::ColorScheme scheme);

// The cash-flow donut and legend: section "cashflow".
DonutStroke cashflowDonutStroke(const Config& config);
// The "expense" colour for the expense segment, the "income" colour otherwise (text, "" for clear).
std::string cashflowColorText(const Config& config, platform::ColorScheme scheme, bool expense);

// ---------------------------------------------------------------------------------------------- Shapes
// A shape drawn from the size of its frame in the frame's own coordinates (shapes are handed window coordinates).
platform::CustomShape shapeInFrame(std::function<platform::Path(platform::Size)> outline);

}  // namespace vesk::charts

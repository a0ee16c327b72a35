/*
 * Draws the budget ring. The constructor builds two segments: spent at full opacity, and what is
 * left at 20 per cent. `body` gives the drawing a fixed height and, through a size reader, stacks
 * `rings` under `centre`. `rings` layers a background disc, one sector per segment whose `span`
 * exists (or the faded track when none does), the expected-spend label and dashed marker, and
 * finally an inner disc that hollows the middle. Every segment angle goes through `startOf`, which
 * refuses to work on a total that is zero or not finite.
 */
#include "VeskSDK/ui/charts/BudgetChart.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Size;

constexpr double chartHeight = 180;
// Padding added above or below the drawing, chosen by `labelRoomAbove`, so the marker's label
// outside the ring is not clipped.
constexpr double labelRoom = 90;
constexpr double markerOverhang = 10;  // the dashes end this far beyond the ring
// The opacity of the track drawn when no segment has a span.
constexpr double fadedOpacity = 0.2;

// Sums the values with their signs. A zero total would make the donut helper divide by zero, so it
// yields nothing instead. For example, nothing spent out of a budget of 0 gives a total of 0, so
// there is no segment and the chart shows the faded track.
std::optional<double> startOf(const BudgetChartData& segment, const std::vector<BudgetChartData>& data) {
    double total = 0;
    for (const BudgetChartData& s : data) total += s.value;
    if (total == 0 || !std::isfinite(total)) return std::nullopt;
    const double start = donut::startDegreesOf<BudgetChartData>(segment, data, [](const BudgetChartData& s) { return s.value; });
    if (!std::isfinite(start)) return std::nullopt;
    return start;
}

}  // namespace

BudgetChart::BudgetChart(std::shared_ptr<Config> config, BudgetSummary summary)
    : config(std::move(config)), summary(summary) {
    // Spent first, then left. Left is floored at 0: a budget of 100 with 130 spent gives a left of
    // 0, so spent takes the whole ring instead of leaving a negative segment.
    data = {BudgetChartData{summary.spentAmount, 100, tr("vesk_sdk_str_amount_spent")},
            BudgetChartData{std::max(summary.budgetedAmount - summary.spentAmount, 0.0), 20,
                            tr("vesk_sdk_str_amount_left")}};
}

std::optional<double> BudgetChart::angle(const BudgetChartData& segment, const std::vector<BudgetChartData>& data) {
    const std::optional<double> start = startOf(segment, data);
    if (!start) return std::nullopt;
    return donut::radians(*start);
}

std::optional<BudgetChartData> BudgetChart::nextSegment(const BudgetChartData& segment,
                                                        const std::vector<BudgetChartData>& data) {
    return donut::nextAfter(segment, data);
}

std::optional<donut::Span> BudgetChart::span(const BudgetChartData& segment, const std::vector<BudgetChartData>& data) {
    const std::optional<double> start = startOf(segment, data);
    if (!start) return std::nullopt;
    const std::optional<BudgetChartData> next = nextSegment(segment, data);
    // The arc runs from this segment's start to the next segment's start. The last segment runs to
    // `closingDegrees` instead.
    return donut::Span{*start, next ? *startOf(*next, data) : donut::closingDegrees};
}

std::optional<double> BudgetChart::markerDegrees() const {
    if (summary.budgetedAmount == 0) return std::nullopt;
    // The expected spend is taken as a share of the budget and turned into degrees from the top.
    // For example, 50 expected of 200 budgeted gives 0.25 × 360 = 90 degrees past `topDegrees`.
    const double theta = summary.expectedSpendValue / summary.budgetedAmount * 360.0 + donut::topDegrees;
    // Catches NaN and infinity coming from amounts that are not finite.
    if (!std::isfinite(theta)) return std::nullopt;
    return theta;
}

bool BudgetChart::labelRoomAbove() const {
    const std::optional<double> theta = markerDegrees();
    // Angles are measured clockwise, so angles below 0 or above 180 point into the upper half of
    // the ring. For example, -45 or 270 puts the padding on top, while 0 (the right-hand side) or
    // 90 (the bottom) puts it below.
    return theta && (*theta < 0 || *theta > 180);
}

AnyView BudgetChart::rings(Size size) const {
    const auto scheme = colorScheme_.get();
    const platform::Color background = charts::paletteColor(*config, scheme, &charts::Palette::background);
    const platform::Color active = charts::paletteColor(*config, scheme, &charts::Palette::active);
    // The smaller side sets the ring's size, so the discs fit in both directions.
    const double m = std::min(size.width, size.height);
    const double thickness = donutThickness;

    std::vector<AnyView> layers;
    // This bottom layer shows through wherever no sector is drawn.
    layers.push_back(platform::Circle().fill(background).frame(thickness * m, thickness * m));
    bool drewSegment = false;
    for (const BudgetChartData& segment : data) {
        const std::optional<donut::Span> arcSpan = span(segment, data);
        // If every segment is skipped here, `drewSegment` stays false and the faded track is drawn
        // instead.
        if (!arcSpan) continue;
        drewSegment = true;
        // The percentage becomes a fraction: the left segment's 20 gives 0.2.
        const double opacity = static_cast<double>(segment.colorOpacity) / 100.0;
        layers.push_back(charts::shapeInFrame([s = *arcSpan, thickness](Size frame) {
                             return donut::ringSector(frame, s, thickness);
                         })
                             .fill(active.opacity(opacity))
                             .id(platform::ViewID(segment.name)));
    }
    if (!drewSegment) {
        // Nothing budgeted and nothing spent: the faded track alone says so.
        layers.push_back(charts::shapeInFrame([thickness](Size frame) {
                             return donut::ringSector(frame, donut::Span{}, thickness);
                         }).fill(active.opacity(fadedOpacity)));
    }
    if (const std::optional<double> theta = markerDegrees()) {
        const donut::Ring ring = donut::ringIn(size);
        const double radians = donut::radians(*theta);
        // The label sits `annotationDistance` beyond the ring along the marker's angle. The dash
        // ends 10 points beyond it on the same line.
        const platform::Point labelAt{ring.center.x + (ring.radius + donut::annotationDistance) * std::cos(radians),
                                      ring.center.y + (ring.radius + donut::annotationDistance) * std::sin(radians)};
        const platform::Point markerEnd{ring.center.x + (ring.radius + markerOverhang) * std::cos(radians),
                                        ring.center.y + (ring.radius + markerOverhang) * std::sin(radians)};
        layers.push_back(expectedSpendLabel().position(labelAt.x, labelAt.y));
        // One point drawn, three points blank.
        platform::StrokeStyle dashes{.lineWidth = 1, .dash = {1, 3}};
        layers.push_back(charts::shapeInFrame([markerEnd](Size frame) { return donut::lineFromCenter(frame, markerEnd); })
                             .stroke(platform::Color::black, dashes));
    }
    // Drawn last, so it covers the sectors and the inner part of the marker line. The `max` keeps
    // the diameter from going negative on a very small frame.
    const double inner = std::max(0.0, thickness * m - 10);
    layers.push_back(platform::Circle().fill(background).frame(inner, inner));
    return platform::ZStack(std::move(layers));
}

// Both parts use `fixedSize`, so neither is truncated when the label sits near the edge of the
// frame.
AnyView BudgetChart::expectedSpendLabel() const {
    const auto scheme = colorScheme_.get();
    return platform::VStack(
        platform::HorizontalAlignment::leading,
        {platform::Text(tr("vesk_sdk_str_expected\nspend"))
             .font(config->hint())
             .foregroundColor(charts::paletteColor(*config, scheme, &charts::Palette::foreground))
             .fixedSize()
             .padding(platform::Edges::bottom, 4),
         redactedWhen(redacted,
                      AnyView(AmountView(summary.expectedSpendValue, config->hint(), std::nullopt,
                                         charts::paletteColor(*config, scheme, &charts::Palette::hint), true, true,
                                         std::nullopt, config))
                          .fixedSize())});
}

// Shows the spent amount large, in the active colour, over "/" and the budgeted amount in the hint
// colour. Each amount is masked separately when `redacted` is set.
AnyView BudgetChart::centre() const {
    const auto scheme = colorScheme_.get();
    const platform::Color hint = charts::paletteColor(*config, scheme, &charts::Palette::hint);
    return platform::VStack(
        {redactedWhen(redacted, AmountView(summary.spentAmount, config->h0(), config->actionFont(),
                                           charts::paletteColor(*config, scheme, &charts::Palette::active), false,
                                           true, std::nullopt, config)),
         platform::HStack({platform::Text(tr("vesk_sdk_str_/")).font(config->h1()).foregroundColor(hint),
                           redactedWhen(redacted, AmountView(summary.budgetedAmount, config->actionFont(),
                                                             config->actionFont(), hint, false, true, std::nullopt,
                                                             config))})});
}

AnyView BudgetChart::body() const {
    // The closure captures a copy of the chart, so it does not depend on the lifetime of this
    // object.
    const BudgetChart chart = *this;
    AnyView drawing = platform::GeometryReader([chart](const platform::GeometryProxy& proxy) {
                          return AnyView(platform::ZStack({chart.rings(proxy.size), chart.centre()}));
                      }).frame(std::nullopt, chartHeight);
    return drawing.padding(labelRoomAbove() ? platform::Edges::top : platform::Edges::bottom, labelRoom);
}

}  // namespace vesk

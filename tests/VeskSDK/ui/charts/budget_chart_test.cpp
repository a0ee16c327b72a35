// The budget arc: its two segments, the expected-spend marker and where its label gets room, and the empty track
// of a zero budget (nothing that is not finite reaches the drawing).
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixtures.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/charts/BudgetChart.hpp"

namespace vesk {
namespace {

std::optional<std::pair<double, double>> spanOf(const BudgetChart& chart, std::size_t i) {
    const auto span = BudgetChart::span(chart.data[i], chart.data);
    if (!span) return std::nullopt;
    return std::make_pair(span->start, span->end);
}

class BudgetArc : public testing::ChartTest {};

TEST_F(BudgetArc, segmentsMarkerAndRoom) {
    using Span = std::optional<std::pair<double, double>>;
    struct Case {
        const char* name;
        BudgetSummary summary;
        Span spent, left;
        std::optional<double> marker;
        bool roomAbove;
    };
    const std::vector<Case> cases = {
        {"a quarter spent, half expected", {1000, 250, 500, 50}, {{-90, 0}}, {{0, 270}}, 90, false},
        {"expected late in the period", {1000, 250, 900, 90}, {{-90, 0}}, {{0, 270}}, 234, true},
        {"nothing expected yet", {1000, 250, 0, 0}, {{-90, 0}}, {{0, 270}}, -90, true},
        {"a quarter expected is the lower half", {1000, 100, 250, 25}, {{-90, -54}}, {{-54, 270}}, 0, false},
        {"over budget: the left segment is empty", {1000, 1200, 500, 50}, {{-90, 270}}, {{270, 270}}, 90, false},
        {"nothing budgeted or spent: no angles, no marker", {0, 0, 0, 0}, std::nullopt, std::nullopt, std::nullopt, false},
        {"spent without a budget: the full ring, no marker", {0, 40, 10, 0}, {{-90, 270}}, {{270, 270}}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BudgetChart chart(config, c.summary);
        EXPECT_EQ(spanOf(chart, 0), c.spent);
        EXPECT_EQ(spanOf(chart, 1), c.left);
        EXPECT_EQ(chart.markerDegrees(), c.marker);
        EXPECT_EQ(chart.labelRoomAbove(), c.roomAbove);
    }
}

TEST_F(BudgetArc, segmentRecords) {
    const BudgetChart chart(config, BudgetSummary{1000, 1200, 500, 50});
    EXPECT_EQ(chart.data[0], (BudgetChartData{1200, 100, "Amount spent"}));
    EXPECT_EQ(chart.data[1], (BudgetChartData{0, 20, "Amount left"}));
    EXPECT_EQ(chart.donutThickness, 0.9);
}

TEST_F(BudgetArc, theLabelRoomMovesWithTheMarker) {
    // 180 points of ring and 90 of room, in a window of exactly that height: the centre moves down by the room
    // when the room is above.
    testing::ChartWindow below(BudgetChart(config, BudgetSummary{1000, 250, 500, 50}), {390, 270});
    testing::ChartWindow above(BudgetChart(config, BudgetSummary{1000, 250, 900, 90}), {390, 270});
    const double centreBelow = below.inspector.findText("250 AED").frame().midY();
    const double centreAbove = above.inspector.findText("250 AED").frame().midY();
    EXPECT_NEAR(centreAbove - centreBelow, 90, 1e-9);
}

TEST_F(BudgetArc, aZeroBudgetDrawsTheEmptyTrackWithoutMarker) {
    testing::ChartWindow window(BudgetChart(config, BudgetSummary{0, 0, 0, 0}), {390, 300});
    // One faded track over the backing disc, under the inner disc; no segment, no dashes.
    const auto shapes = testing::shapesIn(window);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(*shapes[1].color(), colorFromHex(config->palette(platform::ColorScheme::light)->active).opacity(0.2));
    EXPECT_EQ(window.inspector.countText("Expected\nspend"), 0u);
    const BudgetChart normal(config, BudgetSummary{1000, 250, 500, 50});
    testing::ChartWindow shown(normal, {390, 300});
    EXPECT_EQ(shown.inspector.countText("Expected\nspend"), 1u);
}

}  // namespace
}  // namespace vesk

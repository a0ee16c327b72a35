// The trend bar chart: scale, bar heights and the amount axis (tables), selection, empty states, which trend section
// a chart reads, and the column order in a right-to-left layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ChartFixtures.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/charts/YAxis.hpp"

namespace vesk {
namespace {

using platform::LayoutDirection;

// Tiles of category spends numbered from 1, one per value, in the given order.
TileList tiles(const std::vector<double>& values) {
    TileList list;
    for (const CategorySpend& c : testing::categories(values)) list.push_back(asTile(c));
    return list;
}

// Widths of the drawn bars, left to right: the only shapes filled with a gradient.
std::vector<double> barWidths(testing::ChartWindow& window) {
    std::vector<double> widths;
    for (const auto& view : testing::shapesIn(window)) {
        if (!view.color()) widths.push_back(view.frame().width());
    }
    return widths;
}

// Gives each test the pinned English settings and a fresh default configuration from ChartTest.
class BarChart : public testing::ChartTest {};

TEST(BarChartScale, maximumAndBarHeights) {
    struct Case {
        std::vector<double> values;
        double maximum;
        std::vector<double> heights;
    };
    // The scale maximum is the value of largest magnitude with its sign kept, the first one on a
    // tie; a bar's height is its magnitude over the maximum's, times the 170 available, so 100
    // against −300 gives 170 / 3.
    const std::vector<Case> cases = {
        {{}, 0, {}},
        {{42}, 42, {170}},
        {{100, -300}, -300, {170.0 / 3, 170}},
        {{-50, 50}, -50, {170, 170}},  // the first of a tie
        {{0, 0}, 0, {0, 0}},           // a zero scale draws flat bars, not a division by zero
    };
    for (const Case& c : cases) {
        const TileList list = tiles(c.values);
        EXPECT_EQ(VeskBarChart::scaleMaximum(list), c.maximum);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_NEAR(barHeight(c.values[i], c.maximum, 170), c.heights[i], 1e-9);
        }
    }
}

TEST(BarChartAxis, amountsFromTheScaleMaximum) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double maximum;
        std::int64_t steps;
        std::vector<std::int64_t> amounts;
    };
    // Amounts run from the maximum's magnitude, truncated, down to 0 in equal steps, each step
    // truncated: 1234 gives 925, 617, 308 and 0. Below 1, zero and NaN give all zeros; 1e30 clamps
    // to the largest 64-bit value, whose three-quarter mark is the floor that largest / 4 * 3 + 2
    // gives without overflow; zero steps leave only the maximum.
    const std::vector<Case> cases = {
        {1234.56, 4, {1234, 925, 617, 308, 0}},
        {-300, 4, {300, 225, 150, 75, 0}},
        {3, 4, {3, 2, 1, 0, 0}},
        {0.8, 4, {0, 0, 0, 0, 0}},
        {0, 4, {0, 0, 0, 0, 0}},
        {std::nan(""), 4, {0, 0, 0, 0, 0}},
        {1e30, 4, {largest, largest / 4 * 3 + 2, largest / 2, largest / 4, 0}},
        {500, 0, {500}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YAxis::amounts(c.maximum, c.steps), c.amounts) << c.maximum << " in " << c.steps;
    }
}

TEST_F(BarChart, selectionDecidesWhichBarsAreHighlighted) {
    struct Case {
        std::int64_t selected;
        std::vector<bool> highlighted;
    };
    // A selection of −1 means nothing selected, so every bar is highlighted; index 2 highlights
    // only the third bar, and an index past the end highlights none.
    for (const Case& c : {Case{-1, {true, true, true}}, Case{2, {false, false, true}}, Case{99, {false, false, false}}}) {
        const VeskBarChart chart(testing::categories({10, 20, 30}), config, {}, c.selected);
        std::vector<bool> highlighted;
        for (std::size_t i = 0; i < 3; ++i) {
            const ChartBarGroup column = chart.column(i, VeskBarChart::scaleMaximum(chart.dataList));
            highlighted.push_back(column.isSelected || column.isNothingSelected);
        }
        EXPECT_EQ(highlighted, c.highlighted) << "selected " << c.selected;
    }
}

TEST_F(BarChart, emptyStates) {
    // An empty list and all-zero values both show the no-data text and draw no bars.
    for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{0, 0, 0}}) {
        testing::ChartWindow window(VeskBarChart(testing::categories(values), config, {}), {390, 320});
        EXPECT_EQ(window.inspector.countText("No data"), 1u);
        EXPECT_TRUE(barWidths(window).empty());
    }
    testing::ChartWindow shown(VeskBarChart(testing::categories({5}), config, {}), {390, 320});
    EXPECT_EQ(shown.inspector.countText("No data"), 0u);
    // A single bar shows the chart with one zero label on its amount axis.
    EXPECT_EQ(shown.inspector.countText(" 0"), 1u);
}

TEST_F(BarChart, recordKindsAndBrandFallbacks) {
    EXPECT_TRUE(VeskBarChart(testing::categories({1}), config, {}).isCategoryChart());
    EXPECT_FALSE(VeskBarChart(std::vector<BrandSpend>{testing::brand("3", 1)}, config, {}).isCategoryChart());
    // An empty category list does not count as a category chart either.
    EXPECT_FALSE(VeskBarChart(std::vector<CategorySpend>{}, config, {}).isCategoryChart());

    // An absent or empty brand id picks the miscellaneous picture, while any other id picks the
    // logo fallback.
    EXPECT_EQ(GroupLabel("", false, std::nullopt, config).defaultBrandImage(), "vesk_sdk_asset_miscellaneous_brand");
    EXPECT_EQ(GroupLabel("", false, "", config).defaultBrandImage(), "vesk_sdk_asset_miscellaneous_brand");
    EXPECT_EQ(GroupLabel("", false, "17", config).defaultBrandImage(), "vesk_sdk_asset_brand_logo_fallback");
}

TEST_F(BarChart, eachKindReadsItsOwnTrendSection) {
    // Only the category trend's stroke width is changed, so the brand chart keeps its own
    // section's width, 6 here.
    config->componentSpecific->categoryTrend->structure->chartStrokeWidth = 12;
    testing::ChartWindow categoryChart(VeskBarChart(testing::categories({10, 20}), config, {}), {390, 320});
    testing::ChartWindow brandChart(VeskBarChart(std::vector<BrandSpend>{testing::brand("1", 10), testing::brand("2", 20)},
                                                 config, {}),
                                    {390, 320});
    EXPECT_EQ(barWidths(categoryChart), (std::vector<double>{12, 12}));
    EXPECT_EQ(barWidths(brandChart), (std::vector<double>{6, 6}));

    // Without its section a chart draws without card and with the fallback padding.
    config->componentSpecific->brandTrend = nullptr;
    EXPECT_EQ(VeskBarChart(std::vector<BrandSpend>{testing::brand("1", 10)}, config, {}).column(0, 10).sidePadding(), 2.5);
    EXPECT_EQ(VeskBarChart(testing::categories({10}), config, {}).column(0, 10).sidePadding(), 3.75);
}

TEST(BarChartDirection, columnsAreMirroredOnlyWhenLanguageAndLayoutDisagree) {
    struct Case {
        bool rightToLeftLanguage;
        LayoutDirection direction;
        bool mirrored;
    };
    // Columns are mirrored exactly when the language direction and the layout direction disagree.
    for (const Case& c : {Case{false, LayoutDirection::leftToRight, false}, Case{true, LayoutDirection::rightToLeft, false},
                          Case{true, LayoutDirection::leftToRight, true}, Case{false, LayoutDirection::rightToLeft, true}}) {
        EXPECT_EQ(VeskBarChart::columnsMirrored(c.rightToLeftLanguage, c.direction), c.mirrored)
            << c.rightToLeftLanguage << " " << int(c.direction);
    }
}

TEST(BarChartDirection, theAxisLineIsAskedOnTheEdgeThatLandsBetweenAxisAndBars) {
    struct Case {
        bool borderMirrored;  // the device language is "ar"
        LayoutDirection direction;
        Edge edge;
    };
    // The axis line is asked for on the trailing edge when border mirroring and layout direction
    // agree, and on the leading edge when they disagree.
    for (const Case& c : {Case{false, LayoutDirection::leftToRight, Edge::trailing},
                          Case{true, LayoutDirection::rightToLeft, Edge::trailing},
                          Case{false, LayoutDirection::rightToLeft, Edge::leading},
                          Case{true, LayoutDirection::leftToRight, Edge::leading}}) {
        EXPECT_EQ(VeskBarChart::axisLineEdge(c.borderMirrored, c.direction), c.edge)
            << c.borderMirrored << " " << int(c.direction);
    }
}

TEST_F(BarChart, columnsRunFromTheTrailingSideInRightToLeftLayouts) {
    const VeskBarChart chart(testing::categories({10, 20, 30}), config, {});
    for (LayoutDirection direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
        testing::ChartWindow window(chart, {390, 320});
        window.window.setLayoutDirection(direction);
        // Settling lets the chart finish its requests and lay out before the frames are read.
        window.settle();
        // Columns carry their index as view id, and the zero label marks where the axis stands.
        const double first = window.inspector.findID(platform::ViewID(std::int64_t(0))).frame().midX();
        const double second = window.inspector.findID(platform::ViewID(std::int64_t(1))).frame().midX();
        const double axis = window.inspector.findText(" 0").frame().midX();
        if (direction == LayoutDirection::leftToRight) {
            EXPECT_LT(axis, first);
            EXPECT_LT(first, second);
        } else {
            EXPECT_GT(axis, first);
            EXPECT_GT(first, second);
        }
    }
}

}  // namespace
}  // namespace vesk

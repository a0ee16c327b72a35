// Pixel probes of drawn charts on a white page at one pixel per point: the ring and bar colours land where the
// geometry puts them, with the fading the figures call for. Tolerant to a few levels of antialiasing per channel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ChartFixtures.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/charts/BudgetChart.hpp"
#include "VeskSDK/ui/charts/CashflowChart.hpp"
#include "VeskSDK/ui/charts/PieChart.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"

namespace vesk {
namespace {

using platform::Color;

// `color` laid over white, as the probe should read it.
platform::Pixel overWhite(Color color) {
    const auto channel = [&](double c) { return static_cast<std::uint8_t>(std::lround((c * color.a + (1 - color.a)) * 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), 255};
}

::testing::AssertionResult near(platform::Pixel actual, platform::Pixel expected) {
    const auto off = [](int a, int b) { return std::abs(a - b) > 3; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << ") expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class ChartPixels : public testing::ChartTest {
protected:
    // The chart drawn on white in a window of `size` at scale 1.
    platform::Canvas draw(platform::AnyView chart, platform::Size size) {
        platform::Window window(platform::ZStack({platform::ColorView(Color::white), chart}), size, 1);
        window.layout();
        return window.render();
    }
    // The pixel on the ring of a chart frame (centre, radius) at an angle in degrees.
    static platform::Pixel onRing(const platform::Canvas& canvas, platform::Point centre, double radius, double degrees) {
        return canvas.pixelAt(static_cast<int>(centre.x + radius * std::cos(donut::radians(degrees))),
                              static_cast<int>(centre.y + radius * std::sin(donut::radians(degrees))));
    }

};

TEST_F(ChartPixels, cashflowRingColours) {
    const auto& colors = *config->cashflowColors(platform::ColorScheme::light);
    const auto canvas = draw(CashflowChart(Cashflow{-500, 1500}, config, std::nullopt), {300, 180});
    EXPECT_TRUE(near(onRing(canvas, {150, 90}, 90, 45), overWhite(colorFromHex(colors.income))));
    EXPECT_TRUE(near(onRing(canvas, {150, 90}, 90, 225), overWhite(colorFromHex(colors.expense))));
    EXPECT_TRUE(near(onRing(canvas, {150, 90}, 60, 45), overWhite(Color::white)));  // inside the ring: see-through

    const auto faded = draw(CashflowChart(std::nullopt, config, std::nullopt), {300, 180});
    EXPECT_TRUE(near(onRing(faded, {150, 90}, 90, 0), overWhite(asColor(colors.income, 20))));
    EXPECT_TRUE(near(onRing(faded, {150, 90}, 90, 180), overWhite(asColor(colors.expense, 20))));
}

TEST_F(ChartPixels, categoryPlaceholdersAreFaded) {
    // Chart frame 300 × 180 under 90 points of room: ring centre (150, 180), radius 90.
    const auto canvas = draw(PieChart(std::nullopt, config, std::nullopt), {300, 360});
    const auto segmentColors = config->categorySpendChartColors(platform::ColorScheme::light);
    EXPECT_TRUE(near(onRing(canvas, {150, 180}, 90, -54), overWhite(segmentColors[0].opacity(0.2))));
    EXPECT_TRUE(near(onRing(canvas, {150, 180}, 90, 90), overWhite(segmentColors[2].opacity(0.2))));
    EXPECT_TRUE(near(onRing(canvas, {150, 180}, 90, 234), overWhite(segmentColors[4].opacity(0.2))));
}

TEST_F(ChartPixels, budgetRingAndEmptyTrack) {
    const Color active = colorFromHex(config->palette(platform::ColorScheme::light)->active);
    // Room below: ring centre (150, 90), radius 90, band from 81 to 90.
    const auto canvas = draw(BudgetChart(config, BudgetSummary{1000, 250, 500, 50}), {300, 270});
    EXPECT_TRUE(near(onRing(canvas, {150, 90}, 86, -45), overWhite(active)));
    EXPECT_TRUE(near(onRing(canvas, {150, 90}, 86, 135), overWhite(active.opacity(0.2))));
    const auto empty = draw(BudgetChart(config, BudgetSummary{}), {300, 270});
    EXPECT_TRUE(near(onRing(empty, {150, 90}, 86, -45), overWhite(active.opacity(0.2))));
    EXPECT_TRUE(near(onRing(empty, {150, 90}, 86, 135), overWhite(active.opacity(0.2))));
}

TEST_F(ChartPixels, barsStandOnTheBaseLine) {
    const Color secondary = colorFromHex(config->palette(platform::ColorScheme::light)->secondary);
    config->componentSpecific->categoryTrend->structure->useCardChart = false;
    platform::Window window(platform::ZStack({platform::ColorView(Color::white),
                                              VeskBarChart(testing::categories({40, 10}), config, {})}),
                            {390, 210}, 1);
    window.layout();
    platform::Inspector inspector(window);
    const auto columns = std::make_pair(inspector.findID(platform::ViewID(std::int64_t(0))).frame(),
                                        inspector.findID(platform::ViewID(std::int64_t(1))).frame());
    const auto canvas = window.render();
    // Full scale: 170 points; a quarter: 42.5. The bar area ends 27 points above the column's bottom edge.
    const double base = columns.first.maxY() - 10 - 27;
    EXPECT_TRUE(near(canvas.pixelAt(int(columns.first.midX()), int(base - 160)), overWhite(secondary)));
    EXPECT_TRUE(near(canvas.pixelAt(int(columns.second.midX()), int(base - 30)), overWhite(secondary)));
    EXPECT_TRUE(near(canvas.pixelAt(int(columns.second.midX()), int(base - 60)), overWhite(Color::white)));
}

}  // namespace
}  // namespace vesk

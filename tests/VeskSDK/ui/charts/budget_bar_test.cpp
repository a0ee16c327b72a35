// The progress bar: the filled width for any fraction (held to 0…1, nothing for one that is not a number), where
// it starts in either direction, and the two styles' colours and heights from the palette.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ChartFixtures.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/charts/BudgetBar.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::ColorScheme;

// Fixture whose helpers lay a single bar out in a window and then pick its drawn shapes by exact
// colour, so each test finds the track and the fill by the colours the bar itself reports.
class ProgressBar : public testing::ChartTest {
protected:
    // The bar alone, 200 points wide, in a window of `scheme` and `direction`.
    std::unique_ptr<testing::ChartWindow> windowOf(
        const BudgetBar& bar, ColorScheme scheme = ColorScheme::light,
        platform::LayoutDirection direction = platform::LayoutDirection::leftToRight) {
        // Width is fixed at 200 and height left open (nullopt), so the bar keeps its own height
        // inside the 40-point-high window; the measured heights of 4 and 12 below come from the
        // bar, not the window.
        auto w = std::make_unique<testing::ChartWindow>(platform::AnyView(bar).frame(200, std::nullopt),
                                                        platform::Size{200, 40}, scheme);
        // The direction is set before layout, because layout is what places the fill at the
        // leading edge; setting it afterwards would leave left-to-right frames.
        w->window.setLayoutDirection(direction);
        w->window.layout();
        return w;
    }
    // Drawn shapes of the given colour.
    static std::vector<platform::InspectedView> shapesOf(testing::ChartWindow& w, Color colour) {
        // Colour match is exact equality, so a shape differing only in opacity is not counted;
        // counting the result tells how many shapes of one colour were drawn.
        std::vector<platform::InspectedView> found;
        for (const auto& shape : testing::shapesIn(w)) {
            if (shape.color() == colour) found.push_back(shape);
        }
        return found;
    }
};

// filledWidth holds the fraction to 0…1 and scales the width by it: 0.25 gives 50 and 1.5 gives
// 200. A non-finite fraction gives 0, even +inf, so it is rejected rather than held to 1.
TEST_F(ProgressBar, filledWidthForAnyFraction) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double fraction, width;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {0.5, 100}, {1, 200}, {0.25, 50}, {1.5, 200}, {-0.2, 0},
                                           {std::nan(""), 0}, {inf, 0}, {-inf, 0}}) {
        SCOPED_TRACE(c.fraction);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, enough for 0.25 × 200 but not for
        // any rounding error in the holding step.
        EXPECT_DOUBLE_EQ(BudgetBar::filledWidth(200, c.fraction), c.width);
    }
}

// The same half-filled bar is drawn both ways: the track is 200 × 4, the fill 100 wide, and the
// fill shares the track's left edge left to right and its right edge right to left.
TEST_F(ProgressBar, theFilledPartStartsAtTheLeadingEdge) {
    for (const auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        // A third argument of true selects the 4-point style, as the thin cases of
        // stylesAndSchemes confirm.
        const BudgetBar bar(config, true, true, 0.5);
        auto owned = windowOf(bar, ColorScheme::light, direction);
        // `owned` keeps the window alive for the rest of the loop body; `w` is only a shorter name
        // for it.
        auto& w = *owned;
        const auto track = shapesOf(w, bar.bgColor());
        const auto filled = shapesOf(w, bar.filledColor());
        // ASSERT rather than EXPECT, so a missing shape ends the iteration before index 0 is read.
        ASSERT_EQ(track.size(), 1u);
        ASSERT_EQ(filled.size(), 1u);
        EXPECT_DOUBLE_EQ(track[0].frame().width(), 200);
        EXPECT_DOUBLE_EQ(track[0].frame().height(), 4);
        EXPECT_DOUBLE_EQ(filled[0].frame().width(), 100);
        if (direction == platform::LayoutDirection::leftToRight) {
            EXPECT_DOUBLE_EQ(filled[0].frame().minX(), track[0].frame().minX());
        } else {
            EXPECT_DOUBLE_EQ(filled[0].frame().maxX(), track[0].frame().maxX());
        }
    }
}

// Expected colours are rebuilt from the palette's hex entries: the thin style fills with secondary
// at 0.8 opacity over foreground at 0.1 and is 4 high; the thick style fills with foreground over
// secondary and is 12 high.
TEST_F(ProgressBar, stylesAndSchemes) {
    const auto light = config->palette(ColorScheme::light);
    const auto dark = config->palette(ColorScheme::dark);
    struct Case {
        const char* name;
        bool forGoal;
        ColorScheme scheme;
        Color filled, track;
        double height;
    };
    const std::vector<Case> cases = {
        {"thin, light", true, ColorScheme::light, colorFromHex(light->secondary).opacity(0.8),
         colorFromHex(light->foreground).opacity(0.1), 4},
        {"thin, dark", true, ColorScheme::dark, colorFromHex(dark->secondary).opacity(0.8),
         colorFromHex(dark->foreground).opacity(0.1), 4},
        {"thick, light", false, ColorScheme::light, colorFromHex(light->foreground), colorFromHex(light->secondary), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fraction of 1 makes the fill span the whole 200 points, so its width alone shows that
        // it is the fill.
        const BudgetBar bar(config, false, c.forGoal, 1);
        auto owned = windowOf(bar, c.scheme);
        auto& w = *owned;
        const auto filled = shapesOf(w, c.filled);
        ASSERT_EQ(filled.size(), 1u);
        EXPECT_DOUBLE_EQ(filled[0].frame().width(), 200);
        EXPECT_DOUBLE_EQ(filled[0].frame().height(), c.height);
        EXPECT_EQ(shapesOf(w, c.track).size(), 1u);
    }
}

// Only the light palette's secondary is emptied, which is the scheme windowOf uses by default;
// this has to happen before the bar is built.
TEST_F(ProgressBar, anEmptySecondaryLeavesOnlyTheTrack) {
    config->global->palette->light->secondary = "";
    const BudgetBar bar(config, true, true, 0.7);
    EXPECT_EQ(bar.filledColor(), Color::clear);
    auto owned = windowOf(bar);
    auto& w = *owned;
    // With a clear fill, the faded foreground track is the one shape of that colour left.
    EXPECT_EQ(shapesOf(w, colorFromHex(config->palette(ColorScheme::light)->foreground).opacity(0.1)).size(), 1u);
}

// Each named symbol must come out as a single traced shape, with no Image view in the window.
TEST_F(ProgressBar, stepperSymbolsAreTraced) {
    // Traced symbols take the foreground colour; an unknown name would be an image asset.
    for (const char* name : {"minus", "plus"}) {
        SCOPED_TRACE(name);
        testing::ChartWindow w(systemSymbol(name, 10), {20, 20});
        EXPECT_EQ(testing::shapesIn(w).size(), 1u);
        EXPECT_EQ(w.inspector.countType("Image"), 0u);
    }
}

}  // namespace
}  // namespace vesk

// The kit's animations, probed in the pixels on the manual clock: the shimmer's band, the spinner's turn, the
// toast's check mark drawing itself.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/ActivityIndicator.hpp"
#include "VeskSDK/ui/foundation/AnimatedMark.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::LayoutDirection;

// A 100 × 100 black square under the shimmer, on white: how dark (0 to 1) a pixel of it is drawn.
struct ShimmerProbe {
    explicit ShimmerProbe(LayoutDirection direction)
        : window(platform::ZStack({platform::ColorView(Color::white),
                                   shimmer(platform::ColorView(Color::black).frame(100, 100), true)}),
                 {100, 100}, 1) {
        window.setLayoutDirection(direction);
        window.layout();
        time.runUntilIdle();  // the sweep starts after the first frame
        window.layout();
    }
    double darkness(int x, int y) { return 1 - window.render().pixelAt(x, y).r / 255.0; }

    testing::ManualTime time;
    platform::Window window;
};

TEST(ShimmerSweep, theBandCrossesDiagonallyAfterTheDelayAndStartsAgain) {
    struct Case {
        LayoutDirection direction;
        double seconds;  // since the sweep was started
        int darkX, darkY;  // under the band
        int lightX, lightY;  // away from it
    };
    // The band's centre runs along the diagonal from -0.15 to 1.15 of the side in 1.5 s, after 0.25 s.
    const Case cases[] = {
        {LayoutDirection::leftToRight, 0.25 + 0.75 * 0.5, 17, 17, 50, 50},  // a quarter of the way
        {LayoutDirection::leftToRight, 0.25 + 0.75, 50, 50, 10, 10},        // half-way
        {LayoutDirection::leftToRight, 0.25 + 1.5 + 0.75, 50, 50, 90, 90},   // half-way again, second sweep
        {LayoutDirection::rightToLeft, 0.25 + 0.75 * 0.5, 83, 17, 17, 17},  // mirrored: from the top right
    };
    for (const auto& c : cases) {
        ShimmerProbe probe(c.direction);
        EXPECT_NEAR(probe.darkness(50, 50), 0.3, 0.02);  // before the delay: all at 0.3
        EXPECT_TRUE(probe.window.isAnimating());
        probe.time.advance(c.seconds);
        EXPECT_GT(probe.darkness(c.darkX, c.darkY), 0.9) << c.seconds;
        EXPECT_LT(probe.darkness(c.lightX, c.lightY), 0.4) << c.seconds;
        EXPECT_TRUE(probe.window.isAnimating());
    }
}

TEST(ActivityIndicatorMotion, theSpokesTurnRoundOncePerSecond) {
    testing::ManualTime time;
    platform::Window window(platform::ZStack({platform::ColorView(Color::white), ActivityIndicator()}), {37, 37}, 2);
    window.layout();
    time.runUntilIdle();
    window.layout();
    // The darkest spoke points up at rest; an eighth of a turn later it points up and to the right.
    auto darkness = [&](double angleDegrees) {
        double a = angleDegrees * std::numbers::pi / 180;
        int x = int((18.5 + std::sin(a) * 12) * 2), y = int((18.5 - std::cos(a) * 12) * 2);
        return 1 - window.render().pixelAt(x, y).r / 255.0;
    };
    const double atRest = darkness(0);
    EXPECT_GT(atRest, darkness(45));
    time.advance(0.125);
    EXPECT_GT(darkness(45), darkness(0));
    EXPECT_NEAR(darkness(45), atRest, 0.05);
    time.advance(0.875);
    EXPECT_NEAR(darkness(0), atRest, 0.05);
    EXPECT_TRUE(window.isAnimating());
}

TEST(AnimatedMarks, theCheckMarkDrawsItselfFromItsStartUnderADelayedSpring) {
    testing::ManualTime time;
    platform::Window window(platform::ZStack({platform::ColorView(Color::white), AnimatedCheckmark{{}, Color::black, 50}}),
                            {50, 50}, 1);
    window.layout();
    time.runUntilIdle();
    window.layout();
    // The mark runs from (0, 25) down to (20, 50), then up to (50, 0).
    auto dark = [&](int x, int y) { return window.render().pixelAt(x, y).r < 128; };
    EXPECT_FALSE(dark(10, 37));
    time.advance(0.2);  // still in the delay
    EXPECT_FALSE(dark(10, 37));
    time.advance(0.15);  // a quarter of the stroke
    EXPECT_TRUE(dark(10, 37));
    EXPECT_FALSE(dark(35, 25));
    time.advance(0.6);  // the spring is done
    EXPECT_TRUE(dark(35, 25));
    EXPECT_FALSE(window.isAnimating());
}

}  // namespace
}  // namespace vesk

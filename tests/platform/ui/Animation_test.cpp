// Animated changes: completions on the clock, drawn opacity on its way, transitions of inserted views, repeating
// animations, springs, and the drawn values that move between (rotation, scale, gradient end points, trims).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FakeTextWindow.hpp"
#include "support/ManualTime.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

// A red square that a tap on "go" hides or shows again, under `animation` (with withAnimation, or through
// `.animation(_, value)` when `implicit`). With `transition`, hiding removes it and showing inserts it.
struct Fader : View<Fader> {
    std::optional<Animation> animation;
    bool implicit = false;
    bool transition = false;
    std::shared_ptr<int> completions = std::make_shared<int>(0);
    State<bool> visible{true};

    AnyView body() const {
        AnyView square = ColorView(Color::red).frame(50, 50).id("square");
        AnyView shown = transition ? If(*visible, square.transition(AnyTransition::opacityTransition()))
                                   : square.opacity(*visible ? 1 : 0);
        if (implicit) shown = shown.animation(animation, *visible);
        return VStack({shown.frame(50, 50), Text("go").onTapGesture([*this] { toggle(); }).id("go")});
    }
    void toggle() const {
        auto flip = [v = visible] { v.set(!*v); };
        if (implicit) return flip();
        withAnimation(animation, flip, [c = completions] { ++*c; });
    }
};

struct FaderWindow {
    explicit FaderWindow(Fader fader) : completions(fader.completions), w(fader) {}
    // How opaque the square is drawn at its centre now (red over the white window).
    double opacity() {
        Point c = w.inspector.findType("Frame").frame().center();
        return 1 - w.window.render().pixelAt(int(c.x), int(c.y)).g / 255.0;
    }
    void tap() { w.inspector.findID("go").tap(); }

    vesk::testing::ManualTime time;
    std::shared_ptr<int> completions;
    FakeTextWindow w;
};

TEST(Animations, theDrawingMovesOverTheDurationWhileTheStateChangesAtOnce) {
    struct Case {
        const char* name;
        std::optional<Animation> animation;
        bool implicit, transition, showing;  // showing: the tap brings the square back after hiding it at once
        double atHalf;
    };
    const Case cases[] = {
        {"withAnimation", Animation::linear(1), false, false, false, 0.5},
        {"eased", Animation::easeIn(1), false, false, false, 0.75},
        {"no animation", std::nullopt, false, false, false, 0},
        {"implicit", Animation::linear(1), true, false, false, 0.5},
        {"implicit none", std::nullopt, true, false, false, 0},
        {"inserted", Animation::linear(1), false, true, true, 0.5},
        {"removed", Animation::linear(1), false, true, false, 0.5},
    };
    for (const auto& c : cases) {
        FaderWindow f(Fader{{}, c.animation, c.implicit, c.transition});
        if (c.showing) {
            f.w.inspector.findID("go").tap();  // hidden without waiting
            f.time.advance(2);
        }
        EXPECT_NEAR(f.opacity(), c.showing ? 0 : 1, 0.01) << c.name;
        f.tap();
        EXPECT_EQ(f.w.window.isAnimating(), c.animation.has_value()) << c.name;
        f.time.advance(0.5);
        EXPECT_NEAR(f.opacity(), c.showing ? 1 - c.atHalf : c.atHalf, 0.02) << c.name;
        f.time.advance(0.6);
        EXPECT_NEAR(f.opacity(), c.showing ? 1 : 0, 0.01) << c.name;
        EXPECT_FALSE(f.w.window.isAnimating()) << c.name;
    }
}

TEST(Animations, aCompletionRunsOnceWhenTheAnimationEndsEvenIfItsViewIsGone) {
    FaderWindow f(Fader{{}, Animation::spring(0.5, 1.0).delay(0.25)});
    f.tap();
    f.w.window.setRootView(Text("elsewhere"));
    f.time.advance(0.7);
    EXPECT_EQ(*f.completions, 0);
    f.time.advance(0.1);
    EXPECT_EQ(*f.completions, 1);
    f.time.advance(5);
    EXPECT_EQ(*f.completions, 1);
}

TEST(Animations, curvesStartAtZeroAndEndAtOne) {
    for (const auto& a : {Animation::linear(), Animation::easeOut(0.16), Animation::easeInOut(0.1),
                          Animation::spring(0.15, 0.85, 0.25), Animation::defaultAnimation()}) {
        EXPECT_EQ(a.progress(0), 0);
        EXPECT_EQ(a.progress(a.totalDuration()), 1);
    }
}

TEST(Animations, repeatingCurvesRunAgainAndReverseWhenAsked) {
    struct Case {
        const char* name;
        Animation animation;
        double elapsed, progress;
    };
    const Animation line = Animation::linear(1);
    const Case cases[] = {
        {"forever, first run", line.repeatForever(false), 0.25, 0.25},
        {"forever, third run", line.repeatForever(false), 2.25, 0.25},
        {"forever reversing, back", line.repeatForever(), 1.25, 0.75},
        {"forever reversing, forth", line.repeatForever(), 2.25, 0.25},
        {"count, second run back", line.repeatCount(2), 1.5, 0.5},
        {"count, done", line.repeatCount(2), 2.5, 1},
        {"delay once", Animation::linear(1.5).delay(0.25).repeatForever(false), 0.25 + 1.5 + 0.75, 0.5},
        {"during the delay", Animation::linear(1.5).delay(0.25).repeatForever(false), 0.2, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.animation.progress(c.elapsed), c.progress, 1e-9) << c.name;
    EXPECT_TRUE(std::isinf(line.repeatForever().totalDuration()));
    EXPECT_DOUBLE_EQ(line.delay(0.5).repeatCount(3, false).totalDuration(), 3.5);
}

TEST(Animations, aSpringOvershootsByItsDampingAndSettles) {
    const auto bouncy = Animation::spring(0.5, 0.5);
    const auto critical = Animation::spring(0.5, 1.0);
    double peakBouncy = 0, peakCritical = 0;
    for (double t = 0; t < 0.5; t += 0.01) {
        peakBouncy = std::max(peakBouncy, bouncy.progress(t));
        peakCritical = std::max(peakCritical, critical.progress(t));
    }
    EXPECT_GT(peakBouncy, 1.05);
    EXPECT_LE(peakCritical, 1.0);
    EXPECT_EQ(bouncy.progress(0.5), 1);
}

// A black bar across the middle of a 100 × 100 white window. A first tap on "go" (white on white, in the centre)
// turns it to 90 degrees under `animation`; a second takes it away.
struct Turner : View<Turner> {
    Animation animation;
    State<double> angle{0};
    State<bool> shown{true};

    AnyView body() const {
        AnyView bar = ColorView(Color::black).frame(100, 10).rotationEffect(Angle::degrees(*angle)).frame(100, 100);
        return ZStack({ColorView(Color::white), If(*shown, bar),
                       Text("go").foregroundColor(Color::white).onTapGesture([*this] { next(); }).id("go")});
    }
    void next() const {
        if (*angle == 0) return withAnimation(animation, [a = angle] { a.set(90); });
        shown.set(false);
    }
};

TEST(Animations, aRotationRepeatingForeverTurnsThroughItsAnglesAndKeepsTheWindowDrawingWhileShown) {
    vesk::testing::ManualTime time;
    testing::FakeTextWindow w(Turner{{}, Animation::linear(1).repeatForever(false)}, {100, 100});
    EXPECT_FALSE(w.window.isAnimating());
    auto darkAt = [&](int x, int y) { return w.window.render().pixelAt(x, y).r < 128; };
    EXPECT_TRUE(darkAt(95, 50));
    w.inspector.findID("go").tap();
    w.settle();
    time.advance(0.5);  // 45 degrees: on the diagonal
    EXPECT_FALSE(darkAt(95, 50));
    EXPECT_TRUE(darkAt(80, 80));
    time.advance(0.49);  // nearly upright
    EXPECT_TRUE(darkAt(50, 95));
    time.advance(0.26);  // started again: a quarter of the way
    EXPECT_FALSE(darkAt(50, 95));
    EXPECT_TRUE(w.window.isAnimating());
    time.advance(10);
    EXPECT_TRUE(w.window.isAnimating());
    w.inspector.findID("go").tap();
    w.settle();
    EXPECT_FALSE(w.window.isAnimating());
}

// Draws `view(on)` over white; a tap on "go" (white, in the centre) turns `on` true under a linear 1 s animation.
struct Probe : View<Probe> {
    std::function<AnyView(bool)> view;
    State<bool> on{false};
    AnyView body() const {
        return ZStack({ColorView(Color::white), view(*on),
                       Text("go").foregroundColor(Color::white).onTapGesture([o = on] {
                           withAnimation(Animation::linear(1), [o] { o.set(true); });
                       }).id("go")});
    }
};

TEST(Animations, drawnValuesMoveThroughTheValuesBetween) {
    // Each view draws black on white; the probe turns dark only once the drawn value is most of the way.
    struct Case {
        const char* name;
        std::function<AnyView(bool)> view;
        Point probe;
    };
    const Case cases[] = {
        {"scale",
         [](bool on) { return AnyView(ColorView(Color::black).frame(40, 40).scaleEffect(on ? 2 : 1, on ? 2 : 1)); },
         {78, 50}},
        {"gradient end points",
         [](bool on) {
             // Black before the start point, white after the end point: the edge moves right.
             Gradient g = Gradient::evenlySpaced({Color::black, Color::white});
             return AnyView(LinearGradientView(g, {on ? 0.9 : 0.1, 0.5}, {on ? 0.95 : 0.15, 0.5}));
         },
         {60, 50}},
        {"trim",
         [](bool on) {
             return AnimatableShape(on ? 1.0 : 0.0,
                                    [](const Rect& r, double shown) {
                                        Path p;
                                        p.moveTo({r.minX(), r.midY()});
                                        p.lineTo({r.maxX(), r.midY()});
                                        return p.trimmedPath(0, shown);
                                    })
                 .stroke(Color::black, 10);
         },
         {40, 50}},
    };
    for (const auto& c : cases) {
        vesk::testing::ManualTime time;
        testing::FakeTextWindow w(Probe{{}, c.view}, {100, 100});
        auto dark = [&] { return w.window.render().pixelAt(int(c.probe.x), int(c.probe.y)).r < 128; };
        EXPECT_FALSE(dark()) << c.name;
        w.inspector.findID("go").tap();
        w.settle();
        EXPECT_TRUE(w.window.isAnimating()) << c.name;
        time.advance(0.2);
        EXPECT_FALSE(dark()) << c.name;
        time.advance(0.7);
        EXPECT_TRUE(dark()) << c.name;
        time.advance(0.2);
        EXPECT_FALSE(w.window.isAnimating()) << c.name;
    }
}
}  // namespace
}  // namespace platform

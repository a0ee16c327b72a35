// Animated changes: completions on the clock, drawn opacity on its way, transitions of inserted views.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform

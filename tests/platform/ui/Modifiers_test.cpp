// Modifiers and values that the layout table does not cover: owned objects, accessibility labels, the safe
// area, styled text runs, positions and fixed size on one axis.
#include <gtest/gtest.h>

#include "FakeTextWindow.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

struct Tracker : ObservableObject {
    static inline int made = 0;
    Tracker() { ++made; }
    Published<int> value{this, 0};
};

struct Owner : View<Owner> {
    // The test below expects this factory to run when an Owner first appears under an identity,
    // and again only after that identity has been removed and shown anew, not on each rebuild of
    // Owner.
    OwnedObject<Tracker> tracker{[] { return std::make_shared<Tracker>(); }};
    int generation = 0;
    AnyView body() const { return Text(std::to_string(generation) + ":" + std::to_string(tracker->value.get())); }
};

struct Screen : ObservableObject {
    Published<int> generation{this, 0};
    Published<bool> shown{this, true};
};

struct OwnerHost : View<OwnerHost> {
    ObservedObject<Screen> screen;
    AnyView body() const {
        // A new Owner is built on every body evaluation with only `generation` set, so the Tracker
        // has to outlive these rebuilds.
        Owner owner;
        owner.generation = screen->generation.get();
        return If(screen->shown.get(), owner.id("owner"));
    }
};

TEST(OwnedObjects, madeOncePerIdentityAtFirstUseAndRemadeForANewIdentity) {
    // `made` is static and outlives each test, so it is reset before counting.
    Tracker::made = 0;
    auto screen = std::make_shared<Screen>();
    FakeTextWindow w{OwnerHost{{}, screen}};
    EXPECT_EQ(Tracker::made, 1);
    screen->generation = 1;
    w.settle();
    screen->generation = 2;
    w.settle();
    EXPECT_EQ(Tracker::made, 1);
    // "2:0" means the latest generation reached the view while the value still comes from the
    // first Tracker.
    EXPECT_EQ(w.text("owner"), "2:0");
    // Hiding and showing again removes the identity "owner", so the next show makes a second
    // Tracker.
    screen->shown = false;
    w.settle();
    screen->shown = true;
    w.settle();
    EXPECT_EQ(Tracker::made, 2);
}

TEST(Inspection, accessibilityLabelsFindTheirView) {
    FakeTextWindow w{VStack({Text("x").accessibilityLabel("close button"), Text("y")})};
    EXPECT_EQ(w.inspector.findAccessibilityLabel("close button").text(), "x");
    EXPECT_THROW(w.inspector.findAccessibilityLabel("nothing"), std::runtime_error);
}

TEST(Hosting, theRootIsLaidOutInTheSafeAreaAndReadsIt) {
    FakeTextWindow w{GeometryReader([](const GeometryProxy& g) {
                         return Text(std::to_string(int(g.safeAreaInsets.top))).id("inset");
                     }).id("reader")};
    w.window.setSafeAreaInsets({20, 0, 10, 0});
    w.window.layout();
    // The window is 100 high, so the 20-point top inset and 10-point bottom inset leave a 70-point
    // area starting at y 20.
    EXPECT_EQ(w.frame("reader"), (Rect{0, 20, 200, 70}));
    EXPECT_EQ(w.text("inset"), "20");
}

TEST(Text, runsKeepTheirOwnStylesAndTakeTheEnvironmentOtherwise) {
    FakeTextWindow w{(Text("big").font(Font::system(20)).foregroundColor(Color::red) + Text("small"))
                         .foregroundColor(Color::blue)
                         .id("t")};
    // 3 characters at 10 points each, 5 at 5 points each; the line is as high as its largest font.
    EXPECT_EQ(w.frame("t").size, (Size{55, 24}));
    EXPECT_EQ(w.text("t"), "bigsmall");
    EXPECT_EQ(w.inspector.findID("t").color(), Color::red);
    EXPECT_EQ(w.inspector.findID("t").font(), Font::system(20));
}

TEST(Text, drawsInTheEnvironmentsFontWithTheRunsWeight) {
    FakeTextWindow w{Text("plain").bold().font(Font::custom("Serifa", 13)).id("t")};
    EXPECT_EQ(w.inspector.findID("t").font(), Font::custom("Serifa", 13).withWeight(FontWeight::bold));
}

TEST(Text, lineLimitAndTruncationFollowTheEnvironment) {
    FakeTextWindow w{Text("aaaa bbbb cccc dddd").lineLimit(1).frame(50, 50).id("t")};
    // The node found by "t" holds a frame node, whose child is the text; 12 is one line at the
    // default font, so one line fits the 50-point frame.
    auto& node = *w.inspector.findID("t").node().children()[0]->children()[0];
    EXPECT_EQ(node.frame().height(), 12);
}

TEST(Layout, positionCentresTheContentOnAPointOfTheSpaceOffered) {
    FakeTextWindow w{Text("ab").id("t").position(40, 30)};
    // "ab" measures 10 × 12, so centring it on (40, 30) puts its corner at 40 − 5 = 35 and 30 − 6
    // = 24.
    EXPECT_EQ(w.frame("t"), (Rect{35, 24, 10, 12}));
}

TEST(Layout, fixedSizeOnOneAxisOnly) {
    FakeTextWindow w{Text("aaaa bbbb cccc").fixedSize(false, true).frame(30, 10, Alignment::topLeading).id("f")};
    // Wrapped to 20 points, "aaaa", "bbbb" and "cccc" take a line each: three 12-point lines, 36
    // high.
    Rect text = w.inspector.findID("f").node().children()[0]->children()[0]->frame();
    EXPECT_EQ(text.width(), 20);   // wrapped to the offered width ...
    EXPECT_EQ(text.height(), 36);  // ... but as tall as its lines, beyond the 10 offered
}

// A modifier with state of its own, as a sweep that starts once its content is on screen.
struct Sweep {
    State<bool> started{false};
    AnyView body(AnyView content) const {
        // The handler captures a copy of the state, and the write is posted to the main queue, so
        // `started` changes only when the queue is drained, after the view has appeared.
        return content.opacity(*started ? 1.0 : 0.5).onAppear([started = started] {
            MainQueue::shared().post([started] { started.set(true); });
        });
    }
};

TEST(ReusableModifiers, keepTheirStatePerIdentity) {
    FakeTextWindow w{Text("x").modifier(Sweep()).id("swept")};
    // The first show evaluates the body once; settle runs the posted write, and the change to
    // `started` evaluates it a second time.
    EXPECT_EQ(w.inspector.find<ModifiedContent<Sweep>>().bodyEvaluationCount(), 1);
    w.settle();
    EXPECT_EQ(w.inspector.find<ModifiedContent<Sweep>>().bodyEvaluationCount(), 2);
}

}  // namespace
}  // namespace platform

// Scrolling from code to a view by its id, and to an offset.
#include <gtest/gtest.h>

#include <set>

#include "FakeTextWindow.hpp"
#include "support/ManualTime.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

// A 200 x 100 window scrolling a list of `count` rows; `tall(i)` says which rows are 40 high instead of 20.
struct ScrolledList {
    ScrolledList(bool lazy, int count, std::function<bool(int)> tall = [](int) { return false; })
        : w(ScrollView(list(lazy, count, std::move(tall)).background(ScrollLocator([this](ScrollHandle h) {
              handle = h;
          })))) {}

    AnyView list(bool lazy, int count, std::function<bool(int)> tall) {
        auto row = [this, tall](int i) {
            return Text("row " + std::to_string(i))
                .frame(std::nullopt, tall(i) ? 40.0 : 20.0)
                .onAppear([this, i] { appeared.insert(i); });
        };
        if (lazy) return LazyVStack(HorizontalAlignment::leading, 0, count, row);
        return VStack(HorizontalAlignment::leading, 0, {ForEach(count, row)});
    }
    Rect scrollTo(const ViewID& id, std::optional<UnitPoint> anchor, Point offset = {}) {
        EXPECT_TRUE(handle->scrollTo(id, anchor, offset));
        w.window.layout();
        return w.frame(id);
    }
    double contentOffset() { return w.inspector.findType("ScrollView").node().scrollOffset(); }

    vesk::testing::ManualTime time;
    std::optional<ScrollHandle> handle;
    std::set<int> appeared;
    FakeTextWindow w;
};

TEST(ScrollTo, anchorsTheViewOnTheSamePointOfTheVisiblePart) {
    struct Case {
        int row;
        std::optional<UnitPoint> anchor;
        Point offset;
        double minY;
    };
    const Case cases[] = {
        {10, UnitPoint::top(), {}, 0},
        {10, UnitPoint::center(), {}, 40},
        {10, UnitPoint::bottom(), {}, 80},
        {10, std::nullopt, {}, 80},          // below: the least scroll shows it at the bottom
        {10, UnitPoint::top(), {0, -5}, 5},  // shifted
        {18, UnitPoint::top(), {}, 60},      // the content's end stops it
        {2, std::nullopt, {}, 40},           // already in sight: nothing moves
    };
    for (bool lazy : {false, true})
        for (const auto& c : cases) {
            ScrolledList list(lazy, 20);
            EXPECT_EQ(list.scrollTo(c.row, c.anchor, c.offset).minY(), c.minY) << "row " << c.row << " lazy " << lazy;
        }
}

TEST(ScrollTo, aLazyRowNotYetBuiltIsEstimatedBuiltThenPlacedExactly) {
    // Every third row is twice as high, which the estimate from the first screen cannot know.
    ScrolledList list(true, 1000, [](int i) { return i % 3 == 0; });
    EXPECT_EQ(list.scrollTo(700, UnitPoint::top()).minY(), 0);
    EXPECT_EQ(list.w.frame(700).height(), 20);
    // The rows in between were never built.
    EXPECT_FALSE(list.appeared.contains(300));
    EXPECT_EQ(list.scrollTo(3, UnitPoint::center()).midY(), 50);
}

TEST(ScrollTo, anUnknownIdOrAnOffsetMovesOnlyAsAsked) {
    ScrolledList list(true, 20);
    list.handle->scrollToOffset(55);
    list.w.window.layout();
    EXPECT_EQ(list.contentOffset(), 55);
    list.handle->scrollTo("nowhere", UnitPoint::top());
    list.w.window.layout();
    EXPECT_EQ(list.contentOffset(), 55);
    list.handle->scrollToOffset(10000);
    list.w.window.layout();
    EXPECT_EQ(list.contentOffset(), 300);
}

// A list that reaches the bottom of the safe area runs on under the home indicator, and its last row can scroll clear
// of it; a list with a foot below it keeps to its place.
TEST(ScrollTo, aListReachingTheBottomOfTheSafeAreaRunsUnderItAndItsLastRowScrollsClear) {
    for (bool withFoot : {false, true}) {
        SCOPED_TRACE(withFoot ? "with a foot" : "to the bottom");
        vesk::testing::ManualTime time;
        std::optional<ScrollHandle> handle;
        AnyView list = ScrollView(VStack(HorizontalAlignment::leading, 0, {ForEach(20, [](int i) {
                                             return Text("row " + std::to_string(i)).frame(std::nullopt, 20.0).id(i);
                                         })}).background(ScrollLocator([&](ScrollHandle h) { handle = h; })));
        FakeTextWindow w(withFoot ? AnyView(VStack(HorizontalAlignment::leading, 0,
                                                   {list, Text("foot").frame(std::nullopt, 20.0).id("foot")}))
                                  : list);
        w.window.setSafeAreaInsets({0, 0, 10, 0});
        w.window.layout();
        const Rect frame = w.inspector.findType("ScrollView").frame();
        EXPECT_EQ(frame.maxY(), withFoot ? 70 : 100);
        handle->scrollToOffset(10000);
        w.window.layout();
        // The last row ends above the indicator (or the foot).
        EXPECT_EQ(w.frame(19).maxY(), withFoot ? 70 : 90);
    }
}

TEST(ScrollTo, aRightToLeftRowScrollsFromItsRightEdge) {
    std::optional<ScrollHandle> handle;
    FakeTextWindow w{ScrollView(Axis::horizontal, false,
                                LazyHStack(VerticalAlignment::center, 0, 40,
                                           [](int i) { return Text(std::to_string(i)).frame(20.0, 20.0); })
                                    .background(ScrollLocator([&](ScrollHandle h) { handle = h; })))};
    w.window.setLayoutDirection(LayoutDirection::rightToLeft);
    w.window.layout();
    EXPECT_EQ(w.frame(0).maxX(), 200);  // the first column stands at the right
    struct Case {
        int column;
        UnitPoint anchor;
        double maxX;
    };
    // Leading is the right side here.
    const Case cases[] = {{25, UnitPoint::leading(), 200}, {25, UnitPoint::trailing(), 20}, {3, UnitPoint::leading(), 200}};
    for (const auto& c : cases) {
        handle->scrollTo(c.column, c.anchor);
        w.window.layout();
        EXPECT_EQ(w.frame(c.column).maxX(), c.maxX) << c.column;
    }
}

TEST(ScrollTo, insideAnAnimationTheOffsetChangesAtOnceAndTheDrawingFollows) {
    ScrolledList list(false, 20);
    withAnimation(Animation::easeInOut(0.3), [&] { list.handle->scrollTo(10, UnitPoint::top()); });
    list.w.window.layout();
    EXPECT_EQ(list.contentOffset(), 200);
    EXPECT_TRUE(list.w.window.isAnimating());
    list.time.advance(0.31);
    EXPECT_FALSE(list.w.window.isAnimating());
}

}  // namespace
}  // namespace platform

// Taps, buttons, scrolling, geometry readers and named images through a window.
#include <gtest/gtest.h>

#include "FakeTextWindow.hpp"
#include "support/ManualTime.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

TEST(Buttons, tapRunsTheActionOnceAndADisabledButtonIgnoresIt) {
    int taps = 0;
    FakeTextWindow w{VStack({
        Button([&] { ++taps; }, Text("Go").padding(10)).id("go"),
        Button("Off", [&] { taps += 100; }).disabled(true).id("off"),
    })};
    w.inspector.findID("go").tap();
    EXPECT_EQ(taps, 1);
    // The padding around the label takes taps too: the whole frame is the button.
    Rect r = w.frame("go");
    w.window.tap({r.minX() + 2, r.minY() + 2});
    EXPECT_EQ(taps, 2);
    w.inspector.findID("off").tap();
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(w.inspector.findID("off").isEnabled());
}

TEST(Buttons, theFrontmostViewTakesTheTap) {
    std::string tapped;
    FakeTextWindow w{ZStack({
        ColorView(Color::red).frame(100, 100).onTapGesture([&] { tapped = "back"; }),
        ColorView(Color::blue).frame(40, 40).onTapGesture([&] { tapped = "front"; }),
        ColorView(Color::green).frame(20, 20).allowsHitTesting(false),
    })};
    w.window.tap({100, 50});
    EXPECT_EQ(tapped, "front");
    w.window.tap({60, 10});
    EXPECT_EQ(tapped, "back");
}

TEST(Buttons, emptyAreasTakeTapsOnlyWithAContentShape) {
    int taps = 0;
    auto row = [&] { return HStack({Text("a"), Spacer(), Text("b")}).frame(std::nullopt, 40.0); };
    FakeTextWindow w{VStack(HorizontalAlignment::center, 0,
                            {row().onTapGesture([&] { ++taps; }),
                             row().contentShape(Rectangle()).onTapGesture([&] { taps += 10; })})};
    w.window.tap({100, 30});  // between the texts of the first row
    EXPECT_EQ(taps, 0);
    w.window.tap({100, 70});  // between the texts of the second row
    EXPECT_EQ(taps, 10);
}

AnyView numberedRows(int count) {
    return ScrollView(VStack(HorizontalAlignment::leading, 0, {ForEach(count, [](int i) {
                                 return Text("row " + std::to_string(i)).frame(std::nullopt, 20.0);
                             })}))
        .id("scroll");
}

TEST(Scrolling, scrollingMovesTheContentWithinItsLimits) {
    FakeTextWindow w{numberedRows(10)};  // 200 of content in a 100 high window
    EXPECT_EQ(w.frame(3).minY(), 60);
    EXPECT_TRUE(w.window.scroll({50, 50}, {0, 30}));
    EXPECT_EQ(w.frame(3).minY(), 30);
    w.window.drag({50, 80}, {50, 0});  // a long drag upwards moves to the end and no further
    EXPECT_EQ(w.frame(9).maxY(), 100);
    EXPECT_FALSE(w.window.scroll({50, 50}, {0, 10}));
    EXPECT_TRUE(w.window.scroll({50, 50}, {0, -500}));
    EXPECT_EQ(w.frame(0).minY(), 0);
}

TEST(Scrolling, theOffsetSurvivesRebuildsAndRowsOutsideAreNotHit) {
    struct Model : ObservableObject {
        Published<int> rows{this, 10};
    };
    struct List : View<List> {
        ObservedObject<Model> model;
        AnyView body() const { return numberedRows(model->rows.get()); }
    };
    auto model = std::make_shared<Model>();
    FakeTextWindow w{List{{}, model}};
    w.window.scroll({50, 50}, {0, 40});
    model->rows = 12;
    w.settle();
    EXPECT_EQ(w.frame(2).minY(), 0);
    EXPECT_EQ(w.inspector.findType("ScrollView").node().scrollOffset(), 40);
}

TEST(Dragging, aDragGestureSeesTheDragOnceItHasMovedFarEnough) {
    std::vector<Point> changes;
    std::optional<DragValue> ended;
    FakeTextWindow w{ColorView(Color::red).gesture(DragGesture{
        .minimumDistance = 10,
        .onChanged = [&](const DragValue& v) { changes.push_back(v.translation); },
        .onEnded = [&](const DragValue& v) { ended = v; },
    })};
    EXPECT_TRUE(w.window.drag({50, 10}, {50, 50}, {50, 120}));
    EXPECT_EQ(changes, (std::vector<Point>{{0, 10}, {0, 20}, {0, 30}, {0, 40}}));
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->translation, (Point{0, 40}));
    EXPECT_EQ(ended->predictedEndTranslation, (Point{0, 110}));

    changes.clear();
    ended.reset();
    w.window.drag({50, 10}, {50, 15});  // never moves 10 points: no gesture
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(ended.has_value());
}

TEST(Dragging, aDisabledGestureLeavesTheDragToTheScrollViewAround) {
    int changes = 0;
    FakeTextWindow w{ScrollView(VStack(HorizontalAlignment::leading, 0, {ForEach(10, [&](int) {
        return ColorView(Color::red)
            .frame(std::nullopt, 20.0)
            .gesture(DragGesture{.minimumDistance = 0, .onChanged = [&](const DragValue&) { ++changes; }})
            .disabled(true);
    })}))};
    w.window.drag({50, 60}, {50, 20});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(w.inspector.findType("ScrollView").node().scrollOffset(), 40);
}

TEST(SimultaneousGestures, aTapRunsTheViewsOwnActionAndTheRecogniser) {
    std::vector<std::string> heard;
    auto hear = [&](std::string what) { return [&heard, what] { heard.push_back(what); }; };
    FakeTextWindow w{VStack({
                         Button("Go", hear("button")).simultaneousGesture(TapGesture{hear("go")}).id("go"),
                         Text("plain").simultaneousGesture(TapGesture{hear("plain")}).id("plain"),
                     }).onTapGesture(hear("around"))};
    w.inspector.findID("go").tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "go"}));
    heard.clear();
    // Nothing inside takes the tap: it goes on to the views around.
    w.inspector.findID("plain").tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "around"}));
}

TEST(SimultaneousGestures, aDragScrollsAndReachesTheRecogniser) {
    std::vector<double> changes;
    int ends = 0;
    FakeTextWindow w{numberedRows(20).simultaneousGesture(
        DragGesture{.minimumDistance = 20,
                    .onChanged = [&](const DragValue& v) { changes.push_back(v.translation.y); },
                    .onEnded = [&](const DragValue&) { ++ends; }})};
    w.window.drag({50, 90}, {50, 10});
    EXPECT_EQ(w.inspector.findType("ScrollView").node().scrollOffset(), 80);
    EXPECT_EQ(changes, (std::vector<double>{-20, -40, -60, -80}));
    EXPECT_EQ(ends, 1);
}

// A list of `count` 20-point rows under a 30-point title, in a scroll view of a 200 × 100 window, whose end is
// watched; `asks` counts the watcher's calls.
struct WatchedList {
    explicit WatchedList(int count)
        : asks(std::make_shared<int>(0)),
          w{ScrollView(VStack(HorizontalAlignment::leading, 0,
                              {Text("title").frame(std::nullopt, 30.0),
                               onScrollAtEnd(LazyVStack(HorizontalAlignment::leading, 0, count,
                                                        [](int i) {
                                                            return Text("row " + std::to_string(i))
                                                                .frame(std::nullopt, 20.0);
                                                        }),
                                             [asks = asks] { ++*asks; })})
                           .background(ScrollLocator([this](ScrollHandle h) { handle = h; })))} {}
    // A wheel gesture of its own: a pause on the clock, then one wheel event.
    void scroll(double dy, Point at = {100, 80}) {
        time.advance(0.3);
        w.window.scroll(at, {0, dy});
        w.settle();
    }
    // A trackpad swipe: `events` wheel events in one burst.
    void swipe(int events, double dy) {
        time.advance(0.3);
        for (int i = 0; i < events; ++i) {
            w.window.scroll({100, 80}, {0, dy});
            time.advance(0.02);
        }
        w.settle();
    }
    void drag(double dy, Point from = {100, 80}) {
        w.window.drag(from, from - Point{0, dy});
        w.settle();
    }

    vesk::testing::ManualTime time;
    std::shared_ptr<int> asks;
    std::optional<ScrollHandle> handle;
    FakeTextWindow w;
};

TEST(Scrolling, eachScrollTowardsTheEndWhileTheEndIsInViewAsksOnce) {
    WatchedList list(10);  // 230 points of content
    list.scroll(40);
    list.drag(30);
    EXPECT_EQ(*list.asks, 0);  // the end was out of view when each began
    list.scroll(1000);         // brings the end into view: the last row's appearing is the ask for that
    EXPECT_EQ(*list.asks, 0);

    list.scroll(10);  // at the end, the content no longer moves
    EXPECT_EQ(*list.asks, 1);
    list.drag(40);  // one drag of many steps is one ask, heard where the drag began: over the rows
    EXPECT_EQ(*list.asks, 2);
    list.scroll(-10);  // towards the start
    list.drag(-5);
    list.drag(5);  // too short to be a scroll
    EXPECT_EQ(*list.asks, 2);
    list.scroll(10);  // brings the end back
    list.scroll(10);
    EXPECT_EQ(*list.asks, 3);
    // A swipe at the end is a burst of wheel events, and one ask; the next swipe after a pause is another.
    list.swipe(8, 10);
    EXPECT_EQ(*list.asks, 4);
    list.swipe(8, 10);
    EXPECT_EQ(*list.asks, 5);

    // Layout, redraws and scrolls made from code ask nothing.
    for (int i = 0; i < 3; ++i) list.w.settle();
    ASSERT_TRUE(list.handle.has_value());
    EXPECT_TRUE(list.handle->scrollToStart());
    list.w.settle();
    EXPECT_TRUE(list.handle->scrollToEnd());
    list.w.settle();
    EXPECT_EQ(*list.asks, 5);
}

TEST(Scrolling, aListShorterThanItsScrollViewAsksAtEveryScrollTowardsItsEnd) {
    WatchedList list(2);
    EXPECT_EQ(*list.asks, 0);
    list.scroll(10, {100, 10});  // over the title, outside the watched list: the list's end is in view all the same
    list.scroll(10, {100, 95});  // below the rows, where only the scroll view is
    list.drag(20, {100, 40});
    EXPECT_EQ(*list.asks, 3);
    list.scroll(-10);
    EXPECT_EQ(*list.asks, 3);
}

TEST(Scrolling, aLocatorScrollsItsEnclosingScrollViewToEitherEnd) {
    std::optional<ScrollHandle> handle;
    FakeTextWindow w{ScrollView(VStack(HorizontalAlignment::leading, 0,
                                       {ForEach(10, [](int) { return Text("row").frame(std::nullopt, 20.0); })})
                                    .background(ScrollLocator([&](ScrollHandle h) { handle = h; })))};
    ASSERT_TRUE(handle.has_value());
    EXPECT_TRUE(handle->scrollToEnd());
    w.window.layout();
    EXPECT_EQ(w.frame(9).maxY(), 100);
    EXPECT_EQ(handle->scrollViewDescription(), "<ScrollView frame = (0 0; 200 100); contentOffset = 100>");
    EXPECT_TRUE(handle->scrollToStart());
    w.window.layout();
    EXPECT_EQ(w.frame(0).minY(), 0);

    std::optional<ScrollHandle> outside;
    FakeTextWindow plain{Text("x").background(ScrollLocator([&](ScrollHandle h) { outside = h; }))};
    EXPECT_FALSE(outside->scrollToEnd());
    EXPECT_FALSE(outside->scrollViewDescription().has_value());
}

TEST(Geometry, aReaderBuildsItsContentFromTheSizeItIsGiven) {
    FakeTextWindow w{GeometryReader([](const GeometryProxy& g) {
        return Text(std::to_string(int(g.size.width)) + "x" + std::to_string(int(g.size.height))).id("size");
    })};
    EXPECT_EQ(w.text("size"), "200x100");
    w.window.setSize({120, 80});
    w.window.layout();
    EXPECT_EQ(w.text("size"), "120x80");
}

TEST(Images, namedImagesComeFromTheResolverAndShowAtTheirSizeInPoints) {
    std::vector<std::uint8_t> px(30 * 20 * 4, 255);
    auto raster = std::make_shared<const RasterImage>(30, 20, std::move(px));
    FakeTextWindow w{HStack(VerticalAlignment::top, 0,
                            {Image("logo").id("logo"), Image("missing").id("missing"),
                             Image("logo").resizable().scaledToFit().frame(40, 40).id("fit")})};
    w.window.setImageResolver([raster](const std::string& name) -> std::optional<ScaledImage> {
        if (name == "logo") return ScaledImage{raster, 2};
        return std::nullopt;
    });
    w.window.layout();
    EXPECT_EQ(w.frame("logo").size, (Size{15, 10}));
    EXPECT_EQ(w.frame("missing").size, (Size{0, 0}));
    Rect fit = w.inspector.findID("fit").node().children()[0]->frame();
    EXPECT_EQ(fit.size, (Size{40, 40.0 * 20 / 30}));
}

TEST(Hosting, aHostingControllerShowsItsRootViewAndTakesANewOne) {
    HostingController controller(Text("first"), {200, 100}, 1);
    controller.window().setTextMeasurer(std::make_shared<FixedWidthTextMeasurer>());
    Inspector inspector(controller.window());
    EXPECT_EQ(inspector.countText("first"), 1u);
    controller.setRootView(Text("second"));
    EXPECT_EQ(inspector.countText("first"), 0u);
    EXPECT_EQ(inspector.countText("second"), 1u);
}

}  // namespace
}  // namespace platform

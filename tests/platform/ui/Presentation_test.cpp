// Sheets and full-screen covers: built only while presented, dismissed by their binding, a swipe down or the
// window, and stacked when one presents another.
#include <gtest/gtest.h>

#include "FakeTextWindow.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

struct Counts {
    int built = 0;
    int dismissed = 0;
};

// A screen with an "open" button that presents `style` with a "close" button inside.
struct Presenter : View<Presenter> {
    std::shared_ptr<Counts> counts;
    PresentationStyle style = PresentationStyle::sheet;
    State<bool> shown{false};
    AnyView body() const {
        auto content = [counts = counts, shown = shown] {
            ++counts->built;
            return VStack({Text("in sheet"), Button("close", [shown] { shown.set(false); })});
        };
        auto onDismiss = [counts = counts] { ++counts->dismissed; };
        AnyView page = VStack({Text(*shown ? "open now" : "closed"), Button("open", [shown = shown] { shown.set(true); })});
        return style == PresentationStyle::sheet ? page.sheet(shown.binding(), onDismiss, content)
                                                 : page.fullScreenCover(shown.binding(), onDismiss, content);
    }
};

// Made before the window, whose views hold the counts.
struct CountsFirst {
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

struct PresenterWindow : CountsFirst, FakeTextWindow {
    explicit PresenterWindow(PresentationStyle style = PresentationStyle::sheet)
        : FakeTextWindow(Presenter{{}, counts, style}, {200, 400}) {}
    void press(const std::string& label) {
        inspector.findText(label).tap();
        settle();
    }
};

TEST(Sheets, contentIsBuiltOnlyWhilePresentedAndTheBindingClosesIt) {
    PresenterWindow w;
    EXPECT_EQ(w.counts->built, 0);
    EXPECT_TRUE(w.inspector.presentations().empty());

    w.press("open");
    ASSERT_EQ(w.inspector.presentations().size(), 1u);
    EXPECT_EQ(w.inspector.presentations()[0].style, PresentationStyle::sheet);
    EXPECT_EQ(w.inspector.presentations()[0].content.text(), "in sheet");
    EXPECT_GE(w.inspector.findText("in sheet").frame().minY(), 10);
    EXPECT_EQ(w.window.presentationFrame(*w.window.presentations()[0]), Rect(0, 10, 200, 390));

    w.press("close");
    EXPECT_TRUE(w.inspector.presentations().empty());
    EXPECT_EQ(w.inspector.countText("in sheet"), 0u);
    EXPECT_EQ(w.counts->dismissed, 1);
}

// Two environment values set on a presenting page: an ordinary one, and one that stays with the page.
struct InheritedKey {
    using Value = std::string;
    static Value defaultValue() { return "none"; }
};
struct PageOnlyKey {
    using Value = std::string;
    static Value defaultValue() { return "none"; }
    static constexpr bool withinPresentation = true;
};

struct KeyReader : View<KeyReader> {
    std::string id;
    Environment<std::string> inherited{EnvironmentKey<InheritedKey>{}};
    Environment<std::string> pageOnly{EnvironmentKey<PageOnlyKey>{}};
    AnyView body() const { return Text(*inherited + "/" + *pageOnly).id(id); }
};

TEST(Sheets, aValueKeptWithinThePresentingPageDoesNotReachItsSheet) {
    const AnyView page = VStack({KeyReader{{}, "page"}})
                             .sheet(Binding<bool>::constant(true), [] { return AnyView(KeyReader{{}, "sheet"}); })
                             .environment(EnvironmentKey<InheritedKey>{}, std::string("inherited"))
                             .environment(EnvironmentKey<PageOnlyKey>{}, std::string("page"));
    FakeTextWindow w(page, {200, 400});
    EXPECT_EQ(w.text("page"), "inherited/page");
    EXPECT_EQ(w.text("sheet"), "inherited/none");
}

TEST(Sheets, aLongSwipeDownDismissesAndWritesTheBindingBack) {
    PresenterWindow w;
    w.press("open");
    // A quarter of the 390-point sheet is 97.5 points.
    struct Case {
        double distance;
        bool dismisses;
    };
    for (Case c : {Case{60, false}, Case{-200, false}, Case{120, true}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_TRUE(w.window.drag({100, 200}, {100, 200 + c.distance}));
        w.settle();
        EXPECT_EQ(w.inspector.presentations().empty(), c.dismisses);
    }
    EXPECT_EQ(w.counts->dismissed, 1);
    EXPECT_NO_THROW(w.inspector.findText("closed"));  // the binding went back to false
    // A fling whose resting point lies far enough down dismisses too.
    w.press("open");
    w.window.drag({100, 200}, {100, 230}, {100, 500});
    w.settle();
    EXPECT_TRUE(w.inspector.presentations().empty());
    EXPECT_EQ(w.counts->dismissed, 2);
}

TEST(Sheets, aScrollViewInASheetTakesDownwardDragsUntilItIsBackAtItsTop) {
    FakeTextWindow w{Text("page").sheet(Binding<bool>::constant(true), [] {
        return ScrollView(VStack(HorizontalAlignment::leading, 0, {ForEach(100, [](int i) {
                              return Text("row " + std::to_string(i)).frame(std::nullopt, 20.0);
                          })}));
    }), {200, 400}};
    auto offset = [&] { return w.inspector.findType("ScrollView").node().scrollOffset(); };
    w.window.scroll({100, 200}, {0, 300});
    w.window.drag({100, 100}, {100, 250});  // scrolls back towards the top
    EXPECT_EQ(offset(), 150);
    EXPECT_EQ(w.inspector.presentations().size(), 1u);
    w.window.drag({100, 100}, {100, 300});  // scrolls the rest of the way
    EXPECT_EQ(offset(), 0);
    w.window.drag({100, 100}, {100, 300});  // now the sheet moves, and goes
    EXPECT_TRUE(w.inspector.presentations().empty());
}

TEST(Sheets, keepTheirFootAboveTheHomeIndicatorWhileTheCardRunsToTheEdge) {
    FakeTextWindow w{Text("page").sheet(Binding<bool>::constant(true), [] {
        return VStack({Text("head"), Spacer(), Text("foot").id("foot")});
    }), {200, 400}};
    w.window.setSafeAreaInsets({20, 0, 30, 0});
    w.settle();
    EXPECT_EQ(w.window.presentationFrame(*w.window.presentations()[0]), Rect(0, 30, 200, 370));
    EXPECT_EQ(w.frame("foot").maxY(), 370);
    EXPECT_EQ(w.inspector.findText("head").frame().minY(), 30);
}

TEST(FullScreenCovers, coverTheWindowAndIgnoreSwipes) {
    PresenterWindow w(PresentationStyle::fullScreenCover);
    w.press("open");
    ASSERT_EQ(w.inspector.presentations().size(), 1u);
    EXPECT_EQ(w.inspector.presentations()[0].style, PresentationStyle::fullScreenCover);
    EXPECT_EQ(w.window.presentationFrame(*w.window.presentations()[0]), Rect(0, 0, 200, 400));
    w.window.drag({100, 100}, {100, 390});
    w.settle();
    EXPECT_EQ(w.inspector.presentations().size(), 1u);
    EXPECT_TRUE(w.inspector.dismissTopSheet());
    w.settle();
    EXPECT_TRUE(w.inspector.presentations().empty());
    EXPECT_NO_THROW(w.inspector.findText("closed"));
    EXPECT_EQ(w.counts->dismissed, 1);
}

struct Item {
    int id;
    std::string name;
};

// A sheet per item; inside it, a button presents a second sheet.
struct ItemScreen : View<ItemScreen> {
    std::shared_ptr<Counts> counts;
    State<std::optional<Item>> item{std::nullopt};
    State<bool> detail{false};
    AnyView body() const {
        auto sheetContent = [detail = detail, item = item](const Item& i) {
            return VStack({Text("item " + i.name), Button("more", [detail] { detail.set(true); }),
                           Button("next", [item] { item.set(Item{2, "b"}); })})
                .sheet(detail.binding(), [] { return Text("detail"); });
        };
        return VStack({Text(item->has_value() ? "picked" : "none"),
                       Button("a", [item = item] { item.set(Item{1, "a"}); }),
                       Button("b", [item = item] { item.set(Item{2, "b"}); })})
            .sheet(item.binding(), [counts = counts] { ++counts->dismissed; }, sheetContent);
    }
};

struct ItemWindow : CountsFirst, FakeTextWindow {
    ItemWindow() : FakeTextWindow(ItemScreen{{}, counts}, {200, 400}) {}
    void press(const std::string& label) {
        inspector.findText(label).tap();
        settle();
    }
};

TEST(Sheets, anItemSheetShowsItsItemAndAnotherItemReplacesIt) {
    ItemWindow w;
    w.press("a");
    EXPECT_EQ(w.inspector.presentations().at(0).content.text(), "item a");
    // Another item while one is shown: the old content is dismissed and the new one shown in its place.
    w.press("next");
    ASSERT_EQ(w.inspector.presentations().size(), 1u);
    EXPECT_EQ(w.inspector.presentations()[0].content.text(), "item b");
    EXPECT_EQ(w.counts->dismissed, 1);
    // Dismissing writes "no item" back.
    EXPECT_TRUE(w.inspector.dismissTopSheet());
    w.settle();
    EXPECT_EQ(w.counts->dismissed, 2);
    EXPECT_NO_THROW(w.inspector.findText("none"));
}

TEST(Sheets, nestedSheetsStackAndDismissFromTheTop) {
    ItemWindow w;
    w.press("a");
    w.press("more");
    auto stack = w.inspector.presentations();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[1].content.text(), "detail");

    EXPECT_TRUE(w.inspector.dismissTopSheet());
    w.settle();
    ASSERT_EQ(w.inspector.presentations().size(), 1u);
    EXPECT_EQ(w.counts->dismissed, 0);  // the item sheet is still up

    // Dismissing the item sheet takes the sheet it presents with it.
    w.press("more");
    w.window.graph().presentations()[0]->dismiss();
    w.settle();
    EXPECT_TRUE(w.inspector.presentations().empty());
    EXPECT_EQ(w.counts->dismissed, 1);

    EXPECT_FALSE(w.inspector.dismissTopSheet());  // nothing left: no effect
    EXPECT_EQ(w.counts->dismissed, 1);
    EXPECT_NO_THROW(w.inspector.findText("none"));
}

}  // namespace
}  // namespace platform

// Lazy stacks: only the rows in view exist, they appear and disappear as they scroll in and out, and the
// length of the rows never built is estimated from the built ones.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <vector>

#include "FakeTextWindow.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

// Counts each row's appear and disappear actions.
struct RowEvents {
    std::map<int, int> appeared;
    std::map<int, int> disappeared;
};

// A 200 × 100 window showing `count` rows of `height(i)` points in a vertical scroll view.
struct LazyList {
    explicit LazyList(int count, std::function<double(int)> height = [](int) { return 20.0; })
        : events(std::make_shared<RowEvents>()),
          w{ScrollView(LazyVStack(HorizontalAlignment::leading, 0, count,
                                  [events = events, height](int i) {
                                      return Text("row " + std::to_string(i))
                                          .frame(std::nullopt, height(i))
                                          .onAppear([events, i] { ++events->appeared[i]; })
                                          .onDisappear([events, i] { ++events->disappeared[i]; });
                                  }))} {}

    std::size_t builtRows() const { return w.inspector.countType("OnDisappear"); }
    double offset() const { return w.inspector.findType("ScrollView").node().scrollOffset(); }
    void scrollBy(double dy) {
        w.window.scroll({100, 50}, {0, dy});
        w.settle();
    }

    std::shared_ptr<RowEvents> events;
    FakeTextWindow w;
};

TEST(LazyStacks, onlyTheRowsInViewAreBuiltAndAppear) {
    LazyList list(10000);
    EXPECT_EQ(list.builtRows(), 5u);
    EXPECT_EQ(list.events->appeared.size(), 5u);
    // Each 12-point text sits in the middle of its 20-point row.
    EXPECT_EQ(list.w.inspector.findText("row 4").frame().minY(), 84);
    EXPECT_THROW(list.w.inspector.findText("row 5"), std::runtime_error);

    list.scrollBy(30);  // rows 1 to 6 are (partly) in view; row 0 left
    EXPECT_EQ(list.builtRows(), 6u);
    EXPECT_EQ(list.events->disappeared, (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(list.w.inspector.findText("row 1").frame().minY(), -6);
}

TEST(LazyStacks, theLastRowAppearsOncePerScrollToTheEnd) {
    LazyList list(10000);
    list.scrollBy(1e9);
    EXPECT_DOUBLE_EQ(list.offset(), 10000 * 20 - 100);
    EXPECT_EQ(list.builtRows(), 5u);
    EXPECT_EQ(list.events->appeared[9999], 1);
    EXPECT_EQ(list.w.inspector.findText("row 9999").frame().minY(), 84);

    list.scrollBy(100);  // already at the end
    list.scrollBy(-5);   // the last row stays in view
    list.scrollBy(5);
    EXPECT_EQ(list.events->appeared[9999], 1);

    list.scrollBy(-200);
    EXPECT_EQ(list.events->disappeared[9999], 1);
    list.scrollBy(1e9);
    EXPECT_EQ(list.events->appeared[9999], 2);
}

TEST(LazyStacks, unbuiltRowsTakeTheAverageLengthOfTheMeasuredOnes) {
    // Rows alternate between 10 and 30 points: the estimate settles at 20, so the end is where it should be.
    LazyList list(1000, [](int i) { return i % 2 ? 30.0 : 10.0; });
    // The first jump lands near the end by the estimate; measuring the rows there refines it.
    list.scrollBy(1e9);
    list.scrollBy(1e9);
    EXPECT_NEAR(list.offset(), 1000 * 20 - 100, 1000);
    // The last row, 30 points high, ends at the bottom of the window.
    EXPECT_NEAR(list.w.inspector.findText("row 999").frame().maxY(), 100 - 9, 1e-6);
    EXPECT_LE(list.builtRows(), 8u);
}

TEST(LazyStacks, groupsAndForEachContributeTheirChildrenAsRows) {
    FakeTextWindow w{ScrollView(Axis::horizontal, true, LazyHStack(VerticalAlignment::top, 10,
                                           {Text("head"), ForEach(100, [](int i) {
                                                return Text("c" + std::to_string(i)).frame(40.0, 20.0);
                                            })}))};
    EXPECT_EQ(w.inspector.findText("head").frame(), Rect(0, 0, 20, 12));
    // Each 10-point text sits in the middle of its 40-point column.
    EXPECT_EQ(w.inspector.findText("c0").frame().minX(), 30 + 15);
    EXPECT_EQ(w.inspector.findText("c3").frame().minX(), 180 + 15);
    EXPECT_EQ(w.inspector.countType("Text"), 5u);  // the head and c0 to c3, the last one partly in view
}

TEST(LazyStacks, aPinnedSectionHeaderStaysOnTopUntilTheNextPushesItAway) {
    auto section = [](const std::string& name) {
        return Section(Text(name).frame(std::nullopt, 20.0), {ForEach(10, [name](int i) {
                           return Text(name + std::to_string(i)).frame(std::nullopt, 20.0);
                       })});
    };
    // Header A at 0, its rows from 20 to 220, header B at 220, its rows from 240.
    FakeTextWindow w{ScrollView(LazyVStack(HorizontalAlignment::leading, 0, PinnedViews::sectionHeaders,
                                           {section("A"), section("B")}))};
    // Each 12-point text sits 4 points below the top of its 20-point row.
    auto top = [&](const std::string& text) {
        w.window.layout();
        return w.inspector.findText(text).frame().minY() - 4;
    };
    struct Case {
        double offset;
        std::string header;
        double headerTop;
    };
    for (Case c : {Case{50, "A", 0}, Case{210, "A", -10}, Case{230, "B", 0}, Case{300, "B", 0}}) {
        SCOPED_TRACE(c.offset);
        w.window.scroll({100, 50}, {0, c.offset - w.inspector.findType("ScrollView").node().scrollOffset()});
        w.settle();
        EXPECT_EQ(top(c.header), c.headerTop);
    }
    EXPECT_EQ(w.inspector.countText("A"), 0u);
    EXPECT_EQ(top("B4"), 240 + 4 * 20 - 300);  // the rows scroll on under the pinned header
}

TEST(LazyStacks, aPinnedSectionFooterStaysAtTheBottomUntilItsPlaceComesIntoView) {
    auto section = [](const std::string& name) {
        return Section(Text(name).frame(std::nullopt, 20.0),
                       {ForEach(10, [name](int i) { return Text(name + std::to_string(i)).frame(std::nullopt, 20.0); })},
                       Text("end " + name).frame(std::nullopt, 20.0));
    };
    // Section A from 0 (its footer at 220), section B from 240 (its footer at 460); 100 points in view.
    FakeTextWindow w{ScrollView(LazyVStack(HorizontalAlignment::leading, 0,
                                           PinnedViews::sectionHeaders | PinnedViews::sectionFooters,
                                           {section("A"), section("B")}))};
    auto top = [&](const std::string& text) {
        w.window.layout();
        return w.inspector.findText(text).frame().minY() - 4;
    };
    struct Case {
        double offset;
        std::string footer;
        double footerTop;
        std::string header;
        double headerTop;
    };
    for (Case c : {Case{0, "end A", 80, "A", 0}, Case{150, "end A", 70, "A", 0}, Case{300, "end B", 80, "B", 0}}) {
        SCOPED_TRACE(c.offset);
        w.window.scroll({100, 50}, {0, c.offset - w.inspector.findType("ScrollView").node().scrollOffset()});
        w.settle();
        EXPECT_EQ(top(c.footer), c.footerTop);
        EXPECT_EQ(top(c.header), c.headerTop);
    }
    // The footer of a section scrolled away is not kept.
    EXPECT_EQ(w.inspector.countText("end A"), 0u);
}

TEST(LazyStacks, aPinnedHeaderStaysInsideItsStack) {
    // Two lazy stacks in one scroll view: once the first has scrolled away its header goes with it.
    auto stack = [](const std::string& name) {
        return LazyVStack(HorizontalAlignment::leading, 0, PinnedViews::sectionHeaders,
                          {Section(Text(name).frame(std::nullopt, 20.0), {ForEach(3, [name](int i) {
                                       return Text(name + std::to_string(i)).frame(std::nullopt, 20.0);
                                   })})});
    };
    FakeTextWindow w{ScrollView(VStack(HorizontalAlignment::leading, 0, {stack("A"), stack("B"), 
                                                        Rectangle().fill(Color::red).frame(std::nullopt, 400.0)}))};
    w.window.scroll({100, 50}, {0, 100});
    w.settle();
    w.window.layout();
    // A ends at 80 and B's header is at 80: at offset 100 A's header is pushed out, B's header pinned on top.
    EXPECT_EQ(w.inspector.findText("B").frame().minY() - 4, 0);
    if (w.inspector.countText("A") > 0) {
        EXPECT_LE(w.inspector.findText("A").frame().maxY(), 0);
    }
}

// A row that counts its taps in its own state and shows the count after its name.
struct LazyStackTapCounter : View<LazyStackTapCounter> {
    State<int> taps{0};
    std::string name;
    AnyView body() const {
        return Text(name + " " + std::to_string(*taps)).frame(std::nullopt, 20.0).onTapGesture([taps = taps] {
            taps.set(*taps + 1);
        });
    }
};

TEST(LazyStacks, keyedRowsKeepTheirStateWhenTheDataChanges) {
    struct List : View<List> {
        State<std::vector<std::string>> names{std::vector<std::string>{"a", "b", "c"}};
        AnyView body() const {
            return VStack({Button("drop a",
                                  [names = names] { names.set({"b", "c"}); }),
                           ScrollView(LazyVStack(HorizontalAlignment::leading, 0, *names,
                                                 [](const std::string& n) { return n; },
                                                 [](const std::string& n) {
                                                     LazyStackTapCounter row;
                                                     row.name = n;
                                                     return row;
                                                 }))});
        }
    };
    FakeTextWindow w{List{}};
    w.inspector.findText("b 0").tap();
    w.settle();
    w.inspector.findText("drop a").tap();
    w.settle();
    EXPECT_NO_THROW(w.inspector.findText("b 1"));
    EXPECT_EQ(w.inspector.countText("a 0"), 0u);
}

// Data whose key repeats (a back end may send two records of one id): every update keeps one built row per row
// shown, and the rows of the repeated key keep their own states in their order.
TEST(LazyStacks, rowsSharingAKeyNeitherLeakNorSwapTheirStates) {
    struct List : View<List> {
        State<bool> longer{false};
        AnyView body() const {
            std::vector<std::pair<std::string, std::string>> rows{{"x", "first"}, {"x", "second"}, {"y", "y"}};
            if (*longer) rows.insert(rows.begin(), {"z", "z"});
            return VStack({Button("toggle", [longer = longer] { longer.set(!*longer); }),
                           ScrollView(LazyVStack(HorizontalAlignment::leading, 0, rows,
                                                 [](const auto& row) { return row.first; },
                                                 [](const auto& row) {
                                                     LazyStackTapCounter counter;
                                                     counter.name = row.second;
                                                     return counter;
                                                 }))});
        }
    };
    FakeTextWindow w{List{}};
    w.inspector.findText("second 0").tap();
    w.settle();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        w.inspector.findText("toggle").tap();
        w.settle();
        EXPECT_EQ(w.inspector.countType("Text"), i % 2 == 0 ? 5u : 4u);  // the rows and the button's label
        EXPECT_EQ(w.inspector.countText("first 0"), 1u);
        EXPECT_EQ(w.inspector.countText("second 1"), 1u);
    }
}

// A list that grows or shrinks at its end, as a paged list does, leaves the rows it keeps as they were (their states
// with them) and lets the rows it no longer holds go, in the count form (rows keyed by their place) and keyed by data.
TEST(LazyStacks, rowsAddedOrCutAtTheEndLeaveTheRowsBeforeThemAsTheyWere) {
    struct List : View<List> {
        bool keyed = false;
        State<int> count{3};
        AnyView body() const {
            const auto row = [](int i) {
                LazyStackTapCounter counter;
                counter.name = "r" + std::to_string(i);
                return counter;
            };
            std::vector<int> data(static_cast<std::size_t>(*count));
            std::iota(data.begin(), data.end(), 0);
            AnyView rows = keyed ? AnyView(LazyVStack(HorizontalAlignment::leading, 0, data, [](int i) { return i; }, row))
                                 : AnyView(LazyVStack(HorizontalAlignment::leading, 0, *count, row));
            return HStack({VStack({Button("grow", [count = count] { count.set(*count + 20); }),
                                   Button("cut", [count = count] { count.set(1); })}),
                           ScrollView(rows)});
        }
    };
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed by data" : "keyed by place");
        List list;
        list.keyed = keyed;
        FakeTextWindow w{list};
        w.inspector.findText("r1 0").tap();
        w.settle();
        const auto tapThenSettle = [&](const char* button) {
            w.inspector.findText(button).tap();
            w.settle();
        };
        tapThenSettle("grow");
        EXPECT_EQ(w.inspector.countText("r1 1"), 1u) << "the row before the new ones kept its state";
        EXPECT_EQ(w.inspector.countText("r4 0"), 1u);
        EXPECT_EQ(w.inspector.countText("r5 0"), 0u) << "rows out of view are not built";
        tapThenSettle("cut");
        EXPECT_EQ(w.inspector.countText("r0 0"), 1u);
        EXPECT_EQ(w.inspector.countType("Text"), 3u) << "one row and the buttons' labels";
        tapThenSettle("grow");
        EXPECT_EQ(w.inspector.countText("r1 0"), 1u) << "a row cut and added again starts afresh";
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {
TEST(LazyStacks, aSectionTakesItsViewsNewDescriptions) {
    struct Toggle : View<Toggle> {
        State<bool> on{false};
        AnyView body() const {
            const bool now = *on;
            std::vector<AnyView> rows{Text(now ? "row on" : "row off").frame(std::nullopt, 20.0)};
            return ScrollView(LazyVStack(HorizontalAlignment::leading, 0,
                                         PinnedViews::sectionHeaders | PinnedViews::sectionFooters,
                                         {Section(Button(now ? "head on" : "head off", [on = on] { on.set(!*on); }),
                                                  std::move(rows), Text(now ? "foot on" : "foot off"))}));
        }
    };
    testing::FakeTextWindow w{Toggle()};
    w.inspector.findText("head off").tap();
    w.settle();
    EXPECT_EQ(w.inspector.countText("head on"), 1u);
    EXPECT_EQ(w.inspector.countText("row on"), 1u);
    EXPECT_EQ(w.inspector.countText("foot on"), 1u);
}
}  // namespace
}  // namespace platform

namespace platform {
namespace {
TEST(LazyStacks, aSectionOfDataBuildsOnlyTheRowsInViewBetweenItsPinnedHeaderAndFooter) {
    // The header counts its taps, so a header that kept its identity keeps its count.
    struct Header : View<Header> {
        State<int> taps{0};
        AnyView body() const {
            return Text("head " + std::to_string(*taps)).frame(std::nullopt, 20.0).onTapGesture([taps = taps] {
                taps.set(*taps + 1);
            });
        }
    };
    struct List : View<List> {
        State<int> count{100};
        std::shared_ptr<int> built;
        AnyView body() const {
            std::vector<int> items;
            for (int i = 0; i < *count; ++i) items.push_back(i);
            return VStack(
                HorizontalAlignment::leading, 0,
                {Button("fewer", [count = count] { count.set(50); }).frame(std::nullopt, 20.0),
                 ScrollView(LazyVStack(
                     HorizontalAlignment::leading, 0, PinnedViews::sectionHeaders | PinnedViews::sectionFooters,
                     Header(), items, [](int i) { return i; },
                     [built = built](int i) {
                         ++*built;
                         return Text("row " + std::to_string(i)).frame(std::nullopt, 20.0);
                     },
                     Text("foot").frame(std::nullopt, 20.0)))
                     .frame(std::nullopt, 100.0)});
        }
    };
    auto built = std::make_shared<int>(0);
    List list;
    list.built = built;
    testing::FakeTextWindow w{list, {200, 120}};
    // 100 points of scroll view: the header, a few rows and the footer; never the hundred rows.
    EXPECT_LT(*built, 10);
    const double top = w.inspector.findType("ScrollView").frame().minY();
    auto offsetOf = [&](const std::string& text) { return w.inspector.findText(text).frame().minY() - top; };
    w.inspector.findText("head 0").tap();
    w.settle();
    w.window.scroll({100, 70}, {0, 500});
    w.settle();
    EXPECT_LT(*built, 30);
    EXPECT_EQ(w.inspector.countText("row 0"), 0u);
    EXPECT_NEAR(offsetOf("head 1"), 0, 5);
    EXPECT_NEAR(offsetOf("foot"), 80, 5);
    // Fewer rows: the header is the same view, its count kept.
    w.inspector.findText("fewer").tap();
    w.settle();
    EXPECT_EQ(w.inspector.countText("head 1"), 1u);
    EXPECT_EQ(w.inspector.countText("foot"), 1u);
}
}  // namespace
}  // namespace platform

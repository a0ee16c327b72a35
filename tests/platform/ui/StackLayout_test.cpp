// Stack layout as a table: each case is a view placed at the top-leading corner of a 200 × 100 window, and the
// frames its marked views must get. Text is measured by the fixed-width fake: 5 points a character, 12 a line.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "FakeTextWindow.hpp"

namespace platform {

// Prints a Rect as (minX, minY, width, height), the order the table below writes its frames in, so
// a failure message can be compared with its case at a glance.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.minX() << ", " << r.minY() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

using testing::FakeTextWindow;

// One row of the table: a factory for the view under test, the frames expected for the views it
// marks with id, and the layout direction to run it in.
struct LayoutCase {
    std::string name;
    // A factory, not a view, so each run of the test builds its own fresh tree from the case.
    std::function<AnyView()> view;
    // Keyed by the string given to id(); views left unmarked are laid out but never checked.
    std::map<std::string, Rect> frames;
    // Left-to-right unless a case asks to be mirrored.
    LayoutDirection direction = LayoutDirection::leftToRight;
};

// Cases print by name: their views and frames would print as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Builds test strings of a known length, so a width follows from the fake's 5 points a character;
// repeat('x', 40) is 200 points wide on one line.
std::string repeat(char c, int n) { return std::string(std::size_t(n), c); }

// The table is built once, on first call, and handed to ValuesIn when the suite is instantiated.
const std::vector<LayoutCase>& cases() {
    static const std::vector<LayoutCase> table = {
        {"spacer pushes texts to the edges",
         [] { return HStack({Text("aaaa").id("a"), Spacer(), Text("bb").id("b")}); },
         {{"a", {0, 0, 20, 12}}, {"b", {190, 0, 10, 12}}}},
        {"right-to-left mirrors the order",
         [] { return HStack({Text("aaaa").id("a"), Spacer(), Text("bb").id("b")}); },
         {{"a", {180, 0, 20, 12}}, {"b", {0, 0, 10, 12}}},
         LayoutDirection::rightToLeft},
        {"fixed width and a colour sharing the rest",
         [] {
             // The red colour is fixed at 50 wide and takes the full 100 of height; the blue one
             // takes the 150 left over.
             return HStack(VerticalAlignment::center, 0,
                           {ColorView(Color::red).frame(50, std::nullopt).id("l"), ColorView(Color::blue).id("r")});
         },
         {{"l", {0, 0, 50, 100}}, {"r", {50, 0, 150, 100}}}},
        {"two spacers share equally",
         [] { return HStack(VerticalAlignment::center, 0, {Spacer().id("s1"), Text("ab").id("t"), Spacer().id("s2")}); },
         {{"s1", {0, 6, 95, 0}}, {"t", {95, 0, 10, 12}}, {"s2", {105, 6, 95, 0}}}},
        {"layout priority is served first",
         [] {
             // The container is 100 wide. "cccc" has priority 1, so it gets its 20 first, and the
             // 40-character line gets the 80 that remain; lineLimit(1) keeps that line at 12 high.
             return HStack(VerticalAlignment::center, 0,
                           {Text(repeat('x', 40)).lineLimit(1).id("long"), Text("cccc").layoutPriority(1).id("c")})
                 .frame({.width = 100, .alignment = Alignment::topLeading});
         },
         {{"long", {0, 0, 80, 12}}, {"c", {80, 0, 20, 12}}}},
        {"a spacer yields all but its minimum to a text",
         [] {
             // The spacer keeps its minimum of 30. The text gets 70, which holds 14 characters a
             // line, so its 40 characters take 3 lines: 36 points high.
             return HStack(VerticalAlignment::top, 0, {Text(repeat('x', 40)).id("t"), Spacer(30).id("s")})
                 .frame({.width = 100, .alignment = Alignment::topLeading});
         },
         {{"t", {0, 0, 70, 36}}, {"s", {70, 0, 30, 0}}}},
        {"two texts share equally, least flexible first",
         [] {
             // The ideal widths are 150 and 60, but only 100 is offered. The 12-character text
             // takes its half first: 50 wide, 10 characters a line, so 2 lines (24). The
             // 30-character text gets the other 50 and wraps to 3 lines (36).
             return HStack(VerticalAlignment::top, 0, {Text(repeat('x', 30)).id("a"), Text(repeat('y', 12)).id("b")})
                 .frame({.width = 100, .alignment = Alignment::topLeading});
         },
         {{"a", {0, 0, 50, 36}}, {"b", {50, 0, 50, 24}}}},
        {"text wraps in a narrow frame",
         [] { return Text(repeat('y', 30)).id("t").frame({.width = 100, .alignment = Alignment::topLeading}); },
         {{"t", {0, 0, 100, 24}}}},
        {"fixed size keeps the ideal width",
         [] {
             // Unlike the previous case, the text keeps its ideal width of 30 × 5 = 150 on one
             // line and overflows the 100-point frame from its leading edge.
             return Text(repeat('y', 30)).fixedSize().id("t").frame({.width = 100, .alignment = Alignment::topLeading});
         },
         {{"t", {0, 0, 150, 12}}}},
        {"infinite maximum width takes the offer, content aligned",
         [] {
             // The frame fills the 200 offered, so centring in the stack has no effect and the
             // text sits at its leading edge at x = 0.
             return VStack(HorizontalAlignment::center, 0,
                           {Text("ab").id("t").frame({.maxWidth = infinity, .alignment = Alignment::leading}).id("f")});
         },
         {{"f", {0, 0, 200, 12}}, {"t", {0, 0, 10, 12}}}},
        {"minimum width grows the frame, trailing alignment",
         [] { return Text("ab").id("t").frame({.minWidth = 40, .alignment = Alignment::trailing}).id("f"); },
         {{"f", {0, 0, 40, 12}}, {"t", {30, 0, 10, 12}}}},
        {"leading alignment with default spacing",
         [] { return VStack(HorizontalAlignment::leading, {Text("a").id("a"), Text("abc").id("b")}); },
         {{"a", {0, 0, 5, 12}}, {"b", {0, 20, 15, 12}}}},
        {"leading alignment mirrored",
         [] { return VStack(HorizontalAlignment::leading, {Text("a").id("a"), Text("abc").id("b")}); },
         {{"a", {195, 0, 5, 12}}, {"b", {185, 20, 15, 12}}},
         LayoutDirection::rightToLeft},
        {"trailing alignment",
         [] { return VStack(HorizontalAlignment::trailing, 4, {Text("a").id("a"), Text("abc").id("b")}); },
         {{"a", {10, 0, 5, 12}}, {"b", {0, 16, 15, 12}}}},
        {"padding on all edges",
         [] { return Text("ab").id("t").padding(10).id("p"); },
         {{"p", {0, 0, 30, 32}}, {"t", {10, 10, 10, 12}}}},
        {"default padding is 16",
         [] { return Text("ab").id("t").padding(); },
         {{"t", {16, 16, 10, 12}}}},
        {"leading padding mirrored",
         [] { return Text("ab").id("t").padding(Edges::leading, 10); },
         {{"t", {180, 0, 10, 12}}},
         LayoutDirection::rightToLeft},
        {"divider spans a vertical stack",
         [] { return VStack(HorizontalAlignment::center, 0, {Text("ab").id("t"), Divider().id("d")}); },
         {{"t", {95, 0, 10, 12}}, {"d", {0, 12, 200, 1}}}},
        {"layered stack aligned top-leading",
         [] {
             // The colour is 50 × 50 and the text 5 × 12; top-leading alignment puts both at the
             // origin, with the larger child setting the stack's size.
             return ZStack(Alignment::topLeading, {ColorView(Color::gray).frame(50, 50).id("big"), Text("a").id("t")});
         },
         {{"big", {0, 0, 50, 50}}, {"t", {0, 0, 5, 12}}}},
        {"offset moves the drawing, not the layout",
         [] { return HStack(VerticalAlignment::top, 0, {Text("ab").id("t").offset(5, 7), Text("c").id("c")}); },
         {{"t", {5, 7, 10, 12}}, {"c", {10, 0, 5, 12}}}},
        {"empty and conditional content take no slot",
         [] {
             // EmptyView and a false If take no slot, so "c" starts at 10, right after the
             // 10-point "ab", with spacing 0.
             return HStack(VerticalAlignment::top, 0,
                           {Text("ab").id("a"), EmptyView(), If(false, Text("zz")), Text("c").id("c")});
         },
         {{"a", {0, 0, 10, 12}}, {"c", {10, 0, 5, 12}}}},
        {"a colour takes the height a vertical stack leaves",
         [] {
             // The text keeps its 12; the colour takes the 100 − 12 = 88 left and the full width
             // of 200.
             return VStack(HorizontalAlignment::leading, 0, {Text("ab").id("t"), ColorView(Color::red).id("c")})
                 .frame({.height = 100, .alignment = Alignment::topLeading});
         },
         {{"t", {0, 0, 10, 12}}, {"c", {0, 12, 200, 88}}}},
        {"infinite maximum height fills a vertical stack",
         [] {
             // The frame takes the 88 left below "a". Its width stays the text's 5, and the text
             // sits at the frame's top, at y = 12.
             return VStack(HorizontalAlignment::leading, 0,
                           {Text("a").id("a"), Text("b").id("b").frame({.maxHeight = infinity, .alignment = Alignment::top}).id("f")});
         },
         {{"a", {0, 0, 5, 12}}, {"f", {0, 12, 5, 88}}, {"b", {0, 12, 5, 12}}}},
        {"bottom alignment in a row",
         [] {
             // The row is as tall as its tallest child (40), so the bottom-aligned text sits at 40
             // − 12 = 28.
             return HStack(VerticalAlignment::bottom, 0,
                           {Text("a").id("a"), ColorView(Color::red).frame(10, 40).id("c")});
         },
         {{"a", {0, 28, 5, 12}}, {"c", {5, 0, 10, 40}}}},
        {"a row with a spacer inside a column stretches to the column's width",
         [] {
             // The spacer makes the row take the whole 200 width, so "b" ends at the trailing
             // edge: 200 − 5 = 195.
             return VStack(HorizontalAlignment::leading, 0,
                           {HStack({Text("a").id("a"), Spacer(), Text("b").id("b")}).id("row"), Text("cc").id("c")});
         },
         {{"row", {0, 0, 200, 12}}, {"b", {195, 0, 5, 12}}, {"c", {0, 12, 10, 12}}}},
        {"ForEach rows are stack children",
         [] {
             // Each row's id comes from the key function, so the strings double as the ids checked
             // below; rows step down by the 12-point line height.
             std::vector<std::string> rows{"a", "bb", "ccc"};
             return VStack(HorizontalAlignment::leading, 0,
                           {ForEach(rows, [](const std::string& s) { return s; },
                                    [](const std::string& s) { return Text(s); })});
         },
         {{"a", {0, 0, 5, 12}}, {"bb", {0, 12, 10, 12}}, {"ccc", {0, 24, 15, 12}}}},
    };
    // A reference to the function-local static, so every call shares the same table.
    return table;
}

// A parameterised fixture with no state of its own; each instantiated test reads its case through
// GetParam().
class StackLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StackLayout, placesMarkedViews) {
    const auto& c = GetParam();
    // The view is pinned in a 200 × 100 frame aligned top-leading, which is the window every
    // expected frame is measured in.
    FakeTextWindow w(c.view().frame({.width = 200, .height = 100, .alignment = Alignment::topLeading}));
    // The direction is set before layout() so mirrored cases lay out once, already mirrored.
    w.window.setLayoutDirection(c.direction);
    w.window.layout();
    // Only the ids listed in the case are checked.
    for (const auto& [id, expected] : c.frames) {
        Rect actual = w.frame(ViewID(id));
        // The message repeats the case name, the id and both frames, since one case checks several
        // views.
        EXPECT_EQ(actual, expected) << c.name << ": view " << id << " at " << actual << ", expected " << expected;
    }
}

// ValuesIn reads the table through cases().
INSTANTIATE_TEST_SUITE_P(Cases, StackLayout, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             std::string n;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'; "right-to-left mirrors the order"
                             // becomes "right_to_left_mirrors_the_order". The cast to unsigned
                             // char keeps isalnum defined for bytes above 127.
                             for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

}  // namespace
}  // namespace platform

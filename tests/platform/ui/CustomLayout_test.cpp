// A layout written against the CustomLayout interface: items flow along lines and wrap.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeTextWindow.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

// A flow layout: items are placed left to right and wrap to a new line when the next one would
// pass the width.
struct Flow final : CustomLayout {
    double spacing = 4;

    // Runs the items along lines of `width`, reporting each item's origin relative to the first line.
    template <class Visit>
    Size flow(double width, const LayoutSubviews& subviews, Visit visit) const {
        double x = 0, y = 0, lineHeight = 0, widest = 0;
        for (const auto& sv : subviews) {
            // Each item reports its ideal size, with no size proposed.
            Size s = sv.sizeThatFits({});
            // The x > 0 check keeps an item wider than the line on a line of its own, so no empty
            // lines are made.
            if (x > 0 && x + s.width > width) {
                x = 0;
                y += lineHeight + spacing;
                lineHeight = 0;
            }
            visit(sv, Point{x, y}, s);
            x += s.width + spacing;
            lineHeight = std::max(lineHeight, s.height);
            // Takes away the spacing just added after the item, so widest is the right edge of the
            // longest line.
            widest = std::max(widest, x - spacing);
        }
        // With no items the size is {0, 0}; otherwise the height runs to the bottom of the last
        // line.
        return {widest, subviews.empty() ? 0 : y + lineHeight};
    }
    Size sizeThatFits(const ProposedSize& p, const LayoutSubviews& subviews) const override {
        // With no proposed width, the width is infinity and every item goes on one line.
        return flow(p.width.value_or(infinity), subviews, [](auto&, Point, Size) {});
    }
    void placeSubviews(const Rect& bounds, const ProposedSize&, const LayoutSubviews& subviews) const override {
        // Runs the same flow over the bounds width, so placement matches the size reported, offset
        // by the bounds origin.
        flow(bounds.width(), subviews,
             [&](const LayoutSubview& sv, Point at, Size s) { sv.place(bounds.origin + at, ProposedSize(s)); });
    }
};

AnyView tags() {
    // Trace at width 50, with items 20 × 12 and spacing 4. Item 1 is at x = 0, item 2 at x = 24
    // (24 + 20 ≤ 50), and item 3 would end at 68, so it wraps to y = 12 + 4 = 16. The size is 44 ×
    // 28.
    return CustomLayoutView(std::make_shared<Flow>(), {Text("aaaa").id("1"), Text("bbbb").id("2"), Text("cccc").id("3")})
        .frame({.width = 50, .alignment = Alignment::topLeading});
}

TEST(CustomLayouts, placeTheirSubviewsAndSizeThemselves) {
    FakeTextWindow w{tags().frame({.width = 200, .height = 100, .alignment = Alignment::topLeading})};
    EXPECT_EQ(w.frame("1"), (Rect{0, 0, 20, 12}));
    EXPECT_EQ(w.frame("2"), (Rect{24, 0, 20, 12}));
    EXPECT_EQ(w.frame("3"), (Rect{0, 16, 20, 12}));
}

TEST(CustomLayouts, areMirroredRightToLeft) {
    FakeTextWindow w{tags().frame({.width = 200, .height = 100, .alignment = Alignment::topLeading})};
    w.window.setLayoutDirection(LayoutDirection::rightToLeft);
    w.window.layout();
    // Right to left, each frame is mirrored within the 200-wide frame: x = 200 − 0 − 20 = 180.
    EXPECT_EQ(w.frame("1"), (Rect{180, 0, 20, 12}));
    EXPECT_EQ(w.frame("3"), (Rect{180, 16, 20, 12}));
}

}  // namespace
}  // namespace platform

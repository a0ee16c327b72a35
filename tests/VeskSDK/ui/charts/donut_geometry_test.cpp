// The ring the three donut-style charts share: start and end angles from weights, the annotation positions and the
// width test, and the arcs (offsets, empty segments, square caps).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ChartFixtures.hpp"
#include "VeskSDK/ui/charts/CashflowChart.hpp"
#include "VeskSDK/ui/charts/PieChart.hpp"

namespace vesk {
namespace {

using platform::Size;

// Angles here come from sums and divisions of doubles, so exact comparison would fail on the last
// bits.
constexpr double tolerance = 1e-9;

// Names follow the colour index ("Segment 2"). Leaving `annotated` true attaches annotation data,
// which shouldAnnotate requires.
NPieChartData segment(std::string id, double value, std::int64_t colorIndex, bool annotated = true) {
    NPieChartData s{std::move(id), value, colorIndex, "Segment " + std::to_string(colorIndex), std::nullopt};
    if (annotated) s.annotation = AnnotationData{"icon", "label", std::nullopt};
    return s;
}

// Ids and colour indexes both follow the position, so segment i has id "i" and colour i.
std::vector<NPieChartData> segments(const std::vector<double>& values) {
    std::vector<NPieChartData> list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        list.push_back(segment(std::to_string(i), values[i], static_cast<std::int64_t>(i)));
    }
    return list;
}

std::pair<double, double> degreesOf(const donut::Span& span) { return {span.start, span.end}; }

// Angles start at −90 (the top) and run clockwise. Each segment takes 360 × |value| / the sum of
// magnitudes; for {3, 1} that is 270 then 90 degrees: −90…180, then 180…270. When every value is
// zero, all segments are empty at the top and the last one spans the ring.
TEST(DonutAngles, spansFromWeights) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<std::pair<double, double>> spans;  // degrees
    };
    const std::vector<Case> cases = {
        {"one segment is the full ring", {42}, {{-90, 270}}},
        {"three to one", {3, 1}, {{-90, 180}, {180, 270}}},
        {"negative values weigh by magnitude", {-30, 10}, {{-90, 180}, {180, 270}}},
        {"all zero: every segment starts at the top, the last spans the ring", {0, 0, 0}, {{-90, -90}, {-90, -90}, {-90, 270}}},
        {"five placeholders", {10, 10, 10, 10, 10}, {{-90, -18}, {-18, 54}, {54, 126}, {126, 198}, {198, 270}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = segments(c.values);
        ASSERT_EQ(data.size(), c.spans.size());
        for (std::size_t i = 0; i < data.size(); ++i) {
            const auto [start, end] = degreesOf(PieChart::span(data[i], data));
            EXPECT_NEAR(start, c.spans[i].first, tolerance) << "segment " << i;
            EXPECT_NEAR(end, c.spans[i].second, tolerance) << "segment " << i;
            // angle() is the span's start, given in radians.
            EXPECT_NEAR(PieChart::angle(data[i], data), donut::radians(c.spans[i].first), tolerance);
        }
    }
}

// Spans are found by equality, so a duplicate gets the angles of the first equal element, and
// nextSegment returns whatever follows that first match.
TEST(DonutAngles, segmentsThatCompareEqualTakeTheAnglesOfTheFirst) {
    auto data = segments({2, 1, 1});
    data[2] = data[1];
    // Ids differ but the elements still compare equal, so the lookup for data[2] stops at data[1].
    data[2].id = "other id";  // identity takes no part in equality
    EXPECT_EQ(PieChart::span(data[2], data).start, PieChart::span(data[1], data).start);
    // The element after data[1] is data[2], which equals the element passed in.
    EXPECT_EQ(*PieChart::nextSegment(data[2], data), data[2]);  // the element after the first equal one
    // data.back() equals the last element of the two-element list {2, 1}, so it has no successor
    // there.
    EXPECT_FALSE(PieChart::nextSegment(data.back(), segments({2, 1})).has_value());
}

// With no figures, the cash-flow ring splits into two halves: −90…90 and 90…270.
TEST(DonutAngles, cashflowZeroTotalsSplitTheRing) {
    const CashflowChart chart(std::nullopt, Config::makeDefault(), std::nullopt);
    EXPECT_EQ(degreesOf(CashflowChart::span(chart.data[0], chart.data)), std::make_pair(-90.0, 90.0));
    EXPECT_EQ(degreesOf(CashflowChart::span(chart.data[1], chart.data)), std::make_pair(90.0, 270.0));
}

// For a 300 × 180 frame the centre is (150, 90), the ring radius is 90 and icons sit on radius
// 135. The label is shifted by 0.4 × 90 = 36 from its icon: down in the lower half, up in the
// upper half.
TEST(DonutAnnotations, iconAndLabelPositions) {
    const Size size{300, 180};  // ring radius 90, annotations on radius 135
    const auto data = segments({3, 1});
    // First segment: mid angle 45 degrees, lower right: the label moves down by 0.4 × 90.
    const double r = 135;
    const double c45 = std::cos(std::numbers::pi / 4);
    const auto icon0 = PieChart::iconPosition(data[0], data, size);
    EXPECT_NEAR(icon0.x, 150 + r * c45, 1e-9);
    EXPECT_NEAR(icon0.y, 90 + r * c45, 1e-9);
    EXPECT_NEAR(PieChart::labelPosition(data[0], data, size).y, icon0.y + 36, 1e-9);
    // averageAngle reports −45 degrees, while the icon is placed at the 45-degree mid angle.
    EXPECT_NEAR(*PieChart::averageAngle(data[0], data), donut::radians(-45), 1e-9);
    // Second: mid angle 225 degrees, upper left: the label moves up.
    const auto icon1 = PieChart::iconPosition(data[1], data, size);
    EXPECT_NEAR(icon1.x, 150 - r * c45, 1e-9);
    EXPECT_NEAR(icon1.y, 90 - r * c45, 1e-9);
    EXPECT_NEAR(PieChart::labelPosition(data[1], data, size).y, icon1.y - 36, 1e-9);
}

// In a 200 × 200 frame the radius is 100, so the shift is 40. Mid angles of 0 and 180 both shift
// down; mid angles of −45 and 225 shift up.
TEST(DonutAnnotations, labelShiftAtTheBoundaries) {
    const Size size{200, 200};
    struct Case {
        double start, end;
        double shift;  // of the label relative to the icon
    };
    for (const Case& c : {Case{-90, 90, 40}, Case{90, 270, 40}, Case{-90, 0, -40}, Case{180, 270, -40}}) {
        const donut::Span span{c.start, c.end};
        EXPECT_NEAR(donut::labelPosition(span, size).y - donut::iconPosition(span, size).y, c.shift, 1e-9)
            << c.start << "..." << c.end;
    }
}

// With a following start, a segment passes at 27.5 degrees and fails at 27.4. A last segment is
// measured up to 270: 10 degrees passes with no offset, and with an offset of 8 it passes at 16
// degrees but not at 10.
TEST(DonutAnnotations, widthTest) {
    struct Case {
        const char* name;
        double start;
        std::optional<double> nextStart;
        double offset;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"exactly 27.5 degrees", -90, -62.5, 0, true},
        {"27.4 degrees", -90, -62.6, 0, false},
        {"last segment of 27.5", 242.5, std::nullopt, 8, true},
        {"last narrow segment, no offset", 260, std::nullopt, 0, true},
        {"last narrow segment twice the offset wide", 254, std::nullopt, 8, true},
        {"last narrow segment under twice the offset", 260, std::nullopt, 8, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(donut::passesWidthTest(c.start, c.nextStart, c.offset), c.passes) << c.name;
    }
}

// shouldAnnotate needs both annotation data and the width test. The chart is built without figures
// only so the method can be called on a hand-made list.
TEST(DonutAnnotations, onlySegmentsWithAnnotationDataAreAnnotated) {
    auto config = Config::makeDefault();
    const PieChart chart(std::nullopt, config, std::nullopt);
    auto data = segments({332.5, 27.5});
    EXPECT_TRUE(chart.shouldAnnotate(data[0], data));
    EXPECT_TRUE(chart.shouldAnnotate(data[1], data));
    data[0].annotation.reset();
    EXPECT_FALSE(chart.shouldAnnotate(data[0], data));
    // 27.5 of 360 as the first segment: exactly wide enough.
    data = segments({27.5, 332.5});
    EXPECT_TRUE(chart.shouldAnnotate(data[0], data));
    data = segments({27.4, 332.6});
    EXPECT_FALSE(chart.shouldAnnotate(data[0], data));
}

// segmentArc trims `offset` degrees from each end of the span on radius 90 about (90, 90). With an
// offset of 5, a 10-degree span shrinks to a point but is not empty, while a 9-degree span is
// empty.
TEST(DonutArcs, offsetsAndEmptySegments) {
    const Size size{180, 180};
    EXPECT_FALSE(donut::segmentArc(size, donut::Span{-90, 270}, 0).isEmpty());
    EXPECT_FALSE(donut::segmentArc(size, donut::Span{0, 10}, 5).isEmpty());  // a == b: a point of arc
    EXPECT_TRUE(donut::segmentArc(size, donut::Span{0, 9}, 5).isEmpty());    // narrower than twice the offset
    // An arc of a quarter ring shortened by 5 degrees at each end ends on the circle at the right places.
    const platform::Path arc = donut::segmentArc(size, donut::Span{-90, 0}, 5);
    const platform::Point first = arc.elements().front().points[0];
    EXPECT_NEAR(first.x, 90 + 90 * std::cos(donut::radians(-85)), 1e-9);
    EXPECT_NEAR(first.y, 90 + 90 * std::sin(donut::radians(-85)), 1e-9);
    // The end point allows 1e-6, looser than the start, since it is read after the arc is traced.
    EXPECT_NEAR(arc.currentPoint().x, 90 + 90 * std::cos(donut::radians(-5)), 1e-6);
}

// The boolean chooses round caps over square ones; in both cases there is no dash and the miter
// limit is 10.
TEST(DonutArcs, strokeStyleFollowsTheCapSetting) {
    EXPECT_EQ(donut::segmentStroke(10, false).lineCap, platform::LineCap::square);
    EXPECT_EQ(donut::segmentStroke(10, true).lineCap, platform::LineCap::round);
    EXPECT_EQ(donut::segmentStroke(10, false).miterLimit, 10);
    EXPECT_TRUE(donut::segmentStroke(10, false).dash.empty());
}

// The band covers the ring stroke within the span only: a point on radius 90 at −45 is inside,
// while radius 60 and the left point (0, 90) at 180 degrees are outside.
TEST(DonutArcs, hitBandCoversTheStrokeOnly) {
    const Size size{180, 180};
    const platform::Path band = donut::segmentBand(size, donut::Span{-90, 0}, 0, 10);
    EXPECT_TRUE(band.contains({90 + 90 * std::cos(donut::radians(-45)), 90 + 90 * std::sin(donut::radians(-45))}));
    EXPECT_FALSE(band.contains({90 + 60 * std::cos(donut::radians(-45)), 90 + 60 * std::sin(donut::radians(-45))}));
    EXPECT_FALSE(band.contains({90 - 90, 90}));  // on the ring, but in another quarter
}

}  // namespace
}  // namespace vesk

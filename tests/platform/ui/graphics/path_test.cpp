#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/graphics/Path.hpp"
#include "platform/ui/graphics/Shapes.hpp"

using namespace platform;

namespace {

constexpr double kTolerance = 1e-3;

void expectRect(const Rect& actual, const Rect& expected, double tolerance = kTolerance) {
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

Path lineFrom(Point a, Point b) {
    Path p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

}  // namespace

TEST(PathBounds, CoverTheOutlineAndNotTheControlPoints) {
    struct Case {
        const char* name;
        Path path;
        Rect expected;
    };
    Path quad;
    quad.moveTo({0, 0});
    quad.quadTo({50, 100}, {100, 0});  // peak at y = 50
    Path cubic;
    cubic.moveTo({0, 0});
    cubic.cubicTo({0, 100}, {100, 100}, {100, 0});  // peak at y = 75
    Path quarter;
    quarter.addArc({0, 0}, 10, Angle::degrees(0), Angle::degrees(90), true);
    Path offCentreArc;  // from 45 degrees to 135 degrees passes the bottom of the circle
    offCentreArc.addArc({0, 0}, 10, Angle::degrees(45), Angle::degrees(135), true);
    const Case cases[] = {
        {"empty", Path{}, Rect{}},
        {"rect", shapes::rectangle({5, 6, 30, 40}), {5, 6, 30, 40}},
        {"line", lineFrom({10, 20}, {-5, 4}), {-5, 4, 15, 16}},
        {"quad", quad, {0, 0, 100, 50}},
        {"cubic", cubic, {0, 0, 100, 75}},
        {"ellipse", shapes::ellipse({10, 10, 80, 40}), {10, 10, 80, 40}},
        {"circle in a wide rect", shapes::circle({0, 0, 100, 40}), {30, 0, 40, 40}},
        {"quarter arc", quarter, {0, 0, 10, 10}},
        {"arc through the bottom", offCentreArc, {-10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 20 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRect(c.path.boundingBox(), c.expected);
    }
}

TEST(PathContains, FollowsTheFillRule) {
    Path rings;  // two nested squares drawn the same way round
    rings.addRect({0, 0, 100, 100});
    rings.addRect({25, 25, 50, 50});
    struct Case {
        Point point;
        FillRule rule;
        bool inside;
    };
    const Case cases[] = {
        {{10, 10}, FillRule::nonZero, true},  {{10, 10}, FillRule::evenOdd, true},
        {{50, 50}, FillRule::nonZero, true},  {{50, 50}, FillRule::evenOdd, false},
        {{150, 50}, FillRule::nonZero, false}, {{-1, 50}, FillRule::evenOdd, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(rings.contains(c.point, c.rule), c.inside);
    }
}

TEST(PathContains, CurvesAndOpenSubpaths) {
    Path circle = shapes::circle({0, 0, 100, 100});
    EXPECT_TRUE(circle.contains({50, 50}));
    EXPECT_TRUE(circle.contains({50, 1}));
    EXPECT_FALSE(circle.contains({5, 5}));  // inside the bounds, outside the disc
    Path triangle;  // never closed: fills as if it were
    triangle.moveTo({0, 0});
    triangle.lineTo({100, 0});
    triangle.lineTo({0, 100});
    EXPECT_TRUE(triangle.contains({10, 10}));
    EXPECT_FALSE(triangle.contains({90, 90}));
}

TEST(PathLength, OfLinesCirclesAndClosingLines) {
    struct Case {
        const char* name;
        Path path;
        double expected;
    };
    const Case cases[] = {
        {"line", lineFrom({0, 0}, {30, 40}), 50},
        {"rect with its closing side", shapes::rectangle({0, 0, 10, 20}), 60},
        {"circle", shapes::circle({0, 0, 20, 20}), 2 * std::numbers::pi * 10},
        {"half arc", shapes::arc({0, 0, 20, 20}, Angle::degrees(-90), Angle::degrees(90)), std::numbers::pi * 10},
        {"capsule", shapes::capsule({0, 0, 40, 20}), 2 * 20 + 2 * std::numbers::pi * 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.path.length(), c.expected, c.expected * 1e-3);
    }
}

TEST(PathTrim, KeepsTheRequestedFractionOfTheLength) {
    Path circle = shapes::circle({0, 0, 100, 100});
    Path square = shapes::rectangle({0, 0, 10, 10});
    struct Case {
        const char* name;
        const Path& path;
        double from, to;
        double fraction;  // of the full length that remains
    };
    const Case cases[] = {
        {"circle quarter", circle, 0, 0.25, 0.25},       {"circle middle", circle, 0.3, 0.8, 0.5},
        {"square first side", square, 0, 0.25, 0.25},    {"square across a corner", square, 0.2, 0.3, 0.1},
        {"square closing side", square, 0.75, 1, 0.25},  {"whole", square, 0, 1, 1},
        {"clamped", square, -1, 2, 1},                   {"reversed is empty", square, 0.6, 0.4, 0},
        {"empty range", circle, 0.5, 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.path.trimmedPath(c.from, c.to).length(), c.path.length() * c.fraction, 1e-2);
    }
}

TEST(PathTrim, PiecesStartAndEndWhereTheLengthSays) {
    Path square = shapes::rectangle({0, 0, 10, 10});
    Path piece = square.trimmedPath(0.2, 0.3);  // from (8, 0) round the corner to (10, 2)
    ASSERT_FALSE(piece.isEmpty());
    EXPECT_EQ(piece.elements().front().verb, Path::Verb::move);
    EXPECT_NEAR(piece.elements().front().points[0].x, 8, 1e-9);
    EXPECT_NEAR(piece.currentPoint().x, 10, 1e-9);
    EXPECT_NEAR(piece.currentPoint().y, 2, 1e-9);
    // A trim covering a whole closed subpath keeps it closed (the stroke joins instead of capping).
    EXPECT_EQ(square.trimmedPath(0, 1).elements().back().verb, Path::Verb::close);
}

TEST(PathArc, DirectionIsOnScreenWithYDown) {
    // From the top (-90) to the right (0): a quarter turn clockwise, three quarters counter-clockwise.
    struct Case {
        bool clockwise;
        double length;
        Point passes;  // a point the arc goes through
    };
    const Case cases[] = {
        {true, std::numbers::pi * 50, {50 * std::sqrt(0.5), -50 * std::sqrt(0.5)}},
        {false, std::numbers::pi * 150, {-50 * std::sqrt(0.5), 50 * std::sqrt(0.5)}},  // through the bottom-left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clockwise);
        Path arc;
        arc.addArc({0, 0}, 100, Angle::degrees(-90), Angle::degrees(0), c.clockwise);
        EXPECT_NEAR(arc.length(), c.length, c.length * 1e-3);
        Path half;
        half.addArc({0, 0}, 50, Angle::degrees(-90), Angle::degrees(0), c.clockwise);
        Path mid = half.trimmedPath(0, 0.5);
        EXPECT_NEAR(mid.currentPoint().x, c.passes.x, 0.05);
        EXPECT_NEAR(mid.currentPoint().y, c.passes.y, 0.05);
    }
}

TEST(PathArc, JoinsTheCurrentPointAndSpansAtMostATurn) {
    Path p;
    p.moveTo({0, 0});
    p.addArc({20, 0}, 10, Angle::degrees(180), Angle::degrees(180 + 720), true);
    EXPECT_EQ(p.elements()[1].verb, Path::Verb::line);  // from (0, 0) to the arc's start (10, 0)
    EXPECT_NEAR(p.length(), 10 + 2 * std::numbers::pi * 10, 0.01);
}

TEST(RoundedRect, RadiiPerCornerAreLimitedToHalfTheShorterSide) {
    Rect r{0, 0, 100, 20};
    struct Case {
        const char* name;
        CornerRadii radii;
        Point probe;  // just inside the square corner; outside when that corner is rounded
        bool inside;
    };
    const Case cases[] = {
        {"top-left rounded", {8, 0, 0, 0}, {0.5, 0.5}, false},
        {"top-right square", {8, 0, 0, 0}, {99.5, 0.5}, true},
        {"bottom-right rounded", {0, 0, 8, 0}, {99.5, 19.5}, false},
        {"bottom-left square", {0, 0, 8, 0}, {0.5, 19.5}, true},
        // 12 on a 20-point-high rectangle rounds with 10: the side's midpoint is still on the curve's end.
        {"clamped radius", CornerRadii::all(12), {0.2, 10}, true},
        {"clamped radius, above the middle", CornerRadii::all(12), {0.2, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shapes::roundedRectangle(r, c.radii).contains(c.probe), c.inside);
    }
    // Only the clamped radius of 10 is visible: the top edge runs straight from x = 10 to x = 90.
    Path clamped = shapes::roundedRectangle(r, CornerRadii::all(12));
    EXPECT_NEAR(clamped.elements()[0].points[0].x, 10, 1e-9);
    EXPECT_NEAR(clamped.length(), 2 * 80 + 2 * std::numbers::pi * 10, 0.05);
    expectRect(clamped.boundingBox(), r);
}

TEST(RoundedRect, ContinuousCornersStartFartherAndStayInside) {
    Rect r{0, 0, 200, 100};
    Path circular = shapes::roundedRectangle(r, CornerRadii::all(20));
    Path continuous = shapes::roundedRectangle(r, CornerRadii::all(20), RoundedCornerStyle::continuous);
    EXPECT_GT(continuous.elements()[0].points[0].x, circular.elements()[0].points[0].x);
    expectRect(continuous.boundingBox(), r);
    // Both pass near the same point at the corner's middle (0.293 r in from each edge).
    double d = 20 * (1 - std::sqrt(0.5));
    EXPECT_TRUE(continuous.contains({d + 0.3, d + 0.3}));
    EXPECT_FALSE(continuous.contains({d - 0.3, d - 0.3}));
    // A capsule has no room for the longer curve: it stays a half circle at each end.
    EXPECT_EQ(shapes::capsule({0, 0, 100, 40}, RoundedCornerStyle::continuous), shapes::capsule({0, 0, 100, 40}));
}

TEST(Shapes, AnnularSectorCoversTheRingBetweenItsAngles) {
    Rect frame{0, 0, 200, 200};  // centre (100, 100), outer radius 100, inner 60
    Path sector = shapes::annularSector(frame, 0.6, Angle::degrees(-90), Angle::degrees(0));
    struct Case {
        Point point;
        bool inside;
    };
    const Case cases[] = {
        {{100 + 80 * std::sqrt(0.5), 100 - 80 * std::sqrt(0.5)}, true},  // mid-ring at -45 degrees
        {{100 + 30, 100 - 30}, false},                                     // inside the hole
        {{100 - 80 * std::sqrt(0.5), 100 - 80 * std::sqrt(0.5)}, false},  // mid-ring at -135 degrees
        {{180, 100.5}, false},                                             // just past the end angle
    };
    for (const auto& c : cases) EXPECT_EQ(sector.contains(c.point), c.inside);
}

TEST(AffineTransform, ConcatenationAppliesTheLeftTransformFirst) {
    auto t = AffineTransform::translation(10, 0).concatenating(AffineTransform::rotation(Angle::degrees(90)));
    Point p = t.apply(Point{1, 0});  // (11, 0) turned a quarter clockwise on screen: (0, 11)
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 11, 1e-9);
    Point back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    EXPECT_TRUE(AffineTransform::scale(0, 1).inverted().isIdentity());
}

/*
 * Implements the ring geometry the donuts share. Weights become start angles, each segment is
 * paired with the next one's start to form its span, and annotation points are placed outside the
 * ring. It also builds the stroked arc, the band used for hit testing and the filled sector paths.
 * Angles travel in degrees between functions and become radians only for the trigonometry. A path
 * comes back empty when its span is not finite or its offsets consume it.
 */
#include "VeskSDK/ui/charts/DonutGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::donut {
namespace {

// Angles of a segment are computed in degrees from its weights; sums of weights can land a hair off a width
// that is exact on paper (27.5 degrees), which must still pass.
constexpr double angleTolerance = 1e-9;

// The angle is in radians. Because y grows downwards, increasing angles run clockwise on screen.
platform::Point onCircle(platform::Point center, double radius, double angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

Ring ringIn(platform::Size size) {
    // The ring touches the shorter side. A 300×180 frame gives centre (150, 90) and radius 90.
    return Ring{{size.width / 2, size.height / 2}, std::min(size.width, size.height) / 2};
}

double startDegrees(double preceding, double total, double zeroTotal) {
    // A zero total would divide by zero, so the caller's chosen angle is used instead.
    if (total == 0) return zeroTotal;
    // Example: 25 preceding out of 100 gives 90 − 90 = 0 degrees, the three o'clock position.
    return preceding / total * 360.0 + topDegrees;
}

double segmentStart(const NPieChartData& segment, const std::vector<NPieChartData>& data, ZeroTotalRule zeroTotal) {
    // Magnitudes are used so that negative amounts still take up their share of the ring.
    return startDegreesOf<NPieChartData>(
        segment, data, [](const NPieChartData& s) { return std::abs(s.value); }, zeroTotal(segment));
}

Span segmentSpan(const NPieChartData& segment, const std::vector<NPieChartData>& data, ZeroTotalRule zeroTotal) {
    // The next segment's start is recomputed over the same list and becomes this segment's end.
    return spanOf<NPieChartData>(segment, data,
                                 [&](const NPieChartData& s) { return segmentStart(s, data, zeroTotal); });
}

double Span::midRadians() const { return radians((start + end) / 2); }

platform::Point iconPosition(const Span& span, platform::Size size) {
    const Ring ring = ringIn(size);
    // The icon sits on the mid angle of the span. A span from −90 to 0 puts it at −45 degrees, 45
    // points beyond the ring.
    return onCircle(ring.center, ring.radius + annotationDistance, span.midRadians());
}

platform::Point labelPosition(const Span& span, platform::Size size) {
    platform::Point point = iconPosition(span, size);
    const double shift = labelShiftFraction * ringIn(size).radius;
    const double average = span.averageRadians();
    // The average is the mid angle minus 90°. It falls outside ±π/2 exactly when the mid angle is
    // below 0 or above 180 degrees, where the sine is negative and the point lies above the
    // centre.
    const bool upperHalf = average < -std::numbers::pi / 2 || average > std::numbers::pi / 2;
    point.y += upperHalf ? -shift : shift;
    return point;
}

bool passesWidthTest(double start, std::optional<double> nextStart, double offset) {
    // A middle segment is measured to the next segment's start. The tolerance lets a sum of
    // weights that lands a hair under 27.5 still pass.
    if (nextStart) return *nextStart - start >= minimumAnnotatedSpan - angleTolerance;
    if (closingDegrees - start >= minimumAnnotatedSpan - angleTolerance) return true;
    // A last segment narrower than 27.5 still passes if at least twice the offset remains. With
    // start 260 and offset 4: 270 − 4 = 266 ≥ 264, so it passes.
    return closingDegrees - offset >= start + offset;
}

platform::Path segmentArc(platform::Size size, const Span& span, double offset) {
    platform::Path path;
    const double a = span.start + offset;
    const double b = span.end - offset;
    // An offset larger than half the span inverts it, and nothing is drawn. A zero-length arc (a
    // == b) is still added.
    if (a > b || !std::isfinite(a) || !std::isfinite(b)) return path;
    const Ring ring = ringIn(size);
    path.addArc(ring.center, ring.radius, platform::Angle::degrees(a), platform::Angle::degrees(b), true);
    return path;
}

platform::Path segmentBand(platform::Size size, const Span& span, double offset, double lineWidth) {
    platform::Path path;
    const double a = span.start + offset;
    const double b = span.end - offset;
    // The band needs a positive extent, so an arc shrunk to a single point gives no hit area
    // either.
    if (a >= b || !std::isfinite(a) || !std::isfinite(b)) return path;
    const Ring ring = ringIn(size);
    const double half = lineWidth / 2;
    path.addArc(ring.center, ring.radius + half, platform::Angle::degrees(a), platform::Angle::degrees(b), true);
    // The inner edge is clamped at the centre for strokes wider than the ring. It runs from b back
    // to a, so the two arcs join into one closed outline.
    path.addArc(ring.center, std::max(0.0, ring.radius - half), platform::Angle::degrees(b),
                platform::Angle::degrees(a), false);
    path.closeSubpath();
    return path;
}

platform::Path ringSector(platform::Size size, const Span& span, double innerFraction) {
    platform::Path path;
    // A zero-width or non-finite span draws nothing.
    if (!std::isfinite(span.start) || !std::isfinite(span.end) || span.start == span.end) return path;
    const Ring ring = ringIn(size);
    // An end before the start (only a negative amount spent gives one) is drawn backwards over the same ground.
    const bool forwards = span.end >= span.start;
    path.addArc(ring.center, ring.radius, platform::Angle::degrees(span.start), platform::Angle::degrees(span.end),
                forwards);
    // The inner edge is traced in the opposite direction from the outer one, which closes the
    // sector.
    path.addArc(ring.center, ring.radius * innerFraction, platform::Angle::degrees(span.end),
                platform::Angle::degrees(span.start), !forwards);
    path.closeSubpath();
    return path;
}

platform::Path lineFromCenter(platform::Size size, platform::Point to) {
    platform::Path path;
    path.moveTo(ringIn(size).center);
    path.lineTo(to);
    return path;
}

platform::StrokeStyle segmentStroke(double lineWidth, bool roundCap) {
    platform::StrokeStyle style;
    style.lineWidth = lineWidth;
    style.lineCap = roundCap ? platform::LineCap::round : platform::LineCap::square;
    // Miter joins with limit 10; the arcs have no corners, so only the caps set by roundCap show.
    style.lineJoin = platform::LineJoin::miter;
    style.miterLimit = 10;
    return style;
}

}  // namespace vesk::donut

/*
 * Builds and queries a vector outline kept as a flat list of move, line, quad, cubic and close
 * elements. The building methods append elements while tracking the current point and the start of
 * the current subpath, and turn arcs, ellipses and rounded corners into cubics on the way in.
 * Every query first rebuilds the outline through segmentsOf as self-contained segments that carry
 * their start point, their subpath index and an explicit closing line. Bounding boxes use exact
 * curve extremes, while containment, length and trimming work on curves sampled into kCurveSamples
 * chords.
 */
#include "platform/ui/graphics/Path.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Handle length of a cubic approximating a quarter circle of radius 1.
constexpr double kQuarterCircleHandle = 0.5522847498307936;
// Samples per curve when curves are measured or flattened: chord error on a quarter circle stays below 1e-5
// of the radius, far under a pixel at any size we draw.
constexpr int kCurveSamples = 64;

// One drawn piece of the outline: a line (2 points), a quadratic (3) or a cubic (4) curve.
struct Segment {
    Path::Verb verb;
    // p[0] is the pen position where the segment starts; only the first pointCount entries are
    // used.
    Point p[4];
    // Index of the subpath this segment belongs to, counted by move elements from 0.
    int subpath;
    bool closing;  // the line that closes a subpath
};

// Per-subpath facts filled in by segmentsOf: whether a close ended it, and the index in the
// segment list of its last segment.
struct Subpath {
    bool closed = false;
    int lastSegment = -1;
};

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Point at parameter t by repeated linear interpolation of the control points (de Casteljau); t =
// 0 gives p[0] and t = 1 the end point.
Point evaluate(const Segment& s, double t) {
    switch (s.verb) {
        case Path::Verb::quad: return lerp(lerp(s.p[0], s.p[1], t), lerp(s.p[1], s.p[2], t), t);
        case Path::Verb::cubic: {
            Point a = lerp(s.p[0], s.p[1], t), b = lerp(s.p[1], s.p[2], t), c = lerp(s.p[2], s.p[3], t);
            return lerp(lerp(a, b, t), lerp(b, c, t), t);
        }
        default: return lerp(s.p[0], s.p[1], t);
    }
}

int pointCount(const Segment& s) { return s.verb == Path::Verb::cubic ? 4 : s.verb == Path::Verb::quad ? 3 : 2; }

// The part of a segment between two parameters, by de Casteljau subdivision.
Segment slice(const Segment& s, double t0, double t1) {
    Segment out = s;
    if (s.verb == Path::Verb::line) {
        out.p[0] = evaluate(s, t0);
        out.p[1] = evaluate(s, t1);
        return out;
    }
    auto splitKeepingFirst = [](Segment& seg, double t) {  // seg becomes its [0, t] part
        int n = pointCount(seg);
        Point level[4];
        std::copy(seg.p, seg.p + n, level);
        Point first[4];
        first[0] = level[0];
        // Each pass interpolates neighbouring points and leaves one fewer; the first point of
        // every level is the next control point of the [0, t] piece.
        for (int k = 1; k < n; ++k) {
            for (int i = 0; i < n - k; ++i) level[i] = lerp(level[i], level[i + 1], t);
            first[k] = level[0];
        }
        std::copy(first, first + n, seg.p);
    };
    auto splitKeepingSecond = [](Segment& seg, double t) {  // seg becomes its [t, 1] part
        int n = pointCount(seg);
        Point level[4];
        std::copy(seg.p, seg.p + n, level);
        Point second[4];
        second[n - 1] = level[n - 1];
        // After pass k the last live point is level[n - 1 - k], the next control point of the [t,
        // 1] piece, counted back from its end.
        for (int k = 1; k < n; ++k) {
            for (int i = 0; i < n - k; ++i) level[i] = lerp(level[i], level[i + 1], t);
            second[n - 1 - k] = level[n - 1 - k];
        }
        std::copy(second, second + n, seg.p);
    };
    // Cut at t1 first; the original t0 then sits at t0 / t1 of the shortened curve, so t0 = 0.2
    // and t1 = 0.8 cut it again at 0.25.
    splitKeepingFirst(out, t1);
    // The check keeps the division away from t1 == 0.
    if (t1 > 0) splitKeepingSecond(out, t0 / t1);
    return out;
}

// Cumulative chord lengths at evenly spaced parameters: table[i] is the length up to t = i / (size - 1).
std::vector<double> lengthTable(const Segment& s) {
    // One chord measures a line exactly; a curve is measured by kCurveSamples chords, so its table
    // has 65 entries running from 0 to the full length.
    int n = s.verb == Path::Verb::line ? 1 : kCurveSamples;
    std::vector<double> table(n + 1, 0.0);
    Point prev = s.p[0];
    for (int i = 1; i <= n; ++i) {
        Point p = evaluate(s, static_cast<double>(i) / n);
        table[i] = table[i - 1] + prev.distance(p);
        prev = p;
    }
    return table;
}

// Inverse of the table: finds the sample interval holding the length and interpolates linearly
// inside it. With 64 intervals, a length halfway between table[10] and table[11] gives (10 + 0.5)
// / 64. Lengths outside the table clamp to 0 and 1.
double parameterAtLength(const std::vector<double>& table, double length) {
    int n = static_cast<int>(table.size()) - 1;
    if (length <= 0) return 0;
    if (length >= table[n]) return 1;
    // Here length lies in (0, table[n]), so the first entry above it has an index from 1 to n.
    auto it = std::upper_bound(table.begin(), table.end(), length);
    int i = static_cast<int>(it - table.begin());  // table[i - 1] <= length < table[i]
    double span = table[i] - table[i - 1];
    // Repeated samples give a zero span, which is taken as the start of the interval.
    double frac = span > 0 ? (length - table[i - 1]) / span : 0;
    return (i - 1 + frac) / n;
}

// Parameters in (0, 1) where one coordinate of the curve has a local extreme.
void addExtremes(const Segment& s, double Point::*axis, std::vector<double>& ts) {
    auto keep = [&](double t) {
        if (t > 0 && t < 1) ts.push_back(t);
    };
    if (s.verb == Path::Verb::quad) {
        double p0 = s.p[0].*axis, p1 = s.p[1].*axis, p2 = s.p[2].*axis;
        double den = p0 - 2 * p1 + p2;
        // The quadratic's derivative is zero at (p0 - p1) / (p0 - 2 p1 + p2); a zero denominator
        // means the coordinate is linear in t with no interior extreme.
        if (den != 0) keep((p0 - p1) / den);
    } else if (s.verb == Path::Verb::cubic) {
        double p0 = s.p[0].*axis, p1 = s.p[1].*axis, p2 = s.p[2].*axis, p3 = s.p[3].*axis;
        // Derivative / 3 = a·t² + b·t + c.
        double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
        // A vanishing t² term leaves a linear derivative, with its single root at -c / b.
        if (std::abs(a) < 1e-12) {
            if (b != 0) keep(-c / b);
        } else {
            double disc = b * b - 4 * a * c;
            // A negative discriminant means the coordinate is monotonic; roots outside (0, 1) are
            // dropped by keep.
            if (disc >= 0) {
                double r = std::sqrt(disc);
                keep((-b + r) / (2 * a));
                keep((-b - r) / (2 * a));
            }
        }
    }
}

}  // namespace

// Shared by the queries below: the outline as segments, closing lines made explicit.
static std::vector<Segment> segmentsOf(const std::vector<Path::Element>& elements, std::vector<Subpath>* subpaths) {
    std::vector<Segment> out;
    Point start, current;
    int subpath = -1;
    auto add = [&](Segment s) {
        out.push_back(s);
        if (subpaths) (*subpaths)[subpath].lastSegment = static_cast<int>(out.size()) - 1;
    };
    for (const auto& e : elements) {
        switch (e.verb) {
            case Path::Verb::move:
                start = current = e.points[0];
                ++subpath;
                if (subpaths) subpaths->push_back({});
                break;
            case Path::Verb::line:
                add({Path::Verb::line, {current, e.points[0]}, subpath, false});
                current = e.points[0];
                break;
            case Path::Verb::quad:
                add({Path::Verb::quad, {current, e.points[0], e.points[1]}, subpath, false});
                current = e.points[1];
                break;
            case Path::Verb::cubic:
                add({Path::Verb::cubic, {current, e.points[0], e.points[1], e.points[2]}, subpath, false});
                current = e.points[2];
                break;
            case Path::Verb::close:
                // Each close becomes a straight line back to the subpath start, even when that
                // line has zero length.
                add({Path::Verb::line, {current, start}, subpath, true});
                if (subpaths) (*subpaths)[subpath].closed = true;
                current = start;
                break;
        }
    }
    return out;
}

bool operator==(const Path::Element& a, const Path::Element& b) {
    if (a.verb != b.verb) return false;
    int n = a.verb == Path::Verb::cubic ? 3 : a.verb == Path::Verb::quad ? 2 : a.verb == Path::Verb::close ? 0 : 1;
    return std::equal(a.points, a.points + n, b.points);
}

bool operator==(const Path& a, const Path& b) { return a.elements_ == b.elements_; }

// ---------------------------------------------------------------------------------------------- building

void Path::moveTo(Point p) {
    elements_.push_back({Verb::move, {p}});
    subpathStart_ = current_ = p;
    hasCurrentPoint_ = true;
}

// Drawing after a close continues from the closed subpath's start, in a new subpath.
void Path::ensureSubpath() {
    if (!elements_.empty() && elements_.back().verb == Verb::close) moveTo(subpathStart_);
}

void Path::lineTo(Point p) {
    // Without a current point the target only starts a subpath, and no line is drawn.
    if (!hasCurrentPoint_) return moveTo(p);
    ensureSubpath();
    elements_.push_back({Verb::line, {p}});
    current_ = p;
}

void Path::quadTo(Point control, Point end) {
    // Without a current point the curve starts at its control point.
    if (!hasCurrentPoint_) moveTo(control);
    ensureSubpath();
    elements_.push_back({Verb::quad, {control, end}});
    current_ = end;
}

void Path::cubicTo(Point control1, Point control2, Point end) {
    // Same rule as quadTo: without a current point the first control point becomes the start.
    if (!hasCurrentPoint_) moveTo(control1);
    ensureSubpath();
    elements_.push_back({Verb::cubic, {control1, control2, end}});
    current_ = end;
}

void Path::closeSubpath() {
    // A current point implies a non-empty list, so back() is valid here; a second close in a row
    // adds nothing.
    if (!hasCurrentPoint_ || elements_.back().verb == Verb::close) return;
    elements_.push_back({Verb::close, {}});
    current_ = subpathStart_;
}

// Elliptical arc from the current point (which lies at angle a0) to angle a1, cut at every quarter turn so
// that each cubic spans at most 90 degrees and the extremes of the ellipse fall on segment ends.
static void appendArc(Path& path, Point c, double rx, double ry, double a0, double a1) {
    constexpr double q = std::numbers::pi / 2;
    constexpr double eps = 1e-9;
    std::vector<double> cuts{a0};
    if (a1 > a0) {
        // Adds every multiple of a quarter turn strictly between a0 and a1; eps stops an end that
        // already sits on a quarter turn from adding a near-empty piece. From 0 to pi the cuts are
        // 0, pi/2 and pi.
        for (double k = std::floor(a0 / q + eps) + 1; k * q < a1 - eps; ++k) cuts.push_back(k * q);
    } else {
        for (double k = std::ceil(a0 / q - eps) - 1; k * q > a1 + eps; --k) cuts.push_back(k * q);
    }
    cuts.push_back(a1);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        double t0 = cuts[i], t1 = cuts[i + 1];
        // Handle length as a fraction of the radius: 4/3 tan(span / 4), about 0.5523 for a quarter
        // turn. A negative span flips the handles for arcs that run backwards.
        double k = 4.0 / 3.0 * std::tan((t1 - t0) / 4);
        Point p0{c.x + rx * std::cos(t0), c.y + ry * std::sin(t0)};
        Point p3{c.x + rx * std::cos(t1), c.y + ry * std::sin(t1)};
        // The handles follow the ellipse tangent (-rx sin t, ry cos t) out of p0 and back into p3.
        Point c1{p0.x - k * rx * std::sin(t0), p0.y + k * ry * std::cos(t0)};
        Point c2{p3.x + k * rx * std::sin(t1), p3.y - k * ry * std::cos(t1)};
        // cubicTo starts from the current point, which must already be p0.
        path.cubicTo(c1, c2, p3);
    }
}

void Path::addArc(Point center, double radius, Angle start, Angle end, bool clockwise) {
    constexpr double turn = 2 * std::numbers::pi;
    double a0 = start.radians(), a1 = end.radians();
    if (clockwise) {
        // Moves the end by whole turns so it lies at or after the start: a start of 0 and an end
        // of -pi/2 give an end of 3pi/2.
        if (a1 < a0) a1 += std::ceil((a0 - a1) / turn) * turn;
        // Caps the sweep at one turn; equal angles leave a single zero-length cubic.
        a1 = std::min(a1, a0 + turn);
    } else {
        if (a1 > a0) a1 -= std::ceil((a1 - a0) / turn) * turn;
        a1 = std::max(a1, a0 - turn);
    }
    Point first{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
    if (!hasCurrentPoint_) {
        moveTo(first);
    } else if (first != current_ || elements_.back().verb == Verb::close) {
        lineTo(first);
    }
    appendArc(*this, center, radius, radius, a0, a1);
}

void Path::addRect(const Rect& r) {
    // Starts at the rectangle's origin; the close supplies the last edge back to it.
    moveTo(r.origin);
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    closeSubpath();
}

namespace {

// Same area with non-negative width and height, so the corner positions and edge directions below
// also hold for rectangles given with negative sizes.
Rect standardized(const Rect& r) {
    return {std::min(r.minX(), r.maxX()), std::min(r.minY(), r.maxY()), std::abs(r.width()), std::abs(r.height())};
}

// A rounded corner as one cubic: it leaves the incoming edge `extent` before the corner and joins the outgoing
// edge `extent` after it, with both handles ending `handle` from the corner.
struct CornerCurve {
    double extent = 0;
    double handle = 0;
};

// extent and handle are distances from the corner along each edge. Circular gives extent r and
// handle r (1 - 0.5523), so each handle is 0.5523 r long, the quarter-circle value.
CornerCurve cornerCurve(double radius, double halfSide, RoundedCornerStyle style) {
    constexpr double circularHandle = 1 - kQuarterCircleHandle;
    if (radius <= 0) return {};
    if (style == RoundedCornerStyle::circular) return {radius, radius * circularHandle};
    // The continuous corner starts 1.528 r from the corner and keeps its middle where a quarter circle's would
    // be (0.293 r from both edges). When the sides are too short for that, it blends back into the circle.
    constexpr double extra = 0.528, continuousHandle = 0.272;
    // f rises from 0 to 1 as the half side grows from r to 1.528 r, and in between extent equals
    // the half side, so adjacent corners never overlap. For r = 10, a half side of 20 gives extent
    // 15.28 and handle 2.72; a half side of 12.64 gives f = 0.5, extent 12.64 and handle 3.60.
    double f = std::clamp((halfSide - radius) / (extra * radius), 0.0, 1.0);
    return {radius * (1 + extra * f), radius * (circularHandle + (continuousHandle - circularHandle) * f)};
}

}  // namespace

void Path::addRoundedRect(const Rect& rect, const CornerRadii& radii, RoundedCornerStyle style) {
    Rect r = standardized(rect);
    double half = std::min(r.width(), r.height()) / 2;
    // Radii are clamped to between 0 and half the shorter side before shaping, so negative radii
    // give square corners.
    auto curve = [&](double radius) { return cornerCurve(std::clamp(radius, 0.0, half), half, style); };
    CornerCurve tl = curve(radii.topLeft), tr = curve(radii.topRight), br = curve(radii.bottomRight),
                bl = curve(radii.bottomLeft);
    auto lineIfMoved = [&](Point p) {
        // Skips zero-length lines where neighbouring corner curves meet, as at the two ends of a
        // capsule.
        if (p != current_) lineTo(p);
    };
    // corner: the rectangle's corner; in, out: unit directions of the edges arriving at and leaving it.
    auto turn = [&](Point corner, Point in, Point out, CornerCurve c) {
        lineIfMoved(corner - in * c.extent);
        // A zero extent leaves just the line to the corner, which makes a square corner.
        if (c.extent > 0) cubicTo(corner - in * c.handle, corner + out * c.handle, corner + out * c.extent);
    };
    Point right{1, 0}, down{0, 1}, left{-1, 0}, up{0, -1};
    // Starts on the top edge just past the top-left curve and runs clockwise on screen; the
    // top-left corner is drawn last and ends back at this point.
    moveTo({r.minX() + tl.extent, r.minY()});
    turn({r.maxX(), r.minY()}, right, down, tr);
    turn({r.maxX(), r.maxY()}, down, left, br);
    turn({r.minX(), r.maxY()}, left, up, bl);
    turn({r.minX(), r.minY()}, up, right, tl);
    closeSubpath();
}

void Path::addEllipse(const Rect& rect) {
    Rect r = standardized(rect);
    double rx = r.width() / 2, ry = r.height() / 2;
    // Starts at angle 0 on the right edge; appendArc cuts the full turn into four quarter-turn
    // cubics.
    moveTo({r.maxX(), r.midY()});
    appendArc(*this, r.center(), rx, ry, 0, 2 * std::numbers::pi);
    closeSubpath();
}

void Path::addPath(const Path& other, const AffineTransform& t) {
    // Replays the other path through the public builders, so each point is mapped and the
    // builders' subpath rules apply again. Control points can be mapped directly because affine
    // maps keep Bézier curves.
    for (const auto& e : other.elements_) {
        switch (e.verb) {
            case Verb::move: moveTo(t.apply(e.points[0])); break;
            case Verb::line: lineTo(t.apply(e.points[0])); break;
            case Verb::quad: quadTo(t.apply(e.points[0]), t.apply(e.points[1])); break;
            case Verb::cubic: cubicTo(t.apply(e.points[0]), t.apply(e.points[1]), t.apply(e.points[2])); break;
            case Verb::close: closeSubpath(); break;
        }
    }
}

Path Path::transformed(const AffineTransform& transform) const {
    Path out;
    out.addPath(*this, transform);
    return out;
}

// ---------------------------------------------------------------------------------------------- reading

Rect Path::boundingBox() const {
    auto segments = segmentsOf(elements_, nullptr);
    if (segments.empty()) return {};
    // Seeded with the first point so that an outline far from the origin does not stretch to
    // include it.
    double x0 = segments[0].p[0].x, x1 = x0, y0 = segments[0].p[0].y, y1 = y0;
    auto include = [&](Point p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    // Each segment contributes its ends and any interior axis extremes, which is where a curve can
    // bulge past its ends; control points are never included.
    for (const auto& s : segments) {
        include(s.p[0]);
        include(s.p[pointCount(s) - 1]);
        std::vector<double> ts;
        addExtremes(s, &Point::x, ts);
        addExtremes(s, &Point::y, ts);
        for (double t : ts) include(evaluate(s, t));
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Path::contains(Point p, FillRule rule) const {
    std::vector<Subpath> subpaths;
    auto segments = segmentsOf(elements_, &subpaths);
    int winding = 0;
    auto crossEdge = [&](Point a, Point b) {
        // Counts the edge when it crosses the horizontal ray from p to the right.
        if ((a.y <= p.y) == (b.y <= p.y)) return;
        double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        // Edges with growing y add 1 and the others subtract 1, which gives the signed winding
        // number.
        if (x > p.x) winding += b.y > a.y ? 1 : -1;
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        // Curves are tested as kCurveSamples chords, so points within the chord error of a curve
        // may land on either side of it.
        int n = s.verb == Verb::line ? 1 : kCurveSamples;
        Point prev = s.p[0];
        for (int k = 1; k <= n; ++k) {
            Point q = evaluate(s, static_cast<double>(k) / n);
            crossEdge(prev, q);
            prev = q;
        }
        // Open subpaths fill as if closed.
        const Subpath& sub = subpaths[s.subpath];
        // Only the last segment of an open subpath adds the edge back to the subpath's first
        // point.
        if (!sub.closed && sub.lastSegment == static_cast<int>(i)) {
            std::size_t first = i;
            while (first > 0 && segments[first - 1].subpath == s.subpath) --first;
            crossEdge(prev, segments[first].p[0]);
        }
    }
    // For evenOdd a negative count such as -1 gives -1 % 2 == -1, which still counts as inside.
    return rule == FillRule::nonZero ? winding != 0 : (winding % 2) != 0;
}

double Path::length() const {
    double total = 0;
    // These are chord sums, so curves measure slightly under their true length.
    for (const auto& s : segmentsOf(elements_, nullptr)) total += lengthTable(s).back();
    return total;
}

Path Path::trimmedPath(double from, double to) const {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    Path out;
    if (from >= to) return out;

    std::vector<Subpath> subpaths;
    auto segments = segmentsOf(elements_, &subpaths);
    std::vector<std::vector<double>> tables;
    std::vector<double> starts;  // length before each segment
    double total = 0;
    for (const auto& s : segments) {
        tables.push_back(lengthTable(s));
        starts.push_back(total);
        total += tables.back().back();
    }
    // Fractions become absolute lengths: with a total of 100, from 0.25 and to 0.5 keep the
    // lengths from 25 to 50.
    double a = from * total, b = to * total;
    // Length range of each subpath, with -1 marking a start not yet seen.
    std::vector<double> subpathStart(subpaths.size(), -1), subpathEnd(subpaths.size(), 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        auto& st = subpathStart[segments[i].subpath];
        if (st < 0) st = starts[i];
        subpathEnd[segments[i].subpath] = starts[i] + tables[i].back();
    }

    int penSubpath = -1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        double len = tables[i].back();
        double s0 = starts[i], s1 = s0 + len;
        double lo = std::max(a, s0), hi = std::min(b, s1);
        // A closed subpath lying wholly inside the range keeps its close element instead of a
        // drawn closing line.
        bool wholeSubpath = subpaths[s.subpath].closed && subpathStart[s.subpath] >= a && subpathEnd[s.subpath] <= b;
        // Zero-length segments and segments outside the range add nothing.
        if (len > 0 && hi > lo) {
            double t0 = parameterAtLength(tables[i], lo - s0), t1 = parameterAtLength(tables[i], hi - s0);
            Segment piece = (t0 == 0 && t1 == 1) ? s : slice(s, t0, t1);
            // A new subpath begins on entering another source subpath, or when the piece does not
            // start where the pen is.
            if (penSubpath != s.subpath || !out.hasCurrentPoint_ || out.current_ != piece.p[0]) out.moveTo(piece.p[0]);
            penSubpath = s.subpath;
            if (s.closing && wholeSubpath) {
                out.closeSubpath();
                continue;
            }
            switch (piece.verb) {
                case Verb::quad: out.quadTo(piece.p[1], piece.p[2]); break;
                case Verb::cubic: out.cubicTo(piece.p[1], piece.p[2], piece.p[3]); break;
                default: out.lineTo(piece.p[1]); break;
            }
        }
        // Also closes at the subpath's last segment, which covers a zero-length closing line
        // skipped above; closeSubpath ignores a repeated close.
        if (wholeSubpath && static_cast<int>(i) == subpaths[s.subpath].lastSegment) out.closeSubpath();
    }
    return out;
}

}  // namespace platform

#pragma once

#include <vector>

#include "platform/ui/graphics/AffineTransform.hpp"
#include "platform/ui/graphics/Angle.hpp"
#include "platform/ui/graphics/Geometry.hpp"

namespace platform {

enum class FillRule { nonZero, evenOdd };

// Radii of the four corners of a rounded rectangle, by physical corner (not leading/trailing).
struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    static CornerRadii all(double r) { return {r, r, r, r}; }
    friend bool operator==(const CornerRadii&, const CornerRadii&) = default;
};

// How a rounded corner meets its straight sides: a quarter circle, or a smoother curve whose curvature grows
// gradually from the straight edge (it starts farther from the corner than a quarter circle would).
enum class RoundedCornerStyle { circular, continuous };

// A resolution-independent outline made of subpaths of lines and Bézier curves. Arcs, ellipses and rounded
// corners are stored as cubic curves.
class Path {
public:
    enum class Verb { move, line, quad, cubic, close };
    struct Element {
        Verb verb;
        Point points[3];  // move/line: [0]; quad: control [0], end [1]; cubic: [0], [1], end [2]
    };

    // Building
    void moveTo(Point p);
    void lineTo(Point p);
    void quadTo(Point control, Point end);
    void cubicTo(Point control1, Point control2, Point end);
    // Circular arc about `center` from `start` to `end`. `clockwise` is meant on screen, where y grows downwards:
    // clockwise runs towards growing angles (as from -90 degrees, the top, to 0, the right). The arc runs at most
    // one full turn; the end angle is moved by whole turns to lie on the requested side of the start. With a
    // current point a straight line joins it to the arc's first point; otherwise the arc starts a subpath.
    void addArc(Point center, double radius, Angle start, Angle end, bool clockwise);
    void addRect(const Rect& rect);
    // Each radius is limited to half the rectangle's width and height; a zero radius gives a square corner.
    void addRoundedRect(const Rect& rect, const CornerRadii& radii,
                        RoundedCornerStyle style = RoundedCornerStyle::circular);
    void addEllipse(const Rect& rect);
    void addPath(const Path& other, const AffineTransform& transform = {});
    void closeSubpath();

    // Reading
    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    bool hasCurrentPoint() const { return hasCurrentPoint_; }
    Point currentPoint() const { return current_; }
    // Smallest rectangle holding every point of the outline (curve extremes included, control points not);
    // an empty rectangle at the origin for an empty path.
    Rect boundingBox() const;
    // Whether `p` lies inside the filled area; open subpaths count as closed, as for filling.
    bool contains(Point p, FillRule rule = FillRule::nonZero) const;
    // Total length of every segment, closing lines included.
    double length() const;
    // The part of the outline between two fractions of its length (clamped to 0...1); empty when from >= to.
    Path trimmedPath(double from, double to) const;
    Path transformed(const AffineTransform& transform) const;

    friend bool operator==(const Path&, const Path&);

private:
    void ensureSubpath();
    std::vector<Element> elements_;
    Point subpathStart_;
    Point current_;
    bool hasCurrentPoint_ = false;
};

bool operator==(const Path::Element& a, const Path::Element& b);

}  // namespace platform

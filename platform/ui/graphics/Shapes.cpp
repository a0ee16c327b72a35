/*
 * Builds each shape as a new Path from the rectangle it is given, through the Path builders;
 * circles, arcs and sectors use the largest centred circle, of radius min(width, height) / 2.
 */
#include "platform/ui/graphics/Shapes.hpp"

#include <algorithm>

namespace platform::shapes {

Path rectangle(const Rect& rect) {
    Path p;
    p.addRect(rect);
    return p;
}

Path roundedRectangle(const Rect& rect, const CornerRadii& radii, RoundedCornerStyle style) {
    Path p;
    p.addRoundedRect(rect, radii, style);
    return p;
}

Path capsule(const Rect& rect, RoundedCornerStyle style) {
    // Half the shorter side rounds the short ends fully: a 100 by 40 rectangle gets radius 20.
    return roundedRectangle(rect, CornerRadii::all(std::min(rect.width(), rect.height()) / 2), style);
}

static Rect inscribedSquare(const Rect& rect) {
    double side = std::min(rect.width(), rect.height());
    return {rect.midX() - side / 2, rect.midY() - side / 2, side, side};
}

Path circle(const Rect& rect) { return ellipse(inscribedSquare(rect)); }

Path ellipse(const Rect& rect) {
    Path p;
    p.addEllipse(rect);
    return p;
}

Path arc(const Rect& rect, Angle start, Angle end, bool clockwise) {
    Path p;
    p.addArc(rect.center(), std::min(rect.width(), rect.height()) / 2, start, end, clockwise);
    return p;
}

Path annularSector(const Rect& rect, double innerRadiusFraction, Angle start, Angle end, bool clockwise) {
    double outer = std::min(rect.width(), rect.height()) / 2;
    Path p;
    p.addArc(rect.center(), outer, start, end, clockwise);
    // The inner arc runs back from end to start in the opposite direction. addArc joins it to the
    // outer arc with a straight line, and a fraction of 0 shrinks it to the centre, giving a pie
    // slice.
    p.addArc(rect.center(), outer * innerRadiusFraction, end, start, !clockwise);
    p.closeSubpath();
    return p;
}

}  // namespace platform::shapes

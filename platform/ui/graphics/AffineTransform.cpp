/*
 * Implements the transform maths in the header's row-vector convention, so a product applies its
 * steps left to right. Inversion falls back to the identity, and a transformed rectangle becomes
 * the bounding box of its four corners.
 */
#include "platform/ui/graphics/AffineTransform.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

AffineTransform AffineTransform::rotation(Angle angle) {
    double s = std::sin(angle.radians()), c = std::cos(angle.radians());
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concatenating(const AffineTransform& t) const {
    return {a * t.a + b * t.c,         a * t.b + b * t.d,         c * t.a + d * t.c,
            c * t.b + d * t.d,         tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {};
    // For example, translation(3, 0) inverts to tx = (0·0 − 1·3) / 1 = −3.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotating {0, 0, 2, 1} by 90 degrees sends the corners to (0,0), (0,2), (−1,2) and (−1,0),
    // which gives the box {−1, 0, 1, 2}.
    Point corners[] = {apply(r.origin), apply(Point{r.maxX(), r.minY()}), apply(Point{r.maxX(), r.maxY()}),
                       apply(Point{r.minX(), r.maxY()})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform

#pragma once

#include "platform/ui/graphics/Angle.hpp"
#include "platform/ui/graphics/Geometry.hpp"

namespace platform {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform rotation(Angle angle);

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
    bool isIdentity() const { return *this == AffineTransform{}; }

    // `t.concatenating(u)` applies t first, then u.
    AffineTransform concatenating(const AffineTransform& then) const;
    AffineTransform translatedBy(double dx, double dy) const { return translation(dx, dy).concatenating(*this); }
    AffineTransform scaledBy(double sx, double sy) const { return scale(sx, sy).concatenating(*this); }
    AffineTransform rotatedBy(Angle angle) const { return rotation(angle).concatenating(*this); }
    // The identity when the transform cannot be inverted.
    AffineTransform inverted() const;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace platform

/*
 * Gives positions inside a box as fractions of its size, and turns one into a point of a given
 * rectangle, as the scale and rotation effects do for their anchor.
 */
#pragma once
// A point in a view's own box as fractions of its size: (0, 0) top-leading, (1, 1) bottom-trailing.
#include "platform/ui/graphics/Geometry.hpp"

namespace platform {

struct UnitPoint {
    // Both fractions default to 0.5, so a default UnitPoint is the centre, the same as center().
    double x = 0.5;
    double y = 0.5;

    static constexpr UnitPoint zero() { return {0, 0}; }
    static constexpr UnitPoint center() { return {0.5, 0.5}; }
    static constexpr UnitPoint leading() { return {0, 0.5}; }
    static constexpr UnitPoint trailing() { return {1, 0.5}; }
    static constexpr UnitPoint top() { return {0.5, 0}; }
    static constexpr UnitPoint bottom() { return {0.5, 1}; }
    static constexpr UnitPoint topLeading() { return {0, 0}; }
    static constexpr UnitPoint topTrailing() { return {1, 0}; }
    static constexpr UnitPoint bottomLeading() { return {0, 1}; }
    static constexpr UnitPoint bottomTrailing() { return {1, 1}; }

    // Maps the fractions linearly onto r: trailing() in a rect at (10, 20) sized 100 by 40 gives
    // (10 + 100, 20 + 20) = (110, 40).
    Point in(const Rect& r) const { return {r.minX() + x * r.width(), r.minY() + y * r.height()}; }
    friend bool operator==(UnitPoint, UnitPoint) = default;
};

}  // namespace platform

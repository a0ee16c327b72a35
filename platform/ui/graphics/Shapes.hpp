#pragma once

#include "platform/ui/graphics/Path.hpp"

// Path builders for the shape views: each fills the rectangle the layout offers it.
namespace platform::shapes {

Path rectangle(const Rect& rect);
Path roundedRectangle(const Rect& rect, const CornerRadii& radii,
                      RoundedCornerStyle style = RoundedCornerStyle::circular);
// Rounded ends of radius min(width, height) / 2.
Path capsule(const Rect& rect, RoundedCornerStyle style = RoundedCornerStyle::circular);
// The largest circle centred in the rectangle.
Path circle(const Rect& rect);
Path ellipse(const Rect& rect);
// An open arc on the largest circle centred in the rectangle (for stroking).
Path arc(const Rect& rect, Angle start, Angle end, bool clockwise = true);
// A ring sector centred in the rectangle: the outer arc on radius min(width, height) / 2 from start to end,
// then the inner arc on `innerRadiusFraction` of that radius from end back to start, closed.
Path annularSector(const Rect& rect, double innerRadiusFraction, Angle start, Angle end, bool clockwise = true);

}  // namespace platform::shapes

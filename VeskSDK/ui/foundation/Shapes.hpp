#pragma once
// The kit's outlines: the bevelled octagon and the underline of its controls, rectangles with chosen rounded
// corners, and bands along chosen edges of a view.
#include <cstdint>
#include <vector>

#include "platform/ui/Shapes.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// An octagon whose corners are cut by a fifth of the height (on both axes); drawn from (0, 0) whatever the
// rectangle's origin, and not clamped: narrower than 2 cuts it crosses itself.
struct BevelShape : platform::Shape<BevelShape> {
    platform::Path path(const platform::Rect& rect) const;
};

// The bottom edge alone: stroked, a line centred on the edge; filled, nothing.
struct UnderlineShape : platform::Shape<UnderlineShape> {
    platform::Path path(const platform::Rect& rect) const;
};

// Corner bits as the platform numbers them.
enum RectCorner : std::uint8_t {
    topLeft = 1,
    topRight = 2,
    bottomLeft = 4,
    bottomRight = 8,
    allCorners = 15,
};

struct RoundedCorner : platform::Shape<RoundedCorner> {
    RoundedCorner(double radius, std::uint8_t corners) : radius(radius), corners(corners) {}
    double radius;
    std::uint8_t corners;
    platform::Path path(const platform::Rect& rect) const;
};

enum class Edge { top, leading, bottom, trailing };

// Bands of `width` along the edges, in list order; leading and trailing follow the process language (only
// Arabic mirrors them).
struct EdgeBorder : platform::Shape<EdgeBorder> {
    EdgeBorder(double width, std::vector<Edge> edges) : width(width), edges(std::move(edges)) {}
    double width;
    std::vector<Edge> edges;
    platform::Path path(const platform::Rect& rect) const;
};

// `view.border(width:edges:color:)`.
platform::AnyView border(platform::AnyView content, double width, std::vector<Edge> edges, platform::Color color);

}  // namespace vesk

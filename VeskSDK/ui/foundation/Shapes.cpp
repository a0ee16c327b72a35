/*
 * Builds the kit's paths from the given rectangle. Only EdgeBorder reads the process language, on
 * each path call, to place leading and trailing bands.
 */
#include "VeskSDK/ui/foundation/Shapes.hpp"

#include <algorithm>

#include "VeskSDK/ui/foundation/LayoutDirection.hpp"

namespace vesk {

using platform::Path;
using platform::Rect;

Path BevelShape::path(const Rect& rect) const {
    // A height of 50 gives cuts of 10: the top edge runs from x 10 to w - 10, and the sides run
    // from y 10 to 40.
    double w = rect.width(), h = rect.height(), c = h / 5;
    Path p;
    p.moveTo({c, 0});
    p.lineTo({w - c, 0});
    p.lineTo({w, c});
    p.lineTo({w, h - c});
    p.lineTo({w - c, h});
    p.lineTo({c, h});
    p.lineTo({0, h - c});
    p.lineTo({0, c});
    p.closeSubpath();
    return p;
}

Path UnderlineShape::path(const Rect& rect) const {
    Path p;
    p.moveTo({0, rect.height()});
    p.lineTo({rect.width(), rect.height()});
    p.closeSubpath();
    return p;
}

Path RoundedCorner::path(const Rect& rect) const {
    // A corner whose bit is clear gets radius 0, so corners 5 rounds only top-left and
    // bottom-left.
    auto r = [this](std::uint8_t corner) { return corners & corner ? radius : 0.0; };
    Path p;
    p.addRoundedRect(rect, {r(topLeft), r(topRight), r(bottomRight), r(bottomLeft)});
    return p;
}

Path EdgeBorder::path(const Rect& rect) const {
    Path p;
    for (Edge edge : edges) {
        switch (edge) {
            case Edge::top:
                p.addRect({rect.minX(), rect.minY(), rect.width(), width});
                break;
            case Edge::bottom:
                p.addRect({rect.minX(), rect.maxY() - width, rect.width(), width});
                break;
            case Edge::leading:
                // Under "ar" the leading band sits at the right edge, otherwise at the left;
                // trailing mirrors this.
                p.addRect({currentLanguageCode() == "ar" ? rect.maxX() - width : rect.minX(), rect.minY(), width,
                           rect.height()});
                break;
            case Edge::trailing:
                p.addRect({currentLanguageCode() == "ar" ? rect.minX() : rect.maxX() - width, rect.minY(), width,
                           rect.height()});
                break;
        }
    }
    return p;
}

platform::AnyView border(platform::AnyView content, double width, std::vector<Edge> edges, platform::Color color) {
    // The bands are filled with color and laid over the content.
    return content.overlay(EdgeBorder(width, std::move(edges)).fill(color));
}

}  // namespace vesk

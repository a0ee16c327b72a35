/*
 * Draws a handful of symbols as stroked paths whose points are fractions of the frame, so each
 * scales with the requested size. Each outline function maps fractions of the rect it is given to
 * points, and `traced` strokes the outline with round caps and joins inside a square frame.
 * `systemSymbol` matches the name exactly and falls back to a template image asset for any other
 * name.
 */
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"

namespace vesk {

using platform::Path;
using platform::Point;
using platform::Rect;

namespace {

Path checkmark(const Rect& r) {
    Path p;
    // Two strokes: down from the left to the low middle, then up to the top right.
    p.moveTo({r.minX() + r.width() * 0.12, r.minY() + r.height() * 0.55});
    p.lineTo({r.minX() + r.width() * 0.40, r.minY() + r.height() * 0.82});
    p.lineTo({r.minX() + r.width() * 0.88, r.minY() + r.height() * 0.20});
    return p;
}

Path xmark(const Rect& r) {
    Path p;
    // Two separate diagonals; the second moveTo starts a new subpath, so the two strokes do not
    // join.
    p.moveTo({r.minX() + r.width() * 0.18, r.minY() + r.height() * 0.18});
    p.lineTo({r.minX() + r.width() * 0.82, r.minY() + r.height() * 0.82});
    p.moveTo({r.minX() + r.width() * 0.82, r.minY() + r.height() * 0.18});
    p.lineTo({r.minX() + r.width() * 0.18, r.minY() + r.height() * 0.82});
    return p;
}

Path plus(const Rect& r) {
    Path p;
    p.moveTo({r.minX() + r.width() * 0.5, r.minY() + r.height() * 0.15});
    p.lineTo({r.minX() + r.width() * 0.5, r.minY() + r.height() * 0.85});
    p.moveTo({r.minX() + r.width() * 0.15, r.minY() + r.height() * 0.5});
    p.lineTo({r.minX() + r.width() * 0.85, r.minY() + r.height() * 0.5});
    return p;
}

// An open angle with its tip at `tip` (fractions of the square) and its arms ending at `armA` and `armB`.
Path angle(const Rect& r, Point tip, Point armA, Point armB) {
    // Maps a fraction to a point in the rect: in a 20-point square at the origin, (0.5, 0.3) lands
    // at (10, 6).
    auto at = [&r](Point f) { return Point{r.minX() + r.width() * f.x, r.minY() + r.height() * f.y}; };
    Path p;
    p.moveTo(at(armA));
    p.lineTo(at(tip));
    p.lineTo(at(armB));
    return p;
}

// The horizontal stroke of "plus".
Path minus(const Rect& r) {
    Path p;
    p.moveTo({r.minX() + r.width() * 0.15, r.minY() + r.height() * 0.5});
    p.lineTo({r.minX() + r.width() * 0.85, r.minY() + r.height() * 0.5});
    return p;
}

// The tip sits at 0.3 of the height and the arms at 0.7, so this angle points up; each of the
// other chevrons moves only its tip and arms.
Path chevronUp(const Rect& r) { return angle(r, {0.5, 0.3}, {0.1, 0.7}, {0.9, 0.7}); }
Path chevronDown(const Rect& r) { return angle(r, {0.5, 0.7}, {0.1, 0.3}, {0.9, 0.3}); }
Path chevronLeft(const Rect& r) { return angle(r, {0.3, 0.5}, {0.65, 0.15}, {0.65, 0.85}); }
Path chevronRight(const Rect& r) { return angle(r, {0.7, 0.5}, {0.35, 0.15}, {0.35, 0.85}); }

platform::AnyView traced(Path (*outline)(const Rect&), double size) {
    // The line width is an eighth of the size, so the default 17 gives 2.125 points; no fill is
    // passed, so only the outline shows.
    platform::StrokeStyle style{size / 8, platform::LineCap::round, platform::LineJoin::round};
    return platform::AnyView(platform::detail::shapeElement(platform::AnyShape(outline), std::nullopt, style))
        .frame(size, size);
}

}  // namespace

platform::AnyView systemSymbol(const std::string& name, double size) {
    if (name == "checkmark") return traced(checkmark, size);
    if (name == "xmark") return traced(xmark, size);
    if (name == "minus") return traced(minus, size);
    if (name == "plus") return traced(plus, size);
    if (name == "chevron.up") return traced(chevronUp, size);
    if (name == "chevron.down") return traced(chevronDown, size);
    if (name == "chevron.left") return traced(chevronLeft, size);
    if (name == "chevron.right") return traced(chevronRight, size);
    // Names are compared exactly, so a different spelling or case reaches this asset lookup
    // instead of a traced path.
    return platform::Image(name)
        .resizable()
        .renderingMode(platform::Image::RenderingMode::template_)
        .scaledToFit()
        .frame(size, size);
}

}  // namespace vesk

#include "VeskSDK/ui/foundation/ObjcShapes.hpp"

#include "VeskSDK/ui/foundation/Shapes.hpp"
#include "platform/ui/graphics/Canvas.hpp"

namespace vesk::objc {

namespace {

// The declarative shapes trace the same outlines from (0, 0) whatever the rectangle's origin.
void strokeOutline(platform::Canvas& canvas, const platform::Path& outline) {
    canvas.stroke(outline, platform::Color::black, platform::StrokeStyle{});
}

}  // namespace

void BevelShape::drawRect(platform::Canvas& canvas, const platform::Rect& rect) const {
    strokeOutline(canvas, vesk::BevelShape().path(rect));
}

void UnderlineShape::drawRect(platform::Canvas& canvas, const platform::Rect& rect) const {
    strokeOutline(canvas, vesk::UnderlineShape().path(rect));
}

}  // namespace vesk::objc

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
    p.moveTo({r.minX() + r.width() * 0.12, r.minY() + r.height() * 0.55});
    p.lineTo({r.minX() + r.width() * 0.40, r.minY() + r.height() * 0.82});
    p.lineTo({r.minX() + r.width() * 0.88, r.minY() + r.height() * 0.20});
    return p;
}

Path xmark(const Rect& r) {
    Path p;
    p.moveTo({r.minX() + r.width() * 0.18, r.minY() + r.height() * 0.18});
    p.lineTo({r.minX() + r.width() * 0.82, r.minY() + r.height() * 0.82});
    p.moveTo({r.minX() + r.width() * 0.82, r.minY() + r.height() * 0.18});
    p.lineTo({r.minX() + r.width() * 0.18, r.minY() + r.height() * 0.82});
    return p;
}

platform::AnyView traced(Path (*outline)(const Rect&), double size) {
    platform::StrokeStyle style{size / 8, platform::LineCap::round, platform::LineJoin::round};
    return platform::AnyView(platform::detail::shapeElement(platform::AnyShape(outline), std::nullopt, style))
        .frame(size, size);
}

}  // namespace

platform::AnyView systemSymbol(const std::string& name, double size) {
    if (name == "checkmark") return traced(checkmark, size);
    if (name == "xmark") return traced(xmark, size);
    return platform::Image(name)
        .resizable()
        .renderingMode(platform::Image::RenderingMode::template_)
        .scaledToFit()
        .frame(size, size);
}

}  // namespace vesk

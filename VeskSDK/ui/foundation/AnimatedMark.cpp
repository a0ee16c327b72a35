#include "VeskSDK/ui/foundation/AnimatedMark.hpp"

namespace vesk {

namespace {

platform::AnyView trimmedMark(platform::Path path, platform::Color color, int size, platform::State<double> progress) {
    double shown = *progress;
    // Integer division on purpose: marks under 8 points are stroked with width 0.
    platform::StrokeStyle style{double(size / 8), platform::LineCap::round, platform::LineJoin::round};
    auto shape = platform::CustomShape([path, shown](const platform::Rect& r) {
        return path.trimmedPath(0, shown).transformed(platform::AffineTransform::translation(r.minX(), r.minY()));
    });
    return shape.stroke(color, style).frame(double(size), double(size)).onAppear([progress] { progress.set(1.0); });
}

}  // namespace

platform::Path AnimatedCheckmark::path(int size) {
    double s = size;
    platform::Path p;
    p.moveTo({0, s * 0.5});
    p.lineTo({s / 2.5, s});
    p.lineTo({s, 0});
    return p;
}

platform::AnyView AnimatedCheckmark::body() const { return trimmedMark(path(size), color, size, percentage); }

platform::Path AnimatedXmark::path(int size) {
    double s = size;
    platform::Path p;
    p.moveTo({0, 0});
    p.lineTo({s, s});
    p.moveTo({s, 0});
    p.lineTo({0, s});
    return p;
}

platform::AnyView AnimatedXmark::body() const { return trimmedMark(path(size), color, size, percentage); }

}  // namespace vesk

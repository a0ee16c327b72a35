/*
 * Draws the check and cross marks as strokes trimmed to a stored share of their path. Each mark
 * raises that share from 0 to 1 when it appears, so the stroke is drawn in by a delayed spring.
 */
#include "VeskSDK/ui/foundation/AnimatedMark.hpp"

#include "platform/ui/Animation.hpp"

namespace vesk {

namespace {

platform::AnyView trimmedMark(platform::Path path, platform::Color color, int size, platform::State<double> progress) {
    // A spring of response 0.5 s played at 0.75 of its speed (so over 0.5 / 0.75 s), after 0.25 s.
    static const platform::Animation drawing = platform::Animation::spring(0.5 / 0.75, 1.0).delay(0.25);
    double shown = *progress;
    // Integer division on purpose: marks under 8 points are stroked with width 0.
    platform::StrokeStyle style{double(size / 8), platform::LineCap::round, platform::LineJoin::round};
    // The shape animates over the drawn share, so the spring keyed on it moves the trim end frame
    // by frame. The path, built from the origin, is shifted to the corner of the layout rect.
    auto shape = platform::AnimatableShape(shown, [path](const platform::Rect& r, double share) {
        return path.trimmedPath(0, share).transformed(platform::AffineTransform::translation(r.minX(), r.minY()));
    });
    // For example, size 50 gives a stroke width of 6.
    return shape.stroke(color, style)
        .animation(drawing, shown)
        .frame(double(size), double(size))
        .onAppear([progress] { progress.set(1.0); });
}

}  // namespace

platform::Path AnimatedCheckmark::path(int size) {
    double s = size;
    platform::Path p;
    // For size 50 the points are (0, 25), then (20, 50), then (50, 0): a short stroke down, then a
    // long one up.
    p.moveTo({0, s * 0.5});
    p.lineTo({s / 2.5, s});
    p.lineTo({s, 0});
    return p;
}

platform::AnyView AnimatedCheckmark::body() const { return trimmedMark(path(size), color, size, percentage); }

platform::Path AnimatedXmark::path(int size) {
    double s = size;
    platform::Path p;
    // Each diagonal is its own subpath, stroked together as one path.
    p.moveTo({0, 0});
    p.lineTo({s, s});
    p.moveTo({s, 0});
    p.lineTo({0, s});
    return p;
}

platform::AnyView AnimatedXmark::body() const { return trimmedMark(path(size), color, size, percentage); }

}  // namespace vesk

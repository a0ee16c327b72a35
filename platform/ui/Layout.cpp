/*
 * Holds the layout helpers that containers share, plus small pieces of ViewID and the environment.
 * alignedOrigin computes where a box sits inside a container. stackSlot builds on it to place a
 * stack's child, and mirrored flips a box for right-to-left layout. ViewID turns its value into
 * text and hashes that text, and a failed layout check prints its condition and stops the program.
 */
#include "platform/ui/Layout.hpp"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <charconv>

#include "platform/ui/Environment.hpp"
#include "platform/ui/ViewID.hpp"

namespace platform {

// Reached through PLATFORM_UI_VERIFY: the condition and its place go to stderr, then abort, so it
// never returns.
void layoutInvariantFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "layout invariant failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

Point alignedOrigin(Size inner, const Rect& container, Alignment alignment) {
    double x = container.minX();
    double y = container.minY();
    switch (alignment.horizontal) {
        case HorizontalAlignment::leading: break;
        // A 20-wide box in a 100-wide container starting at x 10 gets x = 10 + (100 - 20) / 2 =
        // 50.
        case HorizontalAlignment::center: x += (container.width() - inner.width) / 2; break;
        case HorizontalAlignment::trailing: x += container.width() - inner.width; break;
    }
    switch (alignment.vertical) {
        case VerticalAlignment::top: break;
        case VerticalAlignment::center: y += (container.height() - inner.height) / 2; break;
        case VerticalAlignment::bottom: y += container.height() - inner.height; break;
    }
    return {x, y};
}

Rect stackSlot(Axis axis, const Rect& frame, double offset, Size size, Alignment alignment) {
    if (axis == Axis::horizontal) {
        // The column spans the whole frame across the axis but only the child's width along it, so
        // only the vertical alignment can move the child.
        Rect column(frame.minX() + offset, frame.minY(), size.width, frame.height());
        return Rect(alignedOrigin(size, column, {HorizontalAlignment::leading, alignment.vertical}), size);
    }
    Rect row(frame.minX(), frame.minY() + offset, frame.width(), size.height);
    return Rect(alignedOrigin(size, row, {alignment.horizontal, VerticalAlignment::top}), size);
}

Rect mirrored(const Rect& child, const Rect& container, LayoutDirection direction) {
    if (direction == LayoutDirection::leftToRight) return child;
    // A 20-wide child 10 from the left of a 0 to 100 container lands at 100 - 10 - 20 = 70.
    double fromLeading = child.minX() - container.minX();
    return {container.maxX() - fromLeading - child.width(), child.minY(), child.width(), child.height()};
}

std::string ViewID::description() const {
    switch (kind_) {
        case Kind::none: return "";
        case Kind::integer: return std::to_string(integer_);
        case Kind::real: {
            // The shortest text that reads back as the same double, with "." whatever the locale.
            char text[32];
            const auto printed = std::to_chars(text, text + sizeof text, real_);
            return std::string(text, printed.ptr);
        }
        case Kind::text: return text_;
        case Kind::branch: return integer_ ? "#then" : "#else";
    }
    return "";
}

std::size_t ViewID::hash() const {
    // The kind is mixed in, so an integer 1 and a text "1", which describe alike, do not hash
    // alike from the description alone.
    return std::hash<std::string>()(description()) ^ (std::size_t(kind_) * 0x9e3779b97f4a7c15ull);
}

Color EnvironmentValues::resolvedForeground() const {
    if (foregroundColor) return *foregroundColor;
    return colorScheme == ColorScheme::dark ? Color::white : Color::black;
}

}  // namespace platform

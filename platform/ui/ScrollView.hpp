#pragma once
// Content larger than the view, moved along one axis. The view takes the space it is offered and offers its
// content unlimited length along the axis. The scroll offset belongs to the view's identity: rebuilds keep it.
#include <optional>

#include "platform/ui/UnitPoint.hpp"
#include "platform/ui/View.hpp"

namespace platform {

class ScrollView : public View<ScrollView> {
public:
    ScrollView(AnyView content) : ScrollView(Axis::vertical, true, std::move(content)) {}  // NOLINT
    ScrollView(Axis axis, bool showsIndicators, AnyView content)
        : axis_(axis), showsIndicators_(showsIndicators), content_(std::move(content)) {}
    ElementPtr element() const;

private:
    Axis axis_;
    bool showsIndicators_;
    AnyView content_;
};

// Where a programmatic scroll should bring a scroll view: the view carrying `id` (an `.id`, a ForEach key or a
// lazy row's key) with its `anchor` point on the same point of the visible part, shifted by `offset` along the
// axis; no anchor scrolls as little as brings the whole view into sight. Without an id, `offset` is the content
// offset itself.
// With an animation, the content is drawn on its way there (the offset itself changes at once).
struct ScrollTarget {
    std::optional<ViewID> id;
    std::optional<UnitPoint> anchor;
    Point offset;
    std::optional<Animation> animation;
};

namespace detail {
// Asks a scroll view's node to scroll to `target` at its next placement (where rows not yet built can be
// built); false for any other node.
bool requestScroll(Node& scrollView, ScrollTarget target);
}  // namespace detail

}  // namespace platform

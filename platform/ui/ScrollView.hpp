#pragma once
// Content larger than the view, moved along one axis. The view takes the space it is offered and offers its
// content unlimited length along the axis. The scroll offset belongs to the view's identity: rebuilds keep it.
#include <functional>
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

// The content calls `action` once for every scroll the user makes towards the end of the enclosing scroll view
// (a wheel gesture: wheel events less than a quarter second apart on the current clock are one; or a drag when it
// ends) while the content's end is in the scroll view's visible part, whether or
// not the scroll could still move: each such gesture is one more ask for whatever follows the end (the next page
// of a list whose last ask failed, say). Layout, redraws and scrolls made from code never call it.
AnyView onScrollAtEnd(AnyView content, std::function<void()> action);

namespace detail {
// Moves a scroll view's node to its start or its end at once, as code does (no gesture); false for any other node.
bool scrollToEdge(Node& scrollView, bool end);
// Asks a scroll view's node to scroll to `target` at its next placement (where rows not yet built can be
// built); false for any other node.
bool requestScroll(Node& scrollView, ScrollTarget target);
}  // namespace detail

}  // namespace platform

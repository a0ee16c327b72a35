#pragma once
// Content larger than the view, moved along one axis. The view takes the space it is offered and offers its
// content unlimited length along the axis. The scroll offset belongs to the view's identity: rebuilds keep it.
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

}  // namespace platform

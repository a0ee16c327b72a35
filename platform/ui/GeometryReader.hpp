#pragma once
// Content built from the size the reader is given: the reader takes all the space offered and evaluates its
// content during layout, again whenever its size changes.
#include <functional>

#include "platform/ui/View.hpp"

namespace platform {

struct GeometryProxy {
    Size size;
    Rect frame;  // in window coordinates
    EdgeInsets safeAreaInsets;
};

class GeometryReader : public View<GeometryReader> {
public:
    using Content = std::function<AnyView(const GeometryProxy&)>;
    explicit GeometryReader(Content content) : content_(std::move(content)) {}
    ElementPtr element() const;

private:
    Content content_;
};

}  // namespace platform

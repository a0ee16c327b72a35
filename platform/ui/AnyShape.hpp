#pragma once
// Any shape, type-erased: the outline it gives for the rectangle it is offered.
#include <functional>
#include <utility>

#include "platform/ui/graphics/Path.hpp"

namespace platform {

class AnyShape {
public:
    using Outline = std::function<Path(const Rect&)>;

    explicit AnyShape(Outline outline) : outline_(std::move(outline)) {}
    // Any shape view (anything with `Path path(const Rect&) const`).
    template <class S>
        requires requires(const S& s, const Rect& r) {
            { s.path(r) } -> std::convertible_to<Path>;
        }
    AnyShape(S shape) : outline_([shape = std::move(shape)](const Rect& r) { return shape.path(r); }) {}  // NOLINT

    Path path(const Rect& rect) const { return outline_(rect); }

private:
    Outline outline_;
};

}  // namespace platform

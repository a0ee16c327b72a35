#pragma once
// Any shape, type-erased: the outline it gives for the rectangle it is offered.
#include <functional>
#include <optional>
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
    // A shape whose outline follows one value that animates (`double animatableData` and
    // `Path path(const Rect&, double) const`): a drawn change passes through the outlines in between.
    template <class S>
        requires requires(const S& s, const Rect& r) {
            { s.path(r, 0.0) } -> std::convertible_to<Path>;
            { s.animatableData } -> std::convertible_to<double>;
        }
    AnyShape(S shape)  // NOLINT
        : outline_([shape](const Rect& r) { return shape.path(r, shape.animatableData); }),
          data_(shape.animatableData),
          outlineAt_([shape = std::move(shape)](const Rect& r, double data) { return shape.path(r, data); }) {}

    Path path(const Rect& rect) const { return outline_(rect); }
    std::optional<double> animatableData() const { return data_; }
    // The outline at another value of its animatable data (the shape's own outline for a shape without).
    Path path(const Rect& rect, double data) const { return outlineAt_ ? outlineAt_(rect, data) : outline_(rect); }

private:
    Outline outline_;
    std::optional<double> data_;
    std::function<Path(const Rect&, double)> outlineAt_;
};

}  // namespace platform

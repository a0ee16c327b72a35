#pragma once
// Shape views: each fills the rectangle it is offered with its outline. Without `fill` or `stroke` a shape is
// filled with the foreground colour. A custom shape derives from Shape<Self> and provides `path(rect)`.
#include <functional>
#include <optional>
#include <memory>

#include "platform/ui/View.hpp"
#include "platform/ui/graphics/Paint.hpp"
#include "platform/ui/graphics/Path.hpp"
#include "platform/ui/graphics/StrokeStyle.hpp"

namespace platform {

// What a shape is filled or stroked with: a colour or a linear gradient between two points of its box.
struct GradientFill {
    Gradient gradient;
    UnitPoint start = UnitPoint::top();
    UnitPoint end = UnitPoint::bottom();
};
class ShapeStyle {
public:
    ShapeStyle(Color color) : color_(color) {}  // NOLINT: a colour is a style
    ShapeStyle(GradientFill gradient) : gradient_(std::make_shared<GradientFill>(std::move(gradient))) {}  // NOLINT

    // The colour, when the style is one.
    std::optional<Color> color() const { return gradient_ ? std::nullopt : std::optional<Color>(color_); }
    // The gradient, when the style is one.
    const GradientFill* gradient() const { return gradient_.get(); }
    // The paint for a box in window coordinates.
    Paint paint(const Rect& box) const;

private:
    Color color_;
    std::shared_ptr<const GradientFill> gradient_;
};

namespace detail {
// `style` absent: the foreground colour of the environment.
ElementPtr shapeElement(AnyShape shape, std::optional<ShapeStyle> style, std::optional<StrokeStyle> stroke);
}

template <class Self>
class Shape : public View<Self> {
public:
    AnyView fill(ShapeStyle style) const { return AnyView(detail::shapeElement(self(), std::move(style), std::nullopt)); }
    AnyView stroke(ShapeStyle style, double lineWidth = 1) const {
        return AnyView(detail::shapeElement(self(), std::move(style), StrokeStyle{lineWidth}));
    }
    AnyView stroke(ShapeStyle style, StrokeStyle stroke) const {
        return AnyView(detail::shapeElement(self(), std::move(style), std::move(stroke)));
    }
    ElementPtr element() const { return detail::shapeElement(self(), std::nullopt, std::nullopt); }

private:
    AnyShape self() const { return AnyShape(static_cast<const Self&>(*this)); }
};

struct Rectangle : Shape<Rectangle> {
    Path path(const Rect& rect) const;
};

struct RoundedRectangle : Shape<RoundedRectangle> {
    explicit RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::circular)
        : radii(CornerRadii::all(cornerRadius)), style(style) {}
    explicit RoundedRectangle(CornerRadii radii, RoundedCornerStyle style = RoundedCornerStyle::circular)
        : radii(radii), style(style) {}
    Path path(const Rect& rect) const;

    CornerRadii radii;
    RoundedCornerStyle style;
};

struct Capsule : Shape<Capsule> {
    RoundedCornerStyle style = RoundedCornerStyle::circular;
    Path path(const Rect& rect) const;
};

struct Circle : Shape<Circle> {
    Path path(const Rect& rect) const;
};

struct Ellipse : Shape<Ellipse> {
    Path path(const Rect& rect) const;
};

// A shape from a closure, for outlines computed in place.
struct CustomShape : Shape<CustomShape> {
    explicit CustomShape(std::function<Path(const Rect&)> outline) : outline(std::move(outline)) {}
    Path path(const Rect& rect) const { return outline(rect); }

    std::function<Path(const Rect&)> outline;
};

// A shape drawn from one value that animates: `outline(rect, value)` is drawn at the values in between when
// `value` changes under an animation (a stroke trimmed to a share of its length, a swept angle).
struct AnimatableShape : Shape<AnimatableShape> {
    AnimatableShape(double value, std::function<Path(const Rect&, double)> outline)
        : animatableData(value), outline(std::move(outline)) {}
    Path path(const Rect& rect, double value) const { return outline(rect, value); }

    double animatableData;
    std::function<Path(const Rect&, double)> outline;
};

// A colour as a view with modifiers (`ColorView(Color::red).frame(...)`); a bare Color converts to a view too.
class ColorView : public View<ColorView> {
public:
    explicit ColorView(Color color) : color_(color) {}
    ElementPtr element() const;

private:
    Color color_;
};

// A linear gradient that fills what it is offered; also a mask (`.mask(LinearGradientView(...))`).
class LinearGradientView : public View<LinearGradientView> {
public:
    LinearGradientView(Gradient gradient, UnitPoint start, UnitPoint end) : fill_{std::move(gradient), start, end} {}
    ElementPtr element() const;

private:
    GradientFill fill_;
};

// Frosted glass: blurs what is drawn behind it inside its shape, filling what it is offered. Put it behind
// content with `.background(BackdropBlur(20))`.
class BackdropBlur : public View<BackdropBlur> {
public:
    explicit BackdropBlur(double radius, AnyShape shape = AnyShape(Rectangle())) : radius_(radius), shape_(std::move(shape)) {}
    ElementPtr element() const;

private:
    double radius_;
    AnyShape shape_;
};

}  // namespace platform

/*
 * Turns shape, colour, gradient and backdrop-blur views into elements, and elements into nodes
 * that size, draw and take touches. A view's element() builds an element. The graph creates a node
 * through makeNode and passes it the element through update. The node keeps the element, or a copy
 * of its style, and registers any animated values with the graph. All three node types derive from
 * FillingNode, so each accepts whatever size is proposed. Render reads the stored element and the
 * environment's foreground at draw time.
 */
#include "platform/ui/Shapes.hpp"

#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/Shapes.hpp"

namespace platform {

// A colour style returns its colour as is. A gradient maps its unit start and end points into the
// given box, so one gradient stretches to whatever box it is drawn in.
Paint ShapeStyle::paint(const Rect& box) const {
    if (!gradient_) return color_;
    return LinearGradient{gradient_->gradient, gradient_->start.in(box), gradient_->end.in(box)};
}

// Every outline is rebuilt from the rectangle on each call, so it follows whatever frame the node
// was last placed in.
Path Rectangle::path(const Rect& rect) const { return shapes::rectangle(rect); }
Path RoundedRectangle::path(const Rect& rect) const { return shapes::roundedRectangle(rect, radii, style); }
Path Capsule::path(const Rect& rect) const { return shapes::capsule(rect, style); }
Path Circle::path(const Rect& rect) const { return shapes::circle(rect); }
Path Ellipse::path(const Rect& rect) const { return shapes::ellipse(rect); }

namespace {

// The size a shape (or colour) takes when nothing is proposed.
constexpr double shapeIdealLength = 10;


// An absent style means the environment's foreground colour, resolved by the node when it draws. A
// present stroke makes the node stroke instead of fill.
struct ShapeElement final : Element {
    AnyShape shape;
    std::optional<ShapeStyle> style;
    std::optional<StrokeStyle> stroke;
    ShapeElement(AnyShape s, std::optional<ShapeStyle> st, std::optional<StrokeStyle> k)
        : shape(std::move(s)), style(std::move(st)), stroke(std::move(k)) {}
    std::unique_ptr<Node> makeNode() const override;
};

// Shapes, colours and gradients all fill what they are offered.
class FillingNode : public Node {
public:
    // Takes a touch anywhere in its rectangular frame. ShapeNode narrows this to the outline, and
    // PaintNode refuses clear colours.
    Node* hitTest(Point point) override { return frame_.contains(point) ? this : nullptr; }

protected:
    // Given axes are accepted as offered, and unspecified ones get shapeIdealLength. For example,
    // width 200 with no height gives 200 by 10.
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext&) override {
        return proposal.replacingUnspecified({shapeIdealLength, shapeIdealLength});
    }
};

class ShapeNode final : public FillingNode {
public:
    // When the shape carries animatable data, graph.animate moves data_ towards the new value, so
    // an animated change is drawn through the values in between.
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        element_ = std::static_pointer_cast<const ShapeElement>(element);
        if (auto data = element_->shape.animatableData()) context.graph.animate(data_, *data);
    }
    void render(RenderContext& context) const override {
        // Animatable shapes are drawn at data_.current(), the value part way through an animation,
        // rather than the element's target value.
        Path path = element_->shape.animatableData() ? element_->shape.path(frame_, data_.current())
                                                     : element_->shape.path(frame_);
        // Reading the foreground here, rather than at update, means a change of foreground
        // recolours the shape without a new element.
        Paint paint = element_->style.value_or(environment_->resolvedForeground()).paint(frame_);
        if (element_->stroke) {
            context.canvas.stroke(path, paint, *element_->stroke);
        } else {
            context.canvas.fill(path, paint);
        }
    }
    Node* hitTest(Point point) override {
        return element_->shape.path(frame_).contains(point) ? this : nullptr;
    }
    std::string typeName() const override { return "Shape"; }
    // A gradient style yields no colour, because ShapeStyle::color is empty whenever a gradient is
    // set.
    std::optional<Color> drawnColor() const override {
        return element_->style.value_or(environment_->resolvedForeground()).color();
    }

private:
    std::shared_ptr<const ShapeElement> element_;
    AnimatedValue data_;
};

std::unique_ptr<Node> ShapeElement::makeNode() const { return std::make_unique<ShapeNode>(); }

struct PaintElement final : Element {
    ShapeStyle style;
    explicit PaintElement(ShapeStyle s) : style(std::move(s)) {}
    std::unique_ptr<Node> makeNode() const override;
};

class PaintNode final : public FillingNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        style_ = static_cast<const PaintElement&>(*element).style;
        // Each of the four unit coordinates is animated as its own value. Render rebuilds the two
        // points from their current values.
        if (const GradientFill* g = style_.gradient()) {
            // A gradient's end points move through the points in between when they change under an animation.
            context.graph.animate(start_[0], g->start.x);
            context.graph.animate(start_[1], g->start.y);
            context.graph.animate(end_[0], g->end.x);
            context.graph.animate(end_[1], g->end.y);
        }
    }
    void render(RenderContext& context) const override {
        // An empty frame draws nothing, for colours and gradients alike.
        if (frame_.isEmpty()) return;
        const GradientFill* g = style_.gradient();
        // A colour is filled directly and ignores the animated points.
        if (!g) return context.canvas.fill(frame_, style_.paint(frame_));
        UnitPoint start{start_[0].current(), start_[1].current()};
        UnitPoint end{end_[0].current(), end_[1].current()};
        // The gradient is drawn from the animated points, not from g's own start and end, so a
        // direction change shows the directions in between.
        context.canvas.fill(frame_, LinearGradient{g->gradient, start.in(frame_), end.in(frame_)});
    }
    Node* hitTest(Point point) override {
        // A clear colour takes no touches, as nothing is drawn there.
        if (auto color = style_.color(); color && color->a <= 0) return nullptr;
        return FillingNode::hitTest(point);
    }
    // The same node serves ColorView and LinearGradientView; the reported name follows which kind
    // the style holds.
    std::string typeName() const override { return style_.color() ? "Color" : "LinearGradient"; }
    std::optional<Color> drawnColor() const override { return style_.color(); }

private:
    // The node starts clear and only draws something after its first update.
    ShapeStyle style_ = Color::clear;
    AnimatedValue start_[2];
    AnimatedValue end_[2];
};

std::unique_ptr<Node> PaintElement::makeNode() const { return std::make_unique<PaintNode>(); }

struct BackdropElement final : Element {
    double radius = 0;
    // Defaults describe an unblurred rectangle until BackdropBlur::element sets both fields.
    AnyShape shape = AnyShape(Rectangle());
    std::unique_ptr<Node> makeNode() const override;
};

class BackdropNode final : public FillingNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        element_ = std::static_pointer_cast<const BackdropElement>(element);
    }
    void render(RenderContext& context) const override {
        // Blurs what lies behind the node, inside the shape's outline for the current frame, with
        // the element's radius.
        context.canvas.blurBackdrop(element_->shape.path(frame_), element_->radius);
    }
    std::string typeName() const override { return "BackdropBlur"; }

private:
    std::shared_ptr<const BackdropElement> element_;
};

std::unique_ptr<Node> BackdropElement::makeNode() const { return std::make_unique<BackdropNode>(); }

}  // namespace

ElementPtr BackdropBlur::element() const {
    auto e = std::make_shared<BackdropElement>();
    e->radius = radius_;
    e->shape = shape_;
    return e;
}

ElementPtr detail::shapeElement(AnyShape shape, std::optional<ShapeStyle> style, std::optional<StrokeStyle> stroke) {
    return std::make_shared<ShapeElement>(std::move(shape), std::move(style), std::move(stroke));
}

// Colours and gradients share PaintElement and PaintNode, so they size, draw and hit-test alike.
ElementPtr ColorView::element() const { return std::make_shared<PaintElement>(color_); }

ElementPtr LinearGradientView::element() const { return std::make_shared<PaintElement>(fill_); }

// Lets a bare Color be used wherever a view is expected.
AnyView::AnyView(Color color) : element_(ColorView(color).element()) {}

}  // namespace platform

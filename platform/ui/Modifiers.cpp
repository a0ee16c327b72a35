// The modifier nodes: each wraps its content (child 0) and, for layers and masks, a second view (child 1).
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/ui/View.hpp"
#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/graphics/Canvas.hpp"

namespace platform {

namespace {

// A modifier's description: its content, an optional second view, and its parameters.
template <class Params>
struct ModifierDescription : Element {
    // The wrapped view. ModifierNode::update rebuilds it as child 0 on every update.
    AnyView content;
    // Background, overlay and mask supply this second view. When it is present, it is built as
    // child 1, and those nodes reach it through layer().
    std::optional<AnyView> layer;
    Params params;
    ModifierDescription(AnyView c, std::optional<AnyView> l, Params p)
        : content(std::move(c)), layer(std::move(l)), params(std::move(p)) {}
};

// The node type is part of the element's type, so modifiers with the same parameters never share nodes.
template <class Params, class NodeType>
struct ModifierElement final : ModifierDescription<Params> {
    using ModifierDescription<Params>::ModifierDescription;
    // The new node's params_ keep their default value until its first update copies the
    // description's parameters in.
    std::unique_ptr<Node> makeNode() const override { return std::make_unique<NodeType>(); }
};

// Base of the modifier nodes. Each update copies the description's parameters, then updates child
// 0, then child 1 when the description has a layer. Subclasses change what the children see
// through contextForChildren, which runs before them. They react to the new parameters in
// didUpdate, which runs after both children.
template <class Params>
class ModifierNode : public WrapperNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        // The cast relies on this node having been made by a ModifierElement with the same Params,
        // whose description is a ModifierDescription<Params>.
        const auto& e = static_cast<const ModifierDescription<Params>&>(*element);
        // The new parameters are stored before contextForChildren runs, so the environment and
        // animation nodes read this update's values there.
        params_ = e.params;
        // contextForChildren is called once per update, and both children receive the same context
        // it returns.
        BuildContext inner = contextForChildren(context);
        updateChild(0, e.content.element(), inner);
        // Child 1 is updated only when this description carries a layer.
        if (e.layer) updateChild(1, e.layer->element(), inner);
        // didUpdate runs after the whole subtree is updated. So the animations it starts come
        // after any started below, and AnimationNode restores the graph's animation only once its
        // children are done.
        didUpdate(context);
    }

protected:
    // The default hands the children a copy of the caller's context, unchanged.
    virtual BuildContext contextForChildren(BuildContext& context) { return context; }
    virtual void didUpdate(BuildContext&) {}
    // Used only by the nodes whose descriptions carry a layer.
    Node* layer() const { return child(1); }
    // Places the second view over the content's frame, sized by what the frame offers, aligned.
    void placeLayer(Alignment alignment, LayoutContext& context) {
        // The layer is offered exactly the content's frame size. For example, over a 100×40
        // content frame, a 20×20 layer with centre alignment gets origin (40, 10) inside that
        // frame.
        Size s = layer()->measure(ProposedSize(frame_.size), context);
        Rect r(alignedOrigin(s, frame_, alignment), s);
        // The rect goes through mirrored with the layout direction, as the frames' aligned
        // placements do.
        layer()->place(mirrored(r, frame_, environment_->layoutDirection), context);
    }
    // Value-initialised, so a node that has not been updated yet reads zero, false or an empty
    // function.
    Params params_{};
};

// NodeType comes first so callers name only the node kind, and Params is deduced from the
// argument.
template <class NodeType, class Params>
AnyView modified(AnyView content, Params params, std::optional<AnyView> layer = std::nullopt) {
    return AnyView(std::make_shared<ModifierElement<Params, NodeType>>(std::move(content), std::move(layer),
                                                                         std::move(params)));
}

// Layout -----------------------------------------------------------------------------------------------------------

std::optional<double> shrink(std::optional<double> offered, double by) {
    // Having no offer stays as no offer on that axis. The content then picks its own size.
    if (!offered) return std::nullopt;
    // Clamped at zero. An offer of 10 with 16 of horizontal padding becomes 0, not -6.
    return std::max(0.0, *offered - by);
}

class PaddingNode final : public ModifierNode<EdgeInsets> {
public:
    // The content gets the frame shrunk by the insets. For example, frame (0, 0, 100, 50) with
    // leading 8, top 4, horizontal 16 and vertical 8 gives inner (8, 4, 84, 42), mirrored for
    // right-to-left.
    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        const auto& e = params_;
        Rect inner(frame.minX() + e.leading, frame.minY() + e.top, std::max(0.0, frame.width() - e.horizontal()),
                   std::max(0.0, frame.height() - e.vertical()));
        content().place(mirrored(inner, frame, environment_->layoutDirection), context);
    }
    std::string typeName() const override { return "Padding"; }

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext& context) override {
        const auto& e = params_;
        // Measures the content with the shrunk offer, then adds the insets back. For example, an
        // offer of 100 wide with 16 horizontal offers the content 84. If the content takes 60, the
        // padding reports 76.
        Size s = content().measure({shrink(p.width, e.horizontal()), shrink(p.height, e.vertical())}, context);
        return {s.width + e.horizontal(), s.height + e.vertical()};
    }
};

// Both kinds of frame offer their content an adjusted proposal and align it inside themselves.
template <class Params>
class FrameNode : public ModifierNode<Params> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        this->frame_ = frame;
        // The content is measured again with the final frame's size, because that size can differ
        // from the proposal seen while measuring.
        Size s = this->content().measure(childProposal(ProposedSize(frame.size)), context);
        Rect r(alignedOrigin(s, frame, this->params_.alignment), s);
        this->content().place(mirrored(r, frame, this->environment_->layoutDirection), context);
    }
    std::string typeName() const override { return "Frame"; }

protected:
    virtual ProposedSize childProposal(const ProposedSize& p) const = 0;
};

class FixedFrameNode final : public FrameNode<FixedFrame> {

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext& context) override {
        // When both sizes are fixed, the content is not measured at all.
        if (params_.width && params_.height) return {*params_.width, *params_.height};
        Size s = content().measure(childProposal(p), context);
        // Each unset axis takes the content's size. For example, width 200 with no height over a
        // 80×30 content gives 200×30.
        return {params_.width.value_or(s.width), params_.height.value_or(s.height)};
    }

private:
    ProposedSize childProposal(const ProposedSize& p) const override {
        // A fixed size replaces the offer on its axis. Unset axes pass the offer through,
        // including having no offer.
        return {params_.width ? params_.width : p.width, params_.height ? params_.height : p.height};
    }
};

class FlexibleFrameNode final : public FrameNode<FlexibleFrame> {

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext& context) override {
        const auto& f = params_;
        // The content is measured with the clamped offer, and resolve then turns its size into the
        // frame's size on each axis.
        Size child = content().measure(childProposal(p), context);
        return {resolve(child.width, p.width, f.minWidth, f.idealWidth, f.maxWidth),
                resolve(child.height, p.height, f.minHeight, f.idealHeight, f.maxHeight)};
    }

private:
    static std::optional<double> clampOffer(std::optional<double> offered, std::optional<double> ideal,
                                            std::optional<double> lo, std::optional<double> hi) {
        // The ideal size stands in only when nothing is offered. With neither, the content gets no
        // offer on that axis.
        std::optional<double> v = offered ? offered : ideal;
        if (!v) return std::nullopt;
        // The maximum is applied before the minimum, so the minimum wins when the two cross. For
        // example, offer 500 with min 100 and max 300 gives 300, and offer 50 gives 100.
        if (hi) v = std::min(*v, *hi);
        if (lo) v = std::max(*v, *lo);
        return v;
    }
    ProposedSize childProposal(const ProposedSize& p) const override {
        const auto& f = params_;
        return {clampOffer(p.width, f.idealWidth, f.minWidth, f.maxWidth),
                clampOffer(p.height, f.idealHeight, f.minHeight, f.maxHeight)};
    }
    // The frame's size on one axis: the child's size, pulled towards what is offered as far as the bounds let
    // it (a bound that is absent leaves the child's size alone on that side).
    static double resolve(double child, std::optional<double> offered, std::optional<double> lo,
                          std::optional<double> ideal, std::optional<double> hi) {
        // Target: the offer, else the ideal size, else the child's own size.
        double target = offered ? *offered : ideal.value_or(child);
        double v = child;
        // The minimum moves the size toward the target but never below the minimum. For example,
        // child 80, target 300, min 100 gives max(100, 80) = 100. Child 150 with target 50 gives
        // max(100, 50) = 100.
        if (lo) v = std::max(*lo, std::min(v, target));
        // The maximum grows the size toward the target up to the maximum. For example, min 100 and
        // max 200, with child 80 and offer 300, gives 100 after the minimum and then min(200, 300)
        // = 200. With no bounds the result stays 80.
        if (hi) v = std::min(*hi, std::max(v, target));
        return v;
    }
};

struct FixedAxes {
    // A true axis is offered no size at all, so the content takes its ideal size there.
    bool horizontal = true;
    bool vertical = true;
};

class FixedSizeNode final : public ModifierNode<FixedAxes> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        Size s = content().measure(childProposal(ProposedSize(frame.size)), context);
        // The content is centred on the frame at its ideal size. It can be larger than the frame
        // and spill past it. It is not mirrored, since centring is the same in both directions.
        content().place(Rect(alignedOrigin(s, frame, Alignment::center), s), context);
    }
    std::string typeName() const override { return "FixedSize"; }

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext& context) override {
        // Reports the content's ideal size on fixed axes, whatever the parent offers there.
        return content().measure(childProposal(p), context);
    }

private:
    ProposedSize childProposal(const ProposedSize& p) const {
        return {params_.horizontal ? std::nullopt : p.width, params_.vertical ? std::nullopt : p.height};
    }
};

class LayoutPriorityNode final : public ModifierNode<double> {
public:
    // Reports the description's number as this node's priority, in place of its content's.
    double layoutPriority() const override { return params_; }
    std::string typeName() const override { return "LayoutPriority"; }
};

class ZIndexNode final : public ModifierNode<double> {
public:
    double zIndex() const override { return params_; }
    std::string typeName() const override { return "ZIndex"; }
};

// Starts drawing a value's change over the animation of the update, if there is one.
void animate(AnimatedValue& shown, double target, BuildContext& context) {
    context.graph.animate(shown, target);
}

class OffsetNode final : public ModifierNode<Point> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        // The frame moves without changing size, so the layout sees the content at its final
        // offset at once.
        content().place(frame.offsetBy(params_.x, params_.y), context);
    }
    // The content is placed at its new offset at once; an animated change draws it on its way there.
    void render(RenderContext& context) const override {
        // The distance between the drawn and the laid-out offset. For example, with x animating
        // from 0 to 50, the content is placed at +50. When x_ currently reads 20, the lag is -30,
        // so it is drawn at +20.
        Point lag{x_.current() - params_.x, y_.current() - params_.y};
        // With no lag, the content draws directly, with no save or transform.
        if (lag.x == 0 && lag.y == 0) return content().render(context);
        context.canvas.save();
        context.canvas.concat(AffineTransform::translation(lag.x, lag.y));
        RenderContext inner = context;
        // The visible rect is moved the opposite way, so it stays in the content's untranslated
        // coordinates.
        inner.visible = context.visible.offsetBy(-lag.x, -lag.y);
        content().render(inner);
        context.canvas.restore();
    }
    std::string typeName() const override { return "Offset"; }

protected:
    void didUpdate(BuildContext& context) override {
        // Each axis animates on its own AnimatedValue toward the new parameter.
        animate(x_, params_.x, context);
        animate(y_, params_.y, context);
    }

private:
    AnimatedValue x_;
    AnimatedValue y_;
};

struct PositionParams {
    Point position;
};

class PositionNode final : public ModifierNode<PositionParams> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        Size s = content().measure(ProposedSize(frame.size), context);
        // The position is taken from the frame's origin, and the content's centre goes there. For
        // example, origin (10, 20), position (50, 50) and a 30×10 content give the rect (45, 65,
        // 30, 10).
        Point c = frame.origin + params_.position;
        content().place(Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height), context);
    }
    std::string typeName() const override { return "Position"; }

protected:
    // A positioned view takes all the space it is offered and centres its content on the position in it.
    Size sizeThatFits(const ProposedSize& p, LayoutContext& context) override {
        Size s = content().measure(p, context);
        // A missing or infinite offer falls back to the content's size on that axis.
        auto finite = [](std::optional<double> v, double fallback) {
            return v && std::isfinite(*v) ? *v : fallback;
        };
        return {finite(p.width, s.width), finite(p.height, s.height)};
    }
};

struct SafeAreaParams {
    // By default every edge and every region is ignored.
    Edges edges = Edges::all;
    SafeAreaRegions regions = SafeAreaRegions::all;
};

// Grows the frame it is given into the safe area, edge by edge, where that frame reaches the safe area's edge.
class SafeAreaNode final : public ModifierNode<SafeAreaParams> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        const auto& env = *environment_;
        const EdgeInsets& in = env.safeAreaInsets;
        // The keyboard only ever covers the bottom; below its top lies the container's inset, if it reaches
        // that far, then the keyboard's own part.
        double laidOutBottom = std::max(in.bottom, env.keyboardHeight);
        bool container = (int(params_.regions) & int(SafeAreaRegions::container)) != 0;
        bool keyboard = (int(params_.regions) & int(SafeAreaRegions::keyboard)) != 0;
        // With inset 34 and keyboard 300: both regions grow by 300, and keyboard alone grows by
        // 266. Container alone grows by 0 while the keyboard covers the inset, and by 34 once the
        // keyboard is down.
        double bottomGrowth = container && keyboard ? laidOutBottom
                              : keyboard            ? laidOutBottom - in.bottom
                              : env.keyboardHeight > in.bottom ? 0
                                                               : in.bottom;
        // The safe rect is the window less its insets, with the bottom cut by the keyboard when
        // that reaches higher.
        Rect safe(in.leading, in.top, env.windowSize.width - in.horizontal(),
                  env.windowSize.height - in.top - laidOutBottom);
        // Insets and edges here are physical (leading is the left side), as the window's insets are.
        constexpr double touching = 0.5;
        // Without the container region only the keyboard matters, so only the bottom edge may
        // grow.
        const Edges edges = container ? params_.edges : Edges(int(params_.edges) & int(Edges::bottom));
        double left = frame.minX(), top = frame.minY(), right = frame.maxX(), bottom = frame.maxY();
        // Each edge grows independently. A frame that stops short of the safe rect on some side
        // keeps that side unchanged.
        if (contains(edges, Edges::top) && std::abs(top - safe.minY()) < touching) top -= in.top;
        if (contains(edges, Edges::bottom) && std::abs(bottom - safe.maxY()) < touching) bottom += bottomGrowth;
        if (contains(edges, Edges::leading) && std::abs(left - safe.minX()) < touching) left -= in.leading;
        if (contains(edges, Edges::trailing) && std::abs(right - safe.maxX()) < touching) right += in.trailing;
        // frame_ records the grown rect, not the one offered, and the content is placed into the
        // grown rect.
        frame_ = Rect(left, top, right - left, bottom - top);
        content().place(frame_, context);
    }
    std::string typeName() const override { return "IgnoresSafeArea"; }
};

// Layers --------------------------------------------------------------------------------------------------------

class BackgroundNode final : public ModifierNode<Alignment> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        WrapperNode::place(frame, context);
        // The layer is placed after the content, because placeLayer sizes and aligns it from
        // frame_.
        placeLayer(params_, context);
    }
    void render(RenderContext& context) const override {
        // The layer draws first, so the content paints over it.
        layer()->render(context);
        content().render(context);
    }
    Node* hitTest(Point point) override {
        // The content wins the hit where both could take it. The background is tried only where
        // the content misses.
        if (Node* hit = content().hitTest(point)) return hit;
        return layer()->hitTest(point);
    }
    std::string typeName() const override { return "Background"; }
};

class OverlayNode final : public ModifierNode<Alignment> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        WrapperNode::place(frame, context);
        placeLayer(params_, context);
    }
    void render(RenderContext& context) const override {
        content().render(context);
        // The overlay draws last, so it covers the content. Hit testing mirrors this order.
        layer()->render(context);
    }
    Node* hitTest(Point point) override {
        if (Node* hit = layer()->hitTest(point)) return hit;
        return content().hitTest(point);
    }
    std::string typeName() const override { return "Overlay"; }
};

// Environment ------------------------------------------------------------------------------------------------------

using EnvironmentTransform = std::function<void(EnvironmentValues&)>;

class EnvironmentNode final : public ModifierNode<EnvironmentTransform> {
public:
    std::string typeName() const override { return "Environment"; }

protected:
    BuildContext contextForChildren(BuildContext& context) override {
        // The environment is copied before the transform runs. The values seen by this node's
        // siblings and parent are never changed, and each update makes a fresh copy.
        auto changed = std::make_shared<EnvironmentValues>(*context.environment);
        params_(*changed);
        BuildContext inner = context;
        inner.environment = std::move(changed);
        return inner;
    }
};

// Drawing -------------------------------------------------------------------------------------------------------

void renderWithOpacity(const Node& content, double opacity, RenderContext& context) {
    // At zero or below, nothing is drawn. At one or above, the content draws directly without an
    // offscreen layer.
    if (opacity <= 0) return;
    if (opacity >= 1) return content.render(context);
    // Only a partial opacity pays for a layer, which the content draws into and which is
    // composited at that opacity.
    context.canvas.beginLayer(opacity);
    content.render(context);
    context.canvas.endLayer();
}

class OpacityNode final : public ModifierNode<double> {
public:
    // Draws with the animated value, so a change of opacity fades rather than jumping.
    void render(RenderContext& context) const override { renderWithOpacity(content(), shown_.current(), context); }
    std::string typeName() const override { return "Opacity"; }

protected:
    void didUpdate(BuildContext& context) override { animate(shown_, params_, context); }

private:
    AnimatedValue shown_;
};

struct ShapeParams {
    // Held by pointer, so the copy into params_ on every update shares one shape instead of
    // copying it.
    std::shared_ptr<AnyShape> shape;
};

class ClipNode final : public ModifierNode<ShapeParams> {
public:
    void render(RenderContext& context) const override {
        context.canvas.save();
        // The clip path is made from the shape at the node's current frame. save and restore
        // confine the clip to the content.
        context.canvas.clip(params_.shape->path(frame_));
        content().render(context);
        context.canvas.restore();
    }
    Node* hitTest(Point point) override {
        // A point outside the shape misses, even where the content would take it.
        return params_.shape->path(frame_).contains(point) ? content().hitTest(point) : nullptr;
    }
    std::string typeName() const override { return "Clip"; }
};

class ShadowNode final : public ModifierNode<Shadow> {
public:
    void render(RenderContext& context) const override {
        context.canvas.drawWithShadow(params_, [&](Canvas&) { content().render(context); }, &memo_);
    }
    std::string typeName() const override { return "Shadow"; }

private:
    // Mutable because render is const while the memo is updated during drawing.
    mutable BlurMemo memo_;  // a view drawn unchanged frame after frame is blurred once
};

class BlurNode final : public ModifierNode<double> {
public:
    void render(RenderContext& context) const override {
        // A radius of zero or less draws the content plainly.
        if (params_ <= 0) return content().render(context);
        context.canvas.drawBlurred(params_, [&](Canvas&) { content().render(context); }, &memo_);
    }
    std::string typeName() const override { return "Blur"; }

private:
    mutable BlurMemo memo_;
};

// The transform is made from two values that animate when they change (a scale's x and y, an angle), so an
// animated rotation turns through the angles between rather than jumping.
struct TransformParams {
    // The two numbers that animate. How the transform uses them is up to make.
    std::array<double, 2> values;
    detail::TransformMaker make;
};

class TransformNode final : public ModifierNode<TransformParams> {
public:
    void render(RenderContext& context) const override {
        // Built from the animated values as drawn now, not from the parameters' targets.
        AffineTransform t = shownTransform();
        context.canvas.save();
        context.canvas.concat(t);
        RenderContext inner = context;
        // The visible rect is mapped through the inverse, so it stays in the content's
        // untransformed coordinates.
        inner.visible = t.inverted().apply(context.visible);
        content().render(inner);
        context.canvas.restore();
    }
    // The point is mapped back through the same transform that drawing uses, so taps land on what
    // is seen mid-animation.
    Node* hitTest(Point point) override { return content().hitTest(shownTransform().inverted().apply(point)); }
    std::string typeName() const override { return "TransformEffect"; }

protected:
    void didUpdate(BuildContext& context) override {
        animate(first_, params_.values[0], context);
        animate(second_, params_.values[1], context);
    }

private:
    // make receives the current animated pair and the node's frame, so a transform about the
    // frame's centre follows the layout.
    AffineTransform shownTransform() const { return params_.make({first_.current(), second_.current()}, frame_); }
    AnimatedValue first_;
    AnimatedValue second_;
};

class MaskNode final : public ModifierNode<Alignment> {
public:
    void place(const Rect& frame, LayoutContext& context) override {
        WrapperNode::place(frame, context);
        // mask() passes centre alignment, so the mask view is sized to the content's frame and
        // centred on it.
        placeLayer(params_, context);
    }
    void render(RenderContext& context) const override {
        // The layer's drawing is passed first and the content's second, each into the same render
        // context.
        context.canvas.drawMasked([&](Canvas&) { layer()->render(context); },
                                  [&](Canvas&) { content().render(context); });
    }
    std::string typeName() const override { return "Mask"; }
};

// Animation ----------------------------------------------------------------------------------------------------

// Draws an inserted view coming in from its transition's state when it was inserted under an animation.
class TransitionNode final : public ModifierNode<AnyTransition> {
public:
    // Draws the way out of the removed view, to the removal state; returns when it ends.
    Instant beginRemoval(const Animation& animation) {
        // From here on, render and edgeShift read the removal state instead of the insertion
        // state.
        removing_ = true;
        // Progress heads to 0 under the given animation, where 0 is the full removal state. The
        // caller gets back the instant it reaches that state.
        progress_.set(0, animation);
        return progress_.end();
    }

    void render(RenderContext& context) const override {
        double p = progress_.current();
        // At progress 1 the view is fully in and draws plainly.
        if (p >= 1) return content().render(context);
        const AnyTransition& t = removing_ ? params_.removalState() : params_;
        // Interpolates from the transition's scale at 0 to 1 at full progress. For example, scale
        // 0.5 at p = 0.25 gives 0.625.
        double scale = t.scale + (1 - t.scale) * p;
        // The edge shift is whole at p = 0 and gone at p = 1.
        Point shift = edgeShift() * (1 - p);
        Point a = t.anchor.in(frame_);
        // Moves the anchor to the origin, scales there, then moves back with the shift added, so
        // the scale happens about the anchor.
        AffineTransform transform = AffineTransform::translation(-a.x, -a.y).concatenating(
            AffineTransform::scale(scale, scale).concatenating(AffineTransform::translation(a.x + shift.x, a.y + shift.y)));
        context.canvas.save();
        context.canvas.concat(transform);
        RenderContext inner = context;
        // A zero scale has no inverse, so the visible rect is left as it is then.
        if (scale > 0) inner.visible = transform.inverted().apply(context.visible);
        // Opacity is interpolated the same way, from the transition's opacity at 0 to 1.
        renderWithOpacity(content(), t.opacity + (1 - t.opacity) * p, inner);
        context.canvas.restore();
    }
    std::string typeName() const override { return "Transition"; }

protected:
    void didUpdate(BuildContext& context) override {
        // Only the first update counts as an insertion. Later rebuilds leave the progress alone.
        if (inserted_) return;
        inserted_ = true;
        // Without an animation in the update, the view appears fully in at once.
        progress_.set(1, std::nullopt);
        if (const auto& animation = context.graph.animation()) {
            progress_.animateFrom(0, *animation);
            // With one, progress runs from 0 to 1, and the graph is told of the running value.
            context.graph.noteAnimation(progress_);
        }
    }

private:
    Point edgeShift() const {
        const AnyTransition& t = removing_ ? params_.removalState() : params_;
        if (!t.edge) return {0, 0};
        bool rtl = environment_->layoutDirection == LayoutDirection::rightToLeft;
        switch (*t.edge) {
            // The shift is the frame's own height or width, so at p = 0 the view sits just off its
            // frame on that side.
            case Edges::top: return {0, -frame_.height()};
            case Edges::bottom: return {0, frame_.height()};
            // In right-to-left layouts, leading is the right side, so leading and trailing swap
            // signs.
            case Edges::leading: return {rtl ? frame_.width() : -frame_.width(), 0};
            case Edges::trailing: return {rtl ? -frame_.width() : frame_.width(), 0};
            default: return {0, 0};
        }
    }
    bool inserted_ = false;
    bool removing_ = false;
    AnimatedValue progress_;
};

struct AnimationParams {
    std::optional<Animation> animation;
    detail::WatchedValue value;
};

// The subtree's changes take this animation whenever the watched value differs from the last update's.
class AnimationNode final : public ModifierNode<AnimationParams> {
public:
    std::string typeName() const override { return "Animation"; }

protected:
    BuildContext contextForChildren(BuildContext& context) override {
        const auto& value = params_.value;
        // The first update never counts as a change, because there is no earlier value to compare
        // with.
        bool changed = last_.value && !value.equal(last_.value.get(), value.value.get());
        // Stored for the next update's comparison.
        last_ = value;
        // On a change, the graph takes this node's animation for the subtree and hands back the
        // one in force, which is kept to put back. The outer optional says whether to restore, and
        // the inner one can hold no animation.
        restore_ = changed ? std::optional(context.graph.exchangeAnimation(params_.animation)) : std::nullopt;
        return context;
    }
    void didUpdate(BuildContext& context) override {
        // Puts the outer animation back once the subtree is updated, and clears restore_ so it is
        // put back only once.
        if (restore_) context.graph.exchangeAnimation(*std::exchange(restore_, std::nullopt));
    }

private:
    detail::WatchedValue last_;
    std::optional<std::optional<Animation>> restore_;
};

// Interaction and identity ------------------------------------------------------------------------------------------

class HitTestingNode final : public ModifierNode<bool> {
public:
    // When false, the node and its whole subtree miss every point.
    Node* hitTest(Point point) override { return params_ ? content().hitTest(point) : nullptr; }
    std::string typeName() const override { return "AllowsHitTesting"; }
};

class ContentShapeNode final : public ModifierNode<ShapeParams> {
public:
    Node* hitTest(Point point) override {
        // The shape, at the node's frame, bounds where the view can be hit.
        if (!params_.shape->path(frame_).contains(point)) return nullptr;
        if (Node* hit = content().hitTest(point)) return hit;
        // Inside the shape but off every part of the content, the node itself takes the hit, so
        // gaps in the content still receive taps.
        return this;
    }
    std::string typeName() const override { return "ContentShape"; }
};

using Action = std::function<void()>;

class TapGestureNode final : public ModifierNode<Action> {
public:
    bool handleTap(const TapEvent&) override {
        // A disabled view swallows the tap without acting, so views behind it do not receive it either.
        if (environment_->isEnabled && params_) params_();
        // Returns true even when disabled or without an action.
        return true;
    }
    std::string typeName() const override { return "TapGesture"; }
};

// Claims the hit for its whole content so that it hears every tap, hands the tap down the content's own chain
// first, then acts; a tap the content did not take goes on to the views behind.
class SimultaneousTapNode final : public ModifierNode<TapGesture> {
public:
    Node* hitTest(Point point) override {
        // The content's hit is stored until handleTap, or the next hit test, replaces it.
        inner_ = content().hitTest(point);
        return inner_ ? this : nullptr;
    }
    Node* hitBeneath() const override { return inner_; }
    bool handleTap(const TapEvent& event) override {
        bool taken = false;
        // Walks from the content's hit up through its parents to this node and stops at the first
        // that takes the tap. The exchange clears inner_ so a later tap cannot reuse it.
        for (Node* node = std::exchange(inner_, nullptr); node && node != this; node = node->parent())
            if (node->handleTap(event)) {
                taken = true;
                break;
            }
        // The node's own action runs whether or not the content took the tap.
        if (environment_->isEnabled && params_.onEnded) params_.onEnded();
        // Returns only whether the content took the tap, so an untaken tap carries on to the views
        // behind.
        return taken;
    }
    std::string typeName() const override { return "SimultaneousTapGesture"; }

private:
    Node* inner_ = nullptr;
};

class DragGestureNode : public ModifierNode<DragGesture> {
public:
    // A disabled environment refuses the drag.
    bool acceptsDrag() const override { return environment_->isEnabled; }
    void handleDrag(const DragEvent& event) override {
        // Translations are measured from the start location, both for the current location and for
        // the predicted end.
        DragValue value{event.startLocation, event.location, event.location - event.startLocation,
                        event.predictedEndLocation, event.predictedEndLocation - event.startLocation};
        if (event.phase == DragEvent::Phase::ended) {
            // onEnded runs only for a drag that became active. The state is reset either way for
            // the next drag.
            if (active_ && params_.onEnded) params_.onEnded(value);
            active_ = false;
            return;
        }
        // Until active, moves shorter than the minimum distance are ignored. With a minimum of 10,
        // a move of 6 does nothing and a move of 12 activates. After that, every change reports,
        // even back within 10.
        if (!active_ && event.location.distance(event.startLocation) < params_.minimumDistance) return;
        active_ = true;
        if (params_.onChanged) params_.onChanged(value);
    }
    std::string typeName() const override { return "DragGesture"; }

private:
    bool active_ = false;
};

class SimultaneousDragNode final : public DragGestureNode {
public:
    // Never claims the drag. It only watches while enabled, so the drag still goes to whichever
    // view claims it.
    bool acceptsDrag() const override { return false; }
    bool observesDrags() const override { return environment_->isEnabled; }
    std::string typeName() const override { return "SimultaneousDragGesture"; }
};

class AccessibilityNode final : public ModifierNode<std::string> {
public:
    // The description's string becomes this node's accessibility label.
    std::optional<std::string> accessibilityLabel() const override { return params_; }
    std::string typeName() const override { return "Accessibility"; }
};

// Lifecycle --------------------------------------------------------------------------------------------------------

class AppearNode final : public ModifierNode<Action> {
public:
    std::string typeName() const override { return "OnAppear"; }

protected:
    void didUpdate(BuildContext& context) override {
        // Only the first update of an identity is an insertion; rebuilds keep quiet.
        if (appeared_) return;
        appeared_ = true;
        // The action is queued on the graph rather than run during the update.
        if (params_) context.graph.enqueueAction(params_);
    }

private:
    bool appeared_ = false;
};

class DisappearNode final : public ModifierNode<Action> {
public:
    void willRemove(BuildContext& context) override {
        // The action is queued before the wrapper's own removal handling runs.
        if (params_) context.graph.enqueueAction(params_);
        WrapperNode::willRemove(context);
    }
    std::string typeName() const override { return "OnDisappear"; }
};

}  // namespace

namespace detail {

// Finds the first transition node at or below the removed node, and starts its removal.
std::optional<Instant> beginRemovalTransition(Node& removed, const Animation& animation) {
    Node* node = &removed;
    // Through the wrappers around it: an identity, a conditional branch, a custom view's body.
    for (int depth = 0; node && depth < 8; ++depth) {
        if (auto* transition = dynamic_cast<TransitionNode*>(node)) return transition->beginRemoval(animation);
        // A node with no children, or with several, ends the search, and the result is then
        // nothing.
        node = node->children().size() == 1 ? node->children()[0].get() : nullptr;
    }
    return std::nullopt;
}

AnyView padding(AnyView content, EdgeInsets insets) { return modified<PaddingNode>(std::move(content), insets); }
AnyView frame(AnyView content, const FixedFrame& dimensions) { return modified<FixedFrameNode>(std::move(content), dimensions); }
AnyView frame(AnyView content, const FlexibleFrame& dimensions) {
    return modified<FlexibleFrameNode>(std::move(content), dimensions);
}
AnyView fixedSize(AnyView content, bool horizontal, bool vertical) {
    return modified<FixedSizeNode>(std::move(content), FixedAxes{horizontal, vertical});
}
AnyView ignoresSafeArea(AnyView content, Edges edges) {
    // This form ignores every region: container and keyboard alike.
    return modified<SafeAreaNode>(std::move(content), SafeAreaParams{edges, SafeAreaRegions::all});
}
AnyView ignoresSafeArea(AnyView content, SafeAreaRegions regions, Edges edges) {
    return modified<SafeAreaNode>(std::move(content), SafeAreaParams{edges, regions});
}
AnyView transformEffect(AnyView content, std::function<AffineTransform(const Rect&)> transform) {
    // The fixed pair {0, 0} never changes, so nothing animates. The transform is still remade from
    // the frame at each draw and hit test.
    return transformEffect(std::move(content), {0, 0},
                           [transform = std::move(transform)](std::array<double, 2>, const Rect& box) {
                               return transform(box);
                           });
}
AnyView transformEffect(AnyView content, std::array<double, 2> values, TransformMaker make) {
    return modified<TransformNode>(std::move(content), TransformParams{values, std::move(make)});
}
AnyView layoutPriority(AnyView content, double priority) {
    return modified<LayoutPriorityNode>(std::move(content), priority);
}
AnyView offset(AnyView content, Point offset) { return modified<OffsetNode>(std::move(content), offset); }
AnyView position(AnyView content, Point position) {
    return modified<PositionNode>(std::move(content), PositionParams{position});
}
AnyView zIndex(AnyView content, double z) { return modified<ZIndexNode>(std::move(content), z); }
AnyView background(AnyView content, AnyView layer, Alignment alignment) {
    // The alignment is the parameter, and the background view is the layer built as child 1.
    return modified<BackgroundNode>(std::move(content), alignment, std::move(layer));
}
AnyView overlay(AnyView content, AnyView layer, Alignment alignment) {
    return modified<OverlayNode>(std::move(content), alignment, std::move(layer));
}
AnyView transformEnvironment(AnyView content, std::function<void(EnvironmentValues&)> transform) {
    return modified<EnvironmentNode>(std::move(content), std::move(transform));
}
AnyView opacity(AnyView content, double opacity) { return modified<OpacityNode>(std::move(content), opacity); }
AnyView clipShape(AnyView content, AnyShape shape) {
    return modified<ClipNode>(std::move(content), ShapeParams{std::make_shared<AnyShape>(std::move(shape))});
}
AnyView shadow(AnyView content, Color color, double radius, Point offset) {
    return modified<ShadowNode>(std::move(content), Shadow{color, radius, offset});
}
AnyView blur(AnyView content, double radius) { return modified<BlurNode>(std::move(content), radius); }
AnyView mask(AnyView content, AnyView mask) {
    // The mask view is aligned to the centre of the content's frame.
    return modified<MaskNode>(std::move(content), Alignment::center, std::move(mask));
}
AnyView allowsHitTesting(AnyView content, bool enabled) {
    return modified<HitTestingNode>(std::move(content), enabled);
}
AnyView contentShape(AnyView content, AnyShape shape) {
    return modified<ContentShapeNode>(std::move(content), ShapeParams{std::make_shared<AnyShape>(std::move(shape))});
}
AnyView onTapGesture(AnyView content, std::function<void()> action) {
    return modified<TapGestureNode>(std::move(content), std::move(action));
}
AnyView gesture(AnyView content, DragGesture gesture) {
    return modified<DragGestureNode>(std::move(content), std::move(gesture));
}
AnyView simultaneousGesture(AnyView content, TapGesture gesture) {
    return modified<SimultaneousTapNode>(std::move(content), std::move(gesture));
}
AnyView simultaneousGesture(AnyView content, DragGesture gesture) {
    return modified<SimultaneousDragNode>(std::move(content), std::move(gesture));
}
AnyView transition(AnyView content, AnyTransition transition) {
    return modified<TransitionNode>(std::move(content), transition);
}
AnyView animation(AnyView content, std::optional<Animation> animation, WatchedValue value) {
    return modified<AnimationNode>(std::move(content), AnimationParams{std::move(animation), std::move(value)});
}
AnyView accessibilityLabel(AnyView content, std::string label) {
    return modified<AccessibilityNode>(std::move(content), std::move(label));
}
AnyView onAppear(AnyView content, std::function<void()> action) {
    return modified<AppearNode>(std::move(content), std::move(action));
}
AnyView onDisappear(AnyView content, std::function<void()> action) {
    return modified<DisappearNode>(std::move(content), std::move(action));
}

}  // namespace detail

}  // namespace platform

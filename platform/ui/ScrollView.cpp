#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/graphics/Canvas.hpp"

namespace platform {

namespace {

struct ScrollElement final : Element {
    Axis axis = Axis::vertical;
    bool showsIndicators = true;
    AnyView content;
    std::unique_ptr<Node> makeNode() const override;
};

class ScrollNode final : public WrapperNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const ScrollElement&>(*element);
        axis_ = e.axis;
        BuildContext inner = context;
        inner.stackAxis = std::nullopt;
        updateChild(0, e.content.element(), inner);
    }

    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        // A vertical scroll view that reaches the bottom of the safe area runs on under the home indicator, as scroll
        // views do, and its content ends that much lower, so the last row can still scroll clear of the indicator.
        // Not over a keyboard: the view ends at its top.
        belowSafeArea_ = 0;
        const EnvironmentValues& env = *environment_;
        const double inset = env.safeAreaInsets.bottom;
        if (vertical() && inset > 0 && env.keyboardHeight <= 0 &&
            std::abs(frame.maxY() - (env.windowSize.height - inset)) < 0.5) {
            belowSafeArea_ = inset;
            frame_.size.height += inset;
        }
        placeContent(context);
        std::optional<Animation> animation;
        if (target_) {
            animation = target_->animation;
            reachTarget(context);
        }
        if (shownOffset_.set(offset_, animation) && graph()) graph()->noteAnimation(shownOffset_.end());
    }

    // Scrolls to the target, building lazy rows on the way: a row not built yet is first scrolled to where
    // its neighbours' lengths put it, then, built and measured, to where it really is.
    void reachTarget(LayoutContext& context) {
        ScrollTarget target = *std::exchange(target_, std::nullopt);
        if (!target.id) {
            offset_ = vertical() ? target.offset.y : target.offset.x;
            placeContent(context);
            return;
        }
        // Each placement may measure rows that change the estimate of the rows before the target: it is settled
        // once the target is built where it should be and a fresh measurement finds the content's length unchanged.
        for (int placements = 0; placements < 8; ++placements) {
            bool built = true;
            std::optional<Rect> found = builtFrame(content(), *target.id);
            if (!found) {
                built = false;
                found = unbuiltFrame(content(), *target.id);
            }
            if (!found) return;
            double wanted = std::clamp(offsetShowing(*found, target), 0.0, maxOffset());
            LayoutContext again{context.measurer, nextLayoutPass()};
            double length = along(content().measure(contentProposal(ProposedSize(frame_.size)), again)) + belowSafeArea_;
            if (built && std::abs(wanted - offset_) < 0.5 && std::abs(length - contentLength_) < 0.5) return;
            offset_ = wanted;
            placeContent(again);
        }
    }

    void requestScroll(ScrollTarget target) {
        target_ = std::move(target);
        if (graph()) graph()->requestLayout();
    }

    void placeContent(LayoutContext& context) {
        const Rect& frame = frame_;
        Size s = content().measure(contentProposal(ProposedSize(frame.size)), context);
        contentLength_ = vertical() ? s.height + belowSafeArea_ : s.width;
        offset_ = std::clamp(offset_, 0.0, maxOffset());
        Rect r(frame.origin, s);
        if (vertical()) {
            // Content narrower than the view sits in the middle, as the toolkit centres it.
            r.origin.x += (frame.width() - s.width) / 2;
            r.origin.y -= offset_;
        } else {
            r.origin.y += (frame.height() - s.height) / 2;
            r = mirrored(r, frame, environment_->layoutDirection);
            r.origin.x += environment_->layoutDirection == LayoutDirection::rightToLeft ? offset_ : -offset_;
        }
        content().place(r, context);
    }

    void render(RenderContext& context) const override {
        context.canvas.save();
        context.canvas.clip(frame_);
        RenderContext inner = context;
        inner.visible = context.visible.intersection(frame_);
        // An animated scroll draws the content where it is on its way to the new offset.
        double lag = offset_ - shownOffset_.current();
        if (lag != 0) {
            Point shift = vertical() ? Point{0, lag} : Point{rightToLeft() ? -lag : lag, 0};
            context.canvas.translate(shift.x, shift.y);
            inner.visible = inner.visible.offsetBy(-shift.x, -shift.y);
        }
        content().render(inner);
        context.canvas.restore();
    }

    Node* hitTest(Point point) override {
        if (!frame_.contains(point)) return nullptr;
        if (Node* hit = content().hitTest(point)) return hit;
        return this;
    }

    bool handleScroll(const ScrollEvent& event) override {
        const double delta = along(event.delta);
        // One gesture (a wheel turn, a trackpad swipe) comes as a burst of events: only its first asks, and where the
        // content stood then decides whose end was in view.
        const Instant now = Clock::current()->monotonicNow();
        const bool newGesture = !lastWheel_ || now - *lastWheel_ >= toTicks(wheelGestureGap);
        lastWheel_ = now;
        if (delta > 0 && newGesture) scrolledTowardsEnd();
        return moveBy(delta);
    }

    // Dragging moves the content with the finger.
    bool acceptsDrag() const override { return true; }
    void handleDrag(const DragEvent& event) override {
        if (event.phase == DragEvent::Phase::ended) {
            dragging_ = false;
            if (along(event.startLocation - event.location) >= endDragDistance) scrolledTowardsEnd();
            return;
        }
        if (!dragging_) {
            dragging_ = true;
            lastDragLocation_ = event.startLocation;
        }
        moveBy(along(lastDragLocation_ - event.location));
        lastDragLocation_ = event.location;
    }

    // True when the content moved.
    bool moveBy(double delta) {
        double before = offset_;
        offset_ = std::clamp(offset_ + delta, 0.0, maxOffset());
        if (offset_ == before) return false;
        if (graph()) graph()->requestLayout();
        return true;
    }

    std::string typeName() const override { return "ScrollView"; }
    double scrollOffset() const override { return offset_; }

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext& context) override {
        Size s = content().measure(contentProposal(p), context);
        // Greedy: it takes what it is offered, falling back to its content's size where nothing finite is.
        auto offered = [](std::optional<double> v, double fallback) {
            return v && std::isfinite(*v) ? *v : fallback;
        };
        return {offered(p.width, s.width), offered(p.height, s.height)};
    }

private:
    // A drag shorter than this is no scroll (a tap that slipped).
    static constexpr double endDragDistance = 10;
    // Wheel events closer than this to the one before belong to the same gesture.
    static constexpr Seconds wheelGestureGap{0.25};

    bool vertical() const { return axis_ == Axis::vertical; }
    double along(Size s) const { return vertical() ? s.height : s.width; }
    double along(Point p) const { return vertical() ? p.y : p.x; }

    // Tells every end watcher of this scroll view (not those of a scroll view nested in it) whose content ends
    // inside the visible part, as laid out when the gesture began.
    void scrolledTowardsEnd() {
        std::vector<std::function<void()>> actions;
        collectEndsInView(content(), actions);
        for (const auto& action : actions) action();
    }
    void collectEndsInView(Node& node, std::vector<std::function<void()>>& actions) const;
    bool endInView(const Rect& r) const {
        constexpr double slack = 0.5;
        if (vertical()) return r.maxY() <= frame_.maxY() + slack && r.maxY() >= frame_.minY() - slack;
        if (rightToLeft()) return r.minX() >= frame_.minX() - slack && r.minX() <= frame_.maxX() + slack;
        return r.maxX() <= frame_.maxX() + slack && r.maxX() >= frame_.minX() - slack;
    }
    bool rightToLeft() const {
        return !vertical() && environment_->layoutDirection == LayoutDirection::rightToLeft;
    }

    // The offset that puts `r` (window coordinates, at the current offset) where the target wants it.
    double offsetShowing(const Rect& r, const ScrollTarget& target) const {
        double visible = vertical() ? frame_.height() : frame_.width();
        // Distances along the axis from the content's start edge (the right one in a right-to-left row).
        double start = vertical() ? r.minY() - frame_.minY()
                       : rightToLeft() ? frame_.maxX() - r.maxX()
                                       : r.minX() - frame_.minX();
        start += offset_;
        double length = vertical() ? r.height() : r.width();
        double shift = vertical() ? target.offset.y : target.offset.x;
        if (!target.anchor) {
            if (start < offset_) return start + shift;
            if (start + length > offset_ + visible) return start + length - visible + shift;
            return offset_ + shift;
        }
        // Distances run from the start edge, and a unit point's x from the leading one: the same side.
        double fraction = vertical() ? target.anchor->y : target.anchor->x;
        return start + fraction * length - fraction * visible + shift;
    }

    static std::optional<Rect> builtFrame(Node& node, const ViewID& id) {
        if (node.explicitID() == id) return node.frame();
        for (const auto& c : node.children())
            if (c)
                if (auto r = builtFrame(*c, id)) return r;
        return std::nullopt;
    }
    static std::optional<Rect> unbuiltFrame(Node& node, const ViewID& id) {
        if (auto r = detail::unbuiltRowFrame(node, id)) return r;
        for (const auto& c : node.children())
            if (c)
                if (auto r = unbuiltFrame(*c, id)) return r;
        return std::nullopt;
    }

    ProposedSize contentProposal(const ProposedSize& p) const {
        return vertical() ? ProposedSize(p.width, std::nullopt) : ProposedSize(std::nullopt, p.height);
    }
    double maxOffset() const {
        return std::max(0.0, contentLength_ - (vertical() ? frame_.height() : frame_.width()));
    }

    Axis axis_ = Axis::vertical;
    double offset_ = 0;
    double contentLength_ = 0;  // with the room below the safe area
    double belowSafeArea_ = 0;  // how far the view runs on under the bottom of the safe area
    bool dragging_ = false;
    Point lastDragLocation_;
    std::optional<Instant> lastWheel_;
    std::optional<ScrollTarget> target_;
    AnimatedValue shownOffset_;
};

std::unique_ptr<Node> ScrollElement::makeNode() const { return std::make_unique<ScrollNode>(); }

struct EndWatchElement final : Element {
    AnyView content;
    std::function<void()> action;
    std::unique_ptr<Node> makeNode() const override;
};

// Marks content whose end the enclosing scroll view watches; changes nothing of its layout or drawing.
class EndWatchNode final : public WrapperNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const EndWatchElement&>(*element);
        action_ = e.action;
        updateChild(0, e.content.element(), context);
    }
    const std::function<void()>& action() const { return action_; }
    std::string typeName() const override { return "ScrollEndWatch"; }

private:
    std::function<void()> action_;
};

std::unique_ptr<Node> EndWatchElement::makeNode() const { return std::make_unique<EndWatchNode>(); }

void ScrollNode::collectEndsInView(Node& node, std::vector<std::function<void()>>& actions) const {
    if (auto* watch = dynamic_cast<EndWatchNode*>(&node); watch && watch->action() && endInView(watch->frame()))
        actions.push_back(watch->action());
    for (const auto& child : node.children())
        if (child && !dynamic_cast<ScrollNode*>(child.get())) collectEndsInView(*child, actions);
}

}  // namespace

AnyView onScrollAtEnd(AnyView content, std::function<void()> action) {
    auto e = std::make_shared<EndWatchElement>();
    e->content = std::move(content);
    e->action = std::move(action);
    return AnyView(std::move(e));
}

bool detail::scrollToEdge(Node& scrollView, bool end) {
    auto* node = dynamic_cast<ScrollNode*>(&scrollView);
    if (!node) return false;
    // A move far past either end is clamped to that end.
    node->moveBy(end ? infinity : -infinity);
    return true;
}

bool detail::requestScroll(Node& scrollView, ScrollTarget target) {
    auto* node = dynamic_cast<ScrollNode*>(&scrollView);
    if (!node) return false;
    node->requestScroll(std::move(target));
    return true;
}

ElementPtr ScrollView::element() const {
    auto e = std::make_shared<ScrollElement>();
    e->axis = axis_;
    e->showsIndicators = showsIndicators_;
    e->content = content_;
    return e;
}

}  // namespace platform

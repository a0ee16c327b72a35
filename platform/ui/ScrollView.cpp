#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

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
        Size s = content().measure(contentProposal(ProposedSize(frame.size)), context);
        contentLength_ = vertical() ? s.height : s.width;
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
        content().render(inner);
        context.canvas.restore();
    }

    Node* hitTest(Point point) override {
        if (!frame_.contains(point)) return nullptr;
        if (Node* hit = content().hitTest(point)) return hit;
        return this;
    }

    bool handleScroll(const ScrollEvent& event) override {
        double before = offset_;
        offset_ = std::clamp(offset_ + (vertical() ? event.delta.y : event.delta.x), 0.0, maxOffset());
        if (offset_ == before) return false;
        if (graph()) graph()->requestLayout();
        return true;
    }

    // Dragging moves the content with the finger.
    bool acceptsDrag() const override { return true; }
    void handleDrag(const DragEvent& event) override {
        if (event.phase == DragEvent::Phase::ended) {
            dragging_ = false;
            return;
        }
        if (!dragging_) {
            dragging_ = true;
            lastDragLocation_ = event.startLocation;
        }
        handleScroll({event.location, lastDragLocation_ - event.location});
        lastDragLocation_ = event.location;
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
    bool vertical() const { return axis_ == Axis::vertical; }
    ProposedSize contentProposal(const ProposedSize& p) const {
        return vertical() ? ProposedSize(p.width, std::nullopt) : ProposedSize(std::nullopt, p.height);
    }
    double maxOffset() const {
        return std::max(0.0, contentLength_ - (vertical() ? frame_.height() : frame_.width()));
    }

    Axis axis_ = Axis::vertical;
    double offset_ = 0;
    double contentLength_ = 0;
    bool dragging_ = false;
    Point lastDragLocation_;
};

std::unique_ptr<Node> ScrollElement::makeNode() const { return std::make_unique<ScrollNode>(); }

}  // namespace

ElementPtr ScrollView::element() const {
    auto e = std::make_shared<ScrollElement>();
    e->axis = axis_;
    e->showsIndicators = showsIndicators_;
    e->content = content_;
    return e;
}

}  // namespace platform

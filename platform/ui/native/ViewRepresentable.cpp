/*
 * Hosts one native control in the view tree for a representable element. Every update keeps the
 * newest element and creates the coordinator and control only once. It then re-applies the layout
 * hook, environment and window before handing the control to the element's own update. Removal
 * dismantles the control and detaches it. Placement passes on the frame and the measurer, and
 * sizing applies the control's layout priorities per axis.
 */
#include "platform/ui/native/ViewRepresentable.hpp"

#include <cmath>

#include "platform/ui/Node.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

class RepresentableNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        element_ = std::static_pointer_cast<const RepresentableElementBase>(element);
        // The coordinator is made first so the control can be built with it. Later updates reuse
        // both.
        if (!view_) {
            coordinator_ = element_->makeCoordinator();
            view_ = element_->makeView(coordinator_, *environment_);
        }
        // If makeView returns null, the node sizes to zero, draws nothing and takes no hits.
        if (!view_) return;
        // The graph is held weakly, so the control never keeps it alive. A request made after the
        // graph is gone is dropped.
        std::weak_ptr<ViewGraph> graph = context.graph.weak_from_this();
        view_->setLayoutRequest([graph] {
            if (auto g = graph.lock()) g->requestLayout();
        });
        view_->setLayoutDirection(environment_->layoutDirection);
        view_->setColorScheme(environment_->colorScheme);
        view_->setRedacted(environment_->isRedacted);
        view_->setWindow(FirstResponder::of(context.graph));
        // The element's update runs last, so it can override anything the environment just set.
        element_->updateView(*view_, coordinator_, *environment_);
    }

    void willRemove(BuildContext& context) override {
        if (view_) {
            // The representable's teardown sees the control while it is still attached, before its
            // hook and window are cleared.
            element_->dismantleView(*view_, coordinator_, *environment_);
            view_->setLayoutRequest({});
            view_->setWindow(nullptr);
        }
        Node::willRemove(context);
    }

    void place(const Rect& frame, LayoutContext& context) override {
        Node::place(frame, context);
        if (view_) {
            view_->setFrame(frame);
            view_->setTextMeasurer(&context.measurer);
        }
    }

    void render(RenderContext& context) const override {
        if (view_) view_->draw(context.canvas, context.measurer);
    }

    Node* hitTest(Point point) override { return view_ && frame_.contains(point) ? this : nullptr; }

    bool handleTap(const TapEvent& event) override {
        // Taps in a disabled subtree are dropped before the control sees them.
        return environment_->isEnabled && view_ && view_->tapped(event.location);
    }

    std::string typeName() const override { return element_ ? element_->typeName() : "ViewRepresentable"; }
    std::string text() const override { return view_ ? view_->inspectedText() : std::string(); }

    NativeView* view() const { return view_.get(); }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) override {
        if (!view_) return {0, 0};
        Size own = view_->sizeThatFits(proposal, context.measurer);
        return {fit(proposal.width, own.width, Axis::horizontal), fit(proposal.height, own.height, Axis::vertical)};
    }

private:
    // Example, offered 300: hugging 250 gives 300. With hugging 750, an own size of 400 shrinks to
    // 300 if compression resistance is 250, but stays 400 if it is 750.
    double fit(std::optional<double> offered, double own, Axis axis) const {
        if (!offered) return own;
        if (view_->contentHuggingPriority(axis) < 500) return *offered;
        if (own > *offered && view_->contentCompressionResistancePriority(axis) < 500) return *offered;
        return own;
    }

    std::shared_ptr<const RepresentableElementBase> element_;
    std::shared_ptr<void> coordinator_;
    std::shared_ptr<NativeView> view_;
};

}  // namespace

std::unique_ptr<Node> RepresentableElementBase::makeNode() const { return std::make_unique<RepresentableNode>(); }

NativeView* representedView(const Node& node) {
    auto* r = dynamic_cast<const RepresentableNode*>(&node);
    return r ? r->view() : nullptr;
}

}  // namespace platform

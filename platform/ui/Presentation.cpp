#include "platform/ui/Presentation.hpp"

#include "platform/ui/View.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

struct PresentationElement final : Element {
    AnyView content;
    detail::PresentationRequest request;
    std::unique_ptr<Node> makeNode() const override;
};

// Wraps the presenting view and owns the presented content's tree, which has no parent: the window lays it
// out and draws it above everything, and taps inside it never reach the presenting view.
class PresentationNode final : public WrapperNode, public PresentedView {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const PresentationElement&>(*element);
        updateChild(0, e.content.element(), context);
        request_ = e.request;
        if (presented_ && (!request_.presented || identity_ != request_.identity)) close(context);
        if (!request_.presented) return;
        identity_ = request_.identity;
        BuildContext inner = context;
        inner.stackAxis = std::nullopt;
        if (context.environment->holdsValuesWithinPresentation())
            inner.environment = std::make_shared<const EnvironmentValues>(context.environment->presented());
        inner.updateSlot(nullptr, presented_, request_.content().element());
        if (!listed_) {
            context.graph.present(this);
            listed_ = true;
        }
    }

    void willRemove(BuildContext& context) override {
        // The presenting view went away: its presentation goes with it, quietly.
        if (presented_) {
            context.remove(std::move(presented_));
            withdraw(context);
        }
        WrapperNode::willRemove(context);
    }

    PresentationStyle presentationStyle() const override { return request_.style; }
    Node* presentedRoot() const override { return presented_.get(); }

    void dismiss() override {
        if (!presented_ || !graph()) return;
        BuildContext context{*graph(), environment_, std::nullopt, depth()};
        close(context);
        if (request_.resetBinding) request_.resetBinding();
    }

    std::string typeName() const override {
        return request_.style == PresentationStyle::sheet ? "Sheet" : "FullScreenCover";
    }

private:
    // Removes the presented content (with whatever it presents in turn) and schedules onDismiss.
    void close(BuildContext& context) {
        context.remove(std::move(presented_));
        withdraw(context);
        if (request_.onDismiss) context.graph.enqueueAction(request_.onDismiss);
    }
    void withdraw(BuildContext& context) {
        context.graph.withdraw(this);
        listed_ = false;
    }

    detail::PresentationRequest request_;
    ViewID identity_;
    std::unique_ptr<Node> presented_;
    bool listed_ = false;
};

std::unique_ptr<Node> PresentationElement::makeNode() const { return std::make_unique<PresentationNode>(); }

}  // namespace

AnyView detail::presentation(AnyView content, PresentationRequest request) {
    auto e = std::make_shared<PresentationElement>();
    e->content = std::move(content);
    e->request = std::move(request);
    return AnyView(std::move(e));
}

}  // namespace platform

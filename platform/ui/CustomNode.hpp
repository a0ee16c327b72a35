#pragma once
// The node of a custom view: owns the identity's dynamic property slots and the subtree of its body.
#include "platform/ui/View.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

class CustomNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override;
    void rebuild(BuildContext& context) override;
    void place(const Rect& frame, LayoutContext& context) override;
    void appendLayoutItems(std::vector<Node*>& items) override;
    double layoutPriority() const override;
    double zIndex() const override;
    Rect frame() const override;
    std::string typeName() const override;

    int bodyEvaluationCount() const { return bodyCount_; }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) override;

private:
    void evaluate(BuildContext& context);
    Node* body() const { return child(0); }

    std::shared_ptr<const CustomElementBase> element_;
    std::vector<std::unique_ptr<DynamicSlot>> slots_;
    std::shared_ptr<const void> boundValue_;
    int bodyCount_ = 0;
};

// Lays out the layout items of a transparent container (a group or ForEach outside any stack) on top of each
// other, centred, as a layered stack would.
Size measureLayered(const std::vector<Node*>& items, const ProposedSize& proposal, LayoutContext& context);
void placeLayered(const std::vector<Node*>& items, const Rect& frame, LayoutContext& context);
Rect unionOfFrames(const std::vector<Node*>& items, const Rect& fallback);

}  // namespace platform

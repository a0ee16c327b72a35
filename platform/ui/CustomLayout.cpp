/*
 * Adapts a CustomLayout to the node tree. LayoutSubview proxies give the layout each flattened
 * child's measured size and priority, and record where `place` puts it. Sizing passes proxies with
 * no placement vector, so `place` calls record nothing there. Placing first centres every item at
 * its own size, lets the layout overwrite entries, then places each child after mirroring for the
 * layout direction.
 */
#include "platform/ui/CustomLayout.hpp"

#include "platform/ui/ViewGraph.hpp"

namespace platform {

Size LayoutSubview::sizeThatFits(const ProposedSize& proposal) const { return node_->measure(proposal, *context_); }

void LayoutSubview::place(Point position, const ProposedSize& proposal, UnitPoint anchor) const {
    Size s = node_->measure(proposal, *context_);
    // The anchor point of the measured size lands on `position`. For example, position (100, 50),
    // a centre anchor and a 40x20 size give an origin of (80, 40).
    Point origin{position.x - anchor.x * s.width, position.y - anchor.y * s.height};
    // A null vector means a sizing pass, so the placement is dropped.
    if (placements_) (*placements_)[index_] = Rect(origin, s);
}

double LayoutSubview::priority() const { return node_->layoutPriority(); }

namespace {

struct LayoutElement final : Element {
    std::shared_ptr<const CustomLayout> layout;
    std::vector<AnyView> children;
    std::unique_ptr<Node> makeNode() const override;
};

class CustomLayoutNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const LayoutElement&>(*element);
        layout_ = e.layout;
        std::vector<ChildSpec> specs;
        for (const auto& c : e.children) specs.push_back({c.element(), {}});
        BuildContext inner = context;
        // The layout's children are not told an enclosing stack's axis.
        inner.stackAxis = std::nullopt;
        inner.updateChildren(*this, children_, specs);
    }

    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        auto items = layoutItems();
        // Each item starts centred at the size it takes for the whole frame; any subview the
        // layout never places keeps that default.
        std::vector<Rect> placements(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            Size s = items[i]->measure(ProposedSize(frame.size), context);
            placements[i] = Rect(alignedOrigin(s, frame, Alignment::center), s);
        }
        layout_->placeSubviews(frame, ProposedSize(frame.size), subviews(items, context, &placements));
        // Placements are mirrored within the frame for the environment's layout direction before
        // each child is placed.
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->place(mirrored(placements[i], frame, environment_->layoutDirection), context);
    }

    std::string typeName() const override { return "CustomLayout"; }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) override {
        auto items = layoutItems();
        return layout_->sizeThatFits(proposal, subviews(items, context, nullptr));
    }

private:
    // Children are flattened through appendLayoutItems, so one child may yield several subviews or
    // none; subview indices follow this order.
    std::vector<Node*> layoutItems() const {
        std::vector<Node*> items;
        for (const auto& c : children_) c->appendLayoutItems(items);
        return items;
    }
    static LayoutSubviews subviews(const std::vector<Node*>& items, LayoutContext& context,
                                   std::vector<Rect>* placements) {
        LayoutSubviews out;
        for (std::size_t i = 0; i < items.size(); ++i) out.emplace_back(*items[i], context, placements, i);
        return out;
    }

    std::shared_ptr<const CustomLayout> layout_;
};

std::unique_ptr<Node> LayoutElement::makeNode() const { return std::make_unique<CustomLayoutNode>(); }

}  // namespace

ElementPtr CustomLayoutView::element() const {
    auto e = std::make_shared<LayoutElement>();
    e->layout = layout_;
    e->children = children_;
    return e;
}

}  // namespace platform

#pragma once
// Layouts written outside the engine (a flow of tags, a grid): a CustomLayout sizes and places the views of a
// CustomLayoutView through LayoutSubview handles, in the same propose-and-respond terms the stacks use.
// Placements are made left to right; the engine mirrors them for right-to-left layouts.
#include <memory>
#include <vector>

#include "platform/ui/UnitPoint.hpp"
#include "platform/ui/View.hpp"

namespace platform {

struct LayoutContext;

class LayoutSubview {
public:
    // What the view answers to a proposal.
    Size sizeThatFits(const ProposedSize& proposal) const;
    // Places the view with its `anchor` at `position` (window coordinates), proposing `proposal` to it.
    void place(Point position, const ProposedSize& proposal, UnitPoint anchor = UnitPoint::topLeading()) const;
    double priority() const;

    LayoutSubview(Node& node, LayoutContext& context, std::vector<Rect>* placements, std::size_t index)
        : node_(&node), context_(&context), placements_(placements), index_(index) {}

private:
    Node* node_;
    LayoutContext* context_;
    std::vector<Rect>* placements_;
    std::size_t index_;
};
using LayoutSubviews = std::vector<LayoutSubview>;

class CustomLayout {
public:
    virtual ~CustomLayout() = default;
    virtual Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const = 0;
    // `bounds` is the frame the layout was given; unplaced subviews are left at the centre with their size.
    virtual void placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                               const LayoutSubviews& subviews) const = 0;
};

class CustomLayoutView : public View<CustomLayoutView> {
public:
    CustomLayoutView(std::shared_ptr<const CustomLayout> layout, std::vector<AnyView> children)
        : layout_(std::move(layout)), children_(std::move(children)) {}
    ElementPtr element() const;

private:
    std::shared_ptr<const CustomLayout> layout_;
    std::vector<AnyView> children_;
};

}  // namespace platform

/*
 * Lays out wrapped items. flowGeometry computes frames from sizes alone; FlowNode measures its
 * children, asks flowGeometry for both its size and its children's frames, and places each child
 * at its frame, mirrored for the layout direction. FlowLayout::body packs the items and spacing
 * into the element the node reads on update.
 */
#include "VeskSDK/ui/foundation/FlowLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ViewGraph.hpp"

namespace vesk {

using platform::Rect;
using platform::Size;

// For example, with a line width of 100, spacing 5 and three 40×20 items, each padded to 50×30:
// the first sits at (5,5), the second at (55,5), since 100 is not over 100, and the third wraps to
// (5,35); the size is 100×60.
FlowGeometry flowGeometry(const std::vector<Size>& itemSizes, double lineWidth, double spacing) {
    FlowGeometry out;
    double x = 0, y = 0, lineHeight = 0, widest = 0;
    for (Size item : itemSizes) {
        Size padded{item.width + 2 * spacing, item.height + 2 * spacing};
        // Pass 1: wrap when the item does not fit what is left of a started line.
        if (x > 0 && x + padded.width > lineWidth) {
            y += lineHeight;
            x = 0;
            lineHeight = 0;
        }
        // Pass 2: place it after the items already on the line.
        out.frames.emplace_back(x + spacing, y + spacing, item.width, item.height);
        x += padded.width;
        lineHeight = std::max(lineHeight, padded.height);
        widest = std::max(widest, x);
    }
    // The width is the longest line reached, which may be less than the line width.
    out.size = {widest, y + lineHeight};
    return out;
}

namespace {

using platform::Node;

struct FlowElement final : platform::Element {
    std::vector<FlowLayout::Item> items;
    double spacing = 0;
    std::unique_ptr<Node> makeNode() const override;
};

class FlowNode final : public Node {
public:
    void update(const platform::ElementPtr& element, platform::BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const FlowElement&>(*element);
        spacing_ = e.spacing;
        std::vector<platform::ChildSpec> specs;
        for (const auto& [key, view] : e.items) specs.push_back({view.element(), key});
        platform::BuildContext inner = context;
        // Children are built with no stack axis of their own.
        inner.stackAxis = std::nullopt;
        inner.updateChildren(*this, children_, specs);
    }

    void place(const Rect& frame, platform::LayoutContext& context) override {
        frame_ = frame;
        auto sizes = itemSizes(frame.width(), context);
        auto geometry = flowGeometry(sizes, frame.width(), spacing_);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Rect r = geometry.frames[i].offsetBy(frame.minX(), frame.minY());
            PLATFORM_UI_VERIFY(r.minY() >= frame.minY());
            // Each child gets its geometry frame shifted to the node's origin, then mirrored
            // within the node's frame under right-to-left layout.
            children_[i]->place(platform::mirrored(r, frame, environment().layoutDirection), context);
        }
    }

    std::string typeName() const override { return "FlowLayout"; }

protected:
    Size sizeThatFits(const platform::ProposedSize& proposal, platform::LayoutContext& context) override {
        // An unspecified width means infinity: every item stays on one line and the reported width
        // is that line's.
        double width = proposal.width.value_or(platform::infinity);
        auto geometry = flowGeometry(itemSizes(width, context), width, spacing_);
        // The layout takes the width it is offered and the height of its lines.
        return {std::isfinite(width) ? width : geometry.size.width, geometry.size.height};
    }

private:
    // Each item at its ideal size, an item wider than the line at the line's width.
    std::vector<Size> itemSizes(double lineWidth, platform::LayoutContext& context) {
        std::vector<Size> sizes;
        // The room for an item's own width, excluding its padding on both sides, is never
        // negative.
        double room = std::max(0.0, lineWidth - 2 * spacing_);
        for (auto& child : children_) {
            Size s = child->measure(platform::ProposedSize::unspecified(), context);
            // Only items wider than the room are measured again, with their width capped at the
            // room and their height left free.
            if (s.width > room) s = child->measure(platform::ProposedSize(room, std::nullopt), context);
            sizes.push_back(s);
        }
        return sizes;
    }

    double spacing_ = 0;
};

std::unique_ptr<Node> FlowElement::makeNode() const { return std::make_unique<FlowNode>(); }

}  // namespace

platform::AnyView FlowLayout::body() const {
    auto e = std::make_shared<FlowElement>();
    e->items = items_;
    e->spacing = spacing_;
    return platform::AnyView(e).padding(platform::Edges::bottom);
}

}  // namespace vesk

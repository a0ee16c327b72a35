/*
 * Gives views a handle for scrolling the scroll view around them. ScrollLocator turns its callback
 * into a LocatorElement. Whenever the node built from that element is updated, it hands the
 * callback a ScrollHandle made from the node's link. The handle walks up from the locator's node
 * through its parents to the first node named "ScrollView" and forwards requests to
 * detail::scrollToEdge or detail::requestScroll.
 */
#include "platform/ui/ScrollLocator.hpp"

#include <locale>
#include <sstream>

#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

struct LocatorElement final : Element {
    std::function<void(ScrollHandle)> onUpdate;
    std::unique_ptr<Node> makeNode() const override;
};

class LocatorNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const LocatorElement&>(*element);
        if (e.onUpdate) e.onUpdate(ScrollHandle(link()));
    }
    std::string typeName() const override { return "ScrollLocator"; }

protected:
    // Takes the offered size and zero on unspecified axes, so it adds nothing to a size that fits
    // its content.
    Size sizeThatFits(const ProposedSize& p, LayoutContext&) override { return p.replacingUnspecified({0, 0}); }
};

std::unique_ptr<Node> LocatorElement::makeNode() const { return std::make_unique<LocatorNode>(); }

}  // namespace

Node* ScrollHandle::enclosingScrollView() const {
    // A null locator, or one whose node is gone, finds nothing. Matching by type name stops at the
    // nearest enclosing scroll view.
    for (Node* n = locator_ ? locator_->node() : nullptr; n; n = n->parent())
        if (n->typeName() == "ScrollView") return n;
    return nullptr;
}

bool ScrollHandle::scrollToEdge(bool end) const {
    Node* scroll = enclosingScrollView();
    return scroll && detail::scrollToEdge(*scroll, end);
}

bool ScrollHandle::scrollTo(const ViewID& id, std::optional<UnitPoint> anchor, Point offset) const {
    Node* scroll = enclosingScrollView();
    // The animation is captured at call time, so a call inside withAnimation animates the scroll
    // made at the next layout.
    return scroll && detail::requestScroll(*scroll, ScrollTarget{id, anchor, offset, currentAnimation()});
}

bool ScrollHandle::scrollToOffset(double offset) const {
    Node* scroll = enclosingScrollView();
    return scroll &&
           detail::requestScroll(*scroll, ScrollTarget{std::nullopt, std::nullopt, {offset, offset}, currentAnimation()});
}

std::optional<std::string> ScrollHandle::scrollViewDescription() const {
    Node* scroll = enclosingScrollView();
    if (!scroll) return std::nullopt;
    Rect f = scroll->frame();
    std::ostringstream s;
    s.imbue(std::locale::classic());  // "." and no grouping, whatever locale the host made global
    s << "<ScrollView frame = (" << f.minX() << " " << f.minY() << "; " << f.width() << " " << f.height()
      << "); contentOffset = " << scroll->scrollOffset() << ">";
    return s.str();
}

ElementPtr ScrollLocator::element() const {
    auto e = std::make_shared<LocatorElement>();
    e->onUpdate = onUpdate_;
    return e;
}

}  // namespace platform

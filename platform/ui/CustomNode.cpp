/*
 * Drives the node of a custom view. Each update or rebuild re-evaluates the element's body against
 * the node's slots, environment and link, then reconciles the result as child 0. Layout passes
 * through to that body's layout items: one item is measured and placed at the whole frame, while
 * zero or several are stacked centred by measureLayered and placeLayered. The node reports the
 * union of those items' frames, or the frame it was last placed at when there are none.
 */
#include "platform/ui/CustomNode.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

// When demangling fails, the mangled name is kept; std::free is called either way and does nothing
// on a null pointer. Names with a template argument list keep their namespaces, because their last
// "::" could sit inside the arguments.
std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    // Drop the namespace: the inspector finds views by their own name.
    if (auto pos = result.rfind("::"); pos != std::string::npos && result.find('<') == std::string::npos)
        result = result.substr(pos + 2);
    return result;
}

std::unique_ptr<Node> CustomElementBase::makeNode() const { return std::make_unique<CustomNode>(); }

void CustomNode::update(const ElementPtr& element, BuildContext& context) {
    adopt(context);
    element_ = std::static_pointer_cast<const CustomElementBase>(element);
    evaluate(context);
}

void CustomNode::rebuild(BuildContext& context) { evaluate(context); }

void CustomNode::evaluate(BuildContext& context) {
    // The flag is cleared before the body runs, so a write made during evaluation can mark the
    // node invalid again.
    setInvalidated(false);
    // What the body and the content it updates read is read by this view.
    ReaderScope reading(link());
    AnyView body = element_->evaluate(slots_, *environment_, link(), boundValue_);
    // Counts every evaluation, from updates and rebuilds alike; the inspector reports this number.
    ++bodyCount_;
    updateChild(0, body.element(), context);
}

Size CustomNode::sizeThatFits(const ProposedSize& proposal, LayoutContext& context) {
    std::vector<Node*> items;
    body()->appendLayoutItems(items);
    // A single item gets the proposal unchanged, so a one-view body measures exactly as that view.
    if (items.size() == 1) return items[0]->measure(proposal, context);
    return measureLayered(items, proposal, context);
}

void CustomNode::place(const Rect& frame, LayoutContext& context) {
    frame_ = frame;
    std::vector<Node*> items;
    body()->appendLayoutItems(items);
    if (items.size() == 1) {
        items[0]->place(frame, context);
    } else {
        placeLayered(items, frame, context);
    }
}

void CustomNode::appendLayoutItems(std::vector<Node*>& items) { body()->appendLayoutItems(items); }

double CustomNode::layoutPriority() const { return body()->layoutPriority(); }

double CustomNode::zIndex() const { return body()->zIndex(); }

Rect CustomNode::frame() const {
    std::vector<Node*> items;
    // The const_cast is needed because appendLayoutItems is non-const while frame() is const.
    const_cast<Node*>(body())->appendLayoutItems(items);
    return unionOfFrames(items, frame_);
}

std::string CustomNode::typeName() const { return element_->typeName(); }

// Transparent containers --------------------------------------------------------------------------------------------

Size measureLayered(const std::vector<Node*>& items, const ProposedSize& proposal, LayoutContext& context) {
    // Each axis is maximised on its own: items of 40×10 and 20×30 give 40×30. With no items the
    // result is a default Size.
    Size size;
    for (Node* item : items) {
        Size s = item->measure(proposal, context);
        size.width = std::max(size.width, s.width);
        size.height = std::max(size.height, s.height);
    }
    return size;
}

void placeLayered(const std::vector<Node*>& items, const Rect& frame, LayoutContext& context) {
    for (Node* item : items) {
        // Each item is measured again against the frame's size and placed at its own size, so a
        // smaller item is centred rather than stretched.
        Size s = item->measure(ProposedSize(frame.size), context);
        item->place(Rect(alignedOrigin(s, frame, Alignment::center), s), context);
    }
}

Rect unionOfFrames(const std::vector<Node*>& items, const Rect& fallback) {
    // A container with no layout items reports the fallback, which is the frame it was given.
    if (items.empty()) return fallback;
    Rect r = items[0]->frame();
    for (std::size_t i = 1; i < items.size(); ++i) r = r.united(items[i]->frame());
    return r;
}

}  // namespace platform

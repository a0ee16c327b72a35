/*
 * Base behaviour of retained view nodes: copying build state into a node, reconciling children by
 * slot, a per-pass measurement cache in front of each node's sizeThatFits, and default placement,
 * drawing and hit testing that recurse over children. WrapperNode forwards sizing, placement,
 * priority and z index to child 0. NodeLink lets any thread ask the graph to invalidate a node by
 * hopping to the main queue. DynamicPropertyBinder keeps a thread-local chain of binders so
 * property copies made during evaluation find their slots.
 */
#include "platform/ui/Node.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

std::uint64_t nextLayoutPass() {
    // The counter pre-increments, so the first pass is 1 and never matches a fresh node's
    // cachePass_ of 0.
    static std::uint64_t pass = 0;
    return ++pass;
}

Node::~Node() {
    // Links are shared and can outlive the node, so the node tells its link it is gone.
    if (link_) link_->detach();
}

const std::shared_ptr<NodeLink>& Node::link() {
    // Made on first request and then reused, so every caller shares one link.
    if (!link_) link_ = std::make_shared<NodeLink>(this);
    return link_;
}

void Node::rebuild(BuildContext&) {}

void Node::willRemove(BuildContext& context) {
    for (auto& c : children_)
        if (c) c->willRemove(context);
}

void Node::adopt(BuildContext& context) {
    environment_ = context.environment;
    graph_ = &context.graph;
    depth_ = context.depth;
    stackAxis_ = context.stackAxis;
    cacheCount_ = 0;  // a new description may answer differently, even within one layout pass
}

void Node::updateChild(std::size_t index, const ElementPtr& element, BuildContext& context) {
    // Growing fills the new slots with null children, which place, render and hitTest skip.
    if (children_.size() <= index) children_.resize(index + 1);
    context.updateSlot(this, children_[index], element);
}

Size Node::measure(const ProposedSize& proposal, LayoutContext& context) {
    if (cachePass_ != context.pass) {
        cachePass_ = context.pass;
        cacheCount_ = 0;
    }
    // cacheCount_ keeps counting past the four entries; only entries written in this pass are
    // searched, e.g. after six measurements all four are searched.
    std::size_t n = std::min(cacheCount_, cache_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (cache_[i].proposal == proposal) return cache_[i].size;
    Size size = sizeThatFits(proposal, context);
    // A view may answer infinity only when offered infinity (that is how stacks learn how far it stretches).
    PLATFORM_UI_VERIFY(size.width >= 0 && size.height >= 0);
    PLATFORM_UI_VERIFY(std::isfinite(size.width) || (proposal.width && std::isinf(*proposal.width)));
    PLATFORM_UI_VERIFY(std::isfinite(size.height) || (proposal.height && std::isinf(*proposal.height)));
    // The cache is a ring: the fifth distinct proposal in a pass (count 4) overwrites entry 0.
    cache_[cacheCount_ % cache_.size()] = {proposal, size};
    ++cacheCount_;
    return size;
}

void Node::place(const Rect& frame, LayoutContext& context) {
    PLATFORM_UI_VERIFY(std::isfinite(frame.width()) && std::isfinite(frame.height()));
    frame_ = frame;
    // By default every child gets this node's whole frame.
    for (auto& c : children_)
        if (c) c->place(frame, context);
}

void Node::render(RenderContext& context) const {
    for (const auto& c : children_)
        if (c) c->render(context);
}

Node* Node::hitTest(Point point) {
    // Children are tried last to first, so the one drawn on top wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (*it)
            if (Node* hit = (*it)->hitTest(point)) return hit;
    return nullptr;
}

bool Node::handleTap(const TapEvent&) { return false; }

bool Node::handleScroll(const ScrollEvent&) { return false; }

void Node::appendLayoutItems(std::vector<Node*>& items) { items.push_back(this); }

double Node::layoutPriority() const { return 0; }

double Node::zIndex() const { return 0; }

// WrapperNode ---------------------------------------------------------------------------------------------------

Size WrapperNode::sizeThatFits(const ProposedSize& proposal, LayoutContext& context) {
    return content().measure(proposal, context);
}

void WrapperNode::place(const Rect& frame, LayoutContext& context) {
    frame_ = frame;
    content().place(frame, context);
}

double WrapperNode::layoutPriority() const { return content().layoutPriority(); }

double WrapperNode::zIndex() const { return content().zIndex(); }

// NodeLink and the property binder ------------------------------------------------------------------------------

void NodeLink::invalidate() const {
    if (!MainQueue::shared().isMainThread()) {
        // The captured shared pointer keeps the link alive until the main queue runs the retry.
        MainQueue::shared().post([self = shared_from_this()] { self->invalidate(); });
        return;
    }
    if (node_ && node_->graph()) node_->graph()->invalidate(*node_);
}

namespace {
// Binders nest: each constructor saves the previous current binder and the destructor restores it,
// so they must be destroyed in reverse order.
thread_local DynamicPropertyBinder* currentBinder = nullptr;
}

DynamicPropertyBinder::DynamicPropertyBinder(std::vector<std::unique_ptr<DynamicSlot>>& slots,
                                             const EnvironmentValues& environment, std::shared_ptr<NodeLink> link)
    : slots_(slots), environment_(environment), link_(std::move(link)), previous_(currentBinder) {
    currentBinder = this;
}

DynamicPropertyBinder::~DynamicPropertyBinder() { currentBinder = previous_; }

DynamicPropertyBinder* DynamicPropertyBinder::current() { return currentBinder; }

}  // namespace platform

#include "platform/ui/ViewGraph.hpp"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/View.hpp"

namespace platform {

// BuildContext ------------------------------------------------------------------------------------------------

void BuildContext::updateSlot(Node* parent, std::unique_ptr<Node>& slot, const ElementPtr& element, const ViewID& key) {
    assert(element);
    // typeid of a plain reference: through the pointer's operator* it would be an evaluated call.
    const Element& described = *element;
    const std::type_info& kind = typeid(described);
    if (slot && (slot->kind() != kind || slot->explicitID() != key)) remove(std::move(slot));
    if (!slot) {
        slot = element->makeNode();
        slot->kind_ = &kind;
        slot->id_ = key;
    }
    slot->parent_ = parent;
    BuildContext inner = nested();
    slot->update(element, inner);
}

void BuildContext::updateChildren(Node& parent, std::vector<std::unique_ptr<Node>>& children,
                                  const std::vector<ChildSpec>& specs) {
    std::vector<std::unique_ptr<Node>> old = std::move(children);
    children.clear();
    children.resize(specs.size());

    std::unordered_map<ViewID, std::size_t> byKey;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i] && !old[i]->explicitID().isEmpty()) byKey.emplace(old[i]->explicitID(), i);

    // Pass 1: match every row description with the node it had before, by key or else by position.
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const auto& rowSpec = specs[i];
        const Element& described = *rowSpec.element;
        const std::type_info& kind = typeid(described);
        std::unique_ptr<Node>* candidate = nullptr;
        if (!rowSpec.key.isEmpty()) {
            auto it = byKey.find(rowSpec.key);
            if (it != byKey.end()) candidate = &old[it->second];
        } else if (i < old.size() && old[i] && old[i]->explicitID().isEmpty()) {
            candidate = &old[i];
        }
        if (candidate && *candidate && (*candidate)->kind() == kind) children[i] = std::move(*candidate);
    }
    // Pass 2: what found no match leaves, before anything new arrives.
    for (auto& node : old)
        if (node) remove(std::move(node));
    // Pass 3: bring every child up to date (new ones are made here).
    for (std::size_t i = 0; i < specs.size(); ++i) updateSlot(&parent, children[i], specs[i].element, specs[i].key);
}

void BuildContext::remove(std::unique_ptr<Node> node) {
    if (!node) return;
    node->willRemove(*this);
    if (const auto& animation = graph.animation())
        if (auto end = detail::beginRemovalTransition(*node, *animation)) {
            // It only draws from now on: nothing it holds may reach back into the tree or rebuild it.
            std::function<void(Node&)> detach = [&detach](Node& n) {
                if (n.link_) n.link_->detach();
                for (auto& c : n.children_)
                    if (c) detach(*c);
            };
            detach(*node);
            node->parent_ = nullptr;
            graph.depart(std::move(node), *end);
            return;
        }
    node.reset();
}

// ViewGraph -----------------------------------------------------------------------------------------------------

ViewGraph::ViewGraph() : environment_(std::make_shared<EnvironmentValues>()) {}

ViewGraph::~ViewGraph() {
    // Tear the tree down quietly: a window that goes away is not a removal the views should hear about.
    presentations_.clear();
    departing_.clear();
    root_.reset();
}

std::shared_ptr<ViewGraph> ViewGraph::make() {
    // Views are made on the main thread: make sure the main queue knows it is this one before any observer
    // fires from elsewhere.
    MainQueue::shared();
    return std::shared_ptr<ViewGraph>(new ViewGraph());
}

void ViewGraph::setRoot(const AnyView& root) {
    rootElement_ = root.element();
    rootDirty_ = true;
}

void ViewGraph::setEnvironment(EnvironmentValues environment) {
    environment_ = std::make_shared<const EnvironmentValues>(std::move(environment));
    rootDirty_ = true;
}

void ViewGraph::invalidate(Node& node) {
    if (auto animation = currentAnimation()) pendingAnimation_ = animation;
    if (node.isInvalidated()) return;
    node.setInvalidated(true);
    invalidated_.push_back(node.link());
    scheduleUpdate();
}

void ViewGraph::scheduleUpdate() {
    if (scheduled_ || updating_) return;
    scheduled_ = true;
    MainQueue::shared().post([weak = weak_from_this()] {
        if (auto graph = weak.lock()) {
            graph->scheduled_ = false;
            graph->update();
        }
    });
}

void ViewGraph::noteAnimation(const AnimatedValue& value) {
    if (value.repeatsForever()) {
        repeating_.push_back(value.foreverToken());
    } else {
        noteAnimation(value.end());
    }
}

bool ViewGraph::hasRepeatingAnimation() {
    std::erase_if(repeating_, [](const std::weak_ptr<const void>& token) { return token.expired(); });
    return !repeating_.empty();
}

void ViewGraph::depart(std::unique_ptr<Node> node, Instant end) {
    noteAnimation(end);
    departing_.push_back(std::move(node));
    departingEnds_.push_back(end);
}

const std::vector<std::unique_ptr<Node>>& ViewGraph::departing(Instant now) {
    for (std::size_t i = departing_.size(); i-- > 0;)
        if (departingEnds_[i] <= now) {
            departing_.erase(departing_.begin() + long(i));
            departingEnds_.erase(departingEnds_.begin() + long(i));
        }
    return departing_;
}

void ViewGraph::enqueueAction(std::function<void()> action) { actions_.push_back(std::move(action)); }

void ViewGraph::update() {
    if (updating_ || !needsUpdate()) {
        runActions();
        return;
    }
    updating_ = true;
    struct Finish {
        bool& flag;
        ~Finish() { flag = false; }  // a body that throws must not leave the graph stuck mid-update
    } finish{updating_};
    animation_ = std::exchange(pendingAnimation_, std::nullopt);
    if (rootDirty_ && rootElement_) {
        rootDirty_ = false;
        invalidated_.clear();
        BuildContext context{*this, environment_, std::nullopt, 0};
        context.updateSlot(nullptr, root_, rootElement_);
    } else {
        rootDirty_ = false;
        // Parents first: re-evaluating a parent re-evaluates its children, which then have nothing left to do.
        auto pending = std::move(invalidated_);
        invalidated_.clear();
        std::erase_if(pending, [](const auto& link) { return !link->isAlive(); });
        std::stable_sort(pending.begin(), pending.end(),
                         [](const auto& a, const auto& b) { return a->node()->depth() < b->node()->depth(); });
        for (auto& link : pending) {
            // Links die with their nodes, so a node removed by an earlier rebuild of this loop is skipped.
            Node* node = link->node();
            if (!node || !node->isInvalidated()) continue;
            BuildContext context{*this, node->environmentPointer(), node->stackAxis(), node->depth()};
            // Cleared first: a body that writes its own state invalidates the node again, for the next turn.
            node->setInvalidated(false);
            node->rebuild(context);
        }
    }
    ++updateCount_;
    animation_.reset();
    updating_ = false;
    // Invalidations raised while updating (a body that writes state) get their own turn.
    if (!invalidated_.empty()) scheduleUpdate();
    if (didUpdate_) didUpdate_();
    runActions();
}

void ViewGraph::runActions() {
    // Actions may queue more actions (an appear handler that inserts a view): run until none is left.
    for (int round = 0; !actions_.empty() && round < 100; ++round) {
        auto actions = std::move(actions_);
        actions_.clear();
        for (auto& action : actions) action();
    }
}

}  // namespace platform

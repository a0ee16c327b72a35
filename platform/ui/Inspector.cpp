/*
 * Queries a window's live node tree. Inspector searches every root depth-first and wraps each
 * match as an InspectedView, which then answers questions about one node by searching that node's
 * own subtree. A single find throws runtime_error naming the criterion when nothing matches, while
 * findAll and the counts return an empty list or zero. frame and tap run the window's layout
 * first, so the geometry they use is current.
 */
#include "platform/ui/Inspector.hpp"

#include <stdexcept>

#include "platform/ui/CustomNode.hpp"

namespace platform {

namespace {

// Depth-first, in child order: the first match is the one a reader meets first.
Node* firstMatch(Node& node, const std::function<bool(const Node&)>& match) {
    // A node is tested before its children, so an outer match wins over an inner one.
    if (match(node)) return &node;
    for (const auto& c : node.children())
        if (c)
            if (Node* found = firstMatch(*c, match)) return found;
    return nullptr;
}

void allMatches(Node& node, const std::function<bool(const Node&)>& match, std::vector<Node*>& out) {
    // Matches are collected in the same pre-order that firstMatch walks.
    if (match(node)) out.push_back(&node);
    for (const auto& c : node.children())
        if (c) allMatches(*c, match, out);
}

}  // namespace

bool InspectedView::isEnabled() const {
    // A view's own `.disabled(true)` is an environment wrapper around it: read the state inside the wrappers.
    Node* node = node_;
    // Steps down through first children while the node is an Environment or Identity wrapper,
    // stopping at a node of another type or at one with no children. This lets a view's own
    // disabled modifier be seen.
    while ((node->typeName() == "Environment" || node->typeName() == "Identity") && !node->children().empty())
        node = node->children()[0].get();
    return node->environment().isEnabled;
}

std::string InspectedView::text() const {
    // This may match the node itself; with no Text in the subtree, the result is an empty string.
    Node* found = firstMatch(*node_, [](const Node& n) { return n.typeName() == "Text"; });
    return found ? found->text() : std::string();
}

Rect InspectedView::frame() const {
    // Layout runs first, so a frame read after a state change is not stale.
    window_->layout();
    return node_->frame();
}

std::optional<Color> InspectedView::color() const {
    // The first node in pre-order that reports a drawn colour answers; nullopt when none does.
    Node* found = firstMatch(*node_, [](const Node& n) { return n.drawnColor().has_value(); });
    return found ? found->drawnColor() : std::nullopt;
}

std::optional<Font> InspectedView::font() const {
    Node* found = firstMatch(*node_, [](const Node& n) { return n.drawnFont().has_value(); });
    return found ? found->drawnFont() : std::nullopt;
}

int InspectedView::bodyEvaluationCount() const {
    // The nearest custom node in pre-order, which may be the node itself, is used; the result is 0
    // when the subtree has none.
    Node* found = firstMatch(*node_, [](const Node& n) { return dynamic_cast<const CustomNode*>(&n) != nullptr; });
    return found ? static_cast<CustomNode*>(found)->bodyEvaluationCount() : 0;
}

// The tap lands at the centre of the freshly laid-out frame; the result is whatever the window's
// tap returns.
bool InspectedView::tap() const { return window_->tap(frame().center()); }

InspectedView Inspector::findOne(const std::function<bool(const Node&)>& match, const std::string& what) const {
    // Roots are tried in the window's order, and the first root containing a match wins.
    for (Node* root : window_.roots())
        if (Node* found = firstMatch(*root, match)) return InspectedView(*found, window_);
    // The message names the criterion the caller passed, for example "text \"OK\"".
    throw std::runtime_error("no view found with " + what);
}

InspectedView Inspector::findText(const std::string& text) const {
    return findOne([&](const Node& n) { return n.typeName() == "Text" && n.text() == text; }, "text \"" + text + "\"");
}

InspectedView Inspector::findType(const std::string& typeName) const {
    return findOne([&](const Node& n) { return n.typeName() == typeName; }, "type " + typeName);
}

InspectedView Inspector::findID(const ViewID& id) const {
    // Only nodes with an explicit ID can equal the searched id.
    return findOne([&](const Node& n) { return n.explicitID() == id; }, "id " + id.description());
}

InspectedView Inspector::findAccessibilityLabel(const std::string& label) const {
    return findOne([&](const Node& n) { return n.accessibilityLabel() == label; }, "accessibility label " + label);
}

std::vector<InspectedView> Inspector::findAll(const std::function<bool(const Node&)>& match) const {
    std::vector<Node*> nodes;
    // Matches from all roots are gathered, root by root.
    for (Node* root : window_.roots()) allMatches(*root, match, nodes);
    std::vector<InspectedView> views;
    for (Node* n : nodes) views.emplace_back(*n, window_);
    return views;
}

std::vector<InspectedPresentation> Inspector::presentations() const {
    std::vector<InspectedPresentation> out;
    for (PresentedView* p : window_.presentations())
        out.push_back({p->presentationStyle(), InspectedView(*p->presentedRoot(), window_)});
    return out;
}

std::size_t Inspector::countText(const std::string& text) const {
    // Uses the same test as findText, but counts every match and never throws.
    return findAll([&](const Node& n) { return n.typeName() == "Text" && n.text() == text; }).size();
}

std::size_t Inspector::countType(const std::string& typeName) const {
    return findAll([&](const Node& n) { return n.typeName() == typeName; }).size();
}

}  // namespace platform

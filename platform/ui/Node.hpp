#pragma once
// The one interface of the retained view tree. Every view kind (text, shape, stack, each modifier) is a small
// node that answers the same questions: take a new description, propose-and-respond sizing, placement, drawing,
// hit testing. Modifiers are nodes wrapping their content as child 0.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/DynamicProperty.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ViewID.hpp"

namespace platform {

class Canvas;
class Element;
class ViewGraph;
class TextMeasurer;
struct BuildContext;

struct LayoutContext {
    TextMeasurer& measurer;
    std::uint64_t pass = 0;  // measurements are cached for one pass
};
// A pass number never used before, across windows, so a node's measurement cache can never be mistaken for
// current.
std::uint64_t nextLayoutPass();

struct RenderContext {
    Canvas& canvas;
    TextMeasurer& measurer;
    Rect visible;  // the window's bounds: stacks skip children far outside it
};

// Events (the hook the gesture layer builds on).
struct TapEvent {
    Point location;
};
// One step of a drag, in window coordinates. Every drag ends with one `ended` step.
struct DragEvent {
    enum class Phase { changed, ended };
    Phase phase = Phase::changed;
    Point startLocation;
    Point location;
    Point predictedEndLocation;  // where the drag would come to rest, from its speed at the end
};
// A wheel turn: how far the content should move, in points (positive: towards the end).
struct ScrollEvent {
    Point location;
    Point delta;
};

class Node {
public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Building
    // Takes the newest description of this view. A node is only ever handed descriptions of the kind that made it.
    virtual void update(const std::shared_ptr<const Element>& element, BuildContext& context) = 0;
    // Evaluates again after an invalidation (custom views and geometry readers); the tree above is unchanged.
    virtual void rebuild(BuildContext& context);
    // Runs once on every node of a subtree that leaves the tree, parents before children.
    virtual void willRemove(BuildContext& context);

    // Layout: the parent proposes, the node answers (cached for the pass), then the parent places it.
    Size measure(const ProposedSize& proposal, LayoutContext& context);
    virtual void place(const Rect& frame, LayoutContext& context);

    // Drawing: children in z order unless a node draws something of its own.
    virtual void render(RenderContext& context) const;

    // Events
    // The deepest node under `point` that takes part in hit testing, front to back.
    virtual Node* hitTest(Point point);
    // A node that claims the hits of its whole content (a simultaneous tap) names the node really hit under it
    // by the last hitTest; drags and wheel turns go from there.
    virtual Node* hitBeneath() const { return nullptr; }
    // Handles a tap that hit this node or a descendant; true when consumed.
    virtual bool handleTap(const TapEvent& event);
    virtual bool handleScroll(const ScrollEvent& event);
    // A drag goes, whole, to the innermost node under its start that accepts drags.
    virtual bool acceptsDrag() const { return false; }
    virtual void handleDrag(const DragEvent&) {}
    // A simultaneous recogniser also hears, through handleDrag, every drag that starts inside it.
    virtual bool observesDrags() const { return false; }
    // How far a scrolling container has moved its content (0 for everything else).
    virtual double scrollOffset() const { return 0; }

    // Taking part in stacks
    // The views a stack lays out for this node: itself for ordinary views, its contents for transparent
    // containers (ForEach, Group, conditional content, custom views), nothing for an empty view.
    virtual void appendLayoutItems(std::vector<Node*>& items);
    // Wrappers forward these to their content, so `.padding()` keeps a child's priority.
    virtual double layoutPriority() const;
    virtual std::optional<double> spacerMinLength() const { return std::nullopt; }
    virtual double zIndex() const;

    // Inspection
    virtual std::string typeName() const = 0;
    virtual std::string text() const { return {}; }
    // The colour a leaf draws with (text colour, shape fill, colour view), for inspection.
    virtual std::optional<Color> drawnColor() const { return std::nullopt; }
    // The font a text leaf draws its first run in, for inspection.
    virtual std::optional<Font> drawnFont() const { return std::nullopt; }
    virtual std::optional<std::string> accessibilityLabel() const { return std::nullopt; }
    virtual Rect frame() const { return frame_; }
    const EnvironmentValues& environment() const { return *environment_; }
    const std::shared_ptr<const EnvironmentValues>& environmentPointer() const { return environment_; }
    // The axis of the stack this node sits in, as it was when the node was last built.
    std::optional<Axis> stackAxis() const { return stackAxis_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }
    const ViewID& explicitID() const { return id_; }

    // Identity bookkeeping (ViewGraph)
    const std::type_info& kind() const { return *kind_; }
    const std::shared_ptr<NodeLink>& link();
    ViewGraph* graph() const { return graph_; }
    int depth() const { return depth_; }
    bool isInvalidated() const { return invalidated_; }
    void setInvalidated(bool on) { invalidated_ = on; }

protected:
    virtual Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) = 0;
    // Common building steps for subclasses
    void adopt(BuildContext& context);  // environment, graph, depth
    // Shows `element` in child `index`: the node there is kept when it is of the same kind, replaced otherwise.
    void updateChild(std::size_t index, const std::shared_ptr<const Element>& element, BuildContext& context);
    Node* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

    Rect frame_;
    std::shared_ptr<const EnvironmentValues> environment_;
    std::vector<std::unique_ptr<Node>> children_;

private:
    friend struct BuildContext;
    struct CachedSize {
        ProposedSize proposal;
        Size size;
    };
    const std::type_info* kind_ = &typeid(void);
    Node* parent_ = nullptr;
    ViewGraph* graph_ = nullptr;
    ViewID id_;
    int depth_ = 0;
    std::optional<Axis> stackAxis_;
    bool invalidated_ = false;
    std::shared_ptr<NodeLink> link_;
    std::uint64_t cachePass_ = 0;
    std::array<CachedSize, 4> cache_{};
    std::size_t cacheCount_ = 0;
};

// A node with one content child that it lays out and draws unchanged; modifiers override what they alter.
class WrapperNode : public Node {
public:
    void place(const Rect& frame, LayoutContext& context) override;
    double layoutPriority() const override;
    double zIndex() const override;

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext& context) override;
    Node& content() const { return *children_[0]; }
};

}  // namespace platform

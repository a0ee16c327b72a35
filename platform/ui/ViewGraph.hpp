#pragma once
// Owns the retained node tree of one window and keeps it in step with the view values: a full rebuild when the
// root or the window's environment changes, otherwise only the custom views whose state or observed objects
// changed. Invalidations are coalesced: however many arrive in one main-queue turn, one update runs.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Node.hpp"
#include "platform/ui/Element.hpp"
#include "platform/ui/Presentation.hpp"

namespace platform {

class AnyView;

struct ChildSpec {
    ElementPtr element;
    ViewID key;  // empty: matched by position
};

namespace detail {
// Starts the way out of a removed subtree whose top (through wrappers of one child) is a transition, and says
// when it ends; nothing when the subtree simply goes.
std::optional<Instant> beginRemovalTransition(Node& removed, const Animation& animation);
}  // namespace detail

// Appends the rows a list container sees for one child: the children of a Group or ForEach (recursively),
// otherwise the child itself.
void appendRowSpecs(const ElementPtr& element, std::vector<ChildSpec>& rows, const ViewID& key = {});

// What a node needs while it takes a new description: the graph, the inherited environment, and the axis of
// the stack it sits in (dividers follow it).
struct BuildContext {
    ViewGraph& graph;
    std::shared_ptr<const EnvironmentValues> environment;
    std::optional<Axis> stackAxis;
    int depth = 0;

    // Shows `element` in `slot`: the node there is kept when it is of the element's kind and carries `key`,
    // otherwise it is removed and a new one made.
    void updateSlot(Node* parent, std::unique_ptr<Node>& slot, const ElementPtr& element, const ViewID& key = {});
    // The same for a list: keyed specs find their node by key wherever it was, the others by position.
    void updateChildren(Node& parent, std::vector<std::unique_ptr<Node>>& children, const std::vector<ChildSpec>& specs);
    // Takes a subtree out of the tree: its nodes hear willRemove, then it is destroyed with its state.
    void remove(std::unique_ptr<Node> node);
    BuildContext nested() const { return {graph, environment, stackAxis, depth + 1}; }
};

class ViewGraph : public std::enable_shared_from_this<ViewGraph> {
public:
    static std::shared_ptr<ViewGraph> make();
    ~ViewGraph();

    // Inputs (each asks for a full rebuild at the next update)
    void setRoot(const AnyView& root);
    void setEnvironment(EnvironmentValues environment);
    const EnvironmentValues& environment() const { return *environment_; }

    // Updating
    // Brings the tree up to date now, then runs the lifecycle actions the update queued (appear, disappear,
    // change). Actions that invalidate views schedule a further update.
    void update();
    bool needsUpdate() const { return rootDirty_ || !invalidated_.empty(); }
    // Marks a node for re-evaluation; the first invalidation of a turn posts one update to the main queue.
    void invalidate(Node& node);
    void enqueueAction(std::function<void()> action);
    // Runs after every update that changed something (the window re-lays out).
    void setDidUpdate(std::function<void()> callback) { didUpdate_ = std::move(callback); }
    // For nodes whose geometry changed without a rebuild (a scroll): the window lays out again.
    void requestLayout() {
        if (didUpdate_) didUpdate_();
    }

    // Animation
    // The animation of the update running now: that of the changes it applies (the last withAnimation that
    // invalidated a view since the previous update), or what an `.animation(_, value)` above says.
    const std::optional<Animation>& animation() const { return animation_; }
    // Replaces it while a subtree updates; returns the one it replaced, to restore afterwards.
    std::optional<Animation> exchangeAnimation(std::optional<Animation> animation) {
        return std::exchange(animation_, std::move(animation));
    }
    // Views removed under an animation that draw their way out (a transition) stay here, detached from the tree
    // and from their state, until their animation ends: the window draws them over its content.
    void depart(std::unique_ptr<Node> node, Instant end);
    // Drops those whose animation has ended by `now`, and lists the others.
    const std::vector<std::unique_ptr<Node>>& departing(Instant now);
    // Nodes that started drawing an animation say until when; the window keeps drawing frames until then.
    void noteAnimation(Instant end) { animationsEnd_ = std::max(animationsEnd_, end); }
    // The same for a drawn value that started an animation: one repeating forever counts while the value lives.
    void noteAnimation(const AnimatedValue& value);
    Instant animationsEnd() const { return animationsEnd_; }
    // Whether a view on screen draws an animation that repeats forever.
    bool hasRepeatingAnimation();
    // Moves a drawn value to `target`, over the animation of this update if there is one.
    void animate(AnimatedValue& value, double target) {
        if (value.set(target, animation_)) noteAnimation(value);
    }

    // The presentation stack, bottom first. Presenting views enter when they build their content and leave
    // when it is removed.
    void present(PresentedView* presented) { presentations_.push_back(presented); }
    void withdraw(PresentedView* presented) { std::erase(presentations_, presented); }
    const std::vector<PresentedView*>& presentations() const { return presentations_; }

    // Reading
    Node* root() const { return root_.get(); }
    std::uint64_t updateCount() const { return updateCount_; }

private:
    ViewGraph();
    void scheduleUpdate();
    void runActions();

    ElementPtr rootElement_;
    std::shared_ptr<const EnvironmentValues> environment_;
    std::unique_ptr<Node> root_;
    std::vector<std::shared_ptr<NodeLink>> invalidated_;
    std::vector<std::function<void()>> actions_;
    std::vector<PresentedView*> presentations_;
    std::function<void()> didUpdate_;
    std::vector<std::unique_ptr<Node>> departing_;
    std::vector<Instant> departingEnds_;
    std::optional<Animation> pendingAnimation_;
    std::optional<Animation> animation_;
    Instant animationsEnd_{};
    std::vector<std::weak_ptr<const void>> repeating_;
    bool rootDirty_ = true;
    bool scheduled_ = false;
    bool updating_ = false;
    std::uint64_t updateCount_ = 0;
};

}  // namespace platform

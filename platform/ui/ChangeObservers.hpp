/*
 * Each observer is an element and node pair: a helper in `detail` wraps the content in a
 * Description, whose node updates the content as child 0 and then handles the watched input.
 * OnChangeNode compares each update's value with the value kept from the previous update and
 * queues the action on the graph instead of running it mid-update. OnReceiveNode keeps the newest
 * action in a shared cell and subscribes only once, so later updates just replace what the cell
 * holds.
 */
#pragma once
// `.onChange(of:)` and `.onReceive(publisher)`: wrappers that run an action after an update when a watched
// value changed, or whenever a publisher delivers.
#include <optional>

#include "platform/ui/ViewGraph.hpp"

namespace platform {

template <class T>
class OnChangeNode final : public WrapperNode {
public:
    struct Description final : Element {
        AnyView content;
        T value;
        std::function<void(const T&)> action;
        Description(AnyView c, T v, std::function<void(const T&)> a)
            : content(std::move(c)), value(std::move(v)), action(std::move(a)) {}
        std::unique_ptr<Node> makeNode() const override { return std::make_unique<OnChangeNode>(); }
    };

    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const Description&>(*element);
        updateChild(0, e.content.element(), context);
        // The first value of an identity is where watching starts: it is not a change.
        if (last_ && !(*last_ == e.value)) context.graph.enqueueAction([action = e.action, v = e.value] { action(v); });
        // Recorded on every update, so each comparison is against the immediately preceding value.
        last_ = e.value;
    }
    std::string typeName() const override { return "OnChange"; }

private:
    std::optional<T> last_;
};

template <class T>
class OnReceiveNode final : public WrapperNode {
public:
    struct Description final : Element {
        AnyView content;
        Publisher<T> publisher;
        std::function<void(const T&)> action;
        Description(AnyView c, Publisher<T> p, std::function<void(const T&)> a)
            : content(std::move(c)), publisher(std::move(p)), action(std::move(a)) {}
        std::unique_ptr<Node> makeNode() const override { return std::make_unique<OnReceiveNode>(); }
    };

    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const Description&>(*element);
        updateChild(0, e.content.element(), context);
        // The newest action runs for every value; the subscription is made once per identity and ends with it.
        *action_ = e.action;
        // While the subscription is active, a different publisher in a later element is ignored; a
        // new one is made only after the old one stops being active.
        if (!subscription_.isActive()) {
            subscription_ = e.publisher.sink([cell = action_](const T& v) {
                if (*cell) (*cell)(v);
            });
        }
    }
    void willRemove(BuildContext& context) override {
        // Cancelled before the base removal so no value is delivered to a removed node.
        subscription_.cancel();
        WrapperNode::willRemove(context);
    }
    std::string typeName() const override { return "OnReceive"; }

private:
    // Starts as an empty function, which the sink's check skips.
    std::shared_ptr<std::function<void(const T&)>> action_ = std::make_shared<std::function<void(const T&)>>();
    AnyCancellable subscription_;
};

namespace detail {
template <class T>
AnyView onChange(AnyView content, T value, std::function<void(const T&)> action) {
    return AnyView(std::make_shared<typename OnChangeNode<T>::Description>(std::move(content), std::move(value),
                                                                           std::move(action)));
}
template <class T>
AnyView onReceive(AnyView content, Publisher<T> publisher, std::function<void(const T&)> action) {
    return AnyView(std::make_shared<typename OnReceiveNode<T>::Description>(std::move(content), std::move(publisher),
                                                                            std::move(action)));
}
}  // namespace detail

}  // namespace platform

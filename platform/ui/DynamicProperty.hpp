#pragma once
// How a custom view's properties (State, ObservedObject, Environment, owned objects) reach the storage of the
// view's identity. The engine copies the view value inside a binder scope before it evaluates `body`: each
// property's copy constructor takes the slot at its position (members are copied in declaration order), so the
// view value needs no registration code and no reflection.
#include <cassert>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reactive/ReadTracking.hpp"

namespace platform {

struct EnvironmentValues;
class Node;

// A weak route from storage that outlives a rebuild back to the node that owns it. The node clears it when it
// is destroyed, so late writes (a closure kept by a timer) land in orphaned storage and wake nothing. It is also
// the reader that values followed only by their readers tell of a write.
class NodeLink : public ValueReader, public std::enable_shared_from_this<NodeLink> {
public:
    explicit NodeLink(Node* node) : node_(node) {}
    void readValueChanged() const override { invalidate(); }
    // Marks the node for re-evaluation. Called off the main thread (an object changed by a worker), it hops to
    // the main queue first: view state is only ever touched there.
    void invalidate() const;
    bool isAlive() const { return node_ != nullptr; }
    Node* node() const { return node_; }
    void detach() { node_ = nullptr; }

private:
    Node* node_;
};

// One persistent cell of a view identity.
class DynamicSlot {
public:
    virtual ~DynamicSlot() = default;
};

class DynamicPropertyBinder {
public:
    DynamicPropertyBinder(std::vector<std::unique_ptr<DynamicSlot>>& slots, const EnvironmentValues& environment,
                          std::shared_ptr<NodeLink> link);
    ~DynamicPropertyBinder();
    DynamicPropertyBinder(const DynamicPropertyBinder&) = delete;
    DynamicPropertyBinder& operator=(const DynamicPropertyBinder&) = delete;

    // The binder of the view value being copied on this thread, if any.
    static DynamicPropertyBinder* current();

    // The slot at the next position; `make` creates it the first time this identity reaches that position (or
    // when the slot there is of another kind, which only happens if the view type changed shape).
    template <class S, class Make>
    S& nextSlot(Make&& make) {
        if (index_ >= slots_.size()) slots_.resize(index_ + 1);
        auto& slot = slots_[index_++];
        if (!dynamic_cast<S*>(slot.get())) slot = make();
        return static_cast<S&>(*slot);
    }

    const EnvironmentValues& environment() const { return environment_; }
    const std::shared_ptr<NodeLink>& link() const { return link_; }

private:
    std::vector<std::unique_ptr<DynamicSlot>>& slots_;
    const EnvironmentValues& environment_;
    std::shared_ptr<NodeLink> link_;
    std::size_t index_ = 0;
    DynamicPropertyBinder* previous_;
};

}  // namespace platform

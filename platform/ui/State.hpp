#pragma once
// A custom view's own state, kept per view identity. The first initial value of an identity wins; later view
// values of the same identity bring initial values that are ignored. Copies of a State (in closures) share its
// storage, so a closure that outlives a rebuild still reads and writes the live value. Writing a value that
// differs from the stored one invalidates the owning view.
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/ui/Binding.hpp"
#include "platform/ui/DynamicProperty.hpp"

namespace platform {

template <class T>
class State {
public:
    State() : State(T{}) {}
    State(T initial) : box_(std::make_shared<Box>(Box{std::move(initial), nullptr, 0})) {}  // NOLINT: `State<int> n = 0`

    // A copy made while the engine binds a view value takes the identity's slot; any other copy shares storage.
    State(const State& other) : box_(other.box_) { bind(); }
    State& operator=(const State& other) {
        box_ = other.box_;
        return *this;
    }

    const T& get() const { return box_->value; }
    const T& operator*() const { return box_->value; }
    const T* operator->() const { return &box_->value; }

    void set(T value) const {
        if constexpr (std::equality_comparable<T>) {
            if (box_->value == value) return;
        }
        box_->value = std::move(value);
        ++box_->revision;
        if (box_->owner) box_->owner->invalidate();
    }
    template <class F>
    void modify(F&& change) const {
        change(box_->value);
        ++box_->revision;
        if (box_->owner) box_->owner->invalidate();
    }

    Binding<T> binding() const {
        auto self = *this;
        return Binding<T>([self] { return self.get(); }, [self](const T& v) { self.set(v); },
                          [self] { return self.box_->revision; });
    }

private:
    struct Box {
        T value;
        std::shared_ptr<NodeLink> owner;  // null until bound to an identity
        std::uint64_t revision = 0;       // writes that changed the value
    };
    struct Slot final : DynamicSlot {
        std::shared_ptr<Box> box;
    };

    void bind() {
        auto* binder = DynamicPropertyBinder::current();
        // Only the stored view value (never bound) binds; copies of an already bound State (a parent's state
        // captured by a closure the view holds) keep pointing at their own storage.
        if (!binder || box_->owner) return;
        auto& slot = binder->nextSlot<Slot>([&] {
            auto s = std::make_unique<Slot>();
            s->box = std::make_shared<Box>(Box{box_->value, binder->link(), 0});
            return s;
        });
        box_ = slot.box;
    }

    std::shared_ptr<Box> box_;
};

}  // namespace platform

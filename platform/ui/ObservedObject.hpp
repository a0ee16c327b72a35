#pragma once
// A custom view's link to an observable object it does not own: every change the object announces invalidates
// the view (the updates of one main-queue turn coalesce into one evaluation). The object may be absent.
#include <memory>
#include <utility>

#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/DynamicProperty.hpp"

namespace platform {

template <class T>
class ObservedObject {
public:
    ObservedObject() = default;
    ObservedObject(std::shared_ptr<T> object) : object_(std::move(object)) {}  // NOLINT: wraps the object

    // Only the copy the engine makes of a stored view value binds (see DynamicProperty.hpp).
    ObservedObject(const ObservedObject& other) : object_(other.object_), bound_(other.bound_) { bind(); }
    ObservedObject& operator=(const ObservedObject& other) {
        object_ = other.object_;
        return *this;
    }

    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    const std::shared_ptr<T>& object() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // A two-way binding to one published property of the object.
    template <class M>
    Binding<M> binding(Published<M> T::*property) const {
        auto object = object_;
        return Binding<M>([object, property] { return ((*object).*property).get(); },
                          [object, property](const M& v) { ((*object).*property).set(v); },
                          [object, property] { return ((*object).*property).revision(); });
    }

private:
    struct Slot final : DynamicSlot {
        std::shared_ptr<T> observed;
        AnyCancellable subscription;
    };

    void bind() {
        auto* binder = DynamicPropertyBinder::current();
        if (!binder || bound_) return;
        bound_ = true;
        auto& slot = binder->nextSlot<Slot>([] { return std::make_unique<Slot>(); });
        if (slot.observed == object_) return;
        slot.subscription.cancel();
        slot.observed = object_;
        if (object_) {
            slot.subscription = static_cast<const ObservableObject&>(*object_).objectWillChange().sink(
                [link = binder->link()](const Unit&) { link->invalidate(); });
        }
    }

    std::shared_ptr<T> object_;
    bool bound_ = false;
};

}  // namespace platform

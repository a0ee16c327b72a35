#pragma once
// An object a view identity owns: made by `make` at the first read of the identity and kept, the same object,
// for as long as the identity lives; later view values bring factories that are never called. It does not
// observe the object (pair it with ObservedObject for that).
#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/DynamicProperty.hpp"

namespace platform {

template <class T>
class OwnedObject {
public:
    explicit OwnedObject(std::function<std::shared_ptr<T>()> make)
        : make_(std::move(make)), cell_(std::make_shared<Cell>()) {}

    OwnedObject(const OwnedObject& other) : make_(other.make_), cell_(other.cell_), bound_(other.bound_) { bind(); }
    OwnedObject& operator=(const OwnedObject& other) {
        make_ = other.make_;
        cell_ = other.cell_;
        return *this;
    }

    // The object, made on first use.
    const std::shared_ptr<T>& get() const {
        if (!cell_->object) cell_->object = make_();
        return cell_->object;
    }
    T* operator->() const { return get().get(); }
    T& operator*() const { return *get(); }
    bool isCreated() const { return cell_->object != nullptr; }

private:
    struct Cell {
        std::shared_ptr<T> object;
    };
    struct Slot final : DynamicSlot {
        std::shared_ptr<Cell> cell = std::make_shared<Cell>();
    };

    void bind() {
        auto* binder = DynamicPropertyBinder::current();
        if (!binder || bound_) return;
        bound_ = true;
        cell_ = binder->nextSlot<Slot>([] { return std::make_unique<Slot>(); }).cell;
    }

    std::function<std::shared_ptr<T>()> make_;
    std::shared_ptr<Cell> cell_;
    bool bound_ = false;
};

}  // namespace platform

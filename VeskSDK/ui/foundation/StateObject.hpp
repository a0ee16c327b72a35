#pragma once
// The owner of a screen's view model: the view model is made at the first read, once per view identity, kept
// for as long as the identity lives, and every change it announces re-evaluates the view. Later view values of
// the same identity bring creating closures that are never called.
//
//   struct TransactionListViewImpl : platform::View<TransactionListViewImpl> {
//       StateObject<TransactionListViewModel> viewModel{[=] { return TransactionListViewModel::make(...); }};
//       platform::AnyView body() const { ... viewModel->transactions ... }
//   };
#include <functional>
#include <memory>
#include <utility>

#include "VeskSDK/ui/foundation/PublishedObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/DynamicProperty.hpp"

namespace vesk {

template <class T>
class StateObject {
public:
    explicit StateObject(std::function<std::shared_ptr<T>()> thunk)
        : thunk_(std::move(thunk)), cell_(std::make_shared<Cell>()) {}
    StateObject(const StateObject& other) : thunk_(other.thunk_), cell_(other.cell_), bound_(other.bound_) { bind(); }
    StateObject& operator=(const StateObject& other) {
        thunk_ = other.thunk_;
        cell_ = other.cell_;
        return *this;
    }

    // The view model, made at the first read of the identity.
    const std::shared_ptr<T>& wrappedValue() const {
        Cell& cell = *cell_;
        if (!cell.state->wrappedObject.get()) {
            cell.state->wrappedObject.set(thunk_());
            queueHandOver();
        } else if (!cell.observed->wrappedObject.get()) {
            queueHandOver();
        }
        return cell.state->wrappedObject.get();
    }
    T* operator->() const { return wrappedValue().get(); }
    T& operator*() const { return *wrappedValue(); }

    // A two-way binding to one published property of the view model (the projected value).
    template <class M>
    platform::Binding<M> binding(platform::Published<M> T::*property) const {
        auto object = wrappedValue();
        return platform::Binding<M>([object, property] { return ((*object).*property).get(); },
                                    [object, property](const M& v) { ((*object).*property).set(v); });
    }

private:
    // What holds the object: `state` keeps it for the identity; the view observes `observed`, which takes the
    // object on the main queue after it was made, so the first evaluation renders at once and later changes of
    // the object re-evaluate the view.
    struct Holder : platform::ObservableObject {
        PublishedObject<T> wrappedObject{this, nullptr};
    };
    struct Cell {
        std::shared_ptr<Holder> state = std::make_shared<Holder>();
        std::shared_ptr<Holder> observed = std::make_shared<Holder>();
        platform::AnyCancellable observation;
        bool handOverQueued = false;
    };
    struct Slot final : platform::DynamicSlot {
        std::shared_ptr<Cell> cell = std::make_shared<Cell>();
    };

    void bind() {
        auto* binder = platform::DynamicPropertyBinder::current();
        if (!binder || bound_) return;
        bound_ = true;
        cell_ = binder->nextSlot<Slot>([] { return std::make_unique<Slot>(); }).cell;
        if (!cell_->observation.isActive()) {
            cell_->observation = static_cast<const platform::ObservableObject&>(*cell_->observed)
                                     .objectWillChange()
                                     .sink([link = binder->link()](const platform::Unit&) { link->invalidate(); });
        }
    }

    void queueHandOver() const {
        if (cell_->handOverQueued) return;
        cell_->handOverQueued = true;
        platform::MainQueue::shared().post([cell = cell_] {
            cell->handOverQueued = false;
            cell->observed->wrappedObject.set(cell->state->wrappedObject.get());
        });
    }

    std::function<std::shared_ptr<T>()> thunk_;
    std::shared_ptr<Cell> cell_;
    bool bound_ = false;
};

}  // namespace vesk

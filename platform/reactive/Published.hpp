#pragma once
// A published property: a member of an ObservableObject that announces every write to its
// owner before the value changes, and offers a stream of its values (`publisher()`, which
// replays the current value to a new subscriber and then delivers each new value as it is
// being written, before the property holds it). Main thread only, like all view state.
#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/reactive/ObservableObject.hpp"

namespace platform {

template <class T>
class Published {
public:
    Published(ObservableObject* owner, T initial) : owner_(owner), value_(std::move(initial)), subject_(value_) {}
    explicit Published(T initial) : Published(nullptr, std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    // Reading
    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    // Writing: every assignment announces, even when the value is equal.
    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    void set(T value) {
        if (owner_) owner_->sendWillChange();
        subject_.send(value);
        T old = std::exchange(value_, std::move(value));
        if constexpr (std::equality_comparable<T>) {
            if (!(old == value_)) ++revision_;
        } else {
            ++revision_;
        }
        for (auto& observer : observers_) observer(old, value_);
    }
    // How many writes changed the value: tells a value set away and back apart from one never touched.
    std::uint64_t revision() const { return revision_; }
    // Changes the value in place with one announcement.
    template <class F>
    void mutate(F change) {
        T copy = value_;
        change(copy);
        set(std::move(copy));
    }

    // Observing
    Publisher<T> publisher() const { return subject_.publisher(); }
    // Runs after every assignment with the old and the new value.
    void onSet(std::function<void(const T& oldValue, const T& newValue)> observer) {
        observers_.push_back(std::move(observer));
    }

private:
    ObservableObject* owner_;
    T value_;
    CurrentValueSubject<T> subject_;
    std::uint64_t revision_ = 0;
    std::vector<std::function<void(const T&, const T&)>> observers_;
};

}  // namespace platform

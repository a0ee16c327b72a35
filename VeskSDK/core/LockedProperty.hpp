#pragma once
// A property of a process-wide shared object: readable and writable from any thread, announcing
// each write to its owner's observers before the value changes.
#include <mutex>
#include <utility>

#include "platform/reactive/ObservableObject.hpp"

namespace vesk {

template <class T>
class LockedProperty {
public:
    LockedProperty(const platform::ObservableObject& owner, T initial) : owner_(owner), value_(std::move(initial)) {}
    LockedProperty(const LockedProperty&) = delete;
    LockedProperty& operator=(const LockedProperty&) = delete;

    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value) {
        owner_.sendWillChange();
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    const platform::ObservableObject& owner_;
    mutable std::mutex mutex_;
    T value_;
};

}  // namespace vesk

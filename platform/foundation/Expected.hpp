#pragma once
// A value or an error, for operations whose failures are ordinary outcomes (a transport error,
// bytes that are no image) rather than exceptions. A small stand-in for C++23's std::expected
// with the same member names, so moving to the standard type later is a rename.
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

template <class E>
struct Unexpected {
    E error;
};

template <class E>
Unexpected<std::decay_t<E>> unexpected(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E>
class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class G>
    Expected(Unexpected<G> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    // State
    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Access: reading the side that is not there is a programming error and throws.
    T& value() & { return checkedValue(); }
    const T& value() const& { return const_cast<Expected*>(this)->checkedValue(); }
    T&& value() && { return std::move(checkedValue()); }
    E& error() & { return checkedError(); }
    const E& error() const& { return const_cast<Expected*>(this)->checkedError(); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    T& checkedValue() {
        if (!has_value()) throw std::logic_error("Expected: value() read on an error");
        return std::get<0>(state_);
    }
    E& checkedError() {
        if (has_value()) throw std::logic_error("Expected: error() read on a value");
        return std::get<1>(state_);
    }

    std::variant<T, E> state_;
};

}  // namespace platform

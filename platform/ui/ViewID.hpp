#pragma once
// The explicit part of a view's identity: a ForEach key or an `.id(...)` value.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace platform {

class ViewID {
public:
    ViewID() = default;
    template <std::integral I>
    ViewID(I v) : value_(std::int64_t(v)) {}  // NOLINT: ids are written as plain values
    ViewID(std::string v) : value_(std::move(v)) {}  // NOLINT
    ViewID(const char* v) : value_(std::string(v)) {}  // NOLINT
    ViewID(double v) : value_(v) {}  // NOLINT

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    std::string description() const;
    std::size_t hash() const;
    friend bool operator==(const ViewID&, const ViewID&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> value_;
};

}  // namespace platform

template <>
struct std::hash<platform::ViewID> {
    std::size_t operator()(const platform::ViewID& id) const { return id.hash(); }
};

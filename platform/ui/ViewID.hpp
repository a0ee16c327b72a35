#pragma once
// The explicit part of a view's identity: a ForEach key or an `.id(...)` value.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class ViewID {
public:
    ViewID() = default;
    template <std::integral I>
    ViewID(I v) : kind_(Kind::integer), integer_(std::int64_t(v)) {}  // NOLINT: ids are written as plain values
    ViewID(std::string v) : kind_(Kind::text), text_(std::move(v)) {}  // NOLINT
    ViewID(const char* v) : kind_(Kind::text), text_(v) {}            // NOLINT
    ViewID(double v) : kind_(Kind::real), real_(v) {}                 // NOLINT

    // The identity of a branch of conditional content; never equal to an id a view is given.
    static ViewID branch(bool taken) {
        ViewID id;
        id.kind_ = Kind::branch;
        id.integer_ = taken ? 1 : 0;
        return id;
    }

    bool isEmpty() const { return kind_ == Kind::none; }
    std::string description() const;
    std::size_t hash() const;
    friend bool operator==(const ViewID&, const ViewID&) = default;

private:
    // Plain fields rather than a variant: the same id of another kind (1 and "1") is another identity.
    enum class Kind { none, integer, real, text, branch };
    Kind kind_ = Kind::none;
    std::int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
};

}  // namespace platform

template <>
struct std::hash<platform::ViewID> {
    std::size_t operator()(const platform::ViewID& id) const { return id.hash(); }
};

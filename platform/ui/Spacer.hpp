#pragma once
// The small leaf views of layout: a flexible gap, a separator line, and nothing at all.
#include <optional>

#include "platform/ui/View.hpp"

namespace platform {

// Stretches along the axis of the stack it is in (both axes outside stacks), never below `minLength`.
class Spacer : public View<Spacer> {
public:
    explicit Spacer(std::optional<double> minLength = std::nullopt) : minLength_(minLength) {}
    ElementPtr element() const;

private:
    std::optional<double> minLength_;
};

// A thin line across the stack it is in: horizontal in a vertical stack (and outside stacks), vertical in a
// horizontal one.
class Divider : public View<Divider> {
public:
    ElementPtr element() const;
};

// Takes no space and no place in a stack.
class EmptyView : public View<EmptyView> {
public:
    ElementPtr element() const;
};

}  // namespace platform

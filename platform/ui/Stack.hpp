/*
 * Declares the three stack views as values that hold their children, an alignment and, for VStack
 * and HStack, an optional spacing. Each constructor delegates to the fullest one, defaulting to
 * centre alignment and no spacing; element() then replaces missing spacing with defaultSpacing.
 * The single-argument constructors are implicit, so a vector of views converts to a stack.
 */
#pragma once
// Stacks: children side by side (HStack), one below the other (VStack) or layered (ZStack).
#include <optional>
#include <vector>

#include "platform/ui/View.hpp"

namespace platform {

class VStack : public View<VStack> {
public:
    // Implicit on purpose, so a braced list of views can stand where a VStack is expected.
    VStack(std::vector<AnyView> children) : VStack(HorizontalAlignment::center, std::nullopt, std::move(children)) {}  // NOLINT
    VStack(HorizontalAlignment alignment, std::vector<AnyView> children)
        : VStack(alignment, std::nullopt, std::move(children)) {}
    VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
        : alignment_(alignment), spacing_(spacing), children_(std::move(children)) {}
    ElementPtr element() const;

private:
    HorizontalAlignment alignment_;
    // Absent means defaultSpacing, applied in element().
    std::optional<double> spacing_;
    std::vector<AnyView> children_;
};

class HStack : public View<HStack> {
public:
    HStack(std::vector<AnyView> children) : HStack(VerticalAlignment::center, std::nullopt, std::move(children)) {}  // NOLINT
    HStack(VerticalAlignment alignment, std::vector<AnyView> children)
        : HStack(alignment, std::nullopt, std::move(children)) {}
    HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
        : alignment_(alignment), spacing_(spacing), children_(std::move(children)) {}
    ElementPtr element() const;

private:
    VerticalAlignment alignment_;
    std::optional<double> spacing_;
    std::vector<AnyView> children_;
};

class ZStack : public View<ZStack> {
public:
    // Implicit like the other stacks, with children centred on both axes.
    ZStack(std::vector<AnyView> children) : ZStack(Alignment::center, std::move(children)) {}  // NOLINT
    ZStack(Alignment alignment, std::vector<AnyView> children)
        : alignment_(alignment), children_(std::move(children)) {}
    ElementPtr element() const;

private:
    Alignment alignment_;
    std::vector<AnyView> children_;
};

}  // namespace platform

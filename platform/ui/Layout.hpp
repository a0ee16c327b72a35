#pragma once
// Vocabulary of the layout model: proposals, alignments, edges and the toolkit's standard lengths.
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/ui/graphics/Geometry.hpp"
#include "platform/ui/graphics/TextLayout.hpp"  // LayoutDirection

// Layout invariants stay checked in release builds: a broken one is a bug in a node, and reporting it where it
// happens beats drawing garbage.
#define PLATFORM_UI_VERIFY(condition) \
    ((condition) ? void(0) : ::platform::layoutInvariantFailed(#condition, __FILE__, __LINE__))

namespace platform {

[[noreturn]] void layoutInvariantFailed(const char* condition, const char* file, int line);

inline constexpr double infinity = std::numeric_limits<double>::infinity();

// Standard lengths
inline constexpr double defaultSpacing = 8;   // between the children of a stack without explicit spacing
inline constexpr double defaultPadding = 16;  // `.padding()` without a length
inline constexpr double dividerThickness = 1;

// A size offered by a parent. An absent dimension asks for the child's ideal size; zero asks for its minimum,
// infinity for its maximum.
struct ProposedSize {
    std::optional<double> width;
    std::optional<double> height;

    static ProposedSize unspecified() { return {}; }
    static ProposedSize zero() { return {0.0, 0.0}; }
    static ProposedSize infinite() { return {infinity, infinity}; }
    ProposedSize() = default;
    ProposedSize(std::optional<double> w, std::optional<double> h) : width(w), height(h) {}
    ProposedSize(Size s) : width(s.width), height(s.height) {}  // NOLINT: a concrete size is a proposal
    // The proposal with absent dimensions replaced by `fallback`.
    Size replacingUnspecified(Size fallback) const { return {width.value_or(fallback.width), height.value_or(fallback.height)}; }
    friend bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

enum class Axis { horizontal, vertical };

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static const Alignment topLeading, top, topTrailing, leading, center, trailing, bottomLeading, bottom,
        bottomTrailing;
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};

// A set of edges, named by reading direction (leading/trailing) rather than by side.
enum class Edges : std::uint8_t {
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = 2 | 8,
    vertical = 1 | 4,
    all = 15,
};
constexpr Edges operator|(Edges a, Edges b) { return Edges(std::uint8_t(a) | std::uint8_t(b)); }
constexpr bool contains(Edges set, Edges e) { return (std::uint8_t(set) & std::uint8_t(e)) == std::uint8_t(e); }

// Layout helpers
// Where a box of `inner` size sits inside `container` for `alignment`, in left-to-right terms.
Point alignedOrigin(Size inner, const Rect& container, Alignment alignment);
// Containers place their children in left-to-right terms and then mirror them inside their own frame when the
// direction is right-to-left; applied at every level, this mirrors the whole subtree.
Rect mirrored(const Rect& child, const Rect& container, LayoutDirection direction);
// The box of a stack's child of `size` that starts `offset` along `axis` in the stack's `frame`, aligned across
// the axis, in left-to-right terms.
Rect stackSlot(Axis axis, const Rect& frame, double offset, Size size, Alignment alignment);

}  // namespace platform

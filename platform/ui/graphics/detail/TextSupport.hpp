#pragma once
// Internal to platform/ui/graphics: pieces both text measurers share.

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/graphics/detail/TextLayoutStorage.hpp"

namespace platform::text_support {

// Right-to-left when the first character with a strong direction is right-to-left; `fallback` when the text
// has none (digits, punctuation, spaces only).
LayoutDirection writingDirection(std::string_view utf8, LayoutDirection fallback);

// Byte offsets of the grapheme cluster boundaries of `utf8`, 0 and its size included.
std::vector<std::size_t> graphemeBoundaries(std::string_view utf8);

// Where alignment puts a line of `lineWidth` inside a block of `blockWidth`.
double alignedLineX(double lineWidth, double blockWidth, TextAlignment alignment, LayoutDirection direction);

// Lays the text out at full size; when that truncates it, at the largest scale down to `minimumScale` at
// which it is not truncated (or at `minimumScale` when it is truncated even there).
template <class LayoutAtScale>
std::shared_ptr<TextLayout::Storage> shrinkToFit(double minimumScale, LayoutAtScale layoutAtScale) {
    auto full = layoutAtScale(1.0);
    if (!full->truncated || !(minimumScale < 1)) return full;
    double lo = std::max(minimumScale, 0.01);
    auto best = layoutAtScale(lo);
    if (best->truncated) return best;
    double hi = 1;
    // Eight halvings find the scale to within 0.4 % of the range: below what a reader can tell apart.
    for (int i = 0; i < 8; ++i) {
        double mid = (lo + hi) / 2;
        auto attempt = layoutAtScale(mid);
        if (attempt->truncated) {
            hi = mid;
        } else {
            lo = mid;
            best = std::move(attempt);
        }
    }
    return best;
}

}  // namespace platform::text_support

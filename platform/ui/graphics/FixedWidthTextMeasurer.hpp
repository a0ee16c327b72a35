#pragma once

#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

// Deterministic measuring for layout tests, independent of fonts: each grapheme is 0.5 × its font size wide,
// a line is 1.2 × the largest size on it high, with the baseline 0.9 × that size below the line's top. Lines
// wrap at spaces (a word wider than the line breaks between graphemes); the ellipsis "…" is one grapheme.
// Drawing such a layout paints one bar per line.
class FixedWidthTextMeasurer final : public TextMeasurer {
public:
    TextLayout layout(const AttributedText& text, const TextOptions& options) override;
};

}  // namespace platform

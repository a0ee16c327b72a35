#pragma once

#include "platform/ui/graphics/AttributedText.hpp"
#include "platform/ui/graphics/TextLayout.hpp"

namespace platform {

// Shapes text into layouts. The view engine measures and draws all text through one of these.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextLayout layout(const AttributedText& text, const TextOptions& options) = 0;
};

}  // namespace platform

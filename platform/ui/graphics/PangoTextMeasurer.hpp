#pragma once

#include <memory>

#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

// Real shaping with pango (fontconfig, harfbuzz): bidi, Arabic joining, font fallback. Main thread only.
class PangoTextMeasurer final : public TextMeasurer {
public:
    PangoTextMeasurer();
    ~PangoTextMeasurer() override;
    TextLayout layout(const AttributedText& text, const TextOptions& options) override;

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace platform

#pragma once
// Internal to platform/ui/graphics: what a measurer leaves behind in a TextLayout, and how it draws.

#include <cairo.h>

#include "platform/ui/graphics/TextLayout.hpp"

namespace platform {

struct TextLayout::Storage {
    virtual ~Storage() = default;
    // Draws the block with its top-left corner at the user-space origin of `cr`.
    virtual void draw(cairo_t* cr) const = 0;
    virtual std::optional<CharacterEdges> characterEdges(std::size_t) const { return std::nullopt; }

    Size size;
    double firstBaseline = 0;
    double lastBaseline = 0;
    std::vector<TextLine> lines;
    bool truncated = false;
    double scale = 1;
    LayoutDirection writingDirection = LayoutDirection::leftToRight;
};

}  // namespace platform

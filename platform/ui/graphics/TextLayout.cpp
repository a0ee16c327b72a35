/*
 * Forwards each TextLayout query to the storage the measurer left behind, and answers empty
 * defaults when the layout was default-constructed without storage: zero size, no lines, scale 1,
 * left-to-right.
 */
#include "platform/ui/graphics/TextLayout.hpp"

#include "platform/ui/graphics/detail/TextLayoutStorage.hpp"

namespace platform {

Size TextLayout::size() const { return storage_ ? storage_->size : Size{}; }
double TextLayout::firstBaseline() const { return storage_ ? storage_->firstBaseline : 0; }
double TextLayout::lastBaseline() const { return storage_ ? storage_->lastBaseline : 0; }
int TextLayout::lineCount() const { return storage_ ? static_cast<int>(storage_->lines.size()) : 0; }
bool TextLayout::isTruncated() const { return storage_ && storage_->truncated; }
double TextLayout::appliedScale() const { return storage_ ? storage_->scale : 1; }

const std::vector<TextLine>& TextLayout::lines() const {
    // A function-local empty vector gives a layout without storage a reference that stays valid
    // after the call returns.
    static const std::vector<TextLine> none;
    return storage_ ? storage_->lines : none;
}

std::optional<CharacterEdges> TextLayout::characterEdges(std::size_t index) const {
    return storage_ ? storage_->characterEdges(index) : std::nullopt;
}

LayoutDirection TextLayout::writingDirection() const {
    return storage_ ? storage_->writingDirection : LayoutDirection::leftToRight;
}

}  // namespace platform

#pragma once
// The text and selection of a native text control, counted in UTF-16 code units as the platform reports edits.
// Selection bounds always sit between characters (grapheme clusters): an emoji with modifiers, a flag or a
// letter with combining marks is selected, deleted and replaced whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Unicode.hpp"

namespace platform {

class EditableText {
public:
    using Range = unicode::Utf16Range;

    const std::string& text() const { return text_; }
    std::size_t length() const { return boundaries_.back(); }  // UTF-16 code units
    Range selection() const { return selection_; }
    Range wholeRange() const { return {0, length()}; }

    // Replaces the text and puts the caret at its end; invalid UTF-8 changes nothing (false).
    bool setText(std::string_view text);
    // Selects `range` widened to whole characters; a range past the end changes nothing (false).
    bool select(Range range);
    // What a delete key removes: the selection, else the character before the caret; nothing at the start.
    std::optional<Range> rangeForDeleteBackward() const;
    // The range widened to whole characters (a caret inside a character moves after it), if it lies inside
    // the text.
    std::optional<Range> characterRange(Range range) const;
    // Applies an edit and puts the caret after the replacement; false (no change) for a range past the end or
    // invalid UTF-8.
    bool replace(Range range, std::string_view replacement);

private:
    void index();

    std::string text_;
    std::vector<std::size_t> boundaries_{0};  // UTF-16 offsets between characters, first 0, last the length
    Range selection_;
};

}  // namespace platform

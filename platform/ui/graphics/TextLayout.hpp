#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/graphics/Geometry.hpp"

namespace platform {

enum class LayoutDirection { leftToRight, rightToLeft };
// Leading and trailing follow the layout direction of the options (leading is the right side in right-to-left).
enum class TextAlignment { leading, center, trailing };
enum class TruncationMode { head, tail, middle };

struct TextOptions {
    std::optional<double> width;  // wrapping width in points; none lays every paragraph on one line
    int lineLimit = 0;            // 0 for no limit
    TruncationMode truncation = TruncationMode::tail;
    TextAlignment alignment = TextAlignment::leading;
    LayoutDirection direction = LayoutDirection::leftToRight;
    // When the text does not fit (it would be truncated), fonts shrink down to this fraction of their size
    // before truncating. 1 never shrinks.
    double minimumScaleFactor = 1;

    friend bool operator==(const TextOptions&, const TextOptions&) = default;
};

// One laid-out line, in the layout's own coordinates (its top-left corner is the layout's origin).
struct TextLine {
    Rect frame = {};        // logical extents of the line
    double baseline = 0;    // y of the baseline
    std::string text = {};  // the characters laid on the line (pango: the source characters, not the ellipsis)
};

// Where one character of a layout stands, in the layout's own coordinates: the x of its leading and trailing edges in
// the direction its run goes (in a right-to-left run the trailing edge is the left one), and its line's top and height.
struct CharacterEdges {
    double leading = 0;
    double trailing = 0;
    double top = 0;
    double height = 0;
};

// Shaped text, ready to measure and draw (Canvas::drawText). Immutable and cheap to copy: the shaped form is
// shared, so a cached layout can be drawn again without shaping.
class TextLayout {
public:
    struct Storage;  // filled by the measurer that made the layout

    TextLayout() = default;
    explicit TextLayout(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) {}

    // Size of the block of lines: the widest line by the total height. Alignment places lines inside it.
    Size size() const;
    double firstBaseline() const;
    double lastBaseline() const;
    int lineCount() const;
    const std::vector<TextLine>& lines() const;
    // Whether an ellipsis replaced part of the text (lines or width ran out even at the smallest scale).
    bool isTruncated() const;
    // The factor the fonts were scaled by to fit (1 when they were not).
    double appliedScale() const;
    // The base direction of the text itself: right-to-left when its first strong character is, otherwise the
    // layout direction of the options.
    LayoutDirection writingDirection() const;
    // The edges of the character that starts at byte `index` of the text laid out; none when the measurer places
    // no single characters, or the index lies beyond the text.
    std::optional<CharacterEdges> characterEdges(std::size_t index) const;

    const Storage* storage() const { return storage_.get(); }

private:
    std::shared_ptr<const Storage> storage_;
};

}  // namespace platform

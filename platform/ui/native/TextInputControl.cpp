#include "platform/ui/native/TextInputControl.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

bool TextInputControl::setText(std::string_view text) {
    if (!editable_.setText(text)) return false;
    setNeedsLayout();
    return true;
}

void TextInputControl::setFont(std::optional<Font> font) {
    font_ = std::move(font);
    setNeedsLayout();
}

bool TextInputControl::insertText(std::string_view typed) {
    if (typed.empty()) return false;
    return edit(insertionRange(), typed);
}

bool TextInputControl::deleteBackward() {
    if (!isFirstResponder()) return false;
    auto range = editable_.rangeForDeleteBackward();
    return range && edit(*range, {});
}

bool TextInputControl::replace(Range range, std::string_view replacement) { return edit(range, replacement); }

bool TextInputControl::edit(Range range, std::string_view replacement) {
    if (!isFirstResponder() || !unicode::isValidUtf8(replacement)) return false;
    auto whole = editable_.characterRange(range);
    if (!whole) return false;
    if (!shouldChangeText(*whole, std::string(replacement))) return false;
    // The delegate may have changed the text while answering; the edit applies to what is there now.
    if (!editable_.replace(*whole, replacement)) return false;
    setNeedsLayout();
    didChangeText();
    return true;
}

bool TextInputControl::select(Range range) {
    if (!isFirstResponder()) return false;
    auto before = editable_.selection();
    if (!editable_.select(range)) return false;
    if (editable_.selection() != before) didChangeSelection();
    return true;
}

std::string TextInputControl::displayedText() const {
    if (!isSecureTextEntry()) return text();
    std::string bullets;
    for (std::size_t i = 0, n = unicode::graphemeCount(text()); i < n; ++i) bullets += "\u2022";
    return bullets;
}

NativeTextAlignment TextInputControl::physicalAlignment() const {
    // Natural (and justified, on one line) follows the direction the control is laid out in.
    if (alignment_ == NativeTextAlignment::natural || alignment_ == NativeTextAlignment::justified)
        return layoutDirection() == LayoutDirection::rightToLeft ? NativeTextAlignment::right : NativeTextAlignment::left;
    return alignment_;
}

TextAlignment TextInputControl::engineAlignment() const {
    bool rtl = layoutDirection() == LayoutDirection::rightToLeft;
    switch (physicalAlignment()) {
        case NativeTextAlignment::center: return TextAlignment::center;
        case NativeTextAlignment::right: return rtl ? TextAlignment::leading : TextAlignment::trailing;
        default: return rtl ? TextAlignment::trailing : TextAlignment::leading;
    }
}

Point TextInputControl::textOrigin(const Rect& rect, Size size, bool verticallyCentred) const {
    double y = verticallyCentred ? rect.midY() - size.height / 2 : rect.minY();
    // The block of lines is as wide as its widest line: the alignment places it in the rectangle too.
    double x = rect.minX();
    if (physicalAlignment() == NativeTextAlignment::center) x = rect.midX() - size.width / 2;
    if (physicalAlignment() == NativeTextAlignment::right) x = rect.maxX() - size.width;
    return {x, y};
}

Rect TextInputControl::caretRect(TextMeasurer& measurer, const TextLayout& whole, const std::string& prefix,
                                 const Color& color, const Rect& rect, Point origin, int lineLimit) const {
    constexpr double caretWidth = 2;
    // The caret stands where the next character typed of the same kind as the one before it appears: on that
    // character's trailing edge, whichever way its run goes (right of "5" in digits that a right-to-left field holds,
    // left of the last letter of Arabic text), or on the first character's leading edge when nothing is before it or
    // a line break is (the next line's start). It is centred on that edge, and its centre stays within the text's
    // rectangle: at the text's edge, half of it stands in the field's padding rather than over the glyph.
    const auto centredOn = [&](double edge) {
        return std::clamp(edge, rect.minX(), std::max(rect.minX(), rect.maxX())) - caretWidth / 2;
    };
    const std::size_t before = prefix.empty() ? 0 : unicode::graphemeCount(prefix);
    const std::size_t at = before == 0 ? 0 : unicode::graphemePrefix(prefix, before - 1).size();
    const std::string_view last = std::string_view(prefix).substr(at);
    const bool lineStart = before == 0 || last == "\n" || last == "\r\n" || last == "\r";
    if (const std::optional<CharacterEdges> edges = whole.characterEdges(lineStart ? prefix.size() : at)) {
        return Rect{centredOn(origin.x + (lineStart ? edges->leading : edges->trailing)), origin.y + edges->top,
                    caretWidth, edges->height};
    }
    // A measurer that places no single characters, or a line break that ends the text: along the line, from its
    // start in the text's direction.
    const auto& lines = whole.lines();
    std::size_t line = 0;
    double advance = 0;  // how far the prefix runs along its last line
    if (!prefix.empty()) {
        TextLayout head = layoutText(measurer, prefix, color, rect.width(), lineLimit);
        if (!head.lines().empty()) {
            line = head.lines().size() - 1;
            advance = head.lines().back().frame.width();
        }
    }
    Rect caret{origin.x, origin.y, caretWidth, whole.size().height / std::max(1, whole.lineCount())};
    if (line < lines.size()) {
        const Rect& frame = lines[line].frame;
        const bool rightToLeft = whole.writingDirection() == LayoutDirection::rightToLeft;
        caret.origin = {origin.x + (rightToLeft ? frame.maxX() - advance : frame.minX() + advance),
                        origin.y + frame.minY()};
        caret.size.height = frame.height();
    }
    caret.origin.x = centredOn(caret.origin.x);
    return caret;
}

bool TextInputControl::placeCaret(Point location, const Rect& rect, bool singleLine, bool verticallyCentred) {
    TextMeasurer* measurer = textMeasurer();
    if (!isFirstResponder() || !measurer) return false;
    const std::string shown = displayedText();
    const Color color = resolvedTextColor();
    const int lineLimit = singleLine ? 1 : 0;
    TextLayout whole = layoutText(*measurer, shown, color, rect.width(), lineLimit);
    Point origin = textOrigin(rect, whole.size(), verticallyCentred);
    // The line under the point (the first or last one beyond the text's top or bottom).
    const auto& lines = whole.lines();
    std::size_t line = 0;
    while (line + 1 < lines.size() && location.y >= origin.y + lines[line].frame.maxY()) ++line;
    const double lineTop = lines.empty() ? origin.y : origin.y + lines[line].frame.minY();
    // Each boundary sits where drawText draws the caret after the characters before it.
    std::size_t best = 0;
    double bestDistance = infinity;
    const std::size_t count = shown.empty() ? 0 : unicode::graphemeCount(shown);
    for (std::size_t k = 0; k <= count; ++k) {
        const Rect caret =
            caretRect(*measurer, whole, k > 0 ? unicode::graphemePrefix(shown, k) : std::string(), color, rect, origin,
                      lineLimit);
        if (std::abs(caret.minY() - lineTop) > 0.5) continue;
        double distance = std::abs(caret.midX() - location.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    }
    std::size_t caret = unicode::utf16Length(unicode::graphemePrefix(text(), best)).value_or(0);
    return select({caret, 0});
}

TextLayout TextInputControl::layoutText(TextMeasurer& measurer, const std::string& text, const Color& color,
                                        std::optional<double> wrapWidth, int lineLimit) const {
    TextOptions options;
    options.width = wrapWidth;
    options.lineLimit = lineLimit;
    options.alignment = engineAlignment();
    options.direction = layoutDirection();
    // An empty text still takes one line, so the control keeps its height and the caret has a place.
    return measurer.layout(AttributedText(text.empty() ? " " : text, {resolvedFont(), color, false}), options);
}

void TextInputControl::drawText(Canvas& canvas, TextMeasurer& measurer, const Rect& rect, const std::string& shown,
                                const Color& color, bool singleLine, bool verticallyCentred) const {
    canvas.save();
    canvas.clip(rect);
    TextLayout layout = layoutText(measurer, shown, color, rect.width(), singleLine ? 1 : 0);
    Size size = layout.size();
    auto [x, y] = textOrigin(rect, size, verticallyCentred);
    if (isRedacted()) {
        // A placeholder's field: neither its text nor its placeholder may read as the customer's, nor a caret
        // invite typing: grey blocks, as a redacted Text draws.
        if (!shown.empty()) canvas.fillRedaction(layout, {x, y});
        canvas.restore();
        return;
    }
    if (!shown.empty()) canvas.drawText(layout, {x, y});
    canvas.restore();

    // Drawn outside the text's clip: at the text's edge, half the caret stands in the field's padding.
    if (isFirstResponder()) {
        // The caret sits after the characters before the selection's start.
        std::string before;
        if (!shown.empty()) {
            auto prefix = unicode::utf8Range(text(), {0, selectedRange().location});
            std::size_t chars = prefix ? unicode::graphemeCount(text().substr(0, prefix->length)) : 0;
            before = unicode::graphemePrefix(shown, chars);
        }
        canvas.fill(caretRect(measurer, layout, before, color, rect, {x, y}, singleLine ? 1 : 0), Paint(tintColor_.value_or(caretColor)));
    }
}

}  // namespace platform

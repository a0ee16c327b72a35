#pragma once
// What the native single-line field and multi-line view share: the editable text and its selection, the look
// of the text, the traits, the input views, and the editing entry points a window (or a test) drives.
//
// Typed edits reach the control only while it is first responder. Each one is offered to the delegate as a
// UTF-16 range (widened to whole characters) with its replacement before it is applied; a refused edit changes
// nothing. Invalid UTF-8 and ranges past the end are ignored. Setting `text` from code asks no one.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Font.hpp"
#include "platform/ui/graphics/TextLayout.hpp"
#include "platform/ui/native/EditableText.hpp"
#include "platform/ui/native/NativeView.hpp"

namespace platform {

class TextInputControl : public NativeView {
public:
    using Range = unicode::Utf16Range;

    // Text
    const std::string& text() const { return editable_.text(); }
    // Invalid UTF-8 leaves the text as it was (false).
    bool setText(std::string_view text);
    Range selectedRange() const { return editable_.selection(); }

    // Look
    std::optional<Font> font() const { return font_; }
    void setFont(std::optional<Font> font);
    std::optional<Color> textColor() const { return textColor_; }
    void setTextColor(std::optional<Color> color) { textColor_ = color; }
    NativeTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NativeTextAlignment alignment) { alignment_ = alignment; }
    // The font and colours used when none is set; the colours follow the colour scheme.
    static Font defaultFont() { return Font::system(17); }
    static constexpr Color defaultTextColor = Color::black;
    static constexpr Color placeholderTextColor = Color::rgba8(60, 60, 67, 77);
    static constexpr Color darkDefaultTextColor = Color::white;
    static constexpr Color darkPlaceholderTextColor = Color::rgba8(235, 235, 245, 77);
    static Color defaultTextColorFor(ColorScheme scheme) {
        return scheme == ColorScheme::dark ? darkDefaultTextColor : defaultTextColor;
    }
    static Color placeholderTextColorFor(ColorScheme scheme) {
        return scheme == ColorScheme::dark ? darkPlaceholderTextColor : placeholderTextColor;
    }
    // The text colour in force: the one set, else the scheme's default.
    Color resolvedTextColor() const { return textColor().value_or(defaultTextColorFor(colorScheme())); }
    static constexpr Color caretColor = Color::rgba8(0, 122, 255);
    // The caret's colour: the one set (a view's accent colour), else `caretColor`.
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = color; }

    // Traits
    const TextInputTraits& traits() const { return traits_; }
    void setTraits(const TextInputTraits& traits) { traits_ = traits; }
    bool isSecureTextEntry() const { return traits_.isSecureTextEntry; }

    // Input views (replace the system keyboard / sit above it); applied at the next reloadInputViews.
    std::shared_ptr<InputView> inputView() const override { return inputView_; }
    std::shared_ptr<InputView> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputView(std::shared_ptr<InputView> view) { inputView_ = std::move(view); }
    void setInputAccessoryView(std::shared_ptr<InputView> view) { inputAccessoryView_ = std::move(view); }

    // Editing, as the keyboard drives it (true when the text or selection changed)
    bool insertText(std::string_view typed);
    bool deleteBackward();
    // A paste or autocorrection over a given range.
    bool replace(Range range, std::string_view replacement);
    bool select(Range range);
    virtual bool pressReturn() = 0;

    std::string inspectedText() const override { return text(); }

protected:
    // The delegate's question and news of one edit, in each control's own order.
    virtual bool shouldChangeText(Range range, const std::string& replacement) = 0;
    virtual void didChangeText() = 0;
    virtual void didChangeSelection() = 0;
    // The range the next typed text replaces (the selection unless a control says otherwise).
    virtual Range insertionRange() { return editable_.selection(); }

    // Drawing helpers: the text laid out in `rect` (one line or wrapped), the caret when focused.
    TextLayout layoutText(TextMeasurer& measurer, const std::string& text, const Color& color,
                          std::optional<double> wrapWidth, int lineLimit) const;
    void drawText(Canvas& canvas, TextMeasurer& measurer, const Rect& rect, const std::string& shown,
                  const Color& color, bool singleLine, bool verticallyCentred) const;
    // Where drawText puts the top-left corner of a block of lines of `size` in `rect`.
    Point textOrigin(const Rect& rect, Size size, bool verticallyCentred) const;
    // Where the caret stands after `prefix` (the shown characters before it) in `whole`, the shown text laid with
    // its block's corner at `origin` in `rect`: at the end of the prefix's last line on the side the text runs
    // towards (the right for left-to-right text, the left for right-to-left text, whatever the alignment), and
    // inside `rect`, so the clip never hides it.
    Rect caretRect(TextMeasurer& measurer, const TextLayout& whole, const std::string& prefix, const Color& color,
                   const Rect& rect, Point origin, int lineLimit) const;
    // Moves the caret (first responder only) to the character boundary nearest `location` in the text as
    // drawText lays it out in `rect`: on the line under the point, the boundary whose caret is closest along it.
    bool placeCaret(Point location, const Rect& rect, bool singleLine, bool verticallyCentred);
    std::string displayedText() const;  // bullets for secure entry
    NativeTextAlignment physicalAlignment() const;  // left, center or right
    TextAlignment engineAlignment() const;
    Font resolvedFont() const { return font_.value_or(defaultFont()); }

    EditableText editable_;

private:
    bool edit(Range range, std::string_view replacement);

    std::optional<Font> font_;
    std::optional<Color> textColor_;
    std::optional<Color> tintColor_;
    NativeTextAlignment alignment_ = NativeTextAlignment::natural;
    TextInputTraits traits_;
    std::shared_ptr<InputView> inputView_;
    std::shared_ptr<InputView> inputAccessoryView_;
};

}  // namespace platform

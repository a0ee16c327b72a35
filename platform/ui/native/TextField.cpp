/*
 * Implements the single-line text field's behaviour on top of TextInputControl. Focus, editing and
 * return hooks each ask the weakly held delegate when there is one and default to yes without one.
 * A focused field arms insertionClears_, which makes the next insertion replace the whole text;
 * didChangeText and resigning disarm it. Layout measures one line inside textRect, and drawing
 * shows the text, its bullets or the placeholder.
 */
#include "platform/ui/native/TextField.hpp"

#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

void TextField::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A disabled field gives up the focus, and canBecomeFirstResponder refuses it from then on.
    if (!enabled) resignFirstResponder();
}

bool TextField::isClearButtonShown() const {
    // An empty field never shows the button, whatever the mode.
    if (text().empty()) return false;
    switch (clearButtonMode_) {
        case TextFieldViewMode::never: return false;
        case TextFieldViewMode::whileEditing: return isEditing();
        case TextFieldViewMode::unlessEditing: return !isEditing();
        case TextFieldViewMode::always: return true;
    }
    return false;
}

bool TextField::pressReturn() {
    if (!isFirstResponder()) return false;
    auto d = delegate();
    // The delegate's answer is passed on; with no delegate, return counts as handled.
    return !d || d->textFieldShouldReturn(*this);
}

// The field does not have to be focused for this to run.
bool TextField::clear() {
    if (!enabled_) return false;
    auto d = delegate();
    if (d && !d->textFieldShouldClear(*this)) return false;
    // Empties the text directly, bypassing shouldChangeText, so only textFieldShouldClear can veto
    // the clear.
    editable_.setText("");
    setNeedsLayout();
    if (d) d->textFieldDidChangeSelection(*this);
    return true;
}

bool TextField::shouldBecomeFirstResponder() {
    auto d = delegate();
    return !d || d->textFieldShouldBeginEditing(*this);
}

void TextField::didBecomeFirstResponder() {
    if (clearsOnBeginEditing_ && !text().empty()) {
        auto d = delegate();
        if (!d || d->textFieldShouldClear(*this)) {
            editable_.setText("");
            setNeedsLayout();
        }
    }
    // Puts an empty selection at the end, such as {5, 0} for a five-unit text, after any clear on
    // begin editing.
    editable_.select({editable_.length(), 0});
    // Armed once per focus; the first insertion then targets the whole range.
    insertionClears_ = clearsOnInsertion_;
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didResignFirstResponder(bool forced) {
    insertionClears_ = false;
    // A forced resign reports cancelled, and any other reports committed.
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this, forced ? DidEndEditingReason::cancelled : DidEndEditingReason::committed);
}

TextField::Range TextField::insertionRange() {
    return insertionClears_ ? editable_.wholeRange() : editable_.selection();
}

bool TextField::shouldChangeText(Range range, const std::string& replacement) {
    auto d = delegate();
    return !d || d->textFieldShouldChangeCharactersIn(*this, range, replacement);
}

void TextField::didChangeText() {
    // Any applied edit disarms the clearing insertion, including a deletion.
    insertionClears_ = false;
    didChangeSelection();
}

void TextField::didChangeSelection() {
    if (auto d = delegate()) d->textFieldDidChangeSelection(*this);
}

Size TextField::sizeThatFits(const ProposedSize&, TextMeasurer& measurer) const {
    // The field's own size: one line of its text (or placeholder) plus whatever textRect keeps around it.
    const std::string& shown = text().empty() && placeholder_ ? *placeholder_ : text();
    // Secure text is measured as its bullets, so the size matches what is drawn.
    Size line = layoutText(measurer, isSecureTextEntry() && !text().empty() ? displayedText() : shown,
                           defaultTextColor, std::nullopt, 1)
                    .size();
    const Rect probe{0, 0, 10000, 10000};
    Rect inner = textRect(probe);
    // The field's insets are read from a 10000 square. If textRect keeps 8 on each side, inner is
    // 9984 wide and the width is line.width + 16.
    return {line.width + probe.width() - inner.width(), line.height + probe.height() - inner.height()};
}

void TextField::draw(Canvas& canvas, TextMeasurer& measurer) const {
    Rect bounds = frame();
    // A focused field uses editingRect and an unfocused one uses textRect.
    Rect rect = isEditing() ? editingRect(bounds) : textRect(bounds);
    if (!text().empty() || !placeholder_)
        drawText(canvas, measurer, rect, displayedText(), resolvedTextColor(), true, true);
    else
        drawText(canvas, measurer, rect, *placeholder_, placeholderTextColorFor(colorScheme()), true, true);
}

bool TextField::tapped(Point location) {
    // A disabled field ignores the tap so the tree can pass it on.
    if (!enabled_) return false;
    // The first tap focuses the field (its caret goes to the end); later ones move the caret.
    if (isFirstResponder()) placeCaret(location, editingRect(frame()), true, true);
    else becomeFirstResponder();
    // Taken even when the field refused the focus.
    return true;
}

}  // namespace platform

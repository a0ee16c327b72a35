/*
 * Implements the multi-line view's focus, edit and drawing hooks. Each hook forwards to the weakly
 * held delegate, and a missing delegate counts as consent. Edits are checked first against the
 * editable flag, then offered to the delegate. Sizing, drawing and tap handling all use the
 * displayed text (bullets under secure entry) inside the container inset plus the line fragment
 * padding on each side.
 */
#include "platform/ui/native/TextView.hpp"

#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/TextMeasurer.hpp"

namespace platform {

void TextView::setEditable(bool on) {
    allowsEditing_ = on;
    // A view that is neither editable nor selectable can no longer hold focus, so it gives it up
    // here.
    if (!canBecomeFirstResponder()) resignFirstResponder();
    reloadInputViews();  // a view that stops being editable lowers the keyboard, and the other way round
}

void TextView::setTextContainerInset(EdgeInsets inset) {
    inset_ = inset;
    setNeedsLayout();
}

bool TextView::shouldBecomeFirstResponder() {
    auto d = delegate();
    return !d || d->textViewShouldBeginEditing(*this);
}

void TextView::didBecomeFirstResponder() {
    // A zero-length range at the text's length puts the caret at the end on each focus, before the
    // delegate hears of it.
    editable_.select({editable_.length(), 0});
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
    auto d = delegate();
    return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didResignFirstResponder(bool) {
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

bool TextView::shouldChangeText(Range range, const std::string& replacement) {
    // A selectable but non-editable view refuses every edit here, without asking the delegate.
    if (!allowsEditing_) return false;
    auto d = delegate();
    return !d || d->textViewShouldChangeTextIn(*this, range, replacement);
}

void TextView::didChangeText() {
    // Selection news goes out before change news, in the order the header lists.
    didChangeSelection();
    if (auto d = delegate()) d->textViewDidChange(*this);
}

void TextView::didChangeSelection() {
    if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

Size TextView::sizeThatFits(const ProposedSize& proposal, TextMeasurer& measurer) const {
    // Example: with no horizontal inset the padding is 10, so a proposed width of 200 wraps the
    // text at 190.
    double padding = inset_.horizontal() + 2 * lineFragmentPadding;
    std::optional<double> wrap;
    // A missing or infinite width means no wrapping. A width narrower than the padding wraps at 0.
    if (proposal.width && std::isfinite(*proposal.width)) wrap = std::max(0.0, *proposal.width - padding);
    Size text = layoutText(measurer, displayedText(), defaultTextColor, wrap, 0).size();
    // When wrapping, the view takes the whole proposed width. Otherwise it takes the text's own
    // width plus the padding.
    double width = wrap ? *proposal.width : text.width + padding;
    return {width, text.height + inset_.vertical()};
}

Rect TextView::textRect() const {
    // Drawing and caret placement share this rect, so a tap lands on the characters as they were
    // drawn.
    return frame().inset(inset_).insetBy(lineFragmentPadding, 0);
}

void TextView::draw(Canvas& canvas, TextMeasurer& measurer) const {
    // No background, or a clear one, skips the fill.
    if (background_ && !background_->isClear()) canvas.fill(frame(), Paint(*background_));
    drawText(canvas, measurer, textRect(), displayedText(), resolvedTextColor(), false, false);
}

// Claims the tap whenever the view could take focus, even if the delegate then refuses focus.
bool TextView::tapped(Point location) {
    if (!canBecomeFirstResponder()) return false;
    // The first tap focuses the view (its caret goes to the end); later ones move the caret.
    if (isFirstResponder()) placeCaret(location, textRect(), false, false);
    else becomeFirstResponder();
    return true;
}

}  // namespace platform

/*
 * Supplies NativeView's default behaviour: no intrinsic size, no taps taken, and a draw that turns
 * the window canvas into the view's own clipped coordinates before calling drawRect.
 */
#include "platform/ui/native/NativeView.hpp"

#include "platform/ui/graphics/Canvas.hpp"

namespace platform {

// The proposal is ignored, so the view's size comes entirely from what the layout offers.
Size NativeView::sizeThatFits(const ProposedSize& /*proposal*/, TextMeasurer& /*measurer*/) const { return {0, 0}; }

void NativeView::draw(Canvas& canvas, TextMeasurer& /*measurer*/) const {
    // Saved and restored, so the translation and clip do not leak into later drawing of the tree.
    canvas.save();
    canvas.translate(frame_.minX(), frame_.minY());
    canvas.clip(bounds());
    drawRect(canvas, bounds());
    canvas.restore();
}

void NativeView::drawRect(Canvas& /*canvas*/, const Rect& /*rect*/) const {}

bool NativeView::tapped(Point /*location*/) { return false; }

}  // namespace platform

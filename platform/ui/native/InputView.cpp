/*
 * Hosts an input view's content in a private window and measures it on demand. Changing the
 * content or the fixed height calls the layout observer, so the view's owner can read the height
 * again and reload.
 */
#include "platform/ui/native/InputView.hpp"

#include <cmath>

#include "platform/ui/Node.hpp"
#include "platform/ui/Window.hpp"

namespace platform {

namespace {
// Measurement passes of their own, far from the window's numbering, so a cached size is never reused by mistake.
std::uint64_t nextMeasurePass() {
    static std::uint64_t pass = std::uint64_t(1) << 62;
    return ++pass;
}
}  // namespace

// The host window starts at 390 by 844 points at scale 1; intrinsicContentSize proposes its own
// width instead of using this size.
InputView::InputView(AnyView content) : window_(std::make_unique<Window>(std::move(content), Size{390, 844}, 1)) {}

InputView::~InputView() = default;

void InputView::setRootView(AnyView content) {
    window_->setRootView(std::move(content));
    didLayout();
}

void InputView::setHeight(std::optional<double> height) {
    height_ = height;
    didLayout();
}

Size InputView::intrinsicContentSize(double width) {
    // A fixed height skips measuring and is clamped at 0; the width returned is always the one
    // asked for.
    if (height_) return {width, std::max(0.0, *height_)};
    window_->update();
    Node* root = window_->rootNode();
    if (!root) return {width, 0};
    LayoutContext context{window_->textMeasurer(), nextMeasurePass()};
    // Only the width is proposed and the height is left open, so the root reports its ideal
    // height; an infinite or NaN answer counts as 0.
    Size size = root->measure(ProposedSize(width, std::nullopt), context);
    double h = std::isfinite(size.height) ? std::max(0.0, size.height) : 0.0;
    return {width, h};
}

void InputView::setLayoutObserver(std::function<void(InputView&)> observer) { observer_ = std::move(observer); }

void InputView::didLayout() {
    if (observer_) observer_(*this);
}

}  // namespace platform

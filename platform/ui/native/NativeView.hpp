#pragma once
// A native control shown inside a view tree (through ViewRepresentable): it sizes itself, draws itself into
// its frame, takes taps, and holds layout priorities the tree honours.
//
// A view that only draws overrides drawRect and typeName: by default it has no size of its own (so at its default
// hugging priority it takes what the tree offers), takes no taps, and is drawn by drawRect in its own coordinates,
// clipped to its area.
#include <memory>
#include <string>

#include "platform/ui/Environment.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/native/FirstResponder.hpp"
#include "platform/ui/native/TextInputTraits.hpp"

namespace platform {

class Canvas;
class TextMeasurer;

class NativeView : public Responder {
public:
    // Size: the control's own size for a proposal (absent dimensions ask for its ideal size).
    virtual Size sizeThatFits(const ProposedSize& proposal, TextMeasurer& measurer) const;
    // Drawing into frame(), in window coordinates.
    virtual void draw(Canvas& canvas, TextMeasurer& measurer) const;
    // Custom drawing, called by the default draw with the whole of bounds(): the canvas is in the view's own
    // coordinates (its top left corner at (0, 0), y growing downwards), and what falls outside its area is lost.
    virtual void drawRect(Canvas& canvas, const Rect& rect) const;
    // A tap at a point of the window inside frame(); true when taken.
    virtual bool tapped(Point location);
    // Inspection
    virtual std::string typeName() const = 0;
    virtual std::string inspectedText() const { return {}; }

    // Geometry, set by the tree that places the control.
    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }
    // The frame in the view's own coordinates.
    Rect bounds() const { return {{0, 0}, frame_.size}; }
    LayoutDirection layoutDirection() const { return direction_; }
    void setLayoutDirection(LayoutDirection direction) { direction_ = direction; }
    // The colour scheme of the tree that shows the control: default colours follow it.
    ColorScheme colorScheme() const { return scheme_; }
    void setColorScheme(ColorScheme scheme) { scheme_ = scheme; }
    // Under `.redacted(true)` in the tree that shows the control: its texts draw as grey blocks, as a Text's do.
    bool isRedacted() const { return redacted_; }
    void setRedacted(bool redacted) { redacted_ = redacted; }
    // The text measurer of the window that placed the control last (set with its frame), for what a control
    // measures outside drawing, such as where a tap falls in its text. None until it is placed.
    TextMeasurer* textMeasurer() const { return measurer_; }
    void setTextMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }

    // Layout priorities per axis.
    double contentHuggingPriority(Axis axis) const { return hugging_[index(axis)]; }
    void setContentHuggingPriority(double priority, Axis axis) { hugging_[index(axis)] = priority; }
    double contentCompressionResistancePriority(Axis axis) const { return resistance_[index(axis)]; }
    void setContentCompressionResistancePriority(double priority, Axis axis) { resistance_[index(axis)] = priority; }

    // Asks the tree that shows the control to lay out again (its content changed size).
    void setNeedsLayout();
    void setLayoutRequest(std::function<void()> request) { layoutRequest_ = std::move(request); }

private:
    static int index(Axis axis) { return axis == Axis::horizontal ? 0 : 1; }
    Rect frame_;
    LayoutDirection direction_ = LayoutDirection::leftToRight;
    ColorScheme scheme_ = ColorScheme::light;
    bool redacted_ = false;
    TextMeasurer* measurer_ = nullptr;
    double hugging_[2] = {layoutPriorityDefaultLow, layoutPriorityDefaultLow};
    double resistance_[2] = {layoutPriorityDefaultHigh, layoutPriorityDefaultHigh};
    std::function<void()> layoutRequest_;
};

inline void NativeView::setNeedsLayout() {
    if (layoutRequest_) layoutRequest_();
}

}  // namespace platform

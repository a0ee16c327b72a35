#pragma once
// Outline views for hosts that build their own native view hierarchies (placed, for instance, through a
// platform::ViewRepresentable): the same names as the kit's declarative BevelShape and UnderlineShape but separate
// types, here in `vesk::objc`, known to the runtime by the bare names. Each strokes its outline over its own area
// with a 1-point line of the platform's black, in either colour scheme; nothing in the kit creates them.
#include <string>

#include "platform/ui/native/NativeView.hpp"

namespace vesk::objc {

// The octagon whose corners are cut by a fifth of the view's height.
class BevelShape : public platform::NativeView {
public:
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) const override;
    std::string typeName() const override { return "BevelShape"; }
};

// A line along the bottom edge; the half of it below the edge falls outside the view and is not drawn.
class UnderlineShape : public platform::NativeView {
public:
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) const override;
    std::string typeName() const override { return "UnderlineShape"; }
};

}  // namespace vesk::objc

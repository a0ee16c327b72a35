#pragma once
// The native field of every single-line input of the kit: its text is drawn and edited inside fixed insets
// from its bounds. Made with its four insets or decoded from an archive (keys "padding_top", "padding_left",
// "padding_bottom", "padding_right").
#include "VeskSDK/ui/input/BaseVeskField.hpp"
#include "platform/ui/graphics/Geometry.hpp"

namespace vesk {

class VeskPaddedField : public BaseVeskField {
public:
    VeskPaddedField(double top, double left, double bottom, double right);
    explicit VeskPaddedField(platform::KeyedUnarchiver& coder);
    void encode(platform::KeyedArchiver& coder) const override;

    // Insets in physical terms: `leading` is the left inset and `trailing` the right one.
    const platform::EdgeInsets padding;

    platform::Rect textRect(const platform::Rect& bounds) const override;
    platform::Rect editingRect(const platform::Rect& bounds) const override;
};

}  // namespace vesk

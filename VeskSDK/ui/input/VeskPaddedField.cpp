/*
 * Keeps a field's text inside four fixed insets and carries those insets through keyed archiving
 * after whatever the base field archives. The insets are set once, at construction or decoding,
 * and both rect overrides apply them to the base field's own rects.
 */
#include "VeskSDK/ui/input/VeskPaddedField.hpp"

namespace vesk {

namespace {

constexpr const char* topKey = "padding_top";
constexpr const char* leftKey = "padding_left";
constexpr const char* bottomKey = "padding_bottom";
constexpr const char* rightKey = "padding_right";

// Reads top, left, bottom, right in the same order the four-value constructor passes them.
platform::EdgeInsets decodedPadding(platform::KeyedUnarchiver& coder) {
    // A missing key reads as 0, as the keyed decoder gives it.
    return {coder.decodeDouble(topKey), coder.decodeDouble(leftKey), coder.decodeDouble(bottomKey),
            coder.decodeDouble(rightKey)};
}

platform::Rect inset(const platform::Rect& r, const platform::EdgeInsets& p) {
    return {r.minX() + p.leading, r.minY() + p.top, r.width() - p.horizontal(), r.height() - p.vertical()};
}

}  // namespace

VeskPaddedField::VeskPaddedField(double top, double left, double bottom, double right)
    : BaseVeskField(platform::Rect{}), padding{top, left, bottom, right} {}

VeskPaddedField::VeskPaddedField(platform::KeyedUnarchiver& coder)
    : BaseVeskField(coder), padding(decodedPadding(coder)) {}

// The four keys written here are the ones decodedPadding reads, so renaming one means changing
// both.
void VeskPaddedField::encode(platform::KeyedArchiver& coder) const {
    BaseVeskField::encode(coder);
    coder.encodeDouble(topKey, padding.top);
    coder.encodeDouble(leftKey, padding.leading);
    coder.encodeDouble(bottomKey, padding.bottom);
    coder.encodeDouble(rightKey, padding.trailing);
}

// Drawing and editing take the same insets, so the text stays in one place when editing begins.
platform::Rect VeskPaddedField::textRect(const platform::Rect& bounds) const {
    return inset(BaseVeskField::textRect(bounds), padding);
}

platform::Rect VeskPaddedField::editingRect(const platform::Rect& bounds) const {
    return inset(BaseVeskField::editingRect(bounds), padding);
}

}  // namespace vesk

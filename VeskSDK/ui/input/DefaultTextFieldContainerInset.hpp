#pragma once
// The text inset of the kit's multi-line editor when none is given: 8 above and below, none at the sides.
#include "platform/ui/graphics/Geometry.hpp"

namespace vesk {

inline const platform::EdgeInsets& defaultTextFieldContainerInset() {
    static const platform::EdgeInsets inset{8, 0, 8, 0};
    return inset;
}

}  // namespace vesk

/*
 * Maps a view font to the first of ten text styles whose platform font equals it, else body, and
 * returns that style's platform font; unmatched fonts become the body font.
 */
#include "VeskSDK/ui/input/PreferredFont.hpp"

namespace vesk {

platform::FontTextStyle preferredTextStyle(const platform::Font& font) {
    using S = platform::FontTextStyle;
    // Compared in this order; the first equal style wins.
    for (S style : {S::largeTitle, S::title1, S::title2, S::title3, S::headline, S::subheadline, S::callout,
                    S::caption1, S::caption2, S::footnote}) {
        if (platform::preferredFont(style) == font) return style;
    }
    return S::body;
}

platform::Font preferredFont(const platform::Font& from) { return platform::preferredFont(preferredTextStyle(from)); }

}  // namespace vesk

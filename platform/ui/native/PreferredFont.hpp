/*
 * Maps each text style to a system font size, from 34 for largeTitle down to 11 for caption2.
 * Every style is regular weight except headline, which is semibold at body's size of 17.
 */
#pragma once
// The fonts of the platform's text styles at the default text size, as native controls take them.
#include "platform/ui/graphics/Font.hpp"

namespace platform {

enum class FontTextStyle { largeTitle, title1, title2, title3, headline, subheadline, body, callout, footnote,
                           caption1, caption2 };

inline Font preferredFont(FontTextStyle style) {
    switch (style) {
        case FontTextStyle::largeTitle: return Font::system(34);
        case FontTextStyle::title1: return Font::system(28);
        case FontTextStyle::title2: return Font::system(22);
        case FontTextStyle::title3: return Font::system(20);
        case FontTextStyle::headline: return Font::system(17, FontWeight::semibold);
        case FontTextStyle::subheadline: return Font::system(15);
        case FontTextStyle::body: return Font::system(17);
        case FontTextStyle::callout: return Font::system(16);
        case FontTextStyle::footnote: return Font::system(13);
        case FontTextStyle::caption1: return Font::system(12);
        case FontTextStyle::caption2: return Font::system(11);
    }
    // Reached only for a value outside the enumerators; it falls back to the body font.
    return Font::system(17);
}

}  // namespace platform

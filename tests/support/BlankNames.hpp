#pragma once
// The one table of names that name nothing, which every place that takes a name (a goal's label, a tag, a custom
// category, a brand) refuses, and of names sent trimmed of the same blanks. A keyboard or a paste brings them: spaces
// of every width, line breaks, and marks drawn as nothing (direction marks and isolates, the soft hyphen, Hangul
// fillers, a variation selector with nothing before it).
#include <string>
#include <vector>

namespace vesk::testing {

struct BlankName {
    const char* label;  // for the test's trace: the scalars by their numbers
    std::string text;
};

inline const std::vector<BlankName>& blankNames() {
    static const std::vector<BlankName> table = {
        {"spaces", "   "},
        {"a tab and a line break", "\t\n"},
        {"U+00A0 U+3000", "\u00A0\u3000"},
        {"U+3000", "\u3000"},
        {"U+200B", "\u200B"},
        {"U+200E", "\u200E"},
        {"U+200F", "\u200F"},
        {"U+061C", "\u061C"},
        {"U+2066", "\u2066"},
        {"U+2067", "\u2067"},
        {"U+2068", "\u2068"},
        {"U+2069", "\u2069"},
        {"U+202E", "\u202E"},
        {"U+3164", "\u3164"},
        {"U+FFA0", "\uFFA0"},
        {"U+00AD", "\u00AD"},
        {"U+2060 U+FEFF", "\u2060\uFEFF"},
        {"U+FE0F", "\uFE0F"},
        {"U+2067 spaces U+2069", "\u2067  \u2069"},
    };
    return table;
}

struct TrimmedName {
    const char* label;
    std::string typed;
    std::string sent;
};

// What is sent for a name with blanks at its ends: the name alone, but for what belongs to its last character.
inline const std::vector<TrimmedName>& trimmedNames() {
    static const std::vector<TrimmedName> table = {
        {"spaces", "  Trip  ", "Trip"},
        {"U+3000", "\u3000Trip\u3000", "Trip"},
        {"direction isolates", "\u2067\u0631\u062D\u0644\u0629\u2069", "\u0631\u062D\u0644\u0629"},
        {"marks", "\u200ETrip\u200F\u00AD\u3164", "Trip"},
        {"marks inside stay", "Tr\u00ADip \u200Eaway", "Tr\u00ADip \u200Eaway"},
        {"an emoji's variation selector stays", "\u200BTrip \u2708\uFE0F\u200E", "Trip \u2708\uFE0F"},
        {"a selector after a space goes", "Trip \uFE0F", "Trip"},
        {"a region's flag keeps its tags", " \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F ",
         "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"},
    };
    return table;
}

}  // namespace vesk::testing

#pragma once

#include <memory>

namespace platform {

// A set of Unicode scalars, as the platform's text trimming and filtering take them.
class CharacterSet {
public:
    // Named sets
    static CharacterSet whitespaces();             // space separators (Zs) and U+0009 TAB; no line breaks
    static CharacterSet whitespacesAndNewlines();  // all separators (Z*), U+000A..U+000D and U+0085
    static CharacterSet newlines();                // U+000A..U+000D, U+0085, U+2028, U+2029
    static CharacterSet alphanumerics();           // letters, marks and numbers of every script (L*, M*, N*)
    // What a name made only of is no name: every White_Space scalar (spaces of every width, U+3000 among them, tabs,
    // line breaks) and every scalar drawn as nothing unless it changes a neighbour (Default_Ignorable_Code_Point: the
    // marks that take no room, U+200B-U+200D, U+2060, U+FEFF; the direction marks and isolates a right-to-left
    // keyboard or a paste brings, U+200E, U+200F, U+061C, U+202A-U+202E, U+2066-U+2069; the soft hyphen U+00AD; the
    // Hangul fillers U+3164, U+FFA0; variation selectors and tag characters).
    static CharacterSet blanks();
    // The blanks that belong to the character before them when there is one: variation selectors (the emoji form of
    // "✈") and tag characters (the flag of a region). Trimming a name keeps them after a character that is no blank.
    static CharacterSet presentationMarks();

    // Queries
    CharacterSet inverted() const;
    bool contains(char32_t scalar) const;

    struct Impl;  // opaque: the ICU set
    explicit CharacterSet(std::shared_ptr<const Impl> impl);

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform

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
    // What a name made only of is no name: every White_Space scalar (spaces of every width, tabs, line breaks) and
    // the marks that take no room (U+180E, U+200B-U+200D, U+2060, U+FEFF).
    static CharacterSet blanks();

    // Queries
    CharacterSet inverted() const;
    bool contains(char32_t scalar) const;

    struct Impl;  // opaque: the ICU set
    explicit CharacterSet(std::shared_ptr<const Impl> impl);

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform

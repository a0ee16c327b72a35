#pragma once
// Text services over UTF-8 strings: the platform's idea of characters (grapheme clusters), scalar properties,
// case mapping, trimming, canonical comparison and the UTF-16 view that native text fields report edits in.
//
// Functions that must give a text back treat invalid UTF-8 as U+FFFD; functions whose answer depends on exact
// positions (the UTF-16 conversions) answer nothing for invalid UTF-8. Use isValidUtf8 at the edge of the system.

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/CharacterSet.hpp"

namespace platform::unicode {

// Validation and scalars
bool isValidUtf8(std::string_view text);
std::vector<char32_t> scalars(std::string_view text);
std::string utf8FromScalar(char32_t scalar);

// Characters (extended grapheme clusters, as a person perceives them)
std::vector<std::string> graphemeClusters(std::string_view text);
std::size_t graphemeCount(std::string_view text);
std::string graphemePrefix(std::string_view text, std::size_t count);  // the first `count` characters

// Scalar properties
bool hasEmojiProperty(char32_t scalar);
bool hasEmojiPresentation(char32_t scalar);

// Case mapping: the root locale unless a locale identifier is given (Turkish dotted i and the like)
std::string lowercased(std::string_view text, const std::string& localeIdentifier = "");
std::string uppercased(std::string_view text, const std::string& localeIdentifier = "");

// Trimming: removes scalars of the set from both ends; scalars inside the text stay
std::string trimmingCharacters(std::string_view text, const CharacterSet& set);
// A name as the customer means it: without blanks (CharacterSet::blanks) at either end, but for the presentation
// marks of its last character; empty when it is all blanks. The one test of a blank name: trimmedName(text).empty().
std::string trimmedName(std::string_view text);

// Comparison: texts that are canonically equivalent (composed or decomposed accents) are equal; ordering is by
// the scalars of the NFC forms, case-sensitive and independent of the locale.
bool canonicallyEqual(std::string_view a, std::string_view b);
std::strong_ordering canonicalCompare(std::string_view a, std::string_view b);
bool equalIgnoringCase(std::string_view a, std::string_view b);  // full case folding, then canonical equality

// UTF-16 view (native text fields count in UTF-16 code units)
struct Utf16Range {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const Utf16Range&, const Utf16Range&) = default;
};
struct Utf8Range {
    std::size_t offset = 0;
    std::size_t length = 0;
    friend bool operator==(const Utf8Range&, const Utf8Range&) = default;
};

std::optional<std::size_t> utf16Length(std::string_view text);
// Nothing when the text is not valid UTF-8, the range runs past the end, or a bound splits a scalar.
std::optional<Utf8Range> utf8Range(std::string_view text, Utf16Range range);
std::optional<Utf16Range> utf16Range(std::string_view text, Utf8Range range);
// The text with the UTF-16 range replaced, as a native field applies a typed or pasted edit.
std::optional<std::string> replacingUtf16Range(std::string_view text, Utf16Range range, std::string_view replacement);

}  // namespace platform::unicode

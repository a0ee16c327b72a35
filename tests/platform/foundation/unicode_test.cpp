/*
 * Exercises the UTF-8 text helpers: counting and cutting user-perceived characters, emoji property
 * lookup, locale-aware case mapping and trimming by character sets. It also covers canonical
 * comparison, UTF-8 validation and translating offsets between UTF-16 and UTF-8. Each table-driven
 * test feeds its cases through one helper and streams the input on failure. Several cases check
 * that an invalid byte is kept, counted or refused rather than silently dropped.
 */
#include "platform/foundation/Unicode.hpp"

#include <gtest/gtest.h>

#include "support/BlankNames.hpp"

namespace {

using namespace platform;
using namespace platform::unicode;

struct CountCase {
    std::string text;
    std::size_t characters;
};

TEST(Unicode, CountsUserPerceivedCharacters) {
    const CountCase cases[] = {
        {"", 0},
        {"abc", 3},
        {"e\u0301", 1},                                         // e + combining acute
        {"\U0001F1E6\U0001F1EA", 1},                            // flag: two regional indicators
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},      // family joined by ZWJ
        {"1\uFE0F\u20E3", 1},                                   // keycap
        {"\U0001F44D\U0001F3FD", 1},                            // thumbs up with skin tone
        {"\r\n", 1},
        {"a\xFF" "b", 3},                                       // a bad byte counts as one character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.characters) << c.text;
        // Splitting must agree with counting, so each case checks both the count and the number of
        // clusters returned.
        EXPECT_EQ(graphemeClusters(c.text).size(), c.characters) << c.text;
    }
}

TEST(Unicode, SplitsAndCutsWholeCharacters) {
    const std::string text = "a\U0001F44D\U0001F3FD" "e\u0301z";
    EXPECT_EQ(graphemeClusters(text),
              (std::vector<std::string>{"a", "\U0001F44D\U0001F3FD", "e\u0301", "z"}));
    // A prefix is measured in whole characters: 2 takes the letter and the full thumbs-up with its
    // skin-tone modifier, 0 gives empty, and a count past the end returns the whole text.
    EXPECT_EQ(graphemePrefix(text, 2), "a\U0001F44D\U0001F3FD");
    EXPECT_EQ(graphemePrefix(text, 0), "");
    EXPECT_EQ(graphemePrefix(text, 99), text);
}

struct EmojiCase {
    char32_t scalar;
    bool emoji;
    bool presentation;
};

TEST(Unicode, ReadsEmojiProperties) {
    const EmojiCase cases[] = {
        {U'A', false, false},       {U'#', true, false},         {U'7', true, false},
        {U'\u00A9', true, false},   {U'\u203C', true, false},    {U'\U0001F600', true, true},
        {U'\u2764', true, false},   {U'\U0001F3FD', true, true}, {U'\u20E3', false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasEmojiProperty(c.scalar), c.emoji) << std::hex << static_cast<int>(c.scalar);
        // The two properties are independent: digits, '#' and some symbols have the emoji property
        // without emoji presentation, while the combining keycap mark has neither.
        EXPECT_EQ(hasEmojiPresentation(c.scalar), c.presentation) << std::hex << static_cast<int>(c.scalar);
    }
}

TEST(Unicode, MapsCase) {
    EXPECT_EQ(lowercased("\u00C0B Food"), "\u00E0b food");
    // Upper-casing can lengthen text: the sharp s becomes two letters.
    EXPECT_EQ(uppercased("stra\u00DFe"), "STRASSE");
    EXPECT_EQ(lowercased("I"), "i");
    EXPECT_EQ(lowercased("I", "tr"), "\u0131");  // dotless i only where the locale asks for it
    EXPECT_EQ(uppercased("i", "tr"), "\u0130");
}

struct TrimCase {
    std::string text;
    CharacterSet set;
    std::string trimmed;
};

TEST(Unicode, TrimsByCharacterSet) {
    const TrimCase cases[] = {
        {"\t a b \u00A0", CharacterSet::whitespaces(), "a b"},
        {" \na\n ", CharacterSet::whitespaces(), "\na\n"},  // line breaks are not whitespace here
        {" \na\n\u2028 ", CharacterSet::whitespacesAndNewlines(), "a"},
        {"\r\n", CharacterSet::newlines(), ""},
        {"#469B93 ", CharacterSet::alphanumerics().inverted(), "469B93"},
        {"--\u0661\u0662--", CharacterSet::alphanumerics().inverted(), "\u0661\u0662"},  // Arabic-Indic digits stop it
        {"#", CharacterSet::alphanumerics().inverted(), ""},
        {"", CharacterSet::whitespaces(), ""},
        {" \xFF ", CharacterSet::whitespaces(), "\xFF"},
    };
    for (const auto& c : cases) {
        // Trimming removes set members from both ends only. With the inverted alphanumerics set,
        // '#' and dashes go while non-Latin digits count as alphanumeric and stop it. A text made
        // only of members trims to empty, and an invalid byte is kept.
        EXPECT_EQ(trimmingCharacters(c.text, c.set), c.trimmed) << c.text;
    }
}

// One blank for every name: what a name made only of names nothing, and what a name sent is trimmed of.
TEST(Unicode, ANameIsTrimmedOfEveryBlankButWhatBelongsToItsLastCharacter) {
    // Every blank-only name from the support table must trim to nothing; the label names the
    // failing case.
    for (const auto& c : vesk::testing::blankNames()) EXPECT_EQ(trimmedName(c.text), "") << c.label;
    // Each typed name must trim to exactly the form that is sent.
    for (const auto& c : vesk::testing::trimmedNames()) EXPECT_EQ(trimmedName(c.typed), c.sent) << c.label;
    const CharacterSet blanks = CharacterSet::blanks();
    // Letters, digits, symbols, a combining mark and an emoji must stay out of the blanks set, so
    // trimming never eats them.
    for (const char32_t c : {U'a', U'0', U'\u0661', U'\u2010', U'\u2708', U'\u0301', U'\U0001F600', U'\u3163'}) {
        EXPECT_FALSE(blanks.contains(c)) << std::hex << static_cast<unsigned>(c);
    }
    // An invalid byte is not a blank: it survives while the trailing space goes.
    EXPECT_EQ(trimmedName("\xFF "), "\xFF");
    EXPECT_EQ(trimmedName(""), "");
}

TEST(Unicode, InvertedSetHoldsExactlyTheOthers) {
    const auto digits = CharacterSet::alphanumerics();
    const auto others = digits.inverted();
    for (const char32_t c : {U'a', U'9', U'#', U' ', U'\u0661', U'\U0001F600'}) {
        // For each sampled character, exactly one of the set and its inverse contains it.
        EXPECT_NE(digits.contains(c), others.contains(c));
    }
}

TEST(Unicode, ComparesUpToCanonicalEquivalence) {
    EXPECT_TRUE(canonicallyEqual("caf\u00E9", "cafe\u0301"));
    EXPECT_FALSE(canonicallyEqual("cafe", "caf\u00E9"));
    EXPECT_EQ(canonicalCompare("caf\u00E9", "cafe\u0301"), std::strong_ordering::equal);
    EXPECT_EQ(canonicalCompare("Zebra", "apple"), std::strong_ordering::less);  // code points: case-sensitive
    EXPECT_EQ(canonicalCompare("b", "a"), std::strong_ordering::greater);
    EXPECT_EQ(canonicalCompare("a", "ab"), std::strong_ordering::less);
    EXPECT_TRUE(equalIgnoringCase("Food", "fOOD"));
    EXPECT_TRUE(equalIgnoringCase("Stra\u00DFe", "STRASSE"));
    // Case folding and canonical equivalence combine: upper-case precomposed É matches e plus a
    // combining acute.
    EXPECT_TRUE(equalIgnoringCase("CAF\u00C9", "cafe\u0301"));
    // Texts of different lengths are not equal, however the case is folded.
    EXPECT_FALSE(equalIgnoringCase("food", "foods"));
}

TEST(Unicode, ValidatesUtf8) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},           {"abc \u00E9 \U0001F600", true},
        {"\xC3", false},      // truncated sequence
        {"\xC0\xAF", false},  // overlong
        {"\xED\xA0\x80", false},  // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
    };
    for (const auto& [text, valid] : cases) {
        // Each rejected case is a structurally wrong sequence; the empty text counts as valid.
        EXPECT_EQ(isValidUtf8(text), valid);
    }
}

TEST(Unicode, ConvertsBetweenUtf16AndUtf8Ranges) {
    const std::string text = "a\U0001F600\u00E9b";  // UTF-16: a, two surrogates, é, b; UTF-8: 1 + 4 + 2 + 1
    // In UTF-16 units a is at 0, the emoji at 1 and 2, é at 3 and b at 4, five in all. In bytes a
    // is 0, the emoji 1 to 4, é 5 and 6 and b 7, eight in all.
    EXPECT_EQ(utf16Length(text), 5u);
    // UTF-16 {1, 2} covers the emoji and maps to bytes {1, 4}; {3, 2} covers é and b, bytes 5 to
    // 7, so {5, 3}.
    EXPECT_EQ(utf8Range(text, {1, 2}), (Utf8Range{1, 4}));
    EXPECT_EQ(utf8Range(text, {3, 2}), (Utf8Range{5, 3}));
    // An empty range at the end is allowed and maps to the end byte 8.
    EXPECT_EQ(utf8Range(text, {5, 0}), (Utf8Range{8, 0}));
    EXPECT_EQ(utf8Range(text, {2, 1}), std::nullopt);   // splits the emoji
    EXPECT_EQ(utf8Range(text, {4, 2}), std::nullopt);   // past the end
    // A length that overflows when added to the start is refused rather than wrapped.
    EXPECT_EQ(utf8Range(text, {1, SIZE_MAX}), std::nullopt);
    // The reverse mapping: bytes {5, 2} hold é, which is UTF-16 unit 3, length 1.
    EXPECT_EQ(utf16Range(text, {5, 2}), (Utf16Range{3, 1}));
    EXPECT_EQ(utf16Range(text, {2, 1}), std::nullopt);  // inside the emoji's bytes
    EXPECT_EQ(utf16Range("\xFF", {0, 1}), std::nullopt);
    // Text that is not valid UTF-8 has no UTF-16 length at all.
    EXPECT_EQ(utf16Length("\xFF"), std::nullopt);
}

TEST(Unicode, AppliesEditsGivenInUtf16) {
    const std::string text = "a\U0001F600b";
    // The emoji is UTF-16 units 1 and 2 and b is 3, so {1, 2} replaces the emoji, {4, 0} appends
    // at the end, {0, 4} clears everything, and {2, 0} falls between the surrogates and is
    // refused.
    EXPECT_EQ(replacingUtf16Range(text, {1, 2}, "x"), "axb");
    EXPECT_EQ(replacingUtf16Range(text, {4, 0}, "c"), "a\U0001F600bc");
    EXPECT_EQ(replacingUtf16Range(text, {0, 4}, ""), "");
    EXPECT_EQ(replacingUtf16Range(text, {2, 0}, "x"), std::nullopt);
}

TEST(Unicode, WritesScalarsAsUtf8) {
    EXPECT_EQ(utf8FromScalar(U'\U0001F600'), "\U0001F600");
    // A lone surrogate is not a scalar and is written as the replacement character; scalars
    // likewise turns an invalid byte into it.
    EXPECT_EQ(utf8FromScalar(0xD800), "\uFFFD");
    EXPECT_EQ(scalars("a\xFF\u00E9"), (std::vector<char32_t>{U'a', U'\uFFFD', U'\u00E9'}));
}

}  // namespace

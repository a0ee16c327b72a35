/*
 * Implements the unicode text functions on ICU. UTF-8 input is either walked scalar by scalar with
 * ICU's U8 macros or converted to a UTF-16 UnicodeString for normalization and case mapping, then
 * converted back to UTF-8. Grapheme work goes through one thread-local character break iterator,
 * which graphemeBoundaries turns into byte offsets that graphemeClusters, graphemeCount and
 * graphemePrefix slice by. Range conversion between UTF-16 and UTF-8 goes through convertedRange,
 * which checks the whole text first and then maps each bound with utf8OffsetOf or utf16OffsetOf.
 * Both trimming functions start from trimmedRange.
 */
#include "platform/foundation/Unicode.hpp"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "platform/foundation/IcuSupport.hpp"

namespace platform::unicode {

namespace {

const std::uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// ICU's U8 macros index and bound with int32_t, so every walk below uses this narrowed length.
int32_t lengthOf(std::string_view text) {
    return static_cast<int32_t>(text.size());
}

// Grapheme boundaries as byte offsets into the UTF-8 text (first 0, last the size).
std::vector<std::size_t> graphemeBoundaries(std::string_view text) {
    // Creating a break iterator loads rules; one per thread, reset for each text.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        // The lambda runs once per thread, on the first call; if it throws, the thread_local stays
        // uninitialized and the next call tries again.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("ICU break iterator: ") + u_errorName(status));
        }
        return created;
    }();
    // The leading 0 makes size() - 1 the character count, and lets an empty text give {0}, which
    // is zero characters. For "e" + U+0301 + "x" (4 bytes) the result is {0, 3, 4}: two
    // characters.
    std::vector<std::size_t> boundaries{0};
    if (text.empty()) {
        return boundaries;
    }
    UErrorCode status = U_ZERO_ERROR;
    // A UText over the UTF-8 bytes makes the iterator report native indices, which are byte
    // offsets into `text` and not UTF-16 offsets.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    // If the open failed, status already holds the failure, so ICU skips setText and the single
    // check below covers both calls.
    iterator->setText(utext, status);
    if (U_FAILURE(status)) {
        utext_close(utext);
        throw std::runtime_error(std::string("ICU break iterator: ") + u_errorName(status));
    }
    // After setText the iterator sits at 0, so next() yields every later boundary up to and
    // including the text's size.
    for (int32_t b = iterator->next(); b != icu::BreakIterator::DONE; b = iterator->next()) {
        boundaries.push_back(static_cast<std::size_t>(b));
    }
    // Detach before closing: the iterator keeps a shallow clone of the UText.
    iterator->setText(icu::UnicodeString());
    utext_close(utext);
    return boundaries;
}

// On failure the input comes back unnormalized instead of throwing, so comparisons still get a
// string.
icu::UnicodeString normalized(const icu::Normalizer2* normalizer, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer->normalize(text, status);
    return U_SUCCESS(status) ? result : text;
}

// The NFC and NFD instances are owned by ICU and must not be deleted.
const icu::Normalizer2* normalizer(bool composed) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance =
        composed ? icu::Normalizer2::getNFCInstance(status) : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU normalizer: ") + u_errorName(status));
    }
    return instance;
}

icu::UnicodeString nfc(std::string_view text) {
    return normalized(normalizer(true), icu_support::utf16FromUtf8Lenient(text));
}

// Canonical caseless form: NFD(fold(NFD(x))).
icu::UnicodeString caselessForm(std::string_view text) {
    // Folding can produce text that is not decomposed, so the result is decomposed again. "É" and
    // "e" + U+0301 both end as "e" + U+0301.
    icu::UnicodeString decomposed = normalized(normalizer(false), icu_support::utf16FromUtf8Lenient(text));
    decomposed.foldCase(U_FOLD_CASE_DEFAULT);
    return normalized(normalizer(false), decomposed);
}

// The UTF-8 offset of a UTF-16 offset, or nothing when it lies inside a scalar, past the end, or the text is bad.
std::optional<std::size_t> utf8OffsetOf(std::string_view text, std::size_t utf16Offset) {
    // Each scalar adds 1 or 2 UTF-16 units. For "a😀b", offset 2 gives 1 then 3 units, so it does
    // not match and gives nothing; offset 3 gives byte 5.
    std::size_t units = 0;
    int32_t i = 0;
    const int32_t length = lengthOf(text);
    while (units < utf16Offset && i < length) {
        UChar32 c;
        U8_NEXT(bytesOf(text), i, length, c);
        // A negative c means an ill-formed byte sequence.
        if (c < 0) {
            return std::nullopt;
        }
        units += U16_LENGTH(c);
    }
    // This catches both a target inside a surrogate pair (the count jumped past it) and a target
    // past the end (the bytes ran out first).
    if (units != utf16Offset) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(i);
}

// The bytes are walked up to the byte offset, counting UTF-16 units. For "é" (2 bytes), offset 1
// moves i to 2, past the end, so it gives nothing; offset 2 gives 1.
std::optional<std::size_t> utf16OffsetOf(std::string_view text, std::size_t utf8Offset) {
    // An offset equal to the size is allowed and maps to the full UTF-16 length.
    if (utf8Offset > text.size()) {
        return std::nullopt;
    }
    std::size_t units = 0;
    int32_t i = 0;
    const auto end = static_cast<int32_t>(utf8Offset);
    while (i < end) {
        UChar32 c;
        U8_NEXT(bytesOf(text), i, lengthOf(text), c);
        if (c < 0 || i > end) {
            return std::nullopt;
        }
        units += U16_LENGTH(c);
    }
    return units;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    return icu_support::utf16FromUtf8(text).has_value();
}

// Each ill-formed sequence becomes one U+FFFD. U8_NEXT always moves i forward, so the loop ends.
std::vector<char32_t> scalars(std::string_view text) {
    std::vector<char32_t> result;
    for (int32_t i = 0; i < lengthOf(text);) {
        UChar32 c;
        U8_NEXT(bytesOf(text), i, lengthOf(text), c);
        result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return result;
}

std::string utf8FromScalar(char32_t scalar) {
    const auto c = static_cast<UChar32>(scalar);
    // Values above U+10FFFF, negative values and surrogates become U+FFFD, so the unchecked append
    // always writes 1 to 4 valid bytes into the 4-byte buffer.
    const UChar32 valid = (c >= 0 && c <= 0x10FFFF && !U_IS_SURROGATE(c)) ? c : 0xFFFD;
    std::uint8_t buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, valid);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::vector<std::string> graphemeClusters(std::string_view text) {
    const auto boundaries = graphemeBoundaries(text);
    std::vector<std::string> clusters;
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        clusters.emplace_back(text.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]));
    }
    return clusters;
}

std::size_t graphemeCount(std::string_view text) {
    return graphemeBoundaries(text).size() - 1;
}

std::string graphemePrefix(std::string_view text, std::size_t count) {
    const auto boundaries = graphemeBoundaries(text);
    // A count past the number of characters clamps to the last boundary, which is the whole text;
    // 0 gives "". With boundaries {0, 3, 4}, a count of 1 gives "e" + U+0301.
    return std::string(text.substr(0, boundaries[std::min(count, boundaries.size() - 1)]));
}

bool hasEmojiProperty(char32_t scalar) {
    // The Emoji property is true for '#', '*' and '0' to '9' (keycap bases), while
    // Emoji_Presentation is false for them.
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_EMOJI);
}

bool hasEmojiPresentation(char32_t scalar) {
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_EMOJI_PRESENTATION);
}

std::string lowercased(std::string_view text, const std::string& localeIdentifier) {
    auto utf16 = icu_support::utf16FromUtf8Lenient(text);
    utf16.toLower(localeIdentifier.empty() ? icu::Locale::getRoot() : icu::Locale(localeIdentifier.c_str()));
    return icu_support::utf8FromUtf16(utf16);
}

// The mapping can change the length, for example "ß" uppercases to "SS", so the result is
// converted from the mapped UTF-16 and not edited in place.
std::string uppercased(std::string_view text, const std::string& localeIdentifier) {
    auto utf16 = icu_support::utf16FromUtf8Lenient(text);
    utf16.toUpper(localeIdentifier.empty() ? icu::Locale::getRoot() : icu::Locale(localeIdentifier.c_str()));
    return icu_support::utf8FromUtf16(utf16);
}

namespace {

// The bytes [start, end) of `text` left once the scalars of `set` are taken from both ends.
std::pair<int32_t, int32_t> trimmedRange(std::string_view text, const CharacterSet& set) {
    // The front loop stops at the first ill-formed or non-member scalar. When every scalar is a
    // member, start reaches length and the range is empty.
    const int32_t length = lengthOf(text);
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytesOf(text), next, length, c);
        if (c < 0 || !set.contains(static_cast<char32_t>(c))) {
            break;
        }
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        // The lower bound `start` keeps the backward walk from crossing what the front loop kept.
        U8_PREV(bytesOf(text), start, previous, c);
        if (c < 0 || !set.contains(static_cast<char32_t>(c))) {
            break;
        }
        end = previous;
    }
    return {start, end};
}

}  // namespace

std::string trimmingCharacters(std::string_view text, const CharacterSet& set) {
    const auto [start, end] = trimmedRange(text, set);
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::string trimmedName(std::string_view text) {
    auto [start, end] = trimmedRange(text, CharacterSet::blanks());
    // A variation selector or tag character right after the last character kept is part of it ("✈️" is not "✈", a
    // region's flag ends in tags): kept. Before the first one kept, or after nothing but blanks, it belongs to none.
    if (end > start) {
        const CharacterSet marks = CharacterSet::presentationMarks();
        const int32_t length = lengthOf(text);
        // Only consecutive marks right after the kept end are added; the first non-mark or
        // ill-formed scalar stops the walk.
        while (end < length) {
            int32_t next = end;
            UChar32 c;
            U8_NEXT(bytesOf(text), next, length, c);
            if (c < 0 || !marks.contains(static_cast<char32_t>(c))) break;
            end = next;
        }
    }
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    // Identical bytes skip both normalizations.
    return a == b || nfc(a) == nfc(b);
}

std::strong_ordering canonicalCompare(std::string_view a, std::string_view b) {
    // Code point order puts supplementary characters after U+E000 to U+FFFF, unlike raw UTF-16
    // unit order.
    const int8_t order = nfc(a).compareCodePointOrder(nfc(b));
    return order < 0 ? std::strong_ordering::less
                     : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return caselessForm(a) == caselessForm(b);
}

std::optional<std::size_t> utf16Length(std::string_view text) {
    // Strict conversion: invalid UTF-8 gives nothing. The length is in UTF-16 units, so "😀" gives
    // 2.
    const auto utf16 = icu_support::utf16FromUtf8(text);
    if (!utf16) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(utf16->length());
}

namespace {

// A range [start, start + length) in one encoding, as a range in the other through `offsetOf`.
template <typename Result, typename OffsetOf>
std::optional<Result> convertedRange(std::string_view text, std::size_t start, std::size_t length,
                                     OffsetOf offsetOf) {
    // The first test stops start + length from overflowing. Checking validity here means an
    // ill-formed sequence rejects the whole text, even far outside the range.
    if (length > SIZE_MAX - start || !isValidUtf8(text)) {
        return std::nullopt;
    }
    const auto first = offsetOf(text, start);
    const auto last = offsetOf(text, start + length);
    if (!first || !last) {
        return std::nullopt;
    }
    // Offsets grow with position, so last is never below first. For "a😀b", UTF-16 {1, 2} maps to
    // bytes 1 and 5, giving Utf8Range{1, 4}.
    return Result{*first, *last - *first};
}

}  // namespace

std::optional<Utf8Range> utf8Range(std::string_view text, Utf16Range range) {
    return convertedRange<Utf8Range>(text, range.location, range.length, utf8OffsetOf);
}

std::optional<Utf16Range> utf16Range(std::string_view text, Utf8Range range) {
    return convertedRange<Utf16Range>(text, range.offset, range.length, utf16OffsetOf);
}

std::optional<std::string> replacingUtf16Range(std::string_view text, Utf16Range range,
                                               std::string_view replacement) {
    const auto bytes = utf8Range(text, range);
    if (!bytes) {
        return std::nullopt;
    }
    // For "a😀b", replacing UTF-16 {1, 2} with "x" copies "a", then "x", then the bytes from 5 on:
    // "axb".
    std::string result(text.substr(0, bytes->offset));
    result.append(replacement);
    result.append(text.substr(bytes->offset + bytes->length));
    return result;
}

}  // namespace platform::unicode

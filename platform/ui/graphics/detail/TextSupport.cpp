/*
 * Implements the text helpers the measurers share, using ICU. The base direction comes from the
 * first strong character, grapheme boundaries from a per-thread character break iterator, and each
 * line's x offset from its alignment.
 */
#include "platform/ui/graphics/detail/TextSupport.hpp"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace platform::text_support {

LayoutDirection writingDirection(std::string_view utf8, LayoutDirection fallback) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    int32_t length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // U8_NEXT advances i and yields a negative code point for a malformed sequence, so invalid
        // bytes are skipped rather than ending the scan.
        if (c < 0) continue;
        switch (u_charDirection(c)) {
            case U_LEFT_TO_RIGHT: return LayoutDirection::leftToRight;
            case U_RIGHT_TO_LEFT:
            case U_RIGHT_TO_LEFT_ARABIC: return LayoutDirection::rightToLeft;
            default: break;
        }
    }
    return fallback;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) {
    // Creating a break iterator loads ICU data: keep one per thread.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(),
                                                                                           status));
        // If ICU cannot create the iterator, it stays null for the thread, and every call there
        // returns only 0 and the size.
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    std::vector<std::size_t> bounds{0};
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (iterator && U_SUCCESS(status)) {
        iterator->setText(text, status);
        for (int32_t b = iterator->next(); U_SUCCESS(status) && b != icu::BreakIterator::DONE; b = iterator->next())
            bounds.push_back(static_cast<std::size_t>(b));
    }
    utext_close(text);
    // This makes the size the last boundary even when the iterator or the text could not be set
    // up; for empty text the result is just {0}.
    if (bounds.back() != utf8.size()) bounds.push_back(utf8.size());
    return bounds;
}

double alignedLineX(double lineWidth, double blockWidth, TextAlignment alignment, LayoutDirection direction) {
    double slack = blockWidth - lineWidth;
    bool rtl = direction == LayoutDirection::rightToLeft;
    switch (alignment) {
        case TextAlignment::center: return slack / 2;
        // Leading is the start side of the direction: in right-to-left, a line of width 80 in a
        // block of 100 starts at x = 20.
        case TextAlignment::leading: return rtl ? slack : 0;
        case TextAlignment::trailing: return rtl ? 0 : slack;
    }
    return 0;
}

}  // namespace platform::text_support

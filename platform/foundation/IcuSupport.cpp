/*
 * Converts between the platform's UTF-8 strings and system_clock dates and ICU's UTF-16 strings
 * and millisecond UDates, and builds ICU locales, time zones and calendars from identifier
 * strings. Dates cross in whole microseconds. representableDate guards the way back, so a UDate
 * outside the clock's range gives nothing, or the nearest limit through dateFromUDate.
 * makeCalendar joins makeTimeZone and makeLocale, and resolveWallTime copies one calendar's
 * wall-clock fields into a clone of another to find the instant they name there.
 */
#include "platform/foundation/IcuSupport.hpp"

#include <cmath>
#include <stdexcept>

#include <unicode/utf8.h>

namespace platform::icu_support {

std::optional<icu::UnicodeString> utf16FromUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // Every sequence is checked before converting because fromUTF8 would quietly put U+FFFD in
    // place of a bad one; U8_NEXT advances i and sets c negative on an ill-formed sequence.
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            return std::nullopt;
        }
    }
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), length));
}

icu::UnicodeString utf16FromUtf8Lenient(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8FromUtf16(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

UDate udateFromDate(std::chrono::system_clock::time_point date) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(date.time_since_epoch()).count();
    // Dividing microseconds keeps the sub-millisecond part as a fraction, e.g. 1500 µs gives 1.5
    // ms.
    return static_cast<UDate>(micros) / 1000.0;
}

std::optional<std::chrono::system_clock::time_point> representableDate(UDate millis) {
    using Date = std::chrono::system_clock::time_point;
    using Micros = std::chrono::microseconds;
    // One millisecond inside the limits, so the rounding below cannot step over them.
    static const double lowest =
        static_cast<double>(std::chrono::ceil<Micros>(Date::min().time_since_epoch()).count()) / 1000.0 + 1.0;
    static const double highest =
        static_cast<double>(std::chrono::floor<Micros>(Date::max().time_since_epoch()).count()) / 1000.0 - 1.0;
    if (!(millis >= lowest && millis <= highest)) {  // NaN fails too
        return std::nullopt;
    }
    // Rounds to whole microseconds, e.g. 2.0004 ms becomes 2000 µs, before converting to the
    // clock's own duration.
    const auto micros = static_cast<std::int64_t>(std::llround(millis * 1000.0));
    return Date(std::chrono::duration_cast<Date::duration>(Micros(micros)));
}

std::chrono::system_clock::time_point dateFromUDate(UDate millis) {
    if (const auto date = representableDate(millis)) {
        return *date;
    }
    // Out of range, including infinities, the sign picks the limit: below zero gives min, anything
    // else max.
    return millis < 0 ? std::chrono::system_clock::time_point::min() : std::chrono::system_clock::time_point::max();
}

icu::Locale makeLocale(const std::string& localeIdentifier, const std::string& calendarIdentifier, bool latinDigits) {
    icu::Locale locale = icu::Locale::createCanonical(localeIdentifier.c_str());
    UErrorCode status = U_ZERO_ERROR;
    if (!calendarIdentifier.empty()) {
        locale.setKeywordValue("calendar", calendarIdentifier.c_str(), status);
    }
    if (latinDigits) {
        // Reset so a failure setting the calendar keyword does not make this second call return at
        // once on a failing status.
        status = U_ZERO_ERROR;
        locale.setKeywordValue("numbers", "latn", status);
    }
    return locale;
}

std::unique_ptr<icu::TimeZone> makeTimeZone(const std::string& timeZoneIdentifier) {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneIdentifier)));
}

UDate resolveWallTime(const icu::Calendar& zoned, const icu::Calendar& wall, bool dayStart, UErrorCode& status) {
    // The clone keeps zoned's zone and calendar system; clear() drops its time so only the fields
    // set below decide the instant.
    std::unique_ptr<icu::Calendar> placed(zoned.clone());
    placed->clear();
    // Lenient so that wall values the zone skipped are resolved by the wall-time options instead
    // of rejected.
    placed->setLenient(true);
    placed->setSkippedWallTimeOption(dayStart ? UCAL_WALLTIME_NEXT_VALID : UCAL_WALLTIME_LAST);
    placed->setRepeatedWallTimeOption(dayStart ? UCAL_WALLTIME_FIRST : UCAL_WALLTIME_LAST);
    for (const UCalendarDateFields field : {UCAL_ERA, UCAL_YEAR, UCAL_MONTH, UCAL_IS_LEAP_MONTH, UCAL_DATE,
                                            UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND}) {
        // A failing get() leaves its error in status, which getTime() then also sees and reports.
        placed->set(field, wall.get(field, status));
    }
    return placed->getTime(status);
}

std::unique_ptr<icu::Calendar> makeCalendar(const std::string& localeIdentifier, const std::string& calendarIdentifier,
                                            const std::string& timeZoneIdentifier) {
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes ownership of the time zone, hence release(); the locale carries the
    // calendar keyword that picks the calendar system.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        makeTimeZone(timeZoneIdentifier).release(), makeLocale(localeIdentifier, calendarIdentifier), status));
    if (U_FAILURE(status) || !calendar) {
        throw std::runtime_error(std::string("ICU calendar: ") + u_errorName(status));
    }
    return calendar;
}

}  // namespace platform::icu_support

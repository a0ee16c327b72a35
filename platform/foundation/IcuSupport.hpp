#pragma once
// Internal to platform/foundation: conversions between our value types and ICU's. Not a public header.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace platform::icu_support {

// Strict: invalid UTF-8 gives nothing, so callers can report it instead of working on replacement characters.
std::optional<icu::UnicodeString> utf16FromUtf8(std::string_view text);
// Lenient: invalid sequences become U+FFFD (for operations that must always give a text back).
icu::UnicodeString utf16FromUtf8Lenient(std::string_view text);
std::string utf8FromUtf16(const icu::UnicodeString& text);

UDate udateFromDate(std::chrono::system_clock::time_point date);
// Our dates hold nanoseconds in 64 bits (about 1678 to 2261): ICU's range is far wider.
std::optional<std::chrono::system_clock::time_point> representableDate(UDate millis);  // nothing outside
std::chrono::system_clock::time_point dateFromUDate(UDate millis);                    // clamped to the range

// A locale with the calendar (BCP 47 name such as "gregorian") and, when asked, Latin digits forced.
icu::Locale makeLocale(const std::string& localeIdentifier, const std::string& calendarIdentifier,
                       bool latinDigits = false);
std::unique_ptr<icu::TimeZone> makeTimeZone(const std::string& timeZoneIdentifier);
// The wall-clock reading that `wall` holds (its fields, whatever its zone) placed in the zone and calendar of
// `zoned` as its clocks ran there. A time the clocks skipped moves forward as they did (02:30 on the night the
// clocks go from 02:00 to 03:00 is 03:30); a time they showed twice is the later. With `dayStart` the reading is a
// day's midnight and the result is that day's first instant, also where its midnight was skipped (it starts when
// the clocks jumped) or came twice (it starts at the first).
UDate resolveWallTime(const icu::Calendar& zoned, const icu::Calendar& wall, bool dayStart, UErrorCode& status);
std::unique_ptr<icu::Calendar> makeCalendar(const std::string& localeIdentifier, const std::string& calendarIdentifier,
                                            const std::string& timeZoneIdentifier);

}  // namespace platform::icu_support

#pragma once
// Date texts of records, period labels, the time left to a deadline, calendar day cells, and the
// emoji test of text fields.
//
// Texts that travel to or from the back end are read with the Gregorian calendar, a POSIX locale
// and Latin digits in the device's time zone, so a device set to another calendar or digits still
// reads "2024-3-1" as 1 March 2024. Texts a person reads follow the device settings at each call.
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/core/Period.hpp"
#include "platform/runtime/Clock.hpp"

namespace vesk {

// ---------------------------------------------------------------- wire dates
// The whole text read with `format` (a wire pattern); nothing when it does not match. Dates
// without a time of day are midnight in the device's time zone.
std::optional<platform::Date> date(std::string_view text, std::string_view format = "y-M-d");
// The date written with `format` in the wire form, the one date(text, format) reads back.
std::string dateText(platform::Date date, std::string_view format = "y-M-d");
// A wire date text re-written with `toFormat` for a person; empty when it does not match `fromFormat`.
std::string formattedDate(std::string_view text, std::string_view fromFormat, std::string_view toFormat);

// The back end's timestamps: "yyyy-MM-d'T'HH:mm:ss'Z'" with 0 to 6 fraction digits (it trims trailing zeros),
// while the wire pattern wants exactly six. The text padded to six; nothing when the fraction is malformed or
// longer than six, or the text has no "T" before its "Z".
inline constexpr std::string_view timestampFormat = "yyyy-MM-d'T'HH:mm:ss.SSSSSS'Z'";
std::optional<std::string> withSixFractionDigits(std::string_view timestamp);

// ---------------------------------------------------------------- labels for a person
// "1 Mar - 20 Mar", or one date when both ends fall on the same day; both sides carry ", yy"
// when either end lies outside the present year. Open ends: today, and the start of its month.
std::string getCycleLabel(const Period& cycle);
// The localized time left until a deadline written "yyyy-MM" (months, else weeks, else days),
// the overdue text once the deadline month has begun, or empty for any other text.
std::string timeLeft(std::string_view deadline);

// ---------------------------------------------------------------- calendar days
// The order of the days two moments fall on in the device's calendar and zone (moments of one day are equal).
std::weak_ordering compareDays(platform::Date a, platform::Date b);
// Whether a date picker may offer `day`: its day between the allowed start date's and the last
// transaction date's (today when none is known), both included.
bool isValidCalendarOption(platform::Date day);
// Every day of the date's month at its first instant (midnight, or when the clocks jumped past it), in order.
std::vector<platform::Date> getAllDates(platform::Date date);
// The first instant of day 1 of the date's month.
platform::Date startOfMonth(platform::Date date);

// ---------------------------------------------------------------- text
// True when one character of the text is an emoji: a first scalar with the emoji property that
// is at or above U+203C or followed by more scalars (keycaps, variation selectors).
bool containsEmoji(std::string_view text);

}  // namespace vesk

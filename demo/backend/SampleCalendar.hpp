#pragma once
// Days and the date texts of the back end's wire format. Everything is UTC: the back end keeps no time zone of its
// own, and the kit sends calendar days.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Clock.hpp"

namespace demo::backend {

using Day = std::chrono::sys_days;

Day dayOf(platform::Date date);
Day firstOfMonth(Day day);
Day lastOfMonth(Day day);
Day addMonths(Day day, int months);  // the day of month is kept, clamped to the month's length
int daysInMonth(Day day);
int weekday(Day day);  // 0 Sunday .. 6 Saturday

// "2025-03-07"
std::string dateText(Day day);
// "2025-03"
std::string monthText(Day day);
// "2025-03-07T14:22:05.123456Z"
std::string timestampText(Day day, int secondOfDay, int microsecond);

// "y-M-d": a year of four digits, month and day of one or two digits, joined by "-". Arabic-Indic digits count as
// digits too, since the kit writes its period with the "ar_AE" locale's digits. Nothing for any other text or an
// impossible date.
std::optional<Day> parseDate(std::string_view text);
// "yyyy-MM" (same digit rules); the first day of that month.
std::optional<Day> parseMonth(std::string_view text);

// Whole months from the month of `from` to the month of `to` (0 when the same month, negative when earlier).
int monthsBetween(Day from, Day to);

}  // namespace demo::backend

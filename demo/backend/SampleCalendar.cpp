/*
 * Converts between sys_days and the wire format's date texts, and does month arithmetic on
 * calendar days. Parsing goes through numberGroups, which turns Latin and Arabic-Indic digits into
 * ASCII digit groups split at "-". parseDate and parseMonth then check the digit counts and
 * whether the date exists. The output functions all build on dateText, so monthText and
 * timestampText share its zero-padded layout.
 */
#include "demo/backend/SampleCalendar.hpp"

#include <cstdio>
#include <vector>

namespace demo::backend {

using namespace std::chrono;

// floor rounds toward the earlier day, so a time before the epoch still lands on its own calendar
// day rather than the next one.
Day dayOf(platform::Date date) { return floor<days>(date); }

Day firstOfMonth(Day day) {
  const year_month_day ymd(day);
  return sys_days(ymd.year() / ymd.month() / 1);
}

Day lastOfMonth(Day day) {
  const year_month_day ymd(day);
  return sys_days(year_month_day_last(ymd.year(), month_day_last(ymd.month())));
}

// The month is moved on year_month and the day is then clamped: Jan 31 plus one month gives Feb
// 28, or Feb 29 in a leap year.
Day addMonths(Day day, int count) {
  const year_month_day ymd(day);
  const year_month target = year_month(ymd.year(), ymd.month()) + months(count);
  const unsigned last = static_cast<unsigned>(year_month_day_last(target.year(), month_day_last(target.month())).day());
  const unsigned wanted = static_cast<unsigned>(ymd.day());
  return sys_days(target / std::chrono::day(wanted < last ? wanted : last));
}

// The difference is inclusive: Feb 1 to Feb 28 is 27 days apart, plus one gives 28.
int daysInMonth(Day day) { return static_cast<int>((lastOfMonth(day) - firstOfMonth(day)).count()) + 1; }

int weekday(Day day) { return static_cast<int>(std::chrono::weekday(day).c_encoding()); }

std::string dateText(Day day) {
  const year_month_day ymd(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

std::string monthText(Day day) { return dateText(day).substr(0, 7); }

std::string timestampText(Day day, int secondOfDay, int microsecond) {
  char text[40];
  // secondOfDay is split into hours, minutes and seconds: 51725 gives 14:22:05.
  std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d.%06dZ", dateText(day).c_str(), secondOfDay / 3600,
                secondOfDay / 60 % 60, secondOfDay % 60, microsecond);
  return text;
}

namespace {

// Splits "2025-3-7" into its numbers, reading Latin and Arabic-Indic digits (U+0660..U+0669 and U+06F0..U+06F9) and
// skipping the direction marks a locale may put around them. Nothing for any other character.
std::optional<std::vector<std::string>> numberGroups(std::string_view text) {
  // Starts with one empty group so the digits before the first "-" have a place. "-5" or "2025--3"
  // produce an empty group, which fitsDigits rejects later.
  std::vector<std::string> groups(1);
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= '0' && byte <= '9') {
      groups.back() += static_cast<char>(byte);
      ++i;
    } else if (byte == '-') {
      groups.emplace_back();
      ++i;
    } else if (i + 1 < text.size() && (byte == 0xD9 || byte == 0xDB)) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (byte == 0xD9 && next >= 0xA0 && next <= 0xA9) {
        groups.back() += static_cast<char>('0' + (next - 0xA0));
      } else if (byte == 0xDB && next >= 0xB0 && next <= 0xB9) {
        groups.back() += static_cast<char>('0' + (next - 0xB0));
      } else {
        return std::nullopt;
      }
      i += 2;
    } else if (text.substr(i, 3) == "\u200E" || text.substr(i, 3) == "\u200F") {
      i += 3;
    } else if (text.substr(i, 2) == "\u061C") {
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return groups;
}

bool fitsDigits(const std::string& group, std::size_t minimum, std::size_t maximum) {
  return group.size() >= minimum && group.size() <= maximum;
}

}  // namespace

std::optional<Day> parseDate(std::string_view text) {
  const auto groups = numberGroups(text);
  if (!groups || groups->size() != 3) return std::nullopt;
  const auto& g = *groups;
  // The digit counts are checked before stoi, so stoi only ever sees one to four ASCII digits.
  if (!fitsDigits(g[0], 4, 4) || !fitsDigits(g[1], 1, 2) || !fitsDigits(g[2], 1, 2)) return std::nullopt;
  const year_month_day ymd{year(std::stoi(g[0])), month(static_cast<unsigned>(std::stoi(g[1]))),
                           std::chrono::day(static_cast<unsigned>(std::stoi(g[2])))};
  // ok() rejects dates that cannot exist, such as 2025-02-30 or month 13.
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

std::optional<Day> parseMonth(std::string_view text) {
  const auto groups = numberGroups(text);
  if (!groups || groups->size() != 2) return std::nullopt;
  const auto& g = *groups;
  if (!fitsDigits(g[0], 4, 4) || !fitsDigits(g[1], 1, 2)) return std::nullopt;
  const year_month_day ymd{year(std::stoi(g[0])), month(static_cast<unsigned>(std::stoi(g[1]))), std::chrono::day(1)};
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

// Only years and months count: Jan 31 to Feb 1 gives 1, and 2024-12 to 2025-01 gives 1*12 + 1 - 12
// = 1.
int monthsBetween(Day from, Day to) {
  const year_month_day a(from);
  const year_month_day b(to);
  return (static_cast<int>(b.year()) - static_cast<int>(a.year())) * 12 + static_cast<int>(static_cast<unsigned>(b.month())) -
         static_cast<int>(static_cast<unsigned>(a.month()));
}

}  // namespace demo::backend

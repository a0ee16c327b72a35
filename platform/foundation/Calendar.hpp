#pragma once
// Calendar arithmetic in a calendar system and time zone: start of day and month, adding days, months and
// years, days in a month, weekday, components of a date and differences between dates. Safe to share between
// threads (each operation works on its own copy of the ICU calendar).

#include <initializer_list>
#include <memory>
#include <optional>

#include "platform/foundation/DeviceSettings.hpp"

namespace platform {

enum class CalendarComponent { year, month, weekOfMonth, day, hour, minute, second, weekday };

// Fields absent when not asked for (or not given).
struct DateComponents {
    std::optional<int> year = std::nullopt;
    std::optional<int> month = std::nullopt;        // 1 to 12 in the Gregorian calendar
    std::optional<int> weekOfMonth = std::nullopt;
    std::optional<int> day = std::nullopt;          // day of the month
    std::optional<int> hour = std::nullopt;         // 0 to 23
    std::optional<int> minute = std::nullopt;
    std::optional<int> second = std::nullopt;
    std::optional<int> weekday = std::nullopt;      // 1 = Sunday ... 7 = Saturday

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

class Calendar {
public:
    // Creation
    explicit Calendar(const DeviceSettings& settings);
    static Calendar current();  // the device settings current now
    static Calendar gregorian(const std::string& timeZoneIdentifier = "UTC");

    // Days and months
    Date startOfDay(Date date) const;
    Date startOfMonth(Date date) const;  // midnight at the start of day 1 of the date's month
    int daysInMonth(Date date) const;    // 28 to 31 in the Gregorian calendar
    int weekday(Date date) const;        // 1 = Sunday ... 7 = Saturday

    // Arithmetic: the day is kept where it exists and pinned to the month's last day where it does not
    // (31 January plus one month is 29 February in a leap year); the time of day stays. A result beyond the
    // range our dates hold (1678 to 2261) is clamped to it.
    Date adding(CalendarComponent component, int value, Date date) const;
    Date addingDays(int days, Date date) const { return adding(CalendarComponent::day, days, date); }
    Date addingMonths(int months, Date date) const { return adding(CalendarComponent::month, months, date); }
    Date addingYears(int years, Date date) const { return adding(CalendarComponent::year, years, date); }

    // Components
    DateComponents components(Date date) const;  // every field
    // Missing fields take their earliest value: {year 2024, month 3} is midnight on 1 March 2024; week of month
    // and weekday are not read. Nothing when the fields name no date (month 13, day 0).
    std::optional<Date> date(const DateComponents& components) const;
    // The difference from `from` to `to` in the given components, largest first: each takes the whole units
    // that fit, the next one works on the remainder (months, then weeks, then days). Negative when `to` is
    // earlier.
    DateComponents difference(std::initializer_list<CalendarComponent> components, Date from, Date to) const;

private:
    struct Prototype;  // the ICU calendar that each operation copies
    std::shared_ptr<const Prototype> prototype_;
};

}  // namespace platform

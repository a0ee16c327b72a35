/*
 * Checks Calendar against fixed instants, both for the device's calendar and for calendars built
 * for a named zone. The DubaiCalendar fixture first injects en_US and Asia/Dubai device settings,
 * then builds its Calendar from Calendar::current(), so every fixture test reads dates in Dubai
 * wall time. The free tests call Calendar::gregorian with a zone name and never touch the device
 * settings. They cover the points where midnight is skipped or comes twice, where local days begin
 * at odd UTC hours.
 */
#include "platform/foundation/Calendar.hpp"

#include <gtest/gtest.h>

#include "support/InjectedDeviceSettings.hpp"

namespace {

using namespace std::chrono;
using platform::Calendar;
using platform::CalendarComponent;
using platform::Date;
using platform::DateComponents;
using vesk::testing::InjectedDeviceSettings;

// Turns a Dubai wall-clock reading into a UTC instant by taking off four hours, which works
// because Dubai stays at UTC+4 all year. For example, dubai(2024, 3, 15) is 20:00 UTC on 14 March.
Date dubai(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
    return sys_days(year(y) / month(m) / day(d)) + hours(h - 4) + minutes(min) + seconds(s);
}

class DubaiCalendar : public ::testing::Test {
protected:
    // Declared before calendar on purpose: members are built in declaration order, so
    // Calendar::current() already sees the injected Dubai settings.
    InjectedDeviceSettings settings{"en_US", "Asia/Dubai"};
    Calendar calendar = Calendar::current();
};

TEST_F(DubaiCalendar, FindsStartsOfDaysAndMonths) {
    EXPECT_EQ(calendar.startOfDay(dubai(2024, 3, 15, 13, 45)), dubai(2024, 3, 15));
    // 02:00 in Dubai is 22:00 UTC on the 14th, so a calendar that used UTC days would return the
    // wrong day here.
    EXPECT_EQ(calendar.startOfDay(dubai(2024, 3, 15, 2)), dubai(2024, 3, 15));  // still the 14th in UTC
    EXPECT_EQ(calendar.startOfMonth(dubai(2024, 3, 15, 13, 45)), dubai(2024, 3, 1));
    EXPECT_EQ(calendar.startOfMonth(dubai(2024, 3, 1)), dubai(2024, 3, 1));
}

TEST_F(DubaiCalendar, CountsDaysInMonths) {
    // Each pair is an instant inside a month and that month's length; 23:00 on 30 April stays in
    // April because it is read in Dubai time.
    const std::pair<Date, int> cases[] = {
        {dubai(2024, 2, 10), 29}, {dubai(2023, 2, 10), 28}, {dubai(2024, 4, 30, 23), 30}, {dubai(2024, 1, 1), 31},
    };
    for (const auto& [date, days] : cases) {
        EXPECT_EQ(calendar.daysInMonth(date), days);
    }
}

TEST_F(DubaiCalendar, AddsWithThePlatformsPinning) {
    struct Case {
        CalendarComponent component;
        int value;
        Date from;
        Date to;
    };
    // Adding pins to the last valid day and keeps the time of day. 31 January plus one month
    // becomes 29 February, 29 February plus one year becomes 28 February, and two weekOfMonth
    // steps add 14 days, so 15 becomes 29.
    const Case cases[] = {
        {CalendarComponent::month, 1, dubai(2024, 1, 31, 9), dubai(2024, 2, 29, 9)},
        {CalendarComponent::year, 1, dubai(2024, 2, 29), dubai(2025, 2, 28)},
        {CalendarComponent::day, 1, dubai(2024, 2, 29, 23, 59), dubai(2024, 3, 1, 23, 59)},
        {CalendarComponent::day, -1, dubai(2024, 3, 1), dubai(2024, 2, 29)},
        {CalendarComponent::month, -3, dubai(2024, 1, 15), dubai(2023, 10, 15)},
        {CalendarComponent::weekOfMonth, 2, dubai(2024, 1, 15), dubai(2024, 1, 29)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar.adding(c.component, c.value, c.from), c.to);
    }
    // A thousand years past the range of Date saturates at Date::max() or Date::min() instead of
    // wrapping around.
    EXPECT_EQ(calendar.addingYears(1000, dubai(2024, 1, 15)), Date::max());
    EXPECT_EQ(calendar.addingYears(-1000, dubai(2024, 1, 15)), Date::min());
    // The 1234 microseconds must survive day arithmetic, so adding works on whole days without
    // rounding the instant.
    const Date precise = dubai(2024, 1, 15) + microseconds(1234);
    EXPECT_EQ(calendar.addingDays(1, precise), dubai(2024, 1, 16) + microseconds(1234));
}

TEST_F(DubaiCalendar, ReadsComponentsAndWeekdays) {
    const auto parts = calendar.components(dubai(2024, 3, 5, 10, 20, 30));
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 5);
    EXPECT_EQ(parts.hour, 10);
    EXPECT_EQ(parts.minute, 20);
    EXPECT_EQ(parts.second, 30);
    // Weekdays count from 1 for Sunday, so Tuesday is 3.
    EXPECT_EQ(parts.weekday, 3);  // Tuesday
    EXPECT_EQ(calendar.weekday(dubai(2024, 1, 14)), 1);  // Sunday
}

TEST_F(DubaiCalendar, BuildsDatesFromComponents) {
    // Missing fields default to day 1 at midnight, while month 13 or 29 February in a non-leap
    // year gives nullopt instead of rolling over.
    EXPECT_EQ(calendar.date({.year = 2024, .month = 3}), dubai(2024, 3, 1));
    EXPECT_EQ(calendar.date({.year = 2024, .month = 2, .day = 29, .hour = 8}), dubai(2024, 2, 29, 8));
    EXPECT_EQ(calendar.date({.year = 2024, .month = 13}), std::nullopt);
    EXPECT_EQ(calendar.date({.year = 2023, .month = 2, .day = 29}), std::nullopt);
}

TEST_F(DubaiCalendar, MeasuresDifferencesLargestUnitFirst) {
    // The units are filled from the largest down. In the first case, two months bring 15 January
    // 12:00 to 15 March 12:00, and the 16.5 days left give 2 weeks and 2 days. The half day is
    // dropped, and a gap of one hour gives all zeros.
    const auto kinds = {CalendarComponent::month, CalendarComponent::weekOfMonth, CalendarComponent::day};
    struct Case {
        Date from;
        Date to;
        DateComponents difference;
    };
    const Case cases[] = {
        {dubai(2024, 1, 15, 12), dubai(2024, 4, 1), {.month = 2, .weekOfMonth = 2, .day = 2}},
        {dubai(2024, 1, 1), dubai(2024, 1, 27), {.month = 0, .weekOfMonth = 3, .day = 5}},
        {dubai(2024, 1, 1), dubai(2024, 1, 29), {.month = 0, .weekOfMonth = 4, .day = 0}},
        {dubai(2024, 3, 20), dubai(2024, 3, 1), {.month = 0, .weekOfMonth = -2, .day = -5}},
        {dubai(2024, 3, 31, 23), dubai(2024, 4, 1), {.month = 0, .weekOfMonth = 0, .day = 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar.difference(kinds, c.from, c.to), c.difference);
    }
    // Day is listed before year, yet years are still counted first. Because 2024 is a leap year,
    // four years land exactly on 29 February, which leaves one day.
    const auto years = calendar.difference({CalendarComponent::day, CalendarComponent::year}, dubai(2020, 2, 29),
                                           dubai(2024, 3, 1));
    EXPECT_EQ(years.year, 4);
    EXPECT_EQ(years.day, 1);
}

TEST(Calendar, FollowsTheTimeZoneItWasMadeWith) {
    // 22:00 UTC on 31 March is already 02:00 on 1 April in Dubai, so Dubai's month starts at its
    // local midnight, which is 20:00 UTC.
    const Date lateUtc = sys_days(2024y / 3 / 31) + 22h;
    EXPECT_EQ(Calendar::gregorian("UTC").startOfMonth(lateUtc), sys_days(2024y / 3 / 1));
    EXPECT_EQ(Calendar::gregorian("Asia/Dubai").startOfMonth(lateUtc), sys_days(2024y / 4 / 1) - 4h);
}

TEST(Calendar, StartOfDayIsTheFirstInstantWhenMidnightIsSkipped) {
    // São Paulo moved its clocks from 00:00 to 01:00 on 4 November 2018.
    const auto saoPaulo = Calendar::gregorian("America/Sao_Paulo");
    // At UTC-2, 14:00 UTC reads 12:00, and the day's first instant is 01:00 local, which is 03:00
    // UTC.
    const Date noon = sys_days(2018y / 11 / 4) + 14h;  // 12:00 local, UTC-2
    EXPECT_EQ(saoPaulo.startOfDay(noon), sys_days(2018y / 11 / 4) + 3h);  // 01:00 local
}

TEST(Calendar, DatesFromComponentsExistWhereTheClocksSkipMidnight) {
    // Santiago went from 00:00 to 01:00 on 8 September 2024: the day is there, from the jump on.
    const auto santiago = Calendar::gregorian("America/Santiago");
    // 04:00 UTC is 00:00 at UTC-4, the instant the clocks jumped to 01:00, so a day with no
    // midnight still gets a date.
    EXPECT_EQ(santiago.date({.year = 2024, .month = 9, .day = 8}), sys_days(2024y / 9 / 8) + 4h);
    EXPECT_EQ(santiago.date({.year = 2024, .month = 9, .day = 8, .hour = 0, .minute = 30}),
              sys_days(2024y / 9 / 8) + 4h + 30min);  // 01:30, as the clocks moved
    EXPECT_EQ(santiago.date({.year = 2024, .month = 9, .day = 31}), std::nullopt);
    // Havana's midnight came twice on 3 November 2024: the day starts at the first.
    const auto havana = Calendar::gregorian("America/Havana");
    // 04:00 UTC is the first of the two midnights, read while the zone was still at UTC-4.
    EXPECT_EQ(havana.startOfDay(sys_days(2024y / 11 / 3) + 12h), sys_days(2024y / 11 / 3) + 4h);
}

}  // namespace

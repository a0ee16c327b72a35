/*
 * Answers calendar questions by cloning one ICU calendar that is built once from the device
 * settings and shared read-only through `prototype_`. Each operation gets its own clone from
 * `working()`, which moves the clone to the given date floored to whole milliseconds; the
 * operation then reads, sets or adds ICU fields on that clone. The helpers translate between
 * `CalendarComponent`, ICU date fields and the `DateComponents` slots, shifting months between
 * 1-based and ICU's 0-based count. `date()` differs: it checks the given fields strictly on a UTC
 * clone, then hands that reading to `icu_support::resolveWallTime` to place it in the calendar's
 * own zone.
 */
#include "platform/foundation/Calendar.hpp"

#include <algorithm>
#include <vector>

#include <unicode/calendar.h>

#include "platform/foundation/IcuSupport.hpp"

namespace platform {

// Never changed after construction; the clones made from it carry its locale, calendar system and
// zone into each operation.
struct Calendar::Prototype {
    std::unique_ptr<icu::Calendar> calendar;
};

namespace {

// `day` is the day of the month (UCAL_DATE) and `weekday` is ICU's day of the week, 1 = Sunday.
// The final return is reached only for a value outside the enumeration.
UCalendarDateFields fieldOf(CalendarComponent component) {
    switch (component) {
        case CalendarComponent::year: return UCAL_YEAR;
        case CalendarComponent::month: return UCAL_MONTH;
        case CalendarComponent::weekOfMonth: return UCAL_WEEK_OF_MONTH;
        case CalendarComponent::day: return UCAL_DATE;
        case CalendarComponent::hour: return UCAL_HOUR_OF_DAY;
        case CalendarComponent::minute: return UCAL_MINUTE;
        case CalendarComponent::second: return UCAL_SECOND;
        case CalendarComponent::weekday: return UCAL_DAY_OF_WEEK;
    }
    return UCAL_DATE;
}

// A template so that the same switch yields a writable slot in `components()` and a const one in
// `date()`.
template <typename Components>
auto& slotOf(Components& components, CalendarComponent component) {
    switch (component) {
        case CalendarComponent::year: return components.year;
        case CalendarComponent::month: return components.month;
        case CalendarComponent::weekOfMonth: return components.weekOfMonth;
        case CalendarComponent::day: return components.day;
        case CalendarComponent::hour: return components.hour;
        case CalendarComponent::minute: return components.minute;
        case CalendarComponent::second: return components.second;
        case CalendarComponent::weekday: return components.weekday;
    }
    return components.day;
}

// ICU counts months from 0; people and the platform from 1.
int toPublic(UCalendarDateFields field, int32_t value) {
    return field == UCAL_MONTH ? value + 1 : value;
}

// For example, public month 3 (March) becomes ICU month 2.
int32_t toIcu(UCalendarDateFields field, int value) {
    return field == UCAL_MONTH ? value - 1 : value;
}

// Kept in the enumeration's order; `components()` and `date()` walk every field in this order.
constexpr CalendarComponent kAllComponents[] = {
    CalendarComponent::year, CalendarComponent::month,  CalendarComponent::weekOfMonth, CalendarComponent::day,
    CalendarComponent::hour, CalendarComponent::minute, CalendarComponent::second,      CalendarComponent::weekday};

Date timeOf(const icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    return icu_support::dateFromUDate(calendar.getTime(status));
}

// ICU works in whole milliseconds; arithmetic keeps the finer part of the original date.
Date::duration subMillisecond(Date date) {
    const auto since = date.time_since_epoch();
    return since - std::chrono::floor<std::chrono::milliseconds>(since);
}

}  // namespace

Calendar::Calendar(const DeviceSettings& settings)
    : prototype_(std::make_shared<const Prototype>(Prototype{icu_support::makeCalendar(
          settings.localeIdentifier(), settings.calendarIdentifier(), settings.timeZoneIdentifier())})) {}

Calendar Calendar::current() {
    return Calendar(DeviceSettings::current());
}

Calendar Calendar::gregorian(const std::string& timeZoneIdentifier) {
    return Calendar(DeviceSettings("en_US_POSIX", "gregorian", timeZoneIdentifier, {}));
}

namespace {

// The clone is a separate ICU calendar owned by the returned pointer, so changing it leaves the
// shared prototype untouched.
std::unique_ptr<icu::Calendar> copyOf(const icu::Calendar& prototype) {
    return std::unique_ptr<icu::Calendar>(prototype.clone());
}

// Flooring rather than truncating keeps dates before the epoch consistent: -0.5 ms becomes -1 ms,
// not 0.
std::unique_ptr<icu::Calendar> working(const icu::Calendar& prototype, Date date) {
    auto calendar = copyOf(prototype);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(icu_support::udateFromDate(std::chrono::floor<std::chrono::milliseconds>(date)), status);
    return calendar;
}

}  // namespace

namespace {

// The day's first instant: where the clocks skip midnight, when they jumped; where midnight comes twice, the first.
Date midnightOf(icu::Calendar& calendar) {
    // Both options are set before the fields change, so the time computed in `timeOf()` resolves a
    // skipped or repeated midnight as described above.
    calendar.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    return timeOf(calendar);
}

}  // namespace

Date Calendar::startOfDay(Date date) const {
    return midnightOf(*working(*prototype_->calendar, date));
}

// The day is moved to the 1st before `midnightOf()` zeroes the clock fields, so both changes
// resolve together.
Date Calendar::startOfMonth(Date date) const {
    auto calendar = working(*prototype_->calendar, date);
    calendar->set(UCAL_DATE, 1);
    return midnightOf(*calendar);
}

// The actual maximum of the day field in that date's month, for example 29 for any date in
// February 2024.
int Calendar::daysInMonth(Date date) const {
    UErrorCode status = U_ZERO_ERROR;
    return working(*prototype_->calendar, date)->getActualMaximum(UCAL_DATE, status);
}

int Calendar::weekday(Date date) const {
    UErrorCode status = U_ZERO_ERROR;
    return working(*prototype_->calendar, date)->get(UCAL_DAY_OF_WEEK, status);
}

// A weekday step is a day step. A week step adds to the week-of-year field, which moves by whole
// seven-day weeks. ICU's `add` pins an overflowing day to the month's end: 31 January 2024 plus
// one month is 29 February.
Date Calendar::adding(CalendarComponent component, int value, Date date) const {
    auto calendar = working(*prototype_->calendar, date);
    UErrorCode status = U_ZERO_ERROR;
    const UCalendarDateFields field = component == CalendarComponent::weekday ? UCAL_DATE : fieldOf(component);
    calendar->add(component == CalendarComponent::weekOfMonth ? UCAL_WEEK_OF_YEAR : field, value, status);
    const UDate millis = calendar->getTime(status);
    // Only when the result is representable is the sub-millisecond part lost by `working()` added
    // back; otherwise the converted time is returned without it.
    if (const auto exact = icu_support::representableDate(millis)) {
        return *exact + subMillisecond(date);
    }
    return icu_support::dateFromUDate(millis);
}

DateComponents Calendar::components(Date date) const {
    auto calendar = working(*prototype_->calendar, date);
    DateComponents result;
    for (const CalendarComponent component : kAllComponents) {
        UErrorCode status = U_ZERO_ERROR;
        const UCalendarDateFields field = fieldOf(component);
        // Each field is read with its own status; months come back 1-based.
        slotOf(result, component) = toPublic(field, calendar->get(field, status));
    }
    return result;
}

std::optional<Date> Calendar::date(const DateComponents& components) const {
    // Checked strictly as a wall-clock reading in a zone that skips no hour, then placed in this calendar's zone as
    // its clocks ran: a strict check there would refuse a day whose midnight the clocks skip.
    auto wall = copyOf(*prototype_->calendar);
    wall->adoptTimeZone(icu_support::makeTimeZone("UTC").release());
    // Clearing makes every field not given take its earliest value, so {2024, 3} is 1 March 00:00.
    wall->clear();
    // Strict mode makes `getTime` fail for month 13 or day 0 instead of rolling them into the next
    // year or the previous month.
    wall->setLenient(false);
    // Records whether any clock field was given; its negation is passed to `resolveWallTime`.
    bool timeOfDay = false;
    for (const CalendarComponent component : kAllComponents) {
        const auto& value = slotOf(components, component);
        if (value && component != CalendarComponent::weekOfMonth && component != CalendarComponent::weekday) {
            wall->set(fieldOf(component), toIcu(fieldOf(component), *value));
            timeOfDay = timeOfDay || component == CalendarComponent::hour || component == CalendarComponent::minute ||
                        component == CalendarComponent::second;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    // The time itself is discarded; the call only checks the fields.
    wall->getTime(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    const UDate millis = icu_support::resolveWallTime(*prototype_->calendar, *wall, !timeOfDay, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Nothing when the resolved time lies outside the range a `Date` holds.
    return icu_support::representableDate(millis);
}

// ICU's `fieldDifference` moves the calendar forward by the units it returns, so each later
// component measures only the remainder. For example, 10 January to 25 March with {day, month} is
// sorted to month, then day: 2 months (reaching 10 March), then 15 days.
DateComponents Calendar::difference(std::initializer_list<CalendarComponent> components, Date from, Date to) const {
    std::vector<CalendarComponent> ordered(components);
    std::sort(ordered.begin(), ordered.end());  // largest unit first, as the enumeration is declared
    auto calendar = working(*prototype_->calendar, from);
    const UDate target = icu_support::udateFromDate(std::chrono::floor<std::chrono::milliseconds>(to));
    DateComponents result;
    for (const CalendarComponent component : ordered) {
        UErrorCode status = U_ZERO_ERROR;
        // Whole weeks are counted as seven-day steps, whatever week field is asked for.
        const UCalendarDateFields field =
            component == CalendarComponent::weekOfMonth ? UCAL_WEEK_OF_YEAR
                                                        : (component == CalendarComponent::weekday ? UCAL_DATE
                                                                                                    : fieldOf(component));
        const int32_t units = calendar->fieldDifference(target, field, status);
        // A component whose difference fails stays absent in the result.
        if (U_SUCCESS(status)) {
            slotOf(result, component) = units;
        }
    }
    return result;
}

}  // namespace platform


/*
 * Computes what the period picker's calendar shows and how its taps change the period, without
 * drawing anything. pickerInitialDate picks the anchor date and pickerMonth moves it by a month
 * offset. pickerMonthDates turns that month into whole Sunday-to-Saturday weeks, and
 * pickerSelectionTag places each cell against the start and end that DateRangeSelection::select
 * keeps. The calendar and the clock are read again at each call.
 */
#include "VeskSDK/ui/controls/DatePickerCalendar.hpp"

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "platform/foundation/Calendar.hpp"
#include "platform/foundation/DateFormatter.hpp"
#include "platform/foundation/Uuid.hpp"

namespace vesk {

namespace {

DateValue cell(const platform::Calendar& calendar, platform::Date date, bool isSecondary) {
    // The id is new on every call, so cells rebuilt for the same day never share an id; a date
    // with no day component gets -1.
    return DateValue{platform::Uuid::random().uuidString(), calendar.components(date).day.value_or(-1), date,
                     isSecondary};
}

}  // namespace

platform::Date pickerInitialDate(std::optional<platform::Date> fromDate, std::optional<platform::Date> toDate) {
    if (toDate) return *toDate;
    if (fromDate) return *fromDate;
    return VeskGlobals::shared().lastTransactionDate.get().value_or(platform::Clock::current()->now());
}

platform::Date pickerMonth(platform::Date initialDate, int currentMonth) {
    return platform::Calendar::current().addingMonths(currentMonth, initialDate);
}

std::vector<std::string> pickerYearAndMonth(platform::Date displayDate) {
    std::string text = platform::DateFormatter("y MMMM").string(displayDate);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at every space: "<year> <month>" gives two parts, text without a space gives one, and
    // a month name holding a space gives more.
    for (std::size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', start)) {
        parts.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<DateValue> pickerMonthDates(platform::Date monthDate) {
    const auto calendar = platform::Calendar::current();
    std::vector<DateValue> cells;
    for (platform::Date day : getAllDates(monthDate)) cells.push_back(cell(calendar, day, false));
    const platform::Date now = platform::Clock::current()->now();
    // An empty month falls back to now for both edges, so the padding below still has a day to
    // count from.
    const platform::Date first = cells.empty() ? now : cells.front().date;
    const platform::Date last = cells.empty() ? now : cells.back().date;

    // Weekdays count 1 (Sunday) to 7 whatever the locale's first day, so the grid always starts on Sunday.
    std::vector<DateValue> leading;
    const auto startOfDayAfter = [&calendar](int days, platform::Date from) {
        return calendar.startOfDay(calendar.addingDays(days, from));
    };
    // Adds weekday(first) - 1 days before the month, earliest first: a month starting on a
    // Wednesday (4) gets offsets -3, -2, -1, that is Sunday to Tuesday, each at the start of its
    // day.
    for (int i = calendar.weekday(first) - 1; i >= 1; --i) leading.push_back(cell(calendar, startOfDayAfter(-i, first), true));
    cells.insert(cells.begin(), leading.begin(), leading.end());
    const int lastWeekday = calendar.weekday(last);
    // Adds 7 - weekday(last) days: a month ending on a Thursday (5) gets +1 and +2, Friday and
    // Saturday; one ending on a Saturday gets none.
    for (int k = lastWeekday; k <= 6; ++k) cells.push_back(cell(calendar, startOfDayAfter(k - lastWeekday + 1, last), true));
    return cells;
}

DateTag pickerSelectionTag(platform::Date day, std::optional<platform::Date> fromDate,
                           std::optional<platform::Date> toDate) {
    // Without a start no day is tagged; without an end only the start day is.
    if (!fromDate || compareDays(day, *fromDate) < 0) return DateTag::outOfRange;
    if (compareDays(day, *fromDate) == 0) return DateTag::rangeStart;
    if (!toDate || compareDays(day, *toDate) > 0) return DateTag::outOfRange;
    if (compareDays(day, *toDate) == 0) return DateTag::rangeEnd;
    return DateTag::inRange;
}

std::string pickerDayText(platform::Date day) { return platform::DateFormatter("d MMM, y").string(day); }

DateRangeSelection::Change DateRangeSelection::select(platform::Date day) {
    if (!isValidCalendarOption(day)) return Change::refused;
    // A valid tap starts over when there is no start, when both ends are already set (wherever the
    // day falls), or when it comes before the start.
    if (!fromDate || toDate || compareDays(day, *fromDate) < 0) {
        fromDate = day;
        toDate = std::nullopt;
        return Change::startDay;
    }
    if (compareDays(day, *fromDate) > 0) {
        toDate = day;
        return Change::endDay;
    }
    return Change::unchanged;
}

}  // namespace vesk

#pragma once
// The calendar behind the period picker, free of drawing: the month grid (whole weeks from Sunday, the
// neighbouring months' days filling the first and last week), the place of a day in the picked period, and the
// two-tap pick within the customer's transaction dates. All of it follows the device's current calendar.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Clock.hpp"

namespace vesk {

// One cell of the month grid; `day` -1 marks a cell without content.
struct DateValue {
    std::string id;  // a fresh random UUID each time the grid is built
    int day = -1;
    platform::Date date;
    bool isSecondary = false;  // a day of the previous or next month
};

// The place of a day in the picked period.
enum class DateTag { rangeStart, inRange, rangeEnd, outOfRange };

// Where the picker opens: the period's end, else its start, else the last transaction date, else now.
platform::Date pickerInitialDate(std::optional<platform::Date> fromDate, std::optional<platform::Date> toDate);
// The month `currentMonth` months away from `initialDate`.
platform::Date pickerMonth(platform::Date initialDate, int currentMonth);
// The year and the month name of the date ("y MMMM" split at its spaces).
std::vector<std::string> pickerYearAndMonth(platform::Date displayDate);
// The cells of the date's month: 28, 35 or 42, first column Sunday.
std::vector<DateValue> pickerMonthDates(platform::Date monthDate);
// Same days compare by their "d MMM, y" text, earlier and later by the moment; a day both start and end is
// the start.
DateTag pickerSelectionTag(platform::Date day, std::optional<platform::Date> fromDate,
                           std::optional<platform::Date> toDate);
// A day as the picker reports it: "d MMM, y" in the device's locale.
std::string pickerDayText(platform::Date day);

// The two-tap pick: a first day starts the period, a later day ends it, an earlier one moves the start, and
// any day after the end starts a new period. Days outside the transaction dates are refused.
struct DateRangeSelection {
    enum class Change {
        refused,    // outside the allowed days: nothing happens, nothing is reported
        startDay,   // a new period starts at the day
        endDay,     // the period ends at the day
        unchanged,  // the start day again
    };

    std::optional<platform::Date> fromDate;
    std::optional<platform::Date> toDate;

    Change select(platform::Date day);
};

}  // namespace vesk

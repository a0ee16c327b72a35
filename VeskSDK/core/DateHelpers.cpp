/*
 * Parses and prints wire-format dates in the device time zone, and builds period labels,
 * remaining-time texts and day lists. date and dateText share wireFormatter; formattedDate reads
 * with it but writes with a plain formatter of the target pattern. getCycleLabel,
 * isValidCalendarOption and timeLeft read the clock or VeskGlobals, and all day and month
 * arithmetic goes through the current calendar.
 */
#include "VeskSDK/core/DateHelpers.hpp"

#include <algorithm>
#include <cctype>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "platform/foundation/Calendar.hpp"
#include "platform/foundation/DateFormatter.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/foundation/Unicode.hpp"

namespace vesk {
namespace {

platform::DateFormatter wireFormatter(std::string_view pattern) {
    // A new formatter on each call, fixed to the device's time-zone identifier at that moment.
    return platform::DateFormatter::wire(std::string(pattern), platform::DeviceSettings::current().timeZoneIdentifier());
}

}  // namespace

std::optional<platform::Date> date(std::string_view text, std::string_view format) {
    return wireFormatter(format).date(text);
}

std::string dateText(platform::Date date, std::string_view format) { return wireFormatter(format).string(date); }

std::string formattedDate(std::string_view text, std::string_view fromFormat, std::string_view toFormat) {
    const auto parsed = date(text, fromFormat);
    // Text that does not parse yields the empty string.
    if (!parsed) return {};
    return platform::DateFormatter(std::string(toFormat)).string(*parsed);
}

std::optional<std::string> withSixFractionDigits(std::string_view text) {
    constexpr std::size_t fractionDigits = 6;
    const std::size_t zone = text.rfind('Z');
    const std::size_t time = text.find('T');
    // Needs a 'T' before the last 'Z'; without one the result is empty.
    if (zone == std::string_view::npos || time == std::string_view::npos || time > zone) return std::nullopt;
    const std::size_t dot = text.substr(0, zone).rfind('.');
    std::string padded(text.substr(0, zone));
    std::size_t digits = 0;
    // A dot before 'T' lies outside the time, so the time counts as having no fraction and gets
    // ".000000".
    if (dot == std::string_view::npos || dot < time) {
        padded += '.';
    } else {
        const std::string_view fraction = text.substr(dot + 1, zone - dot - 1);
        const bool allDigits = std::all_of(fraction.begin(), fraction.end(),
                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        // Longer fractions are refused rather than cut, and an empty fraction before 'Z' is
        // refused too. Example: ".5Z" becomes ".500000Z".
        if (fraction.empty() || !allDigits || fraction.size() > fractionDigits) return std::nullopt;
        digits = fraction.size();
    }
    padded.append(fractionDigits - digits, '0');
    padded += text.substr(zone);
    return padded;
}

std::string getCycleLabel(const Period& cycle) {
    // A missing end is today as VeskGlobals holds it; a missing start is the first of the end's
    // month.
    const platform::Date end = cycle.to.value_or(VeskGlobals::shared().today.get());
    const platform::Date start = cycle.from.value_or(startOfMonth(end));

    const platform::DateFormatter year("y");
    const std::string currentYear = year.string(platform::Clock::current()->now());
    // The year is shown when either end falls outside the clock's current year.
    const bool showYear = year.string(start) != currentYear || year.string(end) != currentYear;
    const platform::DateFormatter label(showYear ? "d MMM, yy" : "d MMM");

    const platform::DateFormatter day("d MMM y");
    // Two ends on the same calendar day give one label instead of a range, whatever their times.
    if (day.string(start) == day.string(end)) return label.string(start);
    return label.string(start) + " - " + label.string(end);
}

std::string timeLeft(std::string_view deadline) {
    const auto due = date(deadline, "y-MM");
    if (!due) return {};
    using platform::CalendarComponent;
    const platform::DateComponents left = platform::Calendar::current().difference(
        {CalendarComponent::month, CalendarComponent::weekOfMonth, CalendarComponent::day},
        platform::Clock::current()->now(), *due);
    // If the calendar leaves out any component, the result is empty.
    if (!left.month || !left.weekOfMonth || !left.day) return {};
    if (*left.month > 0) return trFormat("vesk_sdk_str_x_months_left", *left.month);
    // Four whole weeks with no whole month read as one month left. Example: 0 months, 4 weeks and
    // 2 days give the one-month text.
    if (*left.weekOfMonth == 4) return trFormat("vesk_sdk_str_x_months_left", 1);
    if (*left.weekOfMonth > 0) return trFormat("vesk_sdk_str_x_weeks_left", *left.weekOfMonth);
    if (*left.day > 0) return trFormat("vesk_sdk_str_x_days_left", *left.day);
    // Reached when no component is positive, that is when the deadline is now or has passed.
    return tr("vesk_sdk_str_overdue");
}

std::weak_ordering compareDays(platform::Date a, platform::Date b) {
    const platform::Calendar calendar = platform::Calendar::current();
    // Comparing the starts of the days makes any two times on the same calendar day equal.
    return calendar.startOfDay(a) <=> calendar.startOfDay(b);
}

bool isValidCalendarOption(platform::Date day) {
    const platform::Date latest =
        VeskGlobals::shared().lastTransactionDate.get().value_or(platform::Clock::current()->now());
    // Both bounds are inclusive; latest is the last transaction date, or now when there is none.
    return compareDays(day, VeskGlobals::allowedStartDate()) >= 0 && compareDays(day, latest) <= 0;
}

std::vector<platform::Date> getAllDates(platform::Date date) {
    const platform::Calendar calendar = platform::Calendar::current();
    const platform::Date first = calendar.startOfMonth(date);
    const int days = calendar.daysInMonth(first);
    std::vector<platform::Date> dates;
    dates.reserve(static_cast<std::size_t>(days));
    // Each day from its own start: where the month's first day starts late (its midnight skipped), adding days to
    // that start would put every later day at the same late hour.
    for (int n = 0; n < days; ++n) dates.push_back(calendar.startOfDay(calendar.addingDays(n, first)));
    return dates;
}

platform::Date startOfMonth(platform::Date date) { return platform::Calendar::current().startOfMonth(date); }

bool containsEmoji(std::string_view text) {
    for (const std::string& character : platform::unicode::graphemeClusters(text)) {
        const std::vector<char32_t> scalars = platform::unicode::scalars(character);
        if (scalars.empty() || !platform::unicode::hasEmojiProperty(scalars.front())) continue;
        // A lone scalar below 0x203C does not count even when it has the emoji property; the same
        // scalar followed by other scalars in its cluster does.
        if (scalars.front() >= 0x203C || scalars.size() >= 2) return true;
    }
    return false;
}

}  // namespace vesk

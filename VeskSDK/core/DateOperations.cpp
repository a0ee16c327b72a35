/*
 * Implements the shared period logic on top of the adopter's readDates and writeDates. initDates
 * stamps today and its key into VeskGlobals, then stores a given or default period; selectDates
 * stores a confirmed choice; getDates and getPeriodParams read periods back. getDateKey and
 * getPeriodParams fall back to the stored today, so initDates should run before they are given
 * absent dates. The file also maps Month raw values to cases, localization keys and JSON numbers.
 */
#include "VeskSDK/core/DateOperations.hpp"

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "platform/foundation/DateFormatter.hpp"
#include "platform/foundation/DeviceSettings.hpp"

namespace vesk {

void DateOperations::initDates(std::optional<Period> given) {
    auto& globals = VeskGlobals::shared();
    const platform::Date today = platform::Clock::current()->now();
    globals.today.set(today);
    globals.todayKey.set(getDateKey(today));

    // Only a given end decides the end here: a given start alone still ends the period at the last
    // transaction date, or today when none is stored.
    const platform::Date end = (given && given->to) ? *given->to : globals.lastTransactionDate.get().value_or(today);
    platform::Date monthStart = startOfMonth(end);
    // Example: an end on 20 Mar with the first transaction on 5 Mar gives a default start of 5
    // Mar, not 1 Mar.
    if (const auto first = globals.firstTransactionDate.get(); first && monthStart < *first) monthStart = *first;
    // A given start is taken as it is: not raised to the first transaction date, not checked against the end.
    const platform::Date start = (given && given->from) ? *given->from : monthStart;
    writeDates(Period{start, end});
}

Period DateOperations::getDates() const { return readDates().value_or(Period{}); }

std::string DateOperations::getDateKey(std::optional<platform::Date> date) const {
    // An absent date reads the key initDates stored, not the clock, so it stays on the day
    // initDates last ran.
    if (!date) return VeskGlobals::shared().todayKey.get();
    return platform::DateFormatter("MM yyyy").string(*date);
}

std::string DateOperations::getPeriodParams(const Period& dateFilter, std::string_view fromLabel,
                                            std::string_view toLabel) const {
    // Open ends use the stored today, not the clock, and the open start is day 1 of the end's
    // month. Example: an end of 20 Mar 2024 with labels a and b gives "a=2024-3-1&b=2024-3-20".
    const platform::Date to = dateFilter.to.value_or(VeskGlobals::shared().today.get());
    const platform::Date from = dateFilter.from.value_or(startOfMonth(to));
    // The back end reads these as Gregorian year, month and day, whatever the device shows.
    const auto formatter =
        platform::DateFormatter::wire("yyyy-M-d", platform::DeviceSettings::current().timeZoneIdentifier());
    std::string params;
    params.append(fromLabel).append("=").append(formatter.string(from));
    params.append("&").append(toLabel).append("=").append(formatter.string(to));
    return params;
}

void DateOperations::selectDates(const Period& dateFilter) {
    // A missing end becomes the start, so one picked day is a one-day period; with no start
    // either, both ends stay open.
    writeDates(Period{dateFilter.from, dateFilter.to ? dateFilter.to : dateFilter.from});
}

std::optional<Month> monthFromRawValue(int rawValue) {
    // Zero, negatives and anything above 12 have no month.
    if (rawValue < 1 || rawValue > 12) return std::nullopt;
    return static_cast<Month>(rawValue);
}

const std::array<Month, 12>& allMonths() {
    static const std::array<Month, 12> months = {Month::january, Month::february, Month::march,     Month::april,
                                                 Month::may,     Month::june,     Month::july,      Month::august,
                                                 Month::september, Month::october, Month::november, Month::december};
    return months;
}

std::optional<std::string> id(Month month) {
    static const std::array<const char*, 12> keys = {
        "vesk_sdk_str_january", "vesk_sdk_str_february", "vesk_sdk_str_march",     "vesk_sdk_str_april",
        "vesk_sdk_str_may",     "vesk_sdk_str_june",     "vesk_sdk_str_july",      "vesk_sdk_str_august",
        "vesk_sdk_str_september", "vesk_sdk_str_october", "vesk_sdk_str_november", "vesk_sdk_str_december"};
    // Indexes by raw value less one, so january reads entry 0 and december entry 11.
    return std::string(keys[static_cast<std::size_t>(rawValue(month) - 1)]);
}

}  // namespace vesk

vesk::Month platform::JsonCoder<vesk::Month>::decode(const JsonDecoder& d) {
    const std::int64_t value = d.readInt64();
    // The range is checked on the 64-bit value before narrowing, so a huge number cannot wrap into
    // 1 to 12 through the cast.
    const auto month = value >= 1 && value <= 12 ? vesk::monthFromRawValue(static_cast<int>(value)) : std::nullopt;
    // A value outside the range is reported to the decoder as corrupted data, with the value in
    // the message.
    if (!month) d.fail(DecodingError::Kind::dataCorrupted, "cannot initialize Month from invalid value " +
                                                             std::to_string(value));
    return *month;
}

#pragma once
// The period behaviour every screen view model shares: its default period, the period a user
// picks, and the "start_date=...&end_date=..." parameters of period-bound requests.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "VeskSDK/core/Period.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Clock.hpp"

namespace vesk {

class DateOperations {
public:
    virtual ~DateOperations() = default;

    // The current period, absent until initDates() ran (supplied by the adopter).
    virtual std::optional<Period> readDates() const = 0;
    virtual void writeDates(std::optional<Period> dates) = 0;

    // Refreshes VeskGlobals' today and its key, then sets the period: the given ends where
    // present; otherwise it ends at the last transaction date (else today) and starts at the
    // first day of that month, raised to the first transaction date when that is later.
    void initDates(std::optional<Period> given);
    // The period, both ends open while there is none.
    Period getDates() const;
    // "MM yyyy" of the date; today's stored key for an absent one.
    std::string getDateKey(std::optional<platform::Date> date) const;
    // "<fromLabel>=yyyy-M-d&<toLabel>=yyyy-M-d" in Latin digits and the Gregorian calendar; open
    // ends: the stored today, and the first day of its month.
    std::string getPeriodParams(const Period& dateFilter, std::string_view fromLabel, std::string_view toLabel) const;
    // A confirmed choice; without an end the period is that one day.
    void selectDates(const Period& dateFilter);
};

// The months of the month and year picker; the id is the localization key of the month's name.
enum class Month { january = 1, february, march, april, may, june, july, august, september, october, november,
                   december };

std::optional<Month> monthFromRawValue(int rawValue);
constexpr int rawValue(Month month) { return static_cast<int>(month); }
const std::array<Month, 12>& allMonths();
// Always present: "vesk_sdk_str_january" ... "vesk_sdk_str_december".
std::optional<std::string> id(Month month);

}  // namespace vesk

// A month is coded as its raw value.
template <>
struct platform::JsonCoder<vesk::Month> {
    static vesk::Month decode(const JsonDecoder& d);
    static Json encode(vesk::Month month) { return vesk::rawValue(month); }
};

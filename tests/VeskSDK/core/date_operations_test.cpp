/*
 * Tests the period operations a DateOperations adopter inherits: the default period derived from
 * the shared first and last transaction dates, the query-parameter text for a period, one-day
 * selection, and the Month helpers. PeriodHolder only stores what the operations write. The
 * Periods fixture pins the clock and device settings, so every expected date is fixed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/DateOperations.hpp"
#include "support/ManualTime.hpp"

namespace vesk {
namespace {

using testing::utc;

// The smallest adopter of the period operations.
class PeriodHolder : public DateOperations {
public:
    // The operations reach the period only through these two overrides, so `dates` shows exactly
    // what initDates and selectDates wrote.
    std::optional<Period> readDates() const override { return dates; }
    void writeDates(std::optional<Period> value) override { dates = value; }
    std::optional<Period> dates;
};

// Now is 15 January 2024, 12:00 UTC; the device is English and Gregorian in UTC.
class Periods : public ::testing::Test {
protected:
    // Both bounds are set for every case, empty ones included, so no bound from an earlier case
    // carries into the next one.
    void knownRange(std::optional<platform::Date> first, std::optional<platform::Date> last) {
        VeskGlobals::shared().firstTransactionDate.set(first);
        VeskGlobals::shared().lastTransactionDate.set(last);
    }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    vesk::testing::ManualTime time;
    PeriodHolder holder;
};

struct DefaultCase {
    std::string name;
    std::optional<platform::Date> first, last;
    std::optional<Period> given;
    Period expected;
};

TEST_F(Periods, TheDefaultPeriodIsTheMonthOfTheLastTransaction) {
    const platform::Date now = utc(2024, 1, 15, 12);
    // The expectations give the rule. With nothing known, the period runs from the first of the
    // current month to now. Otherwise the end is the last transaction, and the start is the first
    // transaction unless it falls before the end's month, in which case it is the first of that
    // month. For example, 1 March to 20 June 2023 gives 1 June to 20 June. A given start or end
    // replaces the derived one.
    const DefaultCase cases[] = {
        {"nothing known", {}, {}, {}, {utc(2024, 1, 1), now}},
        {"first within the month", utc(2023, 6, 10, 9), utc(2023, 6, 20), {}, {utc(2023, 6, 10, 9), utc(2023, 6, 20)}},
        {"first in an earlier month", utc(2023, 3, 1), utc(2023, 6, 20), {}, {utc(2023, 6, 1), utc(2023, 6, 20)}},
        {"given start only", utc(2023, 3, 1), utc(2023, 6, 20), Period{utc(2023, 2, 10), {}},
         {utc(2023, 2, 10), utc(2023, 6, 20)}},
        {"given end only", utc(2023, 6, 10), {}, Period{{}, utc(2023, 6, 20)}, {utc(2023, 6, 10), utc(2023, 6, 20)}},
        {"first after the end", utc(2023, 7, 1), utc(2023, 6, 20), {}, {utc(2023, 7, 1), utc(2023, 6, 20)}},
        {"given both", utc(2023, 7, 1), {}, Period{utc(2022, 1, 1), utc(2022, 2, 1)}, {utc(2022, 1, 1), utc(2022, 2, 1)}},
    };
    // The same holder serves every case, so each case relies on initDates overwriting the whole
    // period.
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        knownRange(c.first, c.last);
        holder.initDates(c.given);
        EXPECT_EQ(holder.dates, c.expected);
    }
    // The date key is the zero-padded month then the year: 20 June 2023 gives "06 2023", and a
    // null date uses today.
    EXPECT_EQ(VeskGlobals::shared().today.get(), now);
    EXPECT_EQ(VeskGlobals::shared().todayKey.get(), "01 2024");
    EXPECT_EQ(holder.getDateKey(std::nullopt), "01 2024");
    EXPECT_EQ(holder.getDateKey(utc(2023, 6, 20)), "06 2023");
}

TEST_F(Periods, ParametersAreGregorianLatinTextsWhateverTheDevice) {
    holder.initDates(std::nullopt);
    const Period march{utc(2024, 3, 1), utc(2024, 3, 31)};
    // Months and days are not zero padded, so 1 March 2024 gives 2024-3-1.
    EXPECT_EQ(holder.getPeriodParams(march, "start_date", "end_date"), "start_date=2024-3-1&end_date=2024-3-31");
    // An empty period gives the same dates as the default period set just above.
    EXPECT_EQ(holder.getPeriodParams(Period{}, "start_date", "end_date"), "start_date=2024-1-1&end_date=2024-1-15");

    // Switching to another locale and calendar leaves the text unchanged: Gregorian dates in Latin
    // digits.
    testing::PinnedDeviceSettings arabic{"ar_AE", "islamic-umalqura", "UTC"};
    EXPECT_EQ(holder.getPeriodParams(march, "start_date", "end_date"), "start_date=2024-3-1&end_date=2024-3-31");
}

TEST_F(Periods, AChoiceWithoutAnEndIsOneDay) {
    // A start with no end becomes a one-day period; an empty choice stays empty.
    holder.selectDates(Period{utc(2023, 5, 4), std::nullopt});
    EXPECT_EQ(holder.dates, (Period{utc(2023, 5, 4), utc(2023, 5, 4)}));
    holder.selectDates(Period{});
    EXPECT_EQ(holder.dates, Period{});
    EXPECT_EQ(holder.getDates(), Period{});
}

TEST(Months, HaveRawValuesAndLocalizationKeys) {
    // Raw values run from 1 to 12. JSON carries the raw number, and decoding 13 throws.
    for (int raw : {0, 13, -1}) EXPECT_EQ(monthFromRawValue(raw), std::nullopt);
    EXPECT_EQ(monthFromRawValue(1), Month::january);
    EXPECT_EQ(allMonths().front(), Month::january);
    EXPECT_EQ(allMonths().back(), Month::december);
    EXPECT_EQ(id(Month::september), "vesk_sdk_str_september");
    EXPECT_EQ(platform::decodeJson<Month>("3"), Month::march);
    EXPECT_EQ(platform::encodeJsonString(Month::march), "3");
    EXPECT_THROW(platform::decodeJson<Month>("13"), platform::DecodingError);
}

}  // namespace
}  // namespace vesk

/*
 * Tests the date and text helpers on a device pinned to English, Gregorian and UTC, with the
 * shared state reset around each fixture test. They cover wire dates, reformatting, cycle labels,
 * time left to a month deadline, the calendar's valid range, a month's days and emoji detection.
 * setNow swaps in a manual clock because timeLeft measures from the current clock. The shared
 * today and transaction dates steer the labels and the range. A last test sizes a photo as its
 * best-quality JPEG.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/ImageHelpers.hpp"
#include "support/ManualTime.hpp"

namespace vesk {
namespace {

using testing::utc;

// Now is 15 January 2024, 12:00 UTC; the device is English and Gregorian in UTC.
class DateTexts : public ::testing::Test {
protected:
    // A clock of its own: the manual clock never runs backwards.
    void setNow(platform::Date now) { platform::Clock::setCurrent(std::make_shared<platform::ManualClock>(now)); }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    vesk::testing::ManualTime time;
};

TEST_F(DateTexts, WireDatesAreReadInTheGregorianCalendarWithLatinDigits) {
    EXPECT_EQ(date("2024-3-1"), utc(2024, 3, 1));
    EXPECT_EQ(date("2024-03-01"), utc(2024, 3, 1));
    EXPECT_EQ(date("2024-03-01 10:00"), std::nullopt);
    EXPECT_EQ(date("01/03/2024"), std::nullopt);
    // The expected date keeps 9.123 seconds, so the last three of the six fractional digits do not
    // reach it.
    EXPECT_EQ(date("2024-03-05T14:07:09.123456Z", "yyyy-MM-d'T'HH:mm:ss.SSSSSS'Z'"), utc(2024, 3, 5, 14, 7) + std::chrono::milliseconds(9123));

    // A nested pin: the Islamic calendar and Arabic locale do not change how a wire date is read,
    // but the time zone does. Midnight on 1 March in Dubai, at UTC+4, is 20:00 UTC the day before.
    testing::PinnedDeviceSettings arabic{"ar_AE", "islamic-umalqura", "Asia/Dubai"};
    EXPECT_EQ(date("2024-3-1"), utc(2024, 2, 29, 20));  // midnight in Dubai
}

TEST_F(DateTexts, ReformattingGivesEmptyTextForAMismatch) {
    EXPECT_EQ(formattedDate("2024-03-05", "y-MM-dd", "MMM d, yyyy"), "Mar 5, 2024");
    EXPECT_EQ(formattedDate("2026-03", "y-MM", "MMMM y"), "March 2026");
    EXPECT_EQ(formattedDate("March", "y-MM", "MMMM y"), "");
}

TEST_F(DateTexts, CycleLabelsShowTheYearOnlyOutsideThePresentOne) {
    // getCycleLabel reads the shared today, so an empty Period runs from the first of today's
    // month to today.
    VeskGlobals::shared().today.set(utc(2024, 1, 15, 12));
    EXPECT_EQ(getCycleLabel(Period{}), "1 Jan - 15 Jan");
    EXPECT_EQ(getCycleLabel(Period{utc(2024, 1, 5, 8), utc(2024, 1, 5, 20)}), "5 Jan");
    // A period that crosses into another year shows a two-digit year on both ends.
    EXPECT_EQ(getCycleLabel(Period{utc(2023, 12, 1), utc(2024, 1, 15)}), "1 Dec, 23 - 15 Jan, 24");
}

struct TimeLeftCase {
    std::string name;
    platform::Date now;
    std::string deadline;
    std::string expected;
};

TEST_F(DateTexts, TimeLeftCountsMonthsThenWeeksThenDays) {
    // A month deadline counts from midnight on that month's first day. From 15 January at 12:00 to
    // 1 April is over two months, so "2 months left". From 28 January at 12:00 to 1 February is
    // 3.5 days, so "3 days left". Under a day, or a month already begun, is "Overdue", and a full
    // date gives empty text.
    const TimeLeftCase cases[] = {
        {"two and a half months", utc(2024, 1, 15, 12), "2024-04", "2 months left"},
        {"four whole weeks, no month", utc(2024, 1, 2, 12), "2024-02", "1 months left"},
        {"three weeks and five days", utc(2024, 1, 5, 12), "2024-02", "3 weeks left"},
        {"three and a half days", utc(2024, 1, 28, 12), "2024-02", "3 days left"},
        {"under a day", utc(2024, 1, 31, 12), "2024-02", "Overdue"},
        {"the current month", utc(2024, 1, 15, 12), "2024-01", "Overdue"},
        {"an earlier month", utc(2024, 1, 15, 12), "2023-11", "Overdue"},
        {"a full date", utc(2024, 1, 15, 12), "2024-02-10", ""},
    };
    for (const TimeLeftCase& c : cases) {
        SCOPED_TRACE(c.name);
        setNow(c.now);
        EXPECT_EQ(timeLeft(c.deadline), c.expected);
    }
}

TEST_F(DateTexts, CalendarOptionsLieBetweenTheTransactionDates) {
    // Nothing known: both bounds are today, and days are compared as days.
    EXPECT_TRUE(isValidCalendarOption(utc(2024, 1, 15)));
    EXPECT_FALSE(isValidCalendarOption(utc(2024, 1, 14)));
    EXPECT_FALSE(isValidCalendarOption(utc(2024, 1, 16)));
    VeskGlobals::shared().firstTransactionDate.set(utc(2023, 6, 10));
    VeskGlobals::shared().lastTransactionDate.set(utc(2023, 6, 20));
    // Both transaction dates are inclusive bounds, compared by day.
    EXPECT_FALSE(isValidCalendarOption(utc(2023, 6, 9)));
    EXPECT_TRUE(isValidCalendarOption(utc(2023, 6, 10)));
    EXPECT_TRUE(isValidCalendarOption(utc(2023, 6, 20)));
    EXPECT_FALSE(isValidCalendarOption(utc(2023, 6, 21)));
}

TEST_F(DateTexts, AllDatesOfALeapFebruary) {
    // A mid-month afternoon gives every day of its month at midnight, 29 of them in a leap
    // February.
    const std::vector<platform::Date> days = getAllDates(utc(2024, 2, 17, 15));
    ASSERT_EQ(days.size(), 29u);
    EXPECT_EQ(days.front(), utc(2024, 2, 1));
    EXPECT_EQ(days.back(), utc(2024, 2, 29));
    EXPECT_EQ(startOfMonth(utc(2024, 2, 17, 15)), utc(2024, 2, 1));
}

TEST(ContainsEmoji, CountsPictographsAndComposedCharactersOnly) {
    // "#" alone does not count, but followed by a keycap mark or with the emoji variation
    // selector, a character counts as composed.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"plain text 123", false},
        {"\u00A9", false},              // © alone: emoji property, below U+203C
        {"#", false},
        {"1\u20E3", true},              // keycap
        {"\u00A9\uFE0F", true},         // © with the emoji variation selector
        {"tea \U0001F375", true},
        {"\u203C", true},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(containsEmoji(text), expected);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

TEST(PhotoSize, IsTheBestQualityJpegInMegabytes) {
    const platform::RasterImage photo(64, 48, std::vector<std::uint8_t>(64 * 48 * 4, 200));
    const auto jpeg = platform::encodeJpeg(photo, 1.0);
    ASSERT_TRUE(jpeg);
    // The size is the byte count of a quality-1.0 JPEG divided by 1048576, and an empty image
    // measures zero.
    EXPECT_DOUBLE_EQ(sizeInMBAsDouble(photo), jpeg->size() / 1048576.0);
    EXPECT_EQ(sizeInMBAsDouble(platform::RasterImage()), 0);
}

}  // namespace
}  // namespace vesk

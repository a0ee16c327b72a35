/*
 * Checks that DateFormatter parses and writes texts by pattern. A formatter built from a pattern
 * takes locale and time zone from the DeviceSettings current when it is built. DateFormatter::wire
 * ignores the device and uses the zone it is given. Each test injects settings through
 * InjectedDeviceSettings, which holds them for its scope, and copies of a formatter change their
 * settings independently.
 */
#include "platform/foundation/DateFormatter.hpp"

#include <gtest/gtest.h>

#include "support/InjectedDeviceSettings.hpp"

namespace {

using namespace std::chrono;
using platform::Date;
using platform::DateFormatter;
using platform::DeviceSettings;
using vesk::testing::InjectedDeviceSettings;

// A moment given as Dubai wall time (UTC+4 all year).
Date dubai(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
    // Dubai has no daylight saving, so taking off four hours always gives the UTC instant.
    return sys_days(year(y) / month(m) / day(d)) + hours(h - 4) + minutes(min);
}

class DubaiDevice : public ::testing::Test {
    // Private yet still built for each test, so the Dubai settings are in force for the whole test
    // body.
    InjectedDeviceSettings settings{"en_US", "Asia/Dubai"};
};

struct ParseCase {
    std::string pattern;
    std::string text;
    // nullopt means the formatter must refuse the text.
    std::optional<Date> date;
};

TEST_F(DubaiDevice, ParsesWholeTextsOnly) {
    // A text parses only when the pattern covers all of it, so trailing text, other separators and
    // out-of-range fields are refused. M accepts both 3 and 03, and years beyond what Date holds
    // are refused instead of clamped.
    const ParseCase cases[] = {
        {"y-M-d", "2024-3-5", dubai(2024, 3, 5)},
        {"y-M-d", "2024-03-05", dubai(2024, 3, 5)},
        {"y-M-d", "2024-3-5 10:00", std::nullopt},  // trailing text
        {"y-M-d", "2024/3/5", std::nullopt},
        {"y-M-d", "5-3-2024x", std::nullopt},
        {"y-M-d", "2024-13-01", std::nullopt},      // no rolling over into the next year
        {"y-M-d", "2024-02-30", std::nullopt},
        {"y-M-d", "", std::nullopt},
        {"y-M-d", "2024-3-\xFF", std::nullopt},
        {"y-M-d", "1500-1-1", std::nullopt},       // beyond what our dates hold
        {"y-M-d", "2300-1-1", std::nullopt},
        {"y-MM", "2024-07", dubai(2024, 7, 1)},     // missing fields: day 1, midnight
        {"yyyy-MM-dd HH:mm", "2024-07-09 13:45", dubai(2024, 7, 9, 13, 45)},
    };
    for (const auto& c : cases) {
        // Printing the pattern and text lets a failure name its case.
        EXPECT_EQ(DateFormatter(c.pattern).date(c.text), c.date) << c.pattern << " / " << c.text;
    }
}

TEST_F(DubaiDevice, WritesWithThePattern) {
    const Date date = dubai(2024, 3, 5, 23, 30);
    // Under en_US, MMM gives the short English month name, yy the last two digits of the year, M
    // and d no padding, and HH the 24-hour clock.
    const std::pair<std::string, std::string> cases[] = {
        {"d MMM", "5 Mar"},   {"MM yyyy", "03 2024"}, {"yy", "24"},
        {"yyyy-M-d", "2024-3-5"}, {"d MMM y", "5 Mar 2024"}, {"HH:mm", "23:30"},
    };
    for (const auto& [pattern, text] : cases) {
        EXPECT_EQ(DateFormatter(pattern).string(date), text) << pattern;
    }
}

TEST_F(DubaiDevice, SwitchesPatternOnTheSameFormatter) {
    // setPattern keeps the formatter's settings, so a date parsed with one pattern can be written
    // with another.
    DateFormatter formatter("y-M-d");
    const auto date = formatter.date("2024-3-5");
    ASSERT_TRUE(date);
    formatter.setPattern("d MMM");
    EXPECT_EQ(formatter.string(*date), "5 Mar");
}

// Texts are wall-clock readings in the device's zone as its clocks ran, also across daylight-saving changes.
struct ZonedParseCase {
    std::string zone;
    std::string pattern;
    std::string text;
    std::optional<Date> date;
};

TEST(DateFormatter, ReadsDaysAndTimesAsTheClocksRan) {
    const ZonedParseCase cases[] = {
        // Santiago went from 00:00 (UTC-4) to 01:00 (UTC-3) on 8 September 2024: the day starts at the jump.
        {"America/Santiago", "y-M-d", "2024-9-8", sys_days(2024y / 9 / 8) + 4h},
        {"America/Santiago", "yyyy-MM-dd HH:mm", "2024-09-08 00:30", sys_days(2024y / 9 / 8) + 4h + 30min},
        {"America/Santiago", "y-MM", "2024-09", sys_days(2024y / 9 / 1) + 4h},
        // London skips 01:00 to 02:00 on 31 March 2024: 01:30 is read as 02:30, as the clocks moved.
        {"Europe/London", "yyyy-MM-dd HH:mm", "2024-03-31 01:30", sys_days(2024y / 3 / 31) + 1h + 30min},
        {"Europe/London", "y-M-d", "2024-3-31", sys_days(2024y / 3 / 31)},
        // Havana went back from 01:00 to 00:00 on 3 November 2024: the day starts at its first midnight.
        {"America/Havana", "y-M-d", "2024-11-3", sys_days(2024y / 11 / 3) + 4h},
        // Malformed texts stay refused where the clocks skip an hour too.
        {"America/Santiago", "y-M-d", "2024-13-8", std::nullopt},
        {"America/Santiago", "y-M-d", "2024-9-8x", std::nullopt},
        {"America/Santiago", "y-M-d", "2024-9-31", std::nullopt},
        {"America/Santiago", "y-M-d", "2024-09-08T00:30", std::nullopt},
        {"America/Santiago", "yyyy-MM-dd HH:mm", "2024-09-08 24:30", std::nullopt},
    };
    // The device is set to each case's zone, then the device-bound formatter and a wire formatter
    // given that zone must give the same result. London's 01:30 does not exist, so it is read as
    // 02:30 BST, which is 01:30 UTC, and 24:30 is refused because HH stops at 23.
    for (const auto& c : cases) {
        InjectedDeviceSettings settings{"en_US", c.zone};
        EXPECT_EQ(DateFormatter(c.pattern).date(c.text), c.date) << c.zone << " / " << c.text;
        EXPECT_EQ(DateFormatter::wire(c.pattern, c.zone).date(c.text), c.date) << c.zone << " / " << c.text;
    }
}

TEST(DateFormatter, TakesTheSettingsCurrentWhenMade) {
    InjectedDeviceSettings dubaiDevice{"en_US", "Asia/Dubai"};
    const DateFormatter madeInDubai("HH:mm");
    // Replacing the current settings afterwards leaves madeInDubai on Dubai time, so noon UTC
    // prints as 16:00 from it and as 12:00 from a new formatter.
    DeviceSettings::setCurrent(DeviceSettings("en_US", "gregorian", "UTC", {}));
    const Date noonUtc = sys_days(2024y / 1 / 15) + 12h;
    EXPECT_EQ(madeInDubai.string(noonUtc), "16:00");
    EXPECT_EQ(DateFormatter("HH:mm").string(noonUtc), "12:00");
}

TEST(DateFormatter, UsesTheDeviceLocaleForNames) {
    InjectedDeviceSettings arabic{"ar", "Asia/Dubai"};
    EXPECT_EQ(DateFormatter("MM").string(dubai(2024, 3, 5)), "\u0660\u0663");  // Arabic-Indic digits
}

TEST(DateFormatter, WireFormatIgnoresTheDevice) {
    // The device uses Arabic with an Islamic calendar, but wire output still has ASCII digits and
    // Gregorian fields.
    InjectedDeviceSettings arabic{"ar", "Asia/Dubai", "islamic-umalqura"};
    const auto wire = DateFormatter::wire("yyyy-MM-dd'T'HH:mm:ss");
    const Date date = sys_days(2024y / 3 / 5) + 6h + 7min + 8s;
    // With no zone given, the text round-trips to the same instant as 06:07:08 UTC.
    EXPECT_EQ(wire.string(date), "2024-03-05T06:07:08");
    EXPECT_EQ(wire.date("2024-03-05T06:07:08"), date);
    // In Dubai that instant reads 10:07 on the same day, so the date part does not change.
    EXPECT_EQ(DateFormatter::wire("yyyy-M-d", "Asia/Dubai").string(date), "2024-3-5");
}

TEST(DateFormatter, CopiesKeepTheirSettings) {
    InjectedDeviceSettings dubaiDevice{"en_US", "Asia/Dubai"};
    DateFormatter original("HH:mm");
    DateFormatter copy = original;
    // Changing the copy's zone leaves the original on Dubai time.
    copy.setTimeZoneIdentifier("UTC");
    const Date noonUtc = sys_days(2024y / 1 / 15) + 12h;
    EXPECT_EQ(original.string(noonUtc), "16:00");
    EXPECT_EQ(copy.string(noonUtc), "12:00");
}

}  // namespace

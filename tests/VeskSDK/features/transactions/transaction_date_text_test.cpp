/*
 * Checks that transactionDateText turns a plain date, or a UTC timestamp with zero to six fraction
 * digits, into US English date text, adds the time only when showTime is set, and returns an empty
 * string for anything else.
 */
#include <gtest/gtest.h>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionDateText.hpp"

namespace vesk {
namespace {

TEST(TransactionDateText, readsPlainDatesAndTimestampsWithUpToSixFractionDigits) {
    // Pins locale, calendar and zone so the text does not depend on the machine; the cases expect
    // the timestamp's own date and clock time, so 23:59:59Z still reads Mar 5 and 14:07Z reads
    // 2:07 PM.
    testing::PinnedDeviceSettings english("en_US", "gregorian", "Asia/Dubai");
    struct Case {
        const char* text;
        bool showTime;
        const char* shown;
    };
    // Seven fraction digits, a bare dot, a non-digit among the fraction digits, a word and the
    // empty string each expect empty text, even with showTime set.
    const Case cases[] = {
        {"2024-03-05", true, "Mar 5, 2024"},
        {"2024-3-5", false, "Mar 5, 2024"},
        {"2024-03-05T14:07:09.123456Z", true, "Mar 5, 2024 | 2:07 PM"},
        {"2024-03-05T14:07:09.123456Z", false, "Mar 5, 2024"},
        {"2024-03-05T14:07:09.123Z", true, "Mar 5, 2024 | 2:07 PM"},
        {"2024-03-05T14:07:09.1Z", true, "Mar 5, 2024 | 2:07 PM"},
        {"2024-03-05T14:07:09Z", true, "Mar 5, 2024 | 2:07 PM"},
        {"2024-03-05T23:59:59Z", false, "Mar 5, 2024"},
        {"2024-03-05T14:07:09.1234567Z", true, ""},
        {"2024-03-05T14:07:09.Z", true, ""},
        {"2024-03-05T14:07:09.12aZ", true, ""},
        {"yesterday", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(transactionDateText(c.text, c.showTime), c.shown);
    }
}

}  // namespace
}  // namespace vesk

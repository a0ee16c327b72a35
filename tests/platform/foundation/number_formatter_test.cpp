/*
 * Checks the locale-aware number formatter. It covers writing decimals and currency with default
 * and adjusted digit and grouping settings, and parsing text back into numbers. It also covers the
 * separators and digits a locale reports, and filling one integer into a printf-style localized
 * text. Most cases use an English formatter from a helper, so results do not depend on the
 * machine; the device-locale case injects device settings for the length of its scope.
 */
#include "platform/foundation/NumberFormatter.hpp"

#include <gtest/gtest.h>

#include "support/InjectedDeviceSettings.hpp"

namespace {

using platform::NumberFormatter;
using Style = platform::NumberFormatter::Style;

// Pins the formatter to English so results never depend on the machine's locale; decimal style
// unless another style is passed.
NumberFormatter english(Style style = Style::decimal) {
    return NumberFormatter(style, "en");
}

TEST(NumberFormatter, WritesDecimalsWithThePlatformDefaults) {
    const std::pair<double, std::string> cases[] = {
        {1234.5, "1,234.5"},    {0.12345, "0.123"},  // at most three fraction digits
        {0.0625, "0.062"},      {0.0635, "0.064"},   // ties to the even digit
        {-1234567, "-1,234,567"}, {0, "0"},
    };
    for (const auto& [value, text] : cases) {
        // A fresh formatter per case, so nothing set in one case carries into the next; the value
        // is streamed so a failure names it.
        EXPECT_EQ(english().string(value), text) << value;
    }
}

TEST(NumberFormatter, AppliesItsSettings) {
    auto plain = english();
    plain.setUsesGroupingSeparator(false);
    EXPECT_EQ(plain.string(1234.5), "1234.5");

    auto two = english();
    two.setMinimumFractionDigits(2);
    two.setMaximumFractionDigits(2);
    EXPECT_EQ(two.string(5), "5.00");
    // Ties are judged on the shortest decimal form of the double, not its binary expansion.
    EXPECT_EQ(two.string(2.345), "2.34");
    // 2.355 rounds up to 2.36 because the digit before the tied 5 is odd, and ties go to the even
    // digit, just as 2.345 went down to 2.34.
    EXPECT_EQ(two.string(2.355), "2.36");

    auto arabic = NumberFormatter(Style::decimal, "ar");
    // An Arabic formatter swaps in its own digits and decimal mark, so 12.5 comes back as four
    // non-Latin characters.
    EXPECT_EQ(arabic.string(12.5), "\u0661\u0662\u066B\u0665");
}

TEST(NumberFormatter, WritesCurrency) {
    auto dirham = english(Style::currency);
    dirham.setCurrencyCode("AED");
    // Currency style shows the code, a no-break space and two fraction digits, even though 1234.5
    // has only one.
    EXPECT_EQ(dirham.string(1234.5), "AED\u00A01,234.50");
    // A negative amount puts the minus sign before the currency code.
    EXPECT_EQ(dirham.string(-3), "-AED\u00A03.00");
}

TEST(NumberFormatter, ParsesWholeNumbersOnly) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"1,234.5", 1234.5}, {"0.125", 0.125}, {"-7", -7.0},
        {"12a", std::nullopt}, {"", std::nullopt}, {"1.2.3", std::nullopt}, {"\xFF", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        // number accepts only text that is a number from start to end: trailing letters, empty
        // text, a second decimal point or an invalid byte all give nullopt.
        EXPECT_EQ(english().number(text), value) << text;
    }
}

TEST(NumberFormatter, TakesTheDeviceLocaleByDefault) {
    vesk::testing::InjectedDeviceSettings german{"de_DE", "Europe/Berlin"};
    // With no locale given, the formatter reads the injected German device locale, which groups
    // with a period and marks decimals with a comma.
    EXPECT_EQ(NumberFormatter().string(1234.5), "1.234,5");
}

// The marks a locale's keyboards write numbers with: what a field shows an amount in.
TEST(NumberFormatter, TellsTheLocalesMarksAndDigits) {
    struct Case {
        const char* locale;
        std::string decimal, grouping, zero, nine;
    };
    const Case cases[] = {
        {"en_US", ".", ",", "0", "9"},
        {"de_DE", ",", ".", "0", "9"},
        {"ar_AE", ".", ",", "0", "9"},  // Arabic of the Emirates writes Latin digits
        {"ar_EG", "\u066B", "\u066C", "\u0660", "\u0669"},
        {"fa_IR", "\u066B", "\u066C", "\u06F0", "\u06F9"},
    };
    for (const Case& c : cases) {
        const NumberFormatter formatter(Style::decimal, c.locale);
        EXPECT_EQ(formatter.decimalSeparator(), c.decimal) << c.locale;
        EXPECT_EQ(formatter.groupingSeparator(), c.grouping) << c.locale;
        const auto digits = formatter.digits();
        EXPECT_EQ(digits[0], c.zero) << c.locale;
        EXPECT_EQ(digits[9], c.nine) << c.locale;
        std::string written;  // "9,876,543,210" in the locale's digits and grouping mark
        // Builds the expected text by swapping each comma for the locale's grouping mark and each
        // digit character for the locale's digit at that index, e.g. '9' minus '0' picks
        // digits[9].
        for (const char ch : std::string("9,876,543,210")) written += ch == ',' ? c.grouping : digits[ch - '0'];
        EXPECT_EQ(formatter.string(9876543210), written) << c.locale;
    }
}

struct IntegerCase {
    std::string format;
    std::int64_t value;
    std::string locale;
    std::string text;
};

TEST(NumberFormatter, FillsOneIntegerIntoALocalizedText) {
    const IntegerCase cases[] = {
        {"%d months left", 3, "en", "3 months left"},
        {"%ld weeks left", 12345, "en", "12345 weeks left"},  // no grouping
        {"%1$d days", 2, "en", "2 days"},
        {"%@ days", 2, "en", "2 days"},
        {"100%% of %lld", 5, "en", "100% of 5"},
        {"%d and %d", 1, "en", "1 and %d"},  // one argument only
        {"no placeholder", 9, "en", "no placeholder"},
        {"%d \u0623\u0634\u0647\u0631", 3, "ar", "\u0663 \u0623\u0634\u0647\u0631"},
        {"%d", -9000000000000000001, "en", "-9000000000000000001"},
    };
    for (const auto& c : cases) {
        // Only the first placeholder is filled, the integer is written without grouping but in the
        // locale's digits, and a doubled percent sign becomes one.
        EXPECT_EQ(platform::formatLocalizedInteger(c.format, c.value, c.locale), c.text) << c.format;
    }
}

}  // namespace

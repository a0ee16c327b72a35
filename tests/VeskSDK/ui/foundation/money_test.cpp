/*
 * Checks vesk's money and number texts: the grouped and K/M/B-contracted money forms, their sign
 * and currency placement, and the rounding of cents halves away from zero. It also checks that
 * percent texts wrapped in left-to-right marks keep their order in right-to-left paragraphs, which
 * ICU's bidirectional reordering verifies. The Money value type is checked too: cent arithmetic
 * held in int64 minor units that saturate at the range's ends, and a ratio with zero-denominator
 * rules. Further cases cover shortest round-trip decimal text, and show that all of these texts
 * and the typed-amount parser give the same results under a decimal-comma C locale. The limits on
 * which typed amounts may be sent, and order-free multiset comparison, complete the file.
 */
#include "VeskSDK/core/Money.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include "support/CommaLocale.hpp"

namespace {

// The four flags follow asMoney's argument order after the value and currency.
struct MoneyCase {
  double value;
  const char* currency;
  bool signedAmount, contract, prefixCurrency, hideCurrency;
  const char* expected;
};

TEST(Money, AsMoneyTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // An unsigned or non-negative amount shows a blank where the sign would go. -0.0 shows no minus,
  // while -0.001 keeps "- " although it rounds to 0. Amounts that round to whole units drop their
  // cents, as 12.999 gives " 13". Contracted amounts below 1000 keep two decimals, so 999.995
  // gives "1000.00" with no suffix, and 999999 gives "1000.00K". B is the largest suffix, so
  // 1.5e12 reads "1500B".
  const MoneyCase cases[] = {
      {1234.5, "AED", false, false, false, false, " 1,234.50 AED"},
      {-1234.5, "AED", true, false, false, false, "- 1,234.50 AED"},
      {-1234.5, "AED", true, false, true, false, "-AED 1,234.50"},
      {-1234.5, "AED", false, false, false, false, " 1,234.50 AED"},
      {1234.5, "AED", false, false, false, true, " 1,234.50"},
      {1500, "AED", false, true, false, false, " 1.50K AED"},
      {2'000'000, "AED", false, true, false, false, " 2M AED"},
      {0, "AED", false, false, false, false, " 0 AED"},
      {-0.0, "AED", true, false, false, false, " 0 AED"},
      {-0.001, "AED", true, false, false, false, "- 0 AED"},
      {12.999, "AED", false, false, false, false, " 13 AED"},
      {1.994, "AED", false, false, false, false, " 1.99 AED"},
      {999.995, "AED", false, false, false, false, " 1,000 AED"},
      {999.995, "AED", false, true, false, false, " 1000.00 AED"},
      {999'999, "AED", false, true, false, false, " 1000.00K AED"},
      {1000, "AED", false, true, false, false, " 1K AED"},
      {1'000'000'000, "AED", false, true, false, false, " 1B AED"},
      {1'500'000'000'000, "AED", false, true, false, false, " 1500B AED"},
      {5, "AED", true, false, true, true, " 5"},
      {5, "", false, false, false, false, " 5 "},
      // Outside the grouped form's range: still a defined text.
      {nan, "AED", true, false, false, false, " nan AED"},
      {-inf, "AED", true, false, false, false, "- inf AED"},
      {1e19, "AED", false, false, false, false, " 10,000,000,000,000,000,000 AED"},
  };
  // The streamed value names the failing row.
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(vesk::asMoney(c.value, c.currency, c.signedAmount, c.contract, c.prefixCurrency, c.hideCurrency),
              c.expected)
        << c.value;
  }
}

// clean drops the decimals only of a value that is whole as given. 2.999 rounds up but still reads
// "3.00", and the double nearest 1.005 lies just below it, so it reads "1.00".
TEST(Money, CleanCommaSeparatedAndPercent) {
  EXPECT_EQ(vesk::clean(2.0), "2");
  EXPECT_EQ(vesk::clean(2.5), "2.50");
  EXPECT_EQ(vesk::clean(2.999), "3.00");
  EXPECT_EQ(vesk::clean(1.005), "1.00");
  EXPECT_EQ(vesk::clean(-0.0), "-0");
  EXPECT_EQ(vesk::commaSeparated(std::int64_t{1234567}), "1,234,567");
  EXPECT_EQ(vesk::commaSeparated(std::int64_t{-1234}), "-1,234");
  EXPECT_EQ(vesk::commaSeparated(std::int64_t{0}), "0");
  // The most negative int64 is grouped in full, without overflowing on its sign.
  EXPECT_EQ(vesk::commaSeparated(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  // "ar" uses the Arabic thousands and decimal separators.
  EXPECT_EQ(vesk::commaSeparated(1234567.891, 2, "ar"), "1\u066C234\u066C567\u066B89");
  EXPECT_EQ(vesk::commaSeparated(1234.9, 0, "en"), "1,234");
  EXPECT_EQ(vesk::commaSeparated(5.0, 3, "en"), "5.000");
  EXPECT_EQ(vesk::commaSeparated(-5.25, 2, "en"), "-5.25");
  EXPECT_EQ(vesk::commaSeparated(-0.25, 2, "en"), "0.25");
  // Cents round halves away from zero, as Money does: 1000.125 and 0.125 are exact doubles, ties to even would
  // read 1,000.12 and 0.12.
  EXPECT_EQ(vesk::commaSeparated(1000.125, 2, "en"), "1,000.13");
  EXPECT_EQ(vesk::commaSeparated(0.125, 2, "en"), "0.13");
  EXPECT_EQ(vesk::asMoney(1000.125, "AED"), " 1,000.13 AED");
  // clean and asMoney round a half cent the same way as commaSeparated.
  EXPECT_EQ(vesk::clean(100.125), "100.13");
  // asPercent scales by 100, rounds to a whole number and appends " %"; a small negative keeps its
  // minus as "-0 %".
  EXPECT_EQ(vesk::asPercent(0.1234), "12 %");
  EXPECT_EQ(vesk::asPercent(0.125), "13 %");
  EXPECT_EQ(vesk::asPercent(-0.125), "-13 %");
  EXPECT_EQ(vesk::asPercent(-0.001), "-0 %");
  EXPECT_EQ(vesk::asPercent(0.99999), "100 %");
}

// The order a reader sees: the characters of one line from left to right, marks left out, after the bidirectional
// algorithm has laid the line out in a paragraph of `direction`.
std::string seenFromLeft(const std::string& utf8, UBiDiLevel direction) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  ubidi_setPara(bidi, text.getBuffer(), text.length(), direction, nullptr, &status);
  // Removing controls never lengthens the text, so its own length plus one always holds the
  // reordered line.
  std::vector<UChar> seen(std::size_t(text.length()) + 1);
  const int32_t length =
      ubidi_writeReordered(bidi, seen.data(), int32_t(seen.size()), UBIDI_REMOVE_BIDI_CONTROLS, &status);
  ubidi_close(bidi);
  std::string out;
  // Any ICU error leaves the result empty, which then fails the substring check in the caller.
  if (U_SUCCESS(status)) icu::UnicodeString(seen.data(), length).toUTF8String(out);
  return out;
}

// laidOutMoney drops asMoney's leading blank but keeps the blank after a sign, and leaves an empty
// text empty.
TEST(Money, ShownTexts) {
  const std::pair<std::string, std::string> amounts[] = {
      {vesk::asMoney(1234.5, "AED"), "1,234.50 AED"},
      {vesk::asMoney(0, "AED"), "0 AED"},
      {vesk::asMoney(1500, "AED", false, true), "1.50K AED"},
      {vesk::asMoney(-1234.5, "AED", true), "- 1,234.50 AED"},  // a sign keeps its blank
      {vesk::asMoney(-1234.5, "AED", true, false, true), "-AED 1,234.50"},
      {"", ""},
  };
  for (const auto& [money, shown] : amounts) EXPECT_EQ(vesk::laidOutMoney(money), shown) << money;

  // U+200E is the left-to-right mark; percentText puts one on each side of the figure, whether it
  // formats a number or takes a given text.
  const std::string mark = "\u200E";
  EXPECT_EQ(vesk::percentText(0.41), mark + "41 %" + mark);
  EXPECT_EQ(vesk::percentText(-0.125), mark + "-13 %" + mark);
  EXPECT_EQ(vesk::percentText("3.0%"), mark + "3.0%" + mark);
}

// Each case lays the text out in a paragraph of the given direction and requires the expected
// figure to appear, in reading order, within what is seen.
TEST(Money, PercentagesReadLeftToRightInEveryDirection) {
  const std::string saved = "\u062A\u0645 \u0627\u062F\u062E\u0627\u0631 ";  // an Arabic "saved "
  struct Case {
    const char* name;
    std::string text;
    UBiDiLevel direction;
    const char* seen;  // found in what a reader sees
  };
  const Case cases[] = {
      {"alone, left to right", vesk::percentText(0.41), UBIDI_LTR, "41 %"},
      {"alone, right to left", vesk::percentText(0.41), UBIDI_RTL, "41 %"},
      {"negative, right to left", vesk::percentText(-0.125), UBIDI_RTL, "-13 %"},
      {"after English words, right to left", "You saved " + vesk::percentText(0.25), UBIDI_RTL, "You saved 25 %"},
      {"after Arabic words", saved + vesk::percentText(0.25), UBIDI_RTL, "25 %"},
      {"the change figure, right to left", vesk::percentText("-4.25%"), UBIDI_RTL, "-4.25%"},
      // Without the marks a right-to-left row turns the bare figure round.
      {"unmarked, right to left", vesk::asPercent(0.41), UBIDI_RTL, "% 41"},
  };
  for (const Case& c : cases) {
    const std::string seen = seenFromLeft(c.text, c.direction);
    EXPECT_NE(seen.find(c.seen), std::string::npos) << c.name << ": " << seen;
  }
}

// The parts are sign, currency, integer part and decimal part with its dot. A contracted 1234.5 is
// "1.23K" with no decimal part, while 999.5 stays below 1000 and keeps ".50". A whole 5 has an
// empty decimal part.
TEST(Money, Components) {
  using C = vesk::MoneyComponents;
  EXPECT_EQ(vesk::asMoneyComponents(-1234.5, "AED", true), (C{"-", "AED", "1,234", ".50"}));
  EXPECT_EQ(vesk::asMoneyComponents(-1234.5, "AED", true, true), (C{"-", "AED", "1.23K", ""}));
  EXPECT_EQ(vesk::asMoneyComponents(999.5, "AED", false, true), (C{"", "AED", "999", ".50"}));
  EXPECT_EQ(vesk::asMoneyComponents(5, "AED"), (C{"", "AED", "5", ""}));
  EXPECT_EQ(vesk::asMoneyComponents(999.995, "AED", false, true), (C{"", "AED", "1000", ".00"}));
  EXPECT_EQ(vesk::asMoneyComponents(999.995, "AED"), (C{"", "AED", "1,000", ""}));
}

TEST(Money, AddsUpAndComparesToTheCent) {
  using vesk::Money;
  // Cent-valued category budgets as doubles add up to 9768.380000000002: the rest of 9818.38 is exactly 50 here.
  const std::vector<double> rows = {751.57, 2305.83, 1638.66, 1911.22, 1604.95, 1556.15};
  // Summing into Money counts whole cents, so the six rows total exactly 976838 rather than the
  // double's 9768.380000000002.
  const Money allocated = vesk::sumOf(rows, [](double amount) { return amount; });
  EXPECT_EQ(allocated.minorUnits(), 976838);
  struct Case {
    double budget;
    std::int64_t spare;
  };
  for (const Case& c : {Case{9818.38, 5000}, Case{9818.37, 4999}, Case{9818.39, 5001}}) {
    const Money spare = Money::of(c.budget) - allocated;
    EXPECT_EQ(spare.minorUnits(), c.spare) << c.budget;
    // Comparing in cents makes a budget of 9818.38 leave exactly 50 spare, not a hair under it.
    EXPECT_EQ(spare >= Money::of(50), c.spare >= 5000) << c.budget;
    EXPECT_EQ(spare.value(), double(c.spare) / 100) << c.budget;
  }
  // To the nearest cent, halves away from zero; not-a-number is nothing; the range's ends hold.
  struct Conversion {
    double amount;
    std::int64_t units;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const std::int64_t least = std::numeric_limits<std::int64_t>::min();
  // 0.1 + 0.2 is a little above 0.3 as a double but still gives 30 cents. 1e300 saturates to the
  // largest int64, -infinity to the smallest, and NaN to 0.
  for (const Conversion& c : {Conversion{0.1 + 0.2, 30}, Conversion{-12.345, -1235}, Conversion{0.004, 0},
                              Conversion{nan, 0}, Conversion{1e300, most}, Conversion{-inf, least}}) {
    EXPECT_EQ(Money::of(c.amount).minorUnits(), c.units) << c.amount;
  }
  // Adding or subtracting past the int64 limits stays at the limit instead of wrapping.
  EXPECT_EQ((Money::fromMinorUnits(most) + Money::of(1)).minorUnits(), most);
  EXPECT_EQ((Money::fromMinorUnits(least) - Money::of(1)).minorUnits(), least);
  EXPECT_EQ((-Money::of(2.5)).value(), -2.5);
  // ratio divides the amounts. A zero denominator gives 1 for a non-zero numerator and 0 for zero
  // over zero.
  EXPECT_EQ(Money::ratio(Money::of(1), Money::of(4)), 0.25);
  EXPECT_EQ(Money::ratio(Money::of(1), Money()), 1);
  EXPECT_EQ(Money::ratio(Money(), Money()), 0);
}

// The shortest text that reads back as the same double, in full or, from 2^53 up, in exponent form.
TEST(Money, ShortestDecimalTextReadsBackAsTheSameNumber) {
  struct Case {
    double value;
    std::string inFull;
    std::string inExponentForm;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A whole value always keeps ".0". Below 2^53 both modes give the same digits; from 2^53 the
  // exponent form switches to scientific notation.
  const Case cases[] = {
      {250.0, "250.0", "250.0"},
      {12.5, "12.5", "12.5"},
      {0.1, "0.1", "0.1"},
      {0.004, "0.004", "0.004"},
      {33.33333, "33.33333", "33.33333"},
      {-4.256, "-4.256", "-4.256"},
      {-0.0, "-0.0", "-0.0"},
      {0x1p53 - 1, "9007199254740991.0", "9007199254740991.0"},
      {0x1p53, "9007199254740992.0", "9.007199254740992e+15"},
      {-2.5e16, "-25000000000000000.0", "-2.5e+16"},
      {1e20, "100000000000000000000.0", "1e+20"},
      {nan, "nan", "nan"},
      {-inf, "-inf", "-inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inFull);
    EXPECT_EQ(vesk::shortestDecimalText(c.value), c.inFull);
    EXPECT_EQ(vesk::shortestDecimalText(c.value, vesk::LargeNumbers::inExponentForm), c.inExponentForm);
    if (!std::isfinite(c.value)) continue;
    // Each finite text must read back through strtod as the identical double.
    for (const std::string& text : {c.inFull, c.inExponentForm}) EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value);
  }
}

// The texts people read and the numbers typed in read the same whatever the C library's locale says: a host's
// toolkit sets a decimal comma at start-up.
TEST(Money, TextsAndTypedAmountsIgnoreTheProcessLocale) {
  const char* locpath = std::getenv("LOCPATH");
  // The variable's value before the test is kept so the end of the test can check it is unchanged.
  const std::optional<std::string> pathBefore = locpath ? std::optional<std::string>(locpath) : std::nullopt;
  std::string whyNot;
  // commaLocale gives the name of a locale with a decimal comma, or an empty name with the reason
  // in whyNot.
  const std::string comma = testing::commaLocale(&whyNot);
  ASSERT_FALSE(comma.empty()) << whyNot;
  const auto texts = [] {
    return std::vector<std::string>{vesk::asMoney(1234.5, "AED"),
                                    vesk::asMoney(-1500, "AED", true, true),
                                    vesk::clean(2.5),
                                    vesk::commaSeparated(1234567.891, 2, "en"),
                                    vesk::commaSeparated(1234567.891, 2, "ar"),
                                    vesk::asPercent(0.125),
                                    vesk::asMoneyComponents(1234.5, "AED").decimalPart,
                                    vesk::shortestDecimalText(12.5)};
  };
  const std::vector<std::string> expected = {
      " 1,234.50 AED", "- 1.50K AED", "2.50", "1,234,567.89", "1\u066C234\u066C567\u066B89", "13 %", ".50", "12.5"};
  const std::string tooLarge(400, '9');  // beyond any double
  struct Typed {
    const char* text;
    std::optional<double> amount;
  };
  // Plain digits with at most one dot are accepted, including leading zeros and a leading dot.
  // Grouping commas, a decimal comma, an exponent, NaN, infinity, a sign, a second dot, empty text
  // and digits beyond any double all give no amount.
  const std::vector<Typed> typed = {{"12.50", 12.5}, {"0.5", 0.5},         {".5", 0.5},           {"0012.50", 12.5},
                                    {"1,234.5", {}}, {"12,50", {}},        {"", {}},              {".", {}},
                                    {"1e309", {}},   {"nan", {}},          {"inf", {}},           {"-4", {}},
                                    {"1.2.3", {}},   {tooLarge.c_str(), {}}};
  // Each setting switches one C locale category to the comma locale for this iteration; the label
  // names the setting in any failure.
  for (const testing::CLocaleSetting& setting : testing::numberLocaleSettings(comma)) {
    testing::ScopedCLocale locale(setting.category, setting.name);
    ASSERT_TRUE(locale.applied()) << setting.label();
    SCOPED_TRACE(setting.label());
    // The whole list of texts must match the expected decimal-point forms under each setting.
    EXPECT_EQ(texts(), expected);
    for (const Typed& t : typed) EXPECT_EQ(vesk::typedDecimal(t.text), t.amount) << t.text;
  }
  // Where the comma locale was compiled, the C library found it through LOCPATH, which would hide every installed
  // locale from the cases after this one.
  locpath = std::getenv("LOCPATH");
  EXPECT_EQ(locpath ? std::optional<std::string>(locpath) : std::nullopt, pathBefore);
}

// What the kit sends of a typed amount: whole hundredths from 0.01 up to the largest typed amount.
TEST(Money, OnlyWholeHundredthsWithinTheTypedRangeAreSent) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> sentMinorUnits;
    bool aboveLargest;
  };
  // "0", "0.00" and "0.004" send nothing because they are below one cent. "12.345" has more than
  // two decimals, and "1,5" is not a typed decimal. "99999999999.99" is the largest amount sent,
  // and leading zeros do not change it. aboveLargest is true only for the three texts past that
  // amount, not for those rejected for other reasons.
  const Case cases[] = {
      {"12.50", 1250, false},       {"12.", 1200, false},      {"0.01", 1, false},
      {"0", std::nullopt, false},   {"0.00", std::nullopt, false}, {"0.004", std::nullopt, false},
      {"12.345", std::nullopt, false}, {"", std::nullopt, false}, {"1,5", std::nullopt, false},
      {"99999999999.99", 9'999'999'999'999, false}, {"000099999999999.99", 9'999'999'999'999, false},
      {"100000000000", std::nullopt, true},         {"99999999999999999999", std::nullopt, true},
      {"9999999999999999999999999999999999999999.5", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<vesk::Money> sent = vesk::sendableAmount(c.text);
    EXPECT_EQ(sent ? std::optional<std::int64_t>(sent->minorUnits()) : std::nullopt, c.sentMinorUnits);
    EXPECT_EQ(vesk::aboveLargestTypedAmount(c.text), c.aboveLargest);
  }
}

// Elements are compared with their counts but not their order: {"a"} and {"a", "a"} differ.
TEST(Money, ContainsSameElements) {
  using V = std::vector<std::string>;
  EXPECT_TRUE(vesk::containsSameElements(V{}, V{}));
  EXPECT_TRUE(vesk::containsSameElements(V{"a", "b", "b"}, V{"b", "a", "b"}));
  EXPECT_FALSE(vesk::containsSameElements(V{"a", "b", "b"}, V{"a", "a", "b"}));
  EXPECT_FALSE(vesk::containsSameElements(V{"a"}, V{"a", "a"}));
}

}  // namespace

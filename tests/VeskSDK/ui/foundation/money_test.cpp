#include "VeskSDK/core/Money.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct MoneyCase {
  double value;
  const char* currency;
  bool signedAmount, contract, prefixCurrency, hideCurrency;
  const char* expected;
};

TEST(Money, AsMoneyTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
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
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(vesk::asMoney(c.value, c.currency, c.signedAmount, c.contract, c.prefixCurrency, c.hideCurrency),
              c.expected)
        << c.value;
  }
}

TEST(Money, CleanCommaSeparatedAndPercent) {
  EXPECT_EQ(vesk::clean(2.0), "2");
  EXPECT_EQ(vesk::clean(2.5), "2.50");
  EXPECT_EQ(vesk::clean(2.999), "3.00");
  EXPECT_EQ(vesk::clean(1.005), "1.00");
  EXPECT_EQ(vesk::clean(-0.0), "-0");
  EXPECT_EQ(vesk::commaSeparated(std::int64_t{1234567}), "1,234,567");
  EXPECT_EQ(vesk::commaSeparated(std::int64_t{-1234}), "-1,234");
  EXPECT_EQ(vesk::commaSeparated(std::int64_t{0}), "0");
  EXPECT_EQ(vesk::commaSeparated(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(vesk::commaSeparated(1234567.891, 2, "ar"), "1\u066C234\u066C567\u066B89");
  EXPECT_EQ(vesk::commaSeparated(1234.9, 0, "en"), "1,234");
  EXPECT_EQ(vesk::commaSeparated(5.0, 3, "en"), "5.000");
  EXPECT_EQ(vesk::commaSeparated(-5.25, 2, "en"), "-5.25");
  EXPECT_EQ(vesk::commaSeparated(-0.25, 2, "en"), "0.25");
  EXPECT_EQ(vesk::asPercent(0.1234), "12 %");
  EXPECT_EQ(vesk::asPercent(0.125), "13 %");
  EXPECT_EQ(vesk::asPercent(-0.125), "-13 %");
  EXPECT_EQ(vesk::asPercent(-0.001), "-0 %");
  EXPECT_EQ(vesk::asPercent(0.99999), "100 %");
}

TEST(Money, Components) {
  using C = vesk::MoneyComponents;
  EXPECT_EQ(vesk::asMoneyComponents(-1234.5, "AED", true), (C{"-", "AED", "1,234", ".50"}));
  EXPECT_EQ(vesk::asMoneyComponents(-1234.5, "AED", true, true), (C{"-", "AED", "1.23K", ""}));
  EXPECT_EQ(vesk::asMoneyComponents(999.5, "AED", false, true), (C{"", "AED", "999", ".50"}));
  EXPECT_EQ(vesk::asMoneyComponents(5, "AED"), (C{"", "AED", "5", ""}));
  EXPECT_EQ(vesk::asMoneyComponents(999.995, "AED", false, true), (C{"", "AED", "1000", ".00"}));
  EXPECT_EQ(vesk::asMoneyComponents(999.995, "AED"), (C{"", "AED", "1,000", ""}));
}

TEST(Money, ContainsSameElements) {
  using V = std::vector<std::string>;
  EXPECT_TRUE(vesk::containsSameElements(V{}, V{}));
  EXPECT_TRUE(vesk::containsSameElements(V{"a", "b", "b"}, V{"b", "a", "b"}));
  EXPECT_FALSE(vesk::containsSameElements(V{"a", "b", "b"}, V{"a", "a", "b"}));
  EXPECT_FALSE(vesk::containsSameElements(V{"a"}, V{"a", "a"}));
}

}  // namespace

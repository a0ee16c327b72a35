#pragma once
// The kit's text rules for amounts, compact amounts and percentages: pure functions of a number, no locale lookup,
// no state, safe from any thread.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The four pieces the amount view lays out separately.
struct MoneyComponents {
  std::string sign;          // "-" or empty
  std::string currency;      // as handed in
  std::string integerPart;   // grouped digits, or the whole contracted text ("1.50K")
  std::string decimalPart;   // "." and the decimals, or empty
  friend bool operator==(const MoneyComponents&, const MoneyComponents&) = default;
};

// No decimals when the number is whole, two otherwise ("2", "2.50"); "nan" and "inf" as C prints them.
std::string clean(double value);

// Digits grouped in threes from the right: 1234567 -> "1,234,567"; -1234 -> "-1,234".
std::string commaSeparated(std::int64_t value, std::string_view groupingSeparator = ",");

// Rounded to `decimalPlaces` and grouped; ".00" is dropped. The locale "ar" uses the Arabic separators, every other
// locale "," and ".". Fewer than one place truncates toward zero.
std::string commaSeparated(double value, int decimalPlaces, std::string_view locale);

// " 1,234.50 AED", "- 1,234.50 AED", "-AED 1,234.50", " 1.50K AED" ...
std::string asMoney(double value, std::string_view currency, bool signedAmount = false, bool contract = false,
                    bool prefixCurrency = false, bool hideCurrency = false);

MoneyComponents asMoneyComponents(double value, std::string_view currency, bool signedAmount = false,
                                  bool contract = false, bool prefixCurrency = false);

// 0.1234 -> "12 %".
std::string asPercent(double fraction);

// Same elements, order aside, duplicates counted.
template <class T>
bool containsSameElements(const std::vector<T>& lhs, const std::vector<T>& rhs) {
  if (lhs.size() != rhs.size()) return false;
  std::vector<T> a = lhs;
  std::vector<T> b = rhs;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace vesk

#pragma once
// The kit's arithmetic and text rules for amounts, compact amounts and percentages: pure functions of a number, no
// locale lookup (neither the process's C locale nor the global C++ one), no state, safe from any thread.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// An amount of money held exactly, in hundredths of the currency unit (every currency the kit shows has two
// decimals). Amounts are added up, taken apart and compared as Money, never as doubles: 9818.38 less six category
// budgets that add up to 9768.38 is exactly 50, not 49.999999999998. Records and request bodies keep their numbers;
// an amount is made from such a number (to the nearest hundredth) and turned back into one with `value()`.
class Money {
public:
  constexpr Money() = default;
  static constexpr Money fromMinorUnits(std::int64_t units) { return Money(units); }
  // The nearest hundredth, halves away from zero; not-a-number is 0 and amounts beyond the range of 64-bit minor
  // units (about 9.2e16) stop at its ends.
  static Money of(double amount);

  constexpr std::int64_t minorUnits() const { return units_; }
  // The double nearest to the amount, as records and request bodies carry it.
  double value() const;

  // Sums and differences stop at the ends of the range instead of wrapping.
  friend Money operator+(Money a, Money b);
  friend Money operator-(Money a, Money b);
  Money operator-() const { return Money() - *this; }
  Money& operator+=(Money other) { return *this = *this + other; }
  Money& operator-=(Money other) { return *this = *this - other; }
  friend constexpr auto operator<=>(Money, Money) = default;

  // `part` as a fraction of `whole`; a zero whole gives 0 for a zero part, else 1. Always finite.
  static double ratio(Money part, Money whole);

private:
  constexpr explicit Money(std::int64_t units) : units_(units) {}
  std::int64_t units_ = 0;
};

// The sum of `amount(element)` over a range, exact.
template <class Range, class Amount>
Money sumOf(const Range& range, Amount amount) {
  Money total;
  for (const auto& element : range) total += Money::of(amount(element));
  return total;
}

// A typed amount: digits with at most one "." as the decimal point, at least one digit ("12", "0012.50", ".5"),
// read the same under every locale. Anything else (a sign, a comma, an exponent, "nan", an empty text, a number too
// large for a double) is no amount.
std::optional<double> typedDecimal(std::string_view text);

// The largest amount a customer may type: far within Money, and every hundredth up to it is exact as a double.
inline constexpr Money largestTypedAmount = Money::fromMinorUnits(9'999'999'999'999);  // 99,999,999,999.99
// A typed amount the kit may send as money: a `typedDecimal` of at most two decimals, from 0.01 up to
// `largestTypedAmount`; none otherwise.
std::optional<Money> sendableAmount(std::string_view text);
// A `typedDecimal` above `largestTypedAmount`, however many digits it has.
bool aboveLargestTypedAmount(std::string_view text);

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

// How `shortestDecimalText` writes a number of 2^53 or more, past which a double no longer holds every unit.
enum class LargeNumbers { inFull, inExponentForm };

// The shortest text that reads back as the same double, neither rounded nor scaled, "." as its point and a whole
// number keeping one zero after it: "250.0", "12.5", "0.1", "-4.25", "0.004"; "nan" and "inf" as C prints them.
// A number of 2^53 or more is written in full ("100000000000000000000.0") or in exponent form ("1e+20"), as `large`
// says.
std::string shortestDecimalText(double value, LargeNumbers large = LargeNumbers::inFull);

// Digits grouped in threes from the right: 1234567 -> "1,234,567"; -1234 -> "-1,234".
std::string commaSeparated(std::int64_t value, std::string_view groupingSeparator = ",");

// Rounded to `decimalPlaces` and grouped; ".00" is dropped. Two places round as Money does (halves away from zero). The locale "ar" uses the Arabic separators, every other
// locale "," and ".". Fewer than one place truncates toward zero.
std::string commaSeparated(double value, int decimalPlaces, std::string_view locale);

// " 1,234.50 AED", "- 1,234.50 AED", "-AED 1,234.50", " 1.50K AED" ...
std::string asMoney(double value, std::string_view currency, bool signedAmount = false, bool contract = false,
                    bool prefixCurrency = false, bool hideCurrency = false);

MoneyComponents asMoneyComponents(double value, std::string_view currency, bool signedAmount = false,
                                  bool contract = false, bool prefixCurrency = false);

// asMoney's text as a screen lays it out: without the blank it begins with when no sign is shown. That blank keeps
// unsigned and signed amounts in step in running text; on a line of its own it would set the figure in from the
// edge it lines up with, and after words that end in a blank it would double the space.
std::string laidOutMoney(std::string moneyText);

// 0.1234 -> "12 %".
std::string asPercent(double fraction);

// A percentage as the screens show it, alone or within a sentence: `figure` is a percentage written out ("25 %",
// "3.0%"). Its digits are ASCII in every locale, and such a figure reads left to right in every locale and layout
// direction, as ICU writes a percentage with Latin digits for the Arabic locales: left-to-right marks around it hold
// that order, so "25 %" never turns into "% 25" in a right-to-left row or sentence.
std::string percentText(std::string_view figure);
// The percentage of a fraction (asPercent's figure) as the screens show it.
std::string percentText(double fraction);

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

#include "VeskSDK/core/Money.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace vesk {

namespace {

// What printf's "%.<places>f" prints in the "C" locale, whatever locale the process runs in: the exact value
// rounded correctly, "-0", "nan", "inf". Sized for any double (1e308 prints 309 digits).
std::string fixed(double value, int places) {
  char buffer[512];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

constexpr std::int64_t kUnitsPerWhole = 100;
constexpr std::int64_t kMostUnits = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeastUnits = std::numeric_limits<std::int64_t>::min();

// Inserts the separator before every digit with a multiple of three digits to its right.
std::string groupDigits(std::string_view digits, std::string_view separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * separator.size());
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.append(separator);
    out += digits[i];
  }
  return out;
}

// A printed integer part ("-1234", "0", "-0") grouped; a sign before nothing but zeros is dropped, as the integer
// value of such a text is zero.
std::string groupSigned(std::string_view printed, std::string_view separator) {
  const bool negative = !printed.empty() && printed.front() == '-';
  const std::string_view digits = negative ? printed.substr(1) : printed;
  const bool zero = digits.find_first_not_of('0') == std::string_view::npos;
  std::string out = negative && !zero ? "-" : "";
  out += groupDigits(digits, separator);
  return out;
}

std::string contracted(double magnitude) {
  if (magnitude >= 1'000'000'000) return clean(magnitude / 1'000'000'000) + "B";
  if (magnitude >= 1'000'000) return clean(magnitude / 1'000'000) + "M";
  if (magnitude >= 1'000) return clean(magnitude / 1'000) + "K";
  return clean(magnitude);
}

std::string signText(double value, bool signedAmount) { return signedAmount && value < 0 ? "-" : ""; }

// `value` to the cent as Money rounds it, halves away from zero ("-1234.50"), so every amount shown reads the same
// whichever way it is laid out: printing the double itself would round its ties to even (1000.125 as "1000.12"
// beside a Money sum's "1000.13"). Beyond Money's range, the double's own digits.
std::string twoPlaces(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e16) return fixed(value, 2);
  const std::int64_t units = Money::of(value).minorUnits();
  const std::uint64_t magnitude =
      units < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string text = units < 0 || (units == 0 && std::signbit(value)) ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += '.';
  text += char('0' + magnitude % 100 / 10);
  text += char('0' + magnitude % 10);
  return text;
}

}  // namespace

// ------------------------------------------------------------------------------------------------ Money

Money Money::of(double amount) {
  if (std::isnan(amount)) return Money();
  const double units = std::round(amount * double(kUnitsPerWhole));
  // 2^63 is exact as a double; every double below it converts without overflow.
  constexpr double limit = 9223372036854775808.0;
  if (units >= limit) return Money(kMostUnits);
  if (units < -limit) return Money(kLeastUnits);
  return Money(static_cast<std::int64_t>(units));
}

double Money::value() const { return double(units_) / double(kUnitsPerWhole); }

Money operator+(Money a, Money b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.units_, b.units_, &sum)) return Money(b.units_ < 0 ? kLeastUnits : kMostUnits);
  return Money(sum);
}

Money operator-(Money a, Money b) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a.units_, b.units_, &difference)) return Money(b.units_ > 0 ? kLeastUnits : kMostUnits);
  return Money(difference);
}

double Money::ratio(Money part, Money whole) {
  if (whole.units_ == 0) return part.units_ == 0 ? 0 : 1;
  return double(part.units_) / double(whole.units_);
}

std::optional<double> typedDecimal(std::string_view text) {
  std::size_t points = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<Money> sendableAmount(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos && text.size() - point - 1 > 2) return std::nullopt;
  const std::optional<double> amount = typedDecimal(text);
  if (!amount) return std::nullopt;
  const Money money = Money::of(*amount);
  if (money < Money::fromMinorUnits(1) || money > largestTypedAmount) return std::nullopt;
  return money;
}

bool aboveLargestTypedAmount(std::string_view text) {
  if (text.find_first_not_of("0123456789.") != std::string_view::npos || std::count(text.begin(), text.end(), '.') > 1)
    return false;
  const std::size_t first = text.find_first_not_of('0');
  const std::string_view whole = first == std::string_view::npos ? std::string_view() : text.substr(first);
  // More whole digits than the largest amount has cannot fit; a number that long may not even read as a double.
  if (whole.substr(0, whole.find('.')).size() > 11) return true;
  const std::optional<double> amount = typedDecimal(text);
  return amount && Money::of(*amount) > largestTypedAmount;
}

// ------------------------------------------------------------------------------------------------ Texts

std::string clean(double value) { return std::fmod(value, 1.0) == 0 ? fixed(value, 0) : twoPlaces(value); }

std::string shortestDecimalText(double value, LargeNumbers large) {
  const bool exponent = large == LargeNumbers::inExponentForm && std::fabs(value) >= 0x1p53;
  char buffer[512];  // the fixed form of the largest double has 309 digits
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          exponent ? std::chars_format::scientific : std::chars_format::fixed);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (!exponent && text.find_first_of(".ni") == std::string::npos) text += ".0";  // "nan" and "inf" stay as they are
  return text;
}

std::string commaSeparated(std::int64_t value, std::string_view groupingSeparator) {
  // Through the unsigned magnitude, so the most negative value groups too.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string out = value < 0 ? "-" : "";
  char digits[24];
  const auto printed = std::to_chars(digits, digits + sizeof digits, magnitude);
  out += groupDigits(std::string_view(digits, std::size_t(printed.ptr - digits)), groupingSeparator);
  return out;
}

std::string commaSeparated(double value, int decimalPlaces, std::string_view locale) {
  const bool arabic = locale == "ar";
  const std::string_view grouping = arabic ? "\u066C" : ",";
  const std::string_view decimal = arabic ? "\u066B" : ".";
  // Not-a-number and infinities have no digits to group: they read as C prints them.
  if (!std::isfinite(value)) return fixed(value, 0);
  if (decimalPlaces < 1) return groupSigned(fixed(std::trunc(value), 0), grouping);
  // Grouping the printed digits (rather than an integer) keeps magnitudes beyond 64 bits exact and defined.
  const std::string printed = decimalPlaces == 2 ? twoPlaces(value) : fixed(value, decimalPlaces);
  const std::size_t point = printed.find('.');
  const std::string whole = groupSigned(std::string_view(printed).substr(0, point), grouping);
  const std::string_view decimals = std::string_view(printed).substr(point + 1);
  if (decimals == "00") return whole;
  return whole + std::string(decimal) + std::string(decimals);
}

std::string asMoney(double value, std::string_view currency, bool signedAmount, bool contract, bool prefixCurrency,
                    bool hideCurrency) {
  const double magnitude = std::fabs(value);
  const std::string currencyText = hideCurrency ? std::string() : std::string(currency);
  std::string text = signText(value, signedAmount);
  if (prefixCurrency) text += currencyText;
  text += ' ';
  text += contract ? contracted(magnitude) : commaSeparated(magnitude, 2, "en");
  if (!prefixCurrency && !hideCurrency) {
    text += ' ';
    text += currencyText;
  }
  return text;
}

MoneyComponents asMoneyComponents(double value, std::string_view currency, bool signedAmount, bool contract,
                                  bool /*prefixCurrency: the caller places the currency*/) {
  MoneyComponents parts{signText(value, signedAmount), std::string(currency), {}, {}};
  const double magnitude = std::fabs(value);
  if (contract && magnitude >= 1000) {
    parts.integerPart = contracted(magnitude);
    return parts;
  }
  const std::string number = contract ? clean(magnitude) : commaSeparated(magnitude, 2, "en");
  // Split at "." with empty pieces dropped.
  std::vector<std::string_view> pieces;
  std::string_view rest = number;
  while (!rest.empty()) {
    const std::size_t point = rest.find('.');
    if (point != 0) pieces.push_back(rest.substr(0, point));
    if (point == std::string_view::npos) break;
    rest.remove_prefix(point + 1);
  }
  if (!pieces.empty()) parts.integerPart = std::string(pieces[0]);
  if (pieces.size() > 1) parts.decimalPart.append(".").append(pieces[1]);
  return parts;
}

std::string laidOutMoney(std::string moneyText) {
  if (moneyText.starts_with(' ')) moneyText.erase(0, 1);
  return moneyText;
}

std::string asPercent(double fraction) { return clean(std::round(fraction * 100)) + " %"; }

std::string percentText(std::string_view figure) {
  // U+200E LEFT-TO-RIGHT MARK on both sides: the digits take the direction of the mark before them, and the blank
  // and the sign after them lie between two left-to-right characters.
  constexpr std::string_view mark = "\u200E";
  std::string text;
  text.reserve(figure.size() + 2 * mark.size());
  text.append(mark).append(figure).append(mark);
  return text;
}

std::string percentText(double fraction) { return percentText(asPercent(fraction)); }

}  // namespace vesk

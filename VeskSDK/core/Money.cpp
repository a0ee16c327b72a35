#include "VeskSDK/core/Money.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vesk {

namespace {

// printf with "%.<places>f", sized for any double (1e308 prints 309 digits).
std::string fixed(double value, int places) {
  const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", places, value);
  return text;
}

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

}  // namespace

std::string clean(double value) { return fixed(value, std::fmod(value, 1.0) == 0 ? 0 : 2); }

std::string commaSeparated(std::int64_t value, std::string_view groupingSeparator) {
  // Through the unsigned magnitude, so the most negative value groups too.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string out = value < 0 ? "-" : "";
  out += groupDigits(std::to_string(magnitude), groupingSeparator);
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
  const std::string printed = fixed(value, decimalPlaces);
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

std::string asPercent(double fraction) { return clean(std::round(fraction * 100)) + " %"; }

}  // namespace vesk

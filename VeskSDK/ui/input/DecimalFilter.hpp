#pragma once
// What a numeric field holds: digits "0"-"9" and at most one "." with at most two decimals after it, whatever keyboard
// wrote them. The field hands over its whole text after each keystroke, and `typedAmountText` reads it:
// - the Arabic-Indic ("١٢") and Extended Arabic-Indic ("۴۰") digits are the digits they stand for;
// - ".", the Arabic decimal separator "٫" and the device locale's decimal separator (the "," a comma locale's decimal
//   pad writes) are the point;
// - anything else (a grouping separator, a sign, a letter), a second point or a third decimal refuses the keystroke:
//   the field keeps what it held. Nothing that changes the amount's magnitude is dropped on the way.
// Characters are whole grapheme clusters: a keycap digit or a digit with combining marks is no digit.
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// What the field holds after `typed`, given what it `held` before; the device locale's decimal separator is read
// from the current device settings.
std::string typedAmountText(std::string_view typed, std::string_view held);
std::string typedAmountText(std::string_view typed, std::string_view held, std::string_view localeDecimalSeparator);

// The field's error for what it holds: an amount above the largest one the kit sends (see `sendableAmount`), as a
// localization key; none for any other text.
std::optional<std::string> amountRangeError(std::string_view held);

}  // namespace vesk

#pragma once
// What a numeric field holds: digits "0"-"9" and at most one "." with at most two decimals after it, whatever keyboard
// wrote them or whoever filled it in. That is what the field sends and checks. What it shows is what it holds in the
// customer's own marks (`shownAmountText`: the device locale's digits and decimal separator, "12,50" in German,
// "١٢٫٥" where Arabic digits are the default), so no reader takes "12.50" for 1250. The field hands over its whole
// shown text after each keystroke, and `typedAmountText` reads it back into what the field holds:
// - the Arabic-Indic ("١٢") and Extended Arabic-Indic ("۴۰") digits and the locale's own are the digits they stand for;
// - the device locale's decimal separator (the "," a comma locale's decimal pad writes) is the point, and so are "."
//   and the Arabic decimal separator "٫" where the locale does not group digits with them;
// - anything else (the locale's grouping separator, a sign, a letter), a second point or a third decimal refuses the
//   keystroke: the field keeps what it held. Nothing that changes the amount's magnitude is dropped on the way, so a
//   German "1.500" is never read as 1.5. The marks are read in what the keystroke put in; what the field showed
//   before keeps its own point, the locale's decimal separator.
// An amount filled in from outside (the back end's, the host's) is held as `filledAmountText` writes it, or as
// `enteredAmountText` reads a text of it: text the same reading keeps, so every keystroke after it, a backspace
// included, is read as if the customer had typed it all.
// Characters are whole grapheme clusters: a keycap digit or a digit with combining marks is no digit.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The marks a locale writes numbers with.
struct AmountMarks {
    std::string decimal;
    std::string grouping;
    std::array<std::string, 10> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
};
// The current device locale's marks.
AmountMarks deviceAmountMarks();

// What a field shows for what it `held`: each digit and the point in the device locale's marks or the given ones.
std::string shownAmountText(std::string_view held);
std::string shownAmountText(std::string_view held, const AmountMarks& marks);

// What the field holds after the keystroke that turned what it showed for `held` into `typed`, under the device
// locale's marks or the given ones.
std::string typedAmountText(std::string_view typed, std::string_view held);
std::string typedAmountText(std::string_view typed, std::string_view held, const AmountMarks& marks);

// What the field holds once `text` (in ASCII digits and ".") is entered whole into the empty field, read as a keystroke
// is: `text` when the field may hold it, else nothing (a sign, a third decimal or any other mark refuses it). What it
// holds is then checked as a typed amount is (`amountRangeError`, the form's own rules).
std::string enteredAmountText(std::string_view text);

// What a field holds for an amount filled in from outside: the amount to the nearest hundredth (halves away from zero,
// as Money rounds every amount the kit shows: 0.125 → "0.13"; -0.0 → "0"), without decimals when
// whole (33.333 → "33.33", 12.5 → "12.50", 250.0 → "250"); empty for an amount the field cannot hold (none, negative, not finite, or
// above the largest the kit sends).
std::string filledAmountText(std::optional<double> amount);

// The field's error for what it holds: an amount above the largest one the kit sends (see `sendableAmount`), as a
// localization key; none for any other text.
std::optional<std::string> amountRangeError(std::string_view held);

}  // namespace vesk

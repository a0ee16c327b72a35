#pragma once
// The number texts of the savings screens. Typed and shown amounts use a point whatever the device's locale, so a
// figure reads back as the same double everywhere.
#include <string>
#include <string_view>

namespace vesk {

// The whole text as a decimal number with "." as the separator; 0 for an empty text, one that is not a number
// over its whole length ("1.2.3", ".", letters) and one too large to be finite.
double amountFromText(std::string_view text);

// The shortest fixed-notation text that reads back as the same double, whole numbers with ".0" (250.0, 12.5, -0.5);
// never exponent form, which the numeric field would strip to other digits.
std::string amountText(double value);

// `value` rounded to two decimals the way "%.2f" does (the exact double to the nearest) and read back.
double roundedToHundredths(double value);

}  // namespace vesk

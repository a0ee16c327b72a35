#pragma once
// The number texts of the savings screens. Shown amounts use a point whatever the device's locale, so a figure
// reads back as the same double everywhere (typed ones are read with the goals' `typedAmount`).
#include <string>
#include <string_view>

namespace vesk {

// The shortest fixed-notation text that reads back as the same double, whole numbers with ".0" (250.0, 12.5, -0.5);
// never exponent form, which the numeric field would strip to other digits.
std::string amountText(double value);

// `value` rounded to two decimals the way "%.2f" does (the exact double to the nearest) and read back.
double roundedToHundredths(double value);

}  // namespace vesk

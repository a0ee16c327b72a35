#pragma once
// The number rules of the savings screens (typed amounts are read with the goals' `typedAmount`).

namespace vesk {

// `value` rounded to two decimals the way "%.2f" does (the exact double to the nearest) and read back.
double roundedToHundredths(double value);

}  // namespace vesk

/*
 * Rounds a double to two decimals by printing it fixed with two digits and parsing the text back;
 * non-finite values and failed prints return unchanged.
 */
#include "VeskSDK/features/savings/SavingsNumbers.hpp"

#include <charconv>
#include <cmath>

namespace vesk {

double roundedToHundredths(double value) {
    if (!std::isfinite(value)) return value;
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc()) return value;
    double rounded = value;
    std::from_chars(buffer, end, rounded, std::chars_format::fixed);
    return rounded;
}

}  // namespace vesk

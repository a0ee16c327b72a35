#include "VeskSDK/ui/input/DecimalFilter.hpp"

#include "VeskSDK/core/Money.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/foundation/NumberFormatter.hpp"
#include "platform/foundation/Unicode.hpp"

namespace vesk {
namespace {

constexpr std::size_t maximumDecimals = 2;

// The ASCII digit a one-scalar character stands for, if it is a digit of one of the three sets.
std::optional<char> digitOf(std::string_view character) {
    const std::vector<char32_t> scalars = platform::unicode::scalars(character);
    if (scalars.size() != 1) return std::nullopt;
    const char32_t c = scalars.front();
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0'})
        if (c >= zero && c <= zero + 9) return char('0' + (c - zero));
    return std::nullopt;
}

}  // namespace

std::string typedAmountText(std::string_view typed, std::string_view held) {
    return typedAmountText(typed, held,
                           platform::NumberFormatter(platform::NumberFormatter::Style::decimal).decimalSeparator());
}

std::string typedAmountText(std::string_view typed, std::string_view held, std::string_view localeDecimalSeparator) {
    std::string kept;
    std::optional<std::size_t> point;
    for (const std::string& character : platform::unicode::graphemeClusters(typed)) {
        if (const std::optional<char> digit = digitOf(character)) {
            if (point && kept.size() - *point > maximumDecimals) return std::string(held);
            kept += *digit;
        } else if (character == "." || character == "\u066B" || character == localeDecimalSeparator) {
            if (point) return std::string(held);
            point = kept.size();
            kept += '.';
        } else {
            return std::string(held);
        }
    }
    return kept;
}

std::optional<std::string> amountRangeError(std::string_view held) {
    if (aboveLargestTypedAmount(held)) return std::string("vesk_sdk_str_amount_too_large");
    return std::nullopt;
}

}  // namespace vesk

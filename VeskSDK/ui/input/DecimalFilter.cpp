#include "VeskSDK/ui/input/DecimalFilter.hpp"

#include <algorithm>
#include <cmath>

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

AmountMarks deviceAmountMarks() {
    const platform::NumberFormatter formatter(platform::NumberFormatter::Style::decimal);
    return AmountMarks{formatter.decimalSeparator(), formatter.groupingSeparator()};
}

std::string typedAmountText(std::string_view typed, std::string_view held) {
    return typedAmountText(typed, held, deviceAmountMarks());
}

std::string typedAmountText(std::string_view typed, std::string_view held, const AmountMarks& marks) {
    // What the field held is read with its own point, "."; only what the keystroke put in is read with the locale's
    // marks (a German "." typed is a grouping mark, the "." the field already holds is its point). The keystroke's
    // text lies between what `typed` shares with `held` at its start and at its end.
    const std::size_t shared = std::min(typed.size(), held.size());
    std::size_t start = 0;
    while (start < shared && typed[start] == held[start]) ++start;
    std::size_t end = 0;
    while (end < shared - start && typed[typed.size() - 1 - end] == held[held.size() - 1 - end]) ++end;
    const std::size_t insertedBegin = start;
    const std::size_t insertedEnd = typed.size() - end;
    const auto isPoint = [&](const std::string& character, bool inserted) {
        if (!inserted) return character == ".";
        if (character == marks.decimal) return true;
        return (character == "." || character == "\u066B") && character != marks.grouping;
    };
    std::string kept;
    std::optional<std::size_t> point;
    std::size_t offset = 0;
    for (const std::string& character : platform::unicode::graphemeClusters(typed)) {
        const bool inserted = offset < insertedEnd && offset + character.size() > insertedBegin;
        offset += character.size();
        if (const std::optional<char> digit = digitOf(character)) {
            if (point && kept.size() - *point > maximumDecimals) return std::string(held);
            kept += *digit;
        } else if (isPoint(character, inserted)) {
            if (point) return std::string(held);
            point = kept.size();
            kept += '.';
        } else {
            return std::string(held);
        }
    }
    return kept;
}

std::string filledAmountText(std::optional<double> amount) {
    if (!amount || !std::isfinite(*amount) || *amount < 0) return "";
    const Money money = Money::of(*amount);
    if (money > largestTypedAmount) return "";
    return clean(money.value());
}

std::optional<std::string> amountRangeError(std::string_view held) {
    if (aboveLargestTypedAmount(held)) return std::string("vesk_sdk_str_amount_too_large");
    return std::nullopt;
}

}  // namespace vesk

#include "VeskSDK/ui/input/DecimalFilter.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "VeskSDK/core/Money.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/foundation/NumberFormatter.hpp"
#include "platform/foundation/Unicode.hpp"

namespace vesk {
namespace {

constexpr std::size_t maximumDecimals = 2;

// The ASCII digit a character stands for: a one-scalar digit of one of the three sets, or one of the locale's own.
std::optional<char> digitOf(std::string_view character, const AmountMarks& marks) {
    const std::vector<char32_t> scalars = platform::unicode::scalars(character);
    if (scalars.size() == 1) {
        const char32_t c = scalars.front();
        for (const char32_t zero : {U'0', U'\u0660', U'\u06F0'})
            if (c >= zero && c <= zero + 9) return char('0' + (c - zero));
    }
    for (std::size_t d = 0; d < marks.digits.size(); ++d)
        if (character == marks.digits[d]) return char('0' + d);
    return std::nullopt;
}

}  // namespace

AmountMarks deviceAmountMarks() {
    // Asked for at every keystroke and every redraw of a field: the locale's symbols are looked up once per locale.
    static std::mutex mutex;
    static std::optional<std::pair<std::string, AmountMarks>> last;
    const std::string locale = platform::DeviceSettings::current().localeIdentifier();
    std::lock_guard lock(mutex);
    if (!last || last->first != locale) {
        const platform::NumberFormatter formatter(platform::NumberFormatter::Style::decimal, locale);
        last.emplace(locale, AmountMarks{formatter.decimalSeparator(), formatter.groupingSeparator(), formatter.digits()});
    }
    return last->second;
}

std::string shownAmountText(std::string_view held) { return shownAmountText(held, deviceAmountMarks()); }

std::string shownAmountText(std::string_view held, const AmountMarks& marks) {
    std::string shown;
    for (const char c : held) {
        if (c >= '0' && c <= '9')
            shown += marks.digits[static_cast<std::size_t>(c - '0')];
        else if (c == '.')
            shown += marks.decimal;
        else
            shown += c;
    }
    return shown;
}

std::string typedAmountText(std::string_view typed, std::string_view held) {
    return typedAmountText(typed, held, deviceAmountMarks());
}

std::string typedAmountText(std::string_view typed, std::string_view held, const AmountMarks& marks) {
    // What the field showed is read with its own marks: its point is the locale's decimal separator (a German "." typed
    // is a grouping mark, the "," the field already shows is its point). Only what the keystroke put in is read with
    // every keyboard's marks. The keystroke's text lies between what `typed` shares with what was shown at its start
    // and at its end.
    const std::string shown = shownAmountText(held, marks);
    const std::size_t shared = std::min(typed.size(), shown.size());
    std::size_t start = 0;
    while (start < shared && typed[start] == shown[start]) ++start;
    std::size_t end = 0;
    while (end < shared - start && typed[typed.size() - 1 - end] == shown[shown.size() - 1 - end]) ++end;
    const std::size_t insertedBegin = start;
    const std::size_t insertedEnd = typed.size() - end;
    const auto isPoint = [&](const std::string& character, bool inserted) {
        if (character == marks.decimal) return true;
        if (!inserted) return false;
        return (character == "." || character == "\u066B") && character != marks.grouping;
    };
    std::string kept;
    std::optional<std::size_t> point;
    std::size_t offset = 0;
    for (const std::string& character : platform::unicode::graphemeClusters(typed)) {
        const bool inserted = offset < insertedEnd && offset + character.size() > insertedBegin;
        offset += character.size();
        if (const std::optional<char> digit = digitOf(character, marks)) {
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

std::string enteredAmountText(std::string_view text) { return typedAmountText(text, "", AmountMarks{".", ""}); }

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

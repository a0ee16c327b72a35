/*
 * Turns the scale maximum into steps + 1 whole amounts and formats each as compact money without
 * the currency. It stacks them with spacers between, so the first label sits at the top of the
 * given height and the last at the bottom.
 */
#include "VeskSDK/ui/charts/YAxis.hpp"

#include <cmath>
#include <limits>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"

namespace vesk {
namespace {

constexpr double labelFontSize = 10;

// NaN and infinities read 0, and values outside the int64 range saturate to its ends.
std::int64_t truncatedToInt64(double value) {
    if (!std::isfinite(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(value));
}

std::int64_t magnitude(__int128 value) {
    // Absolute value, clamped so that the magnitude of the least int64 becomes the largest one.
    const __int128 positive = value < 0 ? -value : value;
    const __int128 largest = std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(positive > largest ? largest : positive);
}

}  // namespace

std::vector<std::int64_t> YAxis::amounts(double maxValue, std::int64_t steps) {
    const std::int64_t m = truncatedToInt64(maxValue);
    // With zero or negative steps the axis has one label, |m|.
    if (steps <= 0) return {magnitude(m)};
    std::vector<std::int64_t> result;
    for (std::int64_t i = 0; i <= steps; ++i) {
        // 128 bits: (steps - i) * m cannot overflow, and the division truncates toward zero as 64-bit would.
        const __int128 q = (static_cast<__int128>(steps - i) * m) / steps;
        result.push_back(magnitude(q));
    }
    return result;
}

std::vector<std::string> YAxis::labels() const {
    std::vector<std::string> texts;
    for (std::int64_t amount : amounts(maxValue, steps)) {
        texts.push_back(asMoney(static_cast<double>(amount), tr("vesk_sdk_str_aed"), false, true,
                                config->global->structure->prefixAmountCurrency, true));
    }
    return texts;
}

platform::AnyView YAxis::body() const {
    std::vector<platform::AnyView> rows;
    const std::vector<std::string> texts = labels();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        rows.push_back(platform::Text(texts[i]).font(platform::Font::system(labelFontSize)).lineLimit(1).fixedSize());
        // Spacers go only between labels, so the top and bottom labels touch the frame edges.
        if (i + 1 < texts.size()) rows.push_back(platform::Spacer());
    }
    return platform::VStack(std::move(rows)).frame(platform::FlexibleFrame{.minWidth = 0});
}

}  // namespace vesk

#include "VeskSDK/features/transactions/TransactionDateText.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "VeskSDK/core/DateHelpers.hpp"

namespace vesk {
namespace {

constexpr std::string_view timestampPattern = "yyyy-MM-d'T'HH:mm:ss.SSSSSS'Z'";
constexpr std::size_t fractionDigits = 6;

// The back end trims trailing fraction digits (and a zero fraction altogether), while the pattern wants exactly
// six: pad the fraction to six digits. Absent when the fraction is malformed or longer than six.
std::optional<std::string> withSixFractionDigits(std::string_view text) {
    const std::size_t zone = text.rfind('Z');
    const std::size_t time = text.find('T');
    if (zone == std::string_view::npos || time == std::string_view::npos || time > zone) return std::nullopt;
    const std::size_t dot = text.substr(0, zone).rfind('.');
    std::string padded(text.substr(0, zone));
    std::size_t digits = 0;
    if (dot == std::string_view::npos || dot < time) {
        padded += '.';
    } else {
        const std::string_view fraction = text.substr(dot + 1, zone - dot - 1);
        const bool allDigits = std::all_of(fraction.begin(), fraction.end(),
                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        if (fraction.empty() || !allDigits || fraction.size() > fractionDigits) return std::nullopt;
        digits = fraction.size();
    }
    padded.append(fractionDigits - digits, '0');
    padded += text.substr(zone);
    return padded;
}

bool hasTime(std::string_view text) {
    return text.find('T') != std::string_view::npos && text.find('Z') != std::string_view::npos;
}

}  // namespace

std::string transactionDateText(std::string_view transactionDate, bool showTime) {
    if (!hasTime(transactionDate)) return formattedDate(transactionDate, "y-M-d", "MMM d, yyyy");
    const std::optional<std::string> timestamp = withSixFractionDigits(transactionDate);
    if (!timestamp) return "";
    return formattedDate(*timestamp, timestampPattern, showTime ? "MMM d, yyyy | h:mm a" : "MMM d, yyyy");
}

}  // namespace vesk

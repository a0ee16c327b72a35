/*
 * Formats a transaction's date text for display: a text without both 'T' and 'Z' is read as a
 * plain date; otherwise it goes through withSixFractionDigits and is read as a timestamp.
 */
#include "VeskSDK/features/transactions/TransactionDateText.hpp"

#include <optional>

#include "VeskSDK/core/DateHelpers.hpp"

namespace vesk {
namespace {

bool hasTime(std::string_view text) {
    return text.find('T') != std::string_view::npos && text.find('Z') != std::string_view::npos;
}

}  // namespace

std::string transactionDateText(std::string_view transactionDate, bool showTime) {
    if (!hasTime(transactionDate)) return formattedDate(transactionDate, "y-M-d", "MMM d, yyyy");
    const std::optional<std::string> timestamp = withSixFractionDigits(transactionDate);
    // A timestamp that withSixFractionDigits rejects yields an empty string, not a guessed date.
    if (!timestamp) return "";
    return formattedDate(*timestamp, timestampFormat, showTime ? "MMM d, yyyy | h:mm a" : "MMM d, yyyy");
}

}  // namespace vesk

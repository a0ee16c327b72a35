/*
 * Searches, sorts and formats a goal's transfers for its transfer rows. goalTransferOrder does the
 * work and returns positions in the goal's own transfer list. goalTransfers copies the transfers
 * at those positions, so the two always agree. The search matches the same date text that
 * transferDateText gives the rows, so a customer finds a transfer by what its row shows.
 * newTransfers separately works out which records one transfer list holds beyond another.
 */
#include "VeskSDK/features/goals/GoalTransfers.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "VeskSDK/core/DateHelpers.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/runtime/Clock.hpp"

namespace vesk {
namespace {

// The timestamp is padded to six fraction digits before it is parsed with timestampFormat. A
// missing timestamp, or one the padding rejects, gives nullopt, which the sort turns into now.
std::optional<platform::Date> transferDate(const Transfer& transfer) {
    if (!transfer.timestamp) return std::nullopt;
    const std::optional<std::string> padded = withSixFractionDigits(*transfer.timestamp);
    return padded ? date(*padded, timestampFormat) : std::nullopt;
}

bool matches(const Transfer& transfer, const std::string& query) {
    if (query.empty()) return true;
    // The query and both texts it is searched in are lowercased, so the match ignores case. The
    // query is not trimmed, so a trailing space must match too.
    const std::string needle = platform::unicode::lowercased(query);
    if (platform::unicode::lowercased(transfer.type.value_or("")).find(needle) != std::string::npos) return true;
    // A transfer without a readable timestamp has empty date text, which a non-empty query never
    // matches.
    return platform::unicode::lowercased(transferDateText(transfer)).find(needle) != std::string::npos;
}

}  // namespace

std::string transferDateText(const Transfer& transfer) {
    if (!transfer.timestamp) return "";
    const std::optional<std::string> padded = withSixFractionDigits(*transfer.timestamp);
    return padded ? formattedDate(*padded, timestampFormat, "MMM d, y | h:mm a") : "";
}

std::string capitalizedWords(std::string_view text) {
    std::string result;
    bool wordStart = true;
    // The text is walked by grapheme cluster, so a letter with combining marks changes case as one
    // unit. Only a space, tab or newline ends a word: "ADD money" becomes "Add Money" and "top-up"
    // becomes "Top-up".
    for (const std::string& cluster : platform::unicode::graphemeClusters(text)) {
        const bool space = cluster == " " || cluster == "\t" || cluster == "\n";
        result += space ? cluster : wordStart ? platform::unicode::uppercased(cluster) : platform::unicode::lowercased(cluster);
        wordStart = space;
    }
    return result;
}

std::vector<std::size_t> goalTransferOrder(const std::optional<Goal>& goal, const std::string& searchQuery,
                                           const std::string& sortVariable, const std::string& sortDirection) {
    if (!goal || !goal->transfers) return {};
    const bool byAmount = sortVariable == "amount";
    // Any non-empty direction sorts descending, not only "-".
    const bool ascending = sortDirection.empty();
    // Now is read once, so every transfer with an unreadable timestamp gets the same key and keeps
    // its list order among the others.
    const platform::Date now = platform::Clock::current()->now();
    const std::vector<Transfer>& all = *goal->transfers;
    // Each key is read once, not once per comparison: reading a timestamp is the costly part.
    std::vector<std::pair<double, std::size_t>> keyed;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Transfer& transfer = all[i];
        if (!matches(transfer, searchQuery)) continue;
        double key = 0;
        if (byAmount) {
            // The magnitude is used, so a withdrawal of -50 ties with a deposit of 50. A missing
            // amount counts as 0.
            key = std::fabs(transfer.amount.value_or(0));
        } else {
            const platform::Date when = transferDate(transfer).value_or(now);
            key = std::chrono::duration<double>(when.time_since_epoch()).count();
        }
        keyed.emplace_back(key, i);
    }
    // The sort is stable, so equal keys keep list order. Amounts 5, -5, 3 give positions 2, 0, 1
    // ascending and 0, 1, 2 descending.
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : a.first > b.first;
    });
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
}

std::vector<Transfer> goalTransfers(const std::optional<Goal>& goal, const std::string& searchQuery,
                                    const std::string& sortVariable, const std::string& sortDirection) {
    std::vector<Transfer> transfers;
    // The goal is dereferenced only when the order is non-empty, and goalTransferOrder returns
    // entries only when the goal and its transfer list exist.
    for (const std::size_t i : goalTransferOrder(goal, searchQuery, sortVariable, sortDirection))
        transfers.push_back((*goal->transfers)[i]);
    return transfers;
}

std::vector<Transfer> newTransfers(const std::optional<std::vector<Transfer>>& before,
                                   const std::optional<std::vector<Transfer>>& now) {
    std::vector<Transfer> unmatched = before.value_or(std::vector<Transfer>{});
    std::vector<Transfer> added;
    for (const Transfer& transfer : now.value_or(std::vector<Transfer>{})) {
        // Each match uses up one copy from before. With before [A] and now [A, A], one A is new.
        // Records found only in before are never reported, and added keeps the order of now.
        if (const auto same = std::ranges::find(unmatched, transfer); same != unmatched.end()) {
            unmatched.erase(same);
            continue;
        }
        added.push_back(transfer);
    }
    return added;
}

}  // namespace vesk

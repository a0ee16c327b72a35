#pragma once
// The texts and the order of a goal's transfers, as the transfer rows show them and the transfers list searches
// and sorts them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/Transfer.hpp"

namespace vesk {

// "Mar 5, 2024 | 9:41 AM" in the device's locale, the clock time as written; "" without a readable timestamp.
std::string transferDateText(const Transfer& transfer);
// Every word with its first letter upper case and the rest lower case ("goals" -> "Goals").
std::string capitalizedWords(std::string_view text);

// The goal's transfers (none without a goal) whose type or shown date contains `searchQuery` (any case, exactly
// as typed), in a stable order: by amount magnitude when `sortVariable` is "amount", else by timestamp (an
// unreadable one counts as now); `sortDirection` "" ascending, "-" descending.
std::vector<Transfer> goalTransfers(const std::optional<Goal>& goal, const std::string& searchQuery,
                                    const std::string& sortVariable, const std::string& sortDirection);
// The same transfers as their positions in the goal's own list, which is what keys their rows: a row's state (an
// amount tapped to its full form) stays with its transfer while the search and the order move it.
std::vector<std::size_t> goalTransferOrder(const std::optional<Goal>& goal, const std::string& searchQuery,
                                           const std::string& sortVariable, const std::string& sortDirection);

// The transfers `now` holds beyond those `before` held, each record compared whole (type, amount and time) and counted
// as often as it occurs: a transfer carries no identity of its own, so only a record more than before is new.
std::vector<Transfer> newTransfers(const std::optional<std::vector<Transfer>>& before,
                                   const std::optional<std::vector<Transfer>>& now);

}  // namespace vesk

#pragma once
// What a sheet opened over a list changes in one of its rows (a goal's detail, a transaction's preview). The change
// goes into the row with its id at once, also when it arrives after the sheet went (a write still on its way when it
// closed): nothing waits for a later dismissal. Once the sheet has gone, a list that has had a newer answer since
// keeps it: that answer was asked for after the sheet's last write was sent, so it is at least as new as the change.
//
// `sheetWent` is the list's answer mark (`answerMark()` of a ReadLoad or PagedRead) taken when the sheet went, none
// while it is up. Main thread only.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vesk {

// Whether a change from the sheet may still go into `list`.
template <class List>
bool sheetChangeApplies(const List& list, std::optional<std::uint64_t> sheetWent) {
    return !sheetWent || list.answerMark() == *sheetWent;
}

// Puts `row` in place of the list's row with its id; false when it applies no more or no row has that id.
template <class List, class Row>
bool changeRowFromSheet(List& list, const Row& row, std::optional<std::uint64_t> sheetWent) {
    if (!sheetChangeApplies(list, sheetWent)) return false;
    bool changed = false;
    list.edit([&](std::vector<Row>& rows) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& held) { return held.id == row.id; });
        if (found == rows.end()) return;
        *found = row;
        changed = true;
    });
    return changed;
}

}  // namespace vesk

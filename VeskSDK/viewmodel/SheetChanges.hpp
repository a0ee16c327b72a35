#pragma once
// What a sheet opened over a list changes in one of its rows (a goal's detail, a transaction's preview). The change
// goes into the row with its id at once, also when it arrives after the sheet went (a write still on its way when it
// closed): nothing waits for a later dismissal. Once the sheet has gone, a list that has had a newer answer since
// keeps it: that answer was asked for after the sheet's last write was sent, so it is at least as new as the change.
//
// `sheetWent` is the list's answer mark (`answerMark()` of a ReadLoad or PagedRead) taken when the sheet went, none
// while it is up (`SheetShowings` keeps it per sheet). Main thread only.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vesk {

// The sheets shown over a list one after another, each with its own mark: a late change of one is judged by when
// that sheet went, never by when a later one went or came.
class SheetShowings {
public:
    // A sheet is shown: its number.
    std::uint64_t opened() { return ++count_; }
    // The sheet shown last went, while the list's answer mark was `answerMark`.
    void lastWent(std::uint64_t answerMark) {
        if (count_ != 0) wentAt_[count_] = answerMark;
    }
    // The list's answer mark when sheet `showing` went; none while it is up.
    std::optional<std::uint64_t> wentAt(std::uint64_t showing) const {
        const auto found = wentAt_.find(showing);
        if (found == wentAt_.end()) return std::nullopt;
        return found->second;
    }

    bool operator==(const SheetShowings&) const = default;

private:
    std::uint64_t count_ = 0;
    std::map<std::uint64_t, std::uint64_t> wentAt_;
};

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

/*
 * Keeps UTF-8 text together with a table of UTF-16 offsets at grapheme cluster boundaries, which
 * index rebuilds after every change. The selection and every edit are snapped to that table so
 * they always cover whole characters.
 */
#include "platform/ui/native/EditableText.hpp"

#include <algorithm>

namespace platform {

bool EditableText::setText(std::string_view text) {
    if (!unicode::isValidUtf8(text)) return false;
    text_ = std::string(text);
    index();
    selection_ = {length(), 0};
    return true;
}

void EditableText::index() {
    // Each boundary is the previous one plus the cluster's UTF-16 length, so "a" followed by a
    // two-unit emoji gives {0, 1, 3}.
    boundaries_.assign(1, 0);
    for (const auto& cluster : unicode::graphemeClusters(text_))
        boundaries_.push_back(boundaries_.back() + unicode::utf16Length(cluster).value_or(0));
}

std::optional<EditableText::Range> EditableText::characterRange(Range range) const {
    if (range.location > length() || range.length > length() - range.location) return std::nullopt;
    std::size_t end = range.location + range.length;
    // A caret inside a character moves to the next boundary: with boundaries {0, 1, 3}, a caret at
    // 2 becomes 3.
    if (range.length == 0) return Range{*std::lower_bound(boundaries_.begin(), boundaries_.end(), end), 0};
    // The start snaps down to the boundary at or before it and the end up to the one at or after
    // it; both exist because the range was checked and the table holds 0 and the length.
    auto start = std::upper_bound(boundaries_.begin(), boundaries_.end(), range.location) - 1;
    auto stop = std::lower_bound(boundaries_.begin(), boundaries_.end(), end);
    return Range{*start, *stop - *start};
}

bool EditableText::select(Range range) {
    auto snapped = characterRange(range);
    if (!snapped) return false;
    selection_ = *snapped;
    return true;
}

std::optional<EditableText::Range> EditableText::rangeForDeleteBackward() const {
    if (selection_.length > 0) return selection_;
    if (selection_.location == 0) return std::nullopt;
    auto at = std::lower_bound(boundaries_.begin(), boundaries_.end(), selection_.location);
    // The caret is above 0 here and the table starts at 0, so `at` is never the first entry and
    // the previous boundary exists.
    std::size_t before = *(at - 1);
    return Range{before, selection_.location - before};
}

bool EditableText::replace(Range range, std::string_view replacement) {
    if (!unicode::isValidUtf8(replacement)) return false;
    auto edited = unicode::replacingUtf16Range(text_, range, replacement);
    if (!edited) return false;
    text_ = std::move(*edited);
    index();
    // The caret goes after the inserted units and then up to the next boundary, so it never lands
    // inside a character the replacement formed with its neighbours.
    std::size_t caret = std::min(range.location + unicode::utf16Length(replacement).value_or(0), length());
    auto at = std::lower_bound(boundaries_.begin(), boundaries_.end(), caret);
    selection_ = {at == boundaries_.end() ? length() : *at, 0};
    return true;
}

}  // namespace platform

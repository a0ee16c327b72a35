#pragma once
// Transparent containers: their children take part in the enclosing stack as if written there directly.
#include <concepts>
#include <utility>
#include <vector>

#include "platform/ui/View.hpp"

namespace platform {

class Group : public View<Group> {
public:
    Group(std::vector<AnyView> children) : children_(std::move(children)) {}  // NOLINT
    ElementPtr element() const;

private:
    std::vector<AnyView> children_;
};

// Conditional content. Each branch has an identity of its own, so switching branches removes one subtree (its
// state dropped, disappear run) and inserts the other, while re-evaluating the same branch keeps it.
AnyView If(bool condition, AnyView then);
AnyView If(bool condition, AnyView then, AnyView otherwise);

// Rows built from data, each identified by a key: rows keep their state when the data is reordered, and a row
// whose key goes away is removed.
class ForEach : public View<ForEach> {
public:
    // Keyed by `key(item)`.
    template <class Range, class Key, class Row>
        requires std::invocable<Row, const std::ranges::range_value_t<Range>&>
    ForEach(const Range& data, Key key, Row row) {
        for (const auto& item : data) rows_.emplace_back(ViewID(key(item)), AnyView(row(item)));
    }
    // Keyed by the items' `id` member.
    template <class Range, class Row>
        requires requires(const std::ranges::range_value_t<Range>& item) { ViewID(item.id); }
    ForEach(const Range& data, Row row) {
        for (const auto& item : data) rows_.emplace_back(ViewID(item.id), AnyView(row(item)));
    }
    // Keyed by position: rows 0 ..< count.
    template <class Row>
        requires std::invocable<Row, int>
    ForEach(int count, Row row) {
        for (int i = 0; i < count; ++i) rows_.emplace_back(ViewID(i), AnyView(row(i)));
    }

    ElementPtr element() const;

private:
    std::vector<std::pair<ViewID, AnyView>> rows_;
};

}  // namespace platform

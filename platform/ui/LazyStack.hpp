#pragma once
// Stacks for long lists inside a scroll view: only the rows that intersect the visible part of the enclosing
// scroll view (the window when there is none) exist as views. A row is built when it comes into view, so its
// onAppear runs then, and it is removed, with its state and onDisappear, when it leaves. Rows never built are
// given the average length of the rows measured so far.
//
//   ScrollView(LazyVStack(HorizontalAlignment::leading, 0, transactions, [](const auto& t) { return t.id; },
//                         [](const auto& t) { return TransactionRow(t); }))
//
// The row-builder forms call the builder only for the rows shown; the list form takes ready views, where a
// Group or ForEach child contributes each of its children as a row.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/ui/View.hpp"

namespace platform {

// The rows of a lazy stack: identities up front, views on demand. Rows keyed by their position (the count form)
// carry no keys: a stack of ten thousand such rows is described, copied and compared without a key per row.
struct LazyRows {
    // One key per row, shared by every copy of the description; an empty key is matched by position. None when the
    // rows are keyed by their position, 0 ..< count.
    std::shared_ptr<const std::vector<ViewID>> keys;
    std::size_t count = 0;  // of rows keyed by their position
    std::function<AnyView(std::size_t)> row;
    std::vector<std::size_t> headers;  // the rows that head a section, ascending
    std::vector<std::size_t> footers;  // the rows that close a section, ascending

    bool byPosition() const { return !keys; }
    std::size_t size() const { return keys ? keys->size() : count; }
    ViewID key(std::size_t i) const { return keys ? (*keys)[i] : ViewID(std::int64_t(i)); }
};

// A header, the rows under it and an optional footer, in a lazy stack's list form (elsewhere, a group of them).
// A stack made with `PinnedViews::sectionHeaders` holds the header of the section at the top of the visible part
// there until the section's end pushes it away; with `PinnedViews::sectionFooters` it holds the footer of the
// section at the bottom of the visible part until the section's start comes down to it.
class Section : public View<Section> {
public:
    Section(AnyView header, std::vector<AnyView> rows) : header_(std::move(header)), rows_(std::move(rows)) {}
    Section(AnyView header, std::vector<AnyView> rows, AnyView footer)
        : header_(std::move(header)), rows_(std::move(rows)), footer_(std::move(footer)) {}
    ElementPtr element() const;

private:
    AnyView header_;
    std::vector<AnyView> rows_;
    std::optional<AnyView> footer_;
};

// Which section views a lazy stack holds in view; combine with `|`.
enum class PinnedViews { none = 0, sectionHeaders = 1, sectionFooters = 2 };
constexpr PinnedViews operator|(PinnedViews a, PinnedViews b) { return PinnedViews(int(a) | int(b)); }
constexpr bool contains(PinnedViews set, PinnedViews member) { return (int(set) & int(member)) != 0; }

namespace detail {
LazyRows lazyRows(std::vector<AnyView> children);
// The keys of the items of `data` and the builder of the row of each, which keeps the items.
template <class Range, class Key, class Row>
std::pair<std::vector<ViewID>, std::function<AnyView(std::size_t)>> keyedRows(const Range& data, Key key, Row row) {
    using Item = std::ranges::range_value_t<Range>;
    auto items = std::make_shared<std::vector<Item>>(std::ranges::begin(data), std::ranges::end(data));
    std::vector<ViewID> keys;
    keys.reserve(items->size());
    for (const auto& item : *items) keys.emplace_back(key(item));
    return {std::move(keys), [items, row](std::size_t i) { return AnyView(row((*items)[i])); }};
}
template <class Range, class Key, class Row>
LazyRows lazyRows(const Range& data, Key key, Row row) {
    auto [keys, build] = keyedRows(data, std::move(key), std::move(row));
    LazyRows rows;
    rows.keys = std::make_shared<const std::vector<ViewID>>(std::move(keys));
    rows.row = std::move(build);
    return rows;
}
// One section: its header, the rows `row(0 ..< keys.size())` keyed by `keys`, and its footer when given.
LazyRows sectionRows(AnyView header, std::vector<ViewID> keys, std::function<AnyView(std::size_t)> row,
                     std::optional<AnyView> footer);
template <class Row>
LazyRows lazyRows(int count, Row row) {
    LazyRows rows;
    rows.count = std::size_t(std::max(count, 0));
    rows.row = [row](std::size_t i) { return AnyView(row(int(i))); };
    return rows;
}
}  // namespace detail

namespace detail {
// Where the row keyed `id` of a lazy stack's node would lie, in window coordinates, from the lengths known so
// far, when that row is not built; nothing for a built row, another key or another kind of node.
std::optional<Rect> unbuiltRowFrame(Node& node, const ViewID& id);
}  // namespace detail

class LazyStackBase {
public:
    ElementPtr element() const;

protected:
    LazyStackBase(Axis axis, Alignment alignment, std::optional<double> spacing, LazyRows rows,
                  PinnedViews pinned = PinnedViews::none)
        : axis_(axis), alignment_(alignment), spacing_(spacing), rows_(std::move(rows)), pinned_(pinned) {}

private:
    Axis axis_;
    Alignment alignment_;
    std::optional<double> spacing_;
    LazyRows rows_;
    PinnedViews pinned_;
};

class LazyVStack : public View<LazyVStack>, public LazyStackBase {
public:
    LazyVStack(std::vector<AnyView> children)  // NOLINT: written like a VStack
        : LazyVStack(HorizontalAlignment::center, std::nullopt, std::move(children)) {}
    LazyVStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
        : LazyStackBase(Axis::vertical, {alignment, VerticalAlignment::center}, spacing,
                        detail::lazyRows(std::move(children))) {}
    LazyVStack(HorizontalAlignment alignment, std::optional<double> spacing, PinnedViews pinned,
               std::vector<AnyView> children)
        : LazyStackBase(Axis::vertical, {alignment, VerticalAlignment::center}, spacing,
                        detail::lazyRows(std::move(children)), pinned) {}
    // Rows keyed by `key(item)`.
    template <class Range, class Key, class Row>
        requires std::invocable<Row, const std::ranges::range_value_t<Range>&>
    LazyVStack(HorizontalAlignment alignment, std::optional<double> spacing, const Range& data, Key key, Row row)
        : LazyStackBase(Axis::vertical, {alignment, VerticalAlignment::center}, spacing,
                        detail::lazyRows(data, std::move(key), std::move(row))) {}
    // One section of rows keyed by `key(item)`, built only when they come into view (the list form builds every
    // row's description at each update), between its header and its footer, which `pinned` holds in view.
    template <class Range, class Key, class Row>
        requires std::invocable<Row, const std::ranges::range_value_t<Range>&>
    LazyVStack(HorizontalAlignment alignment, std::optional<double> spacing, PinnedViews pinned, AnyView header,
               const Range& data, Key key, Row row, std::optional<AnyView> footer)
        : LazyStackBase(Axis::vertical, {alignment, VerticalAlignment::center}, spacing,
                        sectionOf(std::move(header), detail::keyedRows(data, std::move(key), std::move(row)),
                                  std::move(footer)),
                        pinned) {}
    // Rows 0 ..< count, keyed by position.
    template <class Row>
        requires std::invocable<Row, int>
    LazyVStack(HorizontalAlignment alignment, std::optional<double> spacing, int count, Row row)
        : LazyStackBase(Axis::vertical, {alignment, VerticalAlignment::center}, spacing,
                        detail::lazyRows(count, std::move(row))) {}
    using LazyStackBase::element;

private:
    static LazyRows sectionOf(AnyView header,
                              std::pair<std::vector<ViewID>, std::function<AnyView(std::size_t)>> rows,
                              std::optional<AnyView> footer) {
        return detail::sectionRows(std::move(header), std::move(rows.first), std::move(rows.second),
                                   std::move(footer));
    }
};

class LazyHStack : public View<LazyHStack>, public LazyStackBase {
public:
    LazyHStack(std::vector<AnyView> children)  // NOLINT: written like an HStack
        : LazyHStack(VerticalAlignment::center, std::nullopt, std::move(children)) {}
    LazyHStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
        : LazyStackBase(Axis::horizontal, {HorizontalAlignment::center, alignment}, spacing,
                        detail::lazyRows(std::move(children))) {}
    LazyHStack(VerticalAlignment alignment, std::optional<double> spacing, PinnedViews pinned,
               std::vector<AnyView> children)
        : LazyStackBase(Axis::horizontal, {HorizontalAlignment::center, alignment}, spacing,
                        detail::lazyRows(std::move(children)), pinned) {}
    template <class Range, class Key, class Row>
        requires std::invocable<Row, const std::ranges::range_value_t<Range>&>
    LazyHStack(VerticalAlignment alignment, std::optional<double> spacing, const Range& data, Key key, Row row)
        : LazyStackBase(Axis::horizontal, {HorizontalAlignment::center, alignment}, spacing,
                        detail::lazyRows(data, std::move(key), std::move(row))) {}
    template <class Row>
        requires std::invocable<Row, int>
    LazyHStack(VerticalAlignment alignment, std::optional<double> spacing, int count, Row row)
        : LazyStackBase(Axis::horizontal, {HorizontalAlignment::center, alignment}, spacing,
                        detail::lazyRows(count, std::move(row))) {}
    using LazyStackBase::element;
};

}  // namespace platform

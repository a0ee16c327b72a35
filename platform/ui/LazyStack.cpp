#include "platform/ui/LazyStack.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "platform/ui/Group.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

// The length given to rows before any row has been measured.
constexpr double firstRowEstimate = 44;

struct LazyStackElement final : Element {
    Axis axis = Axis::vertical;
    bool pinHeaders = false;
    bool pinFooters = false;
    Alignment alignment;
    double spacing = defaultSpacing;
    LazyRows rows;
    std::unique_ptr<Node> makeNode() const override;
};

double along(Size s, Axis a) { return a == Axis::horizontal ? s.width : s.height; }
double across(Size s, Axis a) { return a == Axis::horizontal ? s.height : s.width; }

class LazyStackNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const LazyStackElement&>(*element);
        pinned_ = pinnedFooter_ = nullptr;  // rows may be replaced below; the next placement pins again
        axis_ = e.axis;
        pinHeaders_ = e.pinHeaders;
        pinFooters_ = e.pinFooters;
        alignment_ = e.alignment;
        spacing_ = e.spacing;
        carryOver(e.rows, context);
        rows_ = e.rows;
        // Rows on screen take their new descriptions now; the others are described when they are shown.
        updateBuiltRows(context);
    }
    // A value a row read while it was built on scrolling has been written: its rows are described again.
    void rebuild(BuildContext& context) override {
        ReaderScope reading(link());
        updateBuiltRows(context);
    }

    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        auto [low, high] = visibleInterval();
        const std::size_t count = rows_.size();
        // Skip the rows that end before the visible part, at their measured or estimated lengths.
        // The header of the section the first visible row belongs to is noted on the way.
        const auto& headers = rows_.headers;
        auto nextHeader = headers.begin();
        std::optional<std::pair<std::size_t, double>> sectionHeader;
        auto passHeader = [&](std::size_t i, double at) {
            if (nextHeader != headers.end() && *nextHeader == i) {
                sectionHeader = {i, at};
                ++nextHeader;
            }
        };
        double position = 0;
        std::size_t first = 0;
        for (; first < count; ++first) {
            passHeader(first, position);
            if (position + lengthOf(first) > low) break;
            position += lengthOf(first) + spacing_;
        }
        BuildContext build{*graph(), environment_, axis_, depth()};
        std::size_t end = first;
        std::optional<double> nextHeaderPosition;
        for (; end < count && position < high && low < high; ++end) {
            if (end > first && nextHeader != headers.end() && *nextHeader == end && !nextHeaderPosition)
                nextHeaderPosition = position;
            Size s = placeRow(end, position, build, context);
            position += along(s, axis_) + spacing_;
        }
        pinned_ = nullptr;
        std::optional<std::size_t> pinnedIndex;
        if (pinHeaders_ && sectionHeader && low < high) {
            // The header stays at the top of the visible part until the end of its section pushes it up.
            auto [index, at] = *sectionHeader;
            pinned_ = &builtRow(index, build);
            double length = along(pinned_->measure(rowProposal(), context), axis_);
            double pinnedAt = std::max(at, low);
            if (nextHeaderPosition) pinnedAt = std::min(pinnedAt, *nextHeaderPosition - spacing_ - length);
            pinnedAt = std::min(pinnedAt, sectionEnd(index) - length);
            placeRow(index, std::max(at, pinnedAt), build, context);
            pinnedIndex = index;
        }
        pinnedFooter_ = nullptr;
        std::optional<std::size_t> pinnedFooterIndex;
        if (pinFooters_ && low < high) pinnedFooterIndex = pinFooter(high, build, context);
        removeRowsOutside(first, end, {pinnedIndex, pinnedFooterIndex}, build);
        // New measurements move the rows below and change the stack's length: the enclosing scroll view
        // needs another pass to see it.
        if (std::abs(totalLength() - reportedLength_) > 0.5 && graph()) graph()->requestLayout();
    }

    void render(RenderContext& context) const override {
        // Pinned headers and footers cover the rows scrolling under them.
        for (const auto& row : children_)
            if (row.get() != pinned_ && row.get() != pinnedFooter_) row->render(context);
        if (pinned_) pinned_->render(context);
        if (pinnedFooter_) pinnedFooter_->render(context);
    }

    Node* hitTest(Point point) override {
        for (Node* held : {pinnedFooter_, pinned_})
            if (held)
                if (Node* hit = held->hitTest(point)) return hit;
        for (auto it = children_.rbegin(); it != children_.rend(); ++it)
            if (Node* hit = (*it)->hitTest(point)) return hit;
        return nullptr;
    }

    std::string typeName() const override { return axis_ == Axis::horizontal ? "LazyHStack" : "LazyVStack"; }

    std::optional<Rect> unbuiltRowFrame(const ViewID& id) const {
        std::size_t index = 0;
        while (index < rows_.size() && rows_.key(index) != id) ++index;
        if (index == rows_.size()) return std::nullopt;
        if (std::binary_search(builtIndex_.begin(), builtIndex_.end(), index)) return std::nullopt;
        double position = 0;
        for (std::size_t i = 0; i < index; ++i) position += lengthOf(i) + spacing_;
        double cross = across(frame_.size, axis_);
        Size s = axis_ == Axis::horizontal ? Size{lengthOf(index), cross} : Size{cross, lengthOf(index)};
        return rowFrame(position, s);
    }

protected:
    Size sizeThatFits(const ProposedSize& p, LayoutContext&) override {
        // Across the axis it takes what it is offered: rows not yet built cannot say how wide they are.
        std::optional<double> offered = axis_ == Axis::horizontal ? p.height : p.width;
        double cross = offered && std::isfinite(*offered) ? *offered : maxAcross_;
        double length = reportedLength_ = totalLength();
        return axis_ == Axis::horizontal ? Size{length, cross} : Size{cross, length};
    }

private:
    void updateBuiltRows(BuildContext& context) {
        BuildContext inner = rowContext(context);
        for (std::size_t k = 0; k < children_.size(); ++k)
            inner.updateSlot(this, children_[k], rows_.row(builtIndex_[k]).element(), rows_.key(builtIndex_[k]));
    }
    BuildContext rowContext(const BuildContext& context) const {
        BuildContext inner = context;
        inner.stackAxis = axis_;
        return inner;
    }

    // Carries what is known of the rows (their nodes and lengths) over to `next`. Rows that keep their places, as
    // when rows are appended or cut from the end, cost only the rows added or cut, whatever the stack's length: a
    // list growing by a page costs the page.
    void carryOver(const LazyRows& next, BuildContext& context) {
        if (next.byPosition() && rows_.byPosition()) return resize(next.count, context);
        if (next.keys == rows_.keys) return;
        if (!next.byPosition() && !rows_.byPosition()) {
            const std::vector<ViewID>& before = *rows_.keys;
            const std::vector<ViewID>& after = *next.keys;
            const std::size_t common = std::min(before.size(), after.size());
            if (std::equal(before.begin(), before.begin() + long(common), after.begin()))
                return resize(after.size(), context);
        }
        remap(next, context);
    }

    // The first `count` rows stay where they are; the rows after them, if any, go.
    void resize(std::size_t count, BuildContext& context) {
        for (std::size_t i = count; i < length_.size(); ++i)
            if (!std::isnan(length_[i])) {
                knownSum_ -= length_[i];
                --knownCount_;
            }
        if (knownCount_ == 0) knownSum_ = 0;
        length_.resize(count, std::nan(""));
        while (!builtIndex_.empty() && builtIndex_.back() >= count) {
            context.remove(std::move(children_.back()));
            children_.pop_back();
            builtIndex_.pop_back();
        }
    }

    // Moves what is known of the rows to their places in the new list of keys; built rows whose key went away are
    // removed. A key that several rows share is matched by its occurrence: the n-th row of that key goes to the n-th
    // row of it in the new list, so no two rows meet in one place.
    void remap(const LazyRows& next, BuildContext& context) {
        std::unordered_map<ViewID, std::vector<std::size_t>> byKey;
        for (std::size_t i = 0; i < next.size(); ++i)
            if (ViewID key = next.key(i); !key.isEmpty()) byKey[std::move(key)].push_back(i);
        std::vector<std::size_t> occurrence(rows_.size(), 0);
        {
            std::unordered_map<ViewID, std::size_t> seen;
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (ViewID key = rows_.key(i); !key.isEmpty()) occurrence[i] = seen[std::move(key)]++;
        }
        auto newIndex = [&](std::size_t old) -> std::optional<std::size_t> {
            const ViewID key = rows_.key(old);
            if (key.isEmpty())
                return old < next.size() && next.key(old).isEmpty() ? std::optional(old) : std::nullopt;
            auto it = byKey.find(key);
            if (it == byKey.end() || occurrence[old] >= it->second.size()) return std::nullopt;
            return it->second[occurrence[old]];
        };
        std::vector<double> lengths(next.size(), std::nan(""));
        knownSum_ = 0;
        knownCount_ = 0;
        for (std::size_t i = 0; i < length_.size(); ++i)
            if (auto j = newIndex(i); j && !std::isnan(length_[i])) {
                lengths[*j] = length_[i];
                knownSum_ += length_[i];
                ++knownCount_;
            }
        length_ = std::move(lengths);
        std::vector<std::pair<std::size_t, std::unique_ptr<Node>>> kept;
        for (std::size_t k = 0; k < children_.size(); ++k) {
            if (auto j = newIndex(builtIndex_[k])) kept.emplace_back(*j, std::move(children_[k]));
            else context.remove(std::move(children_[k]));
        }
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        children_.clear();
        builtIndex_.clear();
        for (auto& [index, node] : kept) {
            builtIndex_.push_back(index);
            children_.push_back(std::move(node));
        }
    }

    double estimate() const { return knownCount_ ? knownSum_ / double(knownCount_) : firstRowEstimate; }
    double lengthOf(std::size_t i) const { return std::isnan(length_[i]) ? estimate() : length_[i]; }
    void setLength(std::size_t i, double length) {
        if (std::isnan(length_[i])) ++knownCount_;
        else knownSum_ -= length_[i];
        knownSum_ += length;
        length_[i] = length;
    }
    double totalLength() const {
        std::size_t count = rows_.size();
        if (count == 0) return 0;
        return knownSum_ + estimate() * double(count - knownCount_) + spacing_ * double(count - 1);
    }

    // The part of the stack that can be seen, as distances from its start along the axis: the enclosing scroll
    // view's bounds, or the window's.
    std::pair<double, double> visibleInterval() const {
        Rect view({0, 0}, environment_->windowSize);
        for (Node* p = parent(); p; p = p->parent())
            if (p->typeName() == "ScrollView") {
                view = view.intersection(p->frame());
                break;
            }
        if (axis_ == Axis::vertical) return {view.minY() - frame_.minY(), view.maxY() - frame_.minY()};
        if (environment_->layoutDirection == LayoutDirection::rightToLeft)
            return {frame_.maxX() - view.maxX(), frame_.maxX() - view.minX()};
        return {view.minX() - frame_.minX(), view.maxX() - frame_.minX()};
    }

    ProposedSize rowProposal() const {
        return axis_ == Axis::horizontal ? ProposedSize(std::nullopt, frame_.height())
                                         : ProposedSize(frame_.width(), std::nullopt);
    }

    Rect rowFrame(double position, Size s) const {
        return mirrored(stackSlot(axis_, frame_, position, s, alignment_), frame_, environment_->layoutDirection);
    }

    Node& builtRow(std::size_t index, BuildContext& build) {
        auto at = std::lower_bound(builtIndex_.begin(), builtIndex_.end(), index);
        auto k = std::size_t(at - builtIndex_.begin());
        if (at != builtIndex_.end() && *at == index) return *children_[k];
        builtIndex_.insert(at, index);
        children_.insert(children_.begin() + long(k), nullptr);
        // Built outside the evaluation of the view above, so what it reads is read by the stack.
        ReaderScope reading(link());
        BuildContext inner = rowContext(build);
        inner.updateSlot(this, children_[k], rows_.row(index).element(), rows_.key(index));
        return *children_[k];
    }

    // Builds row `index` when needed, measures it and places it `position` along the axis.
    Size placeRow(std::size_t index, double position, BuildContext& build, LayoutContext& context) {
        Node& row = builtRow(index, build);
        Size s = row.measure(rowProposal(), context);
        setLength(index, along(s, axis_));
        maxAcross_ = std::max(maxAcross_, across(s, axis_));
        row.place(rowFrame(position, s), context);
        return s;
    }

    // Where row `index` starts along the axis, from the lengths known so far.
    double positionOf(std::size_t index) const {
        double position = 0;
        for (std::size_t i = 0; i < index; ++i) position += lengthOf(i) + spacing_;
        return position;
    }

    // Where the section holding row `index` ends: before the next header or footer-closed section, else at the
    // end of the stack.
    double sectionEnd(std::size_t index) const {
        auto footer = std::lower_bound(rows_.footers.begin(), rows_.footers.end(), index);
        auto header = std::upper_bound(rows_.headers.begin(), rows_.headers.end(), index);
        std::size_t last = rows_.size() - 1;
        if (footer != rows_.footers.end()) last = std::min(last, *footer);
        if (header != rows_.headers.end()) last = std::min(last, *header - 1);
        return positionOf(last) + lengthOf(last);
    }

    // Pins the footer of the section that the bottom of the visible part (`high`) crosses there, no higher than
    // its section's first row; a footer fully in view keeps its own place. Answers the pinned row.
    std::optional<std::size_t> pinFooter(double high, BuildContext& build, LayoutContext& context) {
        std::size_t sectionStart = 0;
        for (std::size_t footer : rows_.footers) {
            // A header between the previous section and this footer opens the section.
            auto header = std::upper_bound(rows_.headers.begin(), rows_.headers.end(), footer);
            if (header != rows_.headers.begin() && *(header - 1) >= sectionStart) sectionStart = *(header - 1);
            // The footer never rises into its own header.
            double start = positionOf(sectionStart);
            if (std::binary_search(rows_.headers.begin(), rows_.headers.end(), sectionStart))
                start += lengthOf(sectionStart) + spacing_;
            const double natural = positionOf(footer);
            if (start >= high) return std::nullopt;
            // Footers of sections wholly above are passed without being built.
            if (natural + lengthOf(footer) <= high) {
                sectionStart = footer + 1;
                continue;
            }
            Node& row = builtRow(footer, build);
            const double length = along(row.measure(rowProposal(), context), axis_);
            if (natural + length > high) {
                pinnedFooter_ = &row;
                placeRow(footer, std::max(start, high - length), build, context);
                return footer;
            }
            sectionStart = footer + 1;
        }
        return std::nullopt;
    }

    void removeRowsOutside(std::size_t first, std::size_t end, std::initializer_list<std::optional<std::size_t>> also,
                           BuildContext& build) {
        for (std::size_t k = children_.size(); k-- > 0;) {
            const bool held = std::find(also.begin(), also.end(), std::optional(builtIndex_[k])) != also.end();
            if ((builtIndex_[k] >= first && builtIndex_[k] < end) || held) continue;
            build.remove(std::move(children_[k]));
            children_.erase(children_.begin() + long(k));
            builtIndex_.erase(builtIndex_.begin() + long(k));
        }
    }

    Axis axis_ = Axis::vertical;
    bool pinHeaders_ = false;
    bool pinFooters_ = false;
    Node* pinned_ = nullptr;        // the section header held at the top, drawn above the rows
    Node* pinnedFooter_ = nullptr;  // the section footer held at the bottom, drawn above the rows
    Alignment alignment_;
    double spacing_ = defaultSpacing;
    LazyRows rows_;
    std::vector<std::size_t> builtIndex_;  // the row index of each child, ascending
    std::vector<double> length_;           // measured length per row, NaN until measured
    double knownSum_ = 0;
    std::size_t knownCount_ = 0;
    double maxAcross_ = 0;
    double reportedLength_ = 0;  // the length the last measurement answered
};

std::unique_ptr<Node> LazyStackElement::makeNode() const { return std::make_unique<LazyStackNode>(); }

// Marks a section's header (or footer) row; elsewhere it is its content unchanged.
template <bool Footer>
struct SectionMarkElement final : Element {
    AnyView content;
    std::unique_ptr<Node> makeNode() const override;
};

template <bool Footer>
class SectionMarkNode final : public WrapperNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        updateChild(0, static_cast<const SectionMarkElement<Footer>&>(*element).content.element(), context);
    }
    std::string typeName() const override { return Footer ? "SectionFooter" : "SectionHeader"; }
};

template <bool Footer>
std::unique_ptr<Node> SectionMarkElement<Footer>::makeNode() const {
    return std::make_unique<SectionMarkNode<Footer>>();
}

using SectionHeaderElement = SectionMarkElement<false>;
using SectionFooterElement = SectionMarkElement<true>;

bool isSectionHeader(const ElementPtr& element) {
    return dynamic_cast<const SectionHeaderElement*>(element.get()) != nullptr;
}

bool isSectionFooter(const ElementPtr& element) {
    return dynamic_cast<const SectionFooterElement*>(element.get()) != nullptr;
}

}  // namespace

std::optional<Rect> detail::unbuiltRowFrame(Node& node, const ViewID& id) {
    auto* stack = dynamic_cast<LazyStackNode*>(&node);
    return stack ? stack->unbuiltRowFrame(id) : std::nullopt;
}

LazyRows detail::lazyRows(std::vector<AnyView> children) {
    std::vector<ChildSpec> specs;
    for (const auto& child : children) appendRowSpecs(child.element(), specs);
    LazyRows rows;
    auto keys = std::make_shared<std::vector<ViewID>>();
    keys->reserve(specs.size());
    auto elements = std::make_shared<std::vector<ElementPtr>>();
    for (auto& rowSpec : specs) {
        if (isSectionHeader(rowSpec.element)) rows.headers.push_back(keys->size());
        if (isSectionFooter(rowSpec.element)) rows.footers.push_back(keys->size());
        keys->push_back(rowSpec.key);
        elements->push_back(std::move(rowSpec.element));
    }
    rows.keys = std::move(keys);
    rows.row = [elements](std::size_t i) { return AnyView((*elements)[i]); };
    return rows;
}

LazyRows detail::sectionRows(AnyView header, std::vector<ViewID> keys, std::function<AnyView(std::size_t)> row,
                             std::optional<AnyView> footer) {
    auto headerMark = std::make_shared<SectionHeaderElement>();
    headerMark->content = std::move(header);
    std::shared_ptr<SectionFooterElement> footerMark;
    if (footer) {
        footerMark = std::make_shared<SectionFooterElement>();
        footerMark->content = std::move(*footer);
    }
    const std::size_t count = keys.size();
    LazyRows rows;
    auto marked = std::make_shared<std::vector<ViewID>>();
    marked->reserve(count + 2);
    // The header and footer keep their identities whatever the rows between them do.
    rows.headers.push_back(0);
    marked->push_back(ViewID::branch(false));
    marked->insert(marked->end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
    if (footerMark) {
        rows.footers.push_back(count + 1);
        marked->push_back(ViewID::branch(true));
    }
    rows.keys = std::move(marked);
    rows.row = [headerMark, footerMark, row = std::move(row), count](std::size_t i) {
        if (i == 0) return AnyView(ElementPtr(headerMark));
        if (i <= count) return row(i - 1);
        return AnyView(ElementPtr(footerMark));
    };
    return rows;
}

ElementPtr Section::element() const {
    auto header = std::make_shared<SectionHeaderElement>();
    header->content = header_;
    std::vector<AnyView> children{AnyView(ElementPtr(header))};
    children.insert(children.end(), rows_.begin(), rows_.end());
    if (footer_) {
        auto footer = std::make_shared<SectionFooterElement>();
        footer->content = *footer_;
        children.emplace_back(ElementPtr(footer));
    }
    return Group(std::move(children)).element();
}

ElementPtr LazyStackBase::element() const {
    auto e = std::make_shared<LazyStackElement>();
    e->axis = axis_;
    e->pinHeaders = contains(pinned_, PinnedViews::sectionHeaders);
    e->pinFooters = contains(pinned_, PinnedViews::sectionFooters);
    e->alignment = alignment_;
    e->spacing = spacing_.value_or(defaultSpacing);
    e->rows = rows_;
    return e;
}

}  // namespace platform

/*
 * Lays out HStack, VStack and ZStack with one node type; an absent axis means layered. Update
 * rebuilds the children with the stack's axis in the build context. Measuring and placing both
 * call distribute, which sizes items along the axis by layout priority and flexibility. Place then
 * lines the items up with spacing and mirrors them for the layout direction. Layered stacks offer
 * each item the whole size and align it. Drawing and hit testing walk the items sorted by zIndex,
 * with hit testing starting from the top.
 */
#include "platform/ui/Stack.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/ui/CustomNode.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

struct StackElement final : Element {
    std::optional<Axis> axis;  // none: layered
    Alignment alignment;
    double spacing = defaultSpacing;
    std::vector<AnyView> children;
    std::unique_ptr<Node> makeNode() const override;
};

// Axis-generic accessors: the main axis is width for horizontal and height for vertical. They
// return references, so callers can assign through them.
double& along(Size& s, Axis a) { return a == Axis::horizontal ? s.width : s.height; }
double& across(Size& s, Axis a) { return a == Axis::horizontal ? s.height : s.width; }
std::optional<double>& along(ProposedSize& p, Axis a) { return a == Axis::horizontal ? p.width : p.height; }
std::optional<double>& across(ProposedSize& p, Axis a) { return a == Axis::horizontal ? p.height : p.width; }

// For example, proposal(vertical, 0, 300) gives width 300 and height 0.
ProposedSize proposal(Axis axis, std::optional<double> main, std::optional<double> cross) {
    ProposedSize p;
    along(p, axis) = main;
    across(p, axis) = cross;
    return p;
}

class StackNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const StackElement&>(*element);
        axis_ = e.axis;
        alignment_ = e.alignment;
        spacing_ = e.spacing;
        std::vector<ChildSpec> specs;
        specs.reserve(e.children.size());
        for (const auto& child : e.children) specs.push_back({child.element(), {}});
        // Children learn the stack's axis (spacers and dividers follow it).
        BuildContext inner = context;
        inner.stackAxis = axis_;
        inner.updateChildren(*this, children_, specs);
    }

    void place(const Rect& frame, LayoutContext& context) override {
        frame_ = frame;
        // Children are flattened, so one child may add several layout items or none (an EmptyView
        // adds none).
        auto items = layoutItems();
        if (!axis_) {
            // Layered: each item is measured against the whole frame, aligned inside it, then
            // mirrored for right-to-left layouts.
            for (Node* item : items) {
                Size s = item->measure(ProposedSize(frame.size), context);
                Rect r(alignedOrigin(s, frame, alignment_), s);
                item->place(mirrored(r, frame, environment_->layoutDirection), context);
            }
            return;
        }
        Axis axis = *axis_;
        auto sizes = distribute(items, ProposedSize(frame.size), context);
        double offset = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            Node* item = items[i];
            Size s = sizes[i];
            // stackSlot places the item at offset along the axis and aligns it across. With
            // spacing 8 and sizes 40 and 60 along the axis, the second item starts at 48.
            item->place(mirrored(stackSlot(axis, frame, offset, s, alignment_), frame, environment_->layoutDirection),
                        context);
            offset += along(s, axis) + spacing_;
        }
    }

    void render(RenderContext& context) const override {
        // Rows well outside the window are not drawn; the margin leaves room for shadows and offsets that reach
        // in from outside.
        constexpr double reach = 100;
        Rect near = context.visible.insetBy(-reach, -reach);
        // Items with empty frames are drawn regardless, since an empty rectangle never intersects
        // the widened visible area.
        for (Node* item : inZOrder())
            if (!item->frame().intersection(near).isEmpty() || item->frame().isEmpty()) item->render(context);
    }

    Node* hitTest(Point point) override {
        auto items = inZOrder();
        // Walks from the last item in z order, so the highest zIndex, and among equals the later
        // child, gets the touch first.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (Node* hit = (*it)->hitTest(point)) return hit;
        return nullptr;
    }

    std::string typeName() const override {
        if (!axis_) return "ZStack";
        return *axis_ == Axis::horizontal ? "HStack" : "VStack";
    }

protected:
    Size sizeThatFits(const ProposedSize& offered, LayoutContext& context) override {
        auto items = layoutItems();
        if (!axis_) return measureLayered(items, offered, context);
        Axis axis = *axis_;
        auto sizes = distribute(items, offered, context);
        Size total;
        // Sizes add up along the axis and take the largest across it. In a VStack with spacing 8,
        // items of 40×20 and 60×30 give 60 wide and 20+30+8 = 58 high.
        for (Size s : sizes) {
            along(total, axis) += along(s, axis);
            across(total, axis) = std::max(across(total, axis), across(s, axis));
        }
        // n items have n−1 gaps, and an empty stack gets no spacing.
        if (!items.empty()) along(total, axis) += spacing_ * double(items.size() - 1);
        return total;
    }

private:
    std::vector<Node*> layoutItems() const {
        std::vector<Node*> items;
        for (const auto& c : children_) c->appendLayoutItems(items);
        return items;
    }

    std::vector<Node*> inZOrder() const {
        auto items = layoutItems();
        // A stable sort keeps children with equal zIndex in their written order.
        std::stable_sort(items.begin(), items.end(), [](Node* a, Node* b) { return a->zIndex() < b->zIndex(); });
        return items;
    }

    // Sizes of the items along the stack's axis for an offered size.
    std::vector<Size> distribute(const std::vector<Node*>& items, const ProposedSize& offered,
                                 LayoutContext& context) const {
        Axis axis = *axis_;
        ProposedSize p = offered;
        std::optional<double> cross = across(p, axis);
        std::vector<Size> sizes(items.size());
        if (!along(p, axis)) {
            // Nothing offered along the axis: every item takes its ideal size.
            for (std::size_t i = 0; i < items.size(); ++i)
                sizes[i] = items[i]->measure(proposal(axis, std::nullopt, cross), context);
            return sizes;
        }

        // Pass 1: how far each item can shrink and grow along the axis; the difference is its flexibility.
        std::vector<double> minimum(items.size()), flexibility(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Measuring at 0 and at infinity along the axis gives each item's range. A spacer's
            // infinite upper bound makes its flexibility infinite.
            Size smallest = items[i]->measure(proposal(axis, 0.0, cross), context);
            Size largest = items[i]->measure(proposal(axis, infinity, cross), context);
            minimum[i] = along(smallest, axis);
            flexibility[i] = along(largest, axis) - minimum[i];
            PLATFORM_UI_VERIFY(flexibility[i] >= 0 || std::isnan(flexibility[i]));
        }

        // Pass 2: take the spacing off what is offered.
        double remaining = *along(p, axis);
        // For example, 300 offered to three items with spacing 8 leaves 284.
        if (!items.empty()) remaining -= spacing_ * double(items.size() - 1);

        // Pass 3: serve items by layout priority, highest first. A group may use what is left after the
        // minimum sizes of all lower-priority items are set aside.
        std::vector<std::size_t> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        // Higher priority comes first, and a stable sort keeps equal priorities in child order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return items[a]->layoutPriority() > items[b]->layoutPriority();
        });
        std::size_t groupStart = 0;
        while (groupStart < order.size()) {
            double priority = items[order[groupStart]]->layoutPriority();
            std::size_t groupEnd = groupStart;
            while (groupEnd < order.size() && items[order[groupEnd]]->layoutPriority() == priority) ++groupEnd;
            double reserved = 0;
            // Sets aside the minimum sizes of every lower-priority group. available may go
            // negative, and the share is clamped to 0 below.
            for (std::size_t k = groupEnd; k < order.size(); ++k) reserved += minimum[order[k]];
            double available = remaining - reserved;

            // Pass 4: within a group, the least flexible items choose first and each takes an equal share of
            // what is left, so the most flexible items absorb the rest. Spacers come last and only hold their
            // minimum until then: a text beside a spacer wraps at the width the row leaves it, not at half.
            std::vector<std::size_t> group(order.begin() + long(groupStart), order.begin() + long(groupEnd));
            auto isSpacer = [&](std::size_t i) { return items[i]->spacerMinLength().has_value(); };
            std::stable_sort(group.begin(), group.end(), [&](std::size_t a, std::size_t b) {
                if (isSpacer(a) != isSpacer(b)) return !isSpacer(a);
                return flexibility[a] < flexibility[b];
            });
            double spacerMinimums = 0;
            std::size_t views = 0;
            for (std::size_t i : group) {
                if (isSpacer(i)) spacerMinimums += minimum[i];
                else ++views;
            }
            for (std::size_t k = 0; k < group.size(); ++k) {
                std::size_t i = group[k];
                // Views share what is left after spacer minimums, and spacers share all of what is
                // left. Three items over 284, two of them views: the first view is offered 142 and
                // takes 100, the second is offered 184 and takes 50, and the spacer is offered
                // 134.
                double share = k < views ? (available - spacerMinimums) / double(views - k)
                                         : available / double(group.size() - k);
                sizes[i] = items[i]->measure(proposal(axis, std::max(0.0, share), cross), context);
                available -= along(sizes[i], axis);
                // remaining is lowered too, so the next, lower-priority group sees only what this
                // group left.
                remaining -= along(sizes[i], axis);
            }
            groupStart = groupEnd;
        }
        for (Size s : sizes) PLATFORM_UI_VERIFY(s.width >= 0 && s.height >= 0);
        return sizes;
    }

    // Empty for a ZStack, which layers its children.
    std::optional<Axis> axis_;
    Alignment alignment_;
    double spacing_ = defaultSpacing;
};

std::unique_ptr<Node> StackElement::makeNode() const { return std::make_unique<StackNode>(); }

}  // namespace

ElementPtr VStack::element() const {
    auto e = std::make_shared<StackElement>();
    e->axis = Axis::vertical;
    // A VStack aligns its children horizontally as given, and vertically always at the centre.
    e->alignment = {alignment_, VerticalAlignment::center};
    e->spacing = spacing_.value_or(defaultSpacing);
    e->children = children_;
    return e;
}

ElementPtr HStack::element() const {
    auto e = std::make_shared<StackElement>();
    e->axis = Axis::horizontal;
    e->alignment = {HorizontalAlignment::center, alignment_};
    e->spacing = spacing_.value_or(defaultSpacing);
    e->children = children_;
    return e;
}

ElementPtr ZStack::element() const {
    auto e = std::make_shared<StackElement>();
    e->alignment = alignment_;
    // A ZStack has no axis, so spacing is never used; it is set to 0 regardless.
    e->spacing = 0;
    e->children = children_;
    return e;
}

}  // namespace platform

/*
 * Builds the small leaf views: spacer, divider and empty view. Spacers and dividers size
 * themselves from stackAxis(), the axis of the stack they were built under. A spacer also reports
 * its minimum length through spacerMinLength, which is how a stack spots spacers and serves them
 * last. A divider picks its colour from the environment's colour scheme when drawn. The empty view
 * adds no layout items, and every EmptyView shares one element.
 */
#include "platform/ui/Spacer.hpp"

#include "platform/ui/ViewGraph.hpp"
#include "platform/ui/graphics/Canvas.hpp"

namespace platform {

namespace {

// The separator colour of the light and dark schemes.
constexpr Color lightSeparator = Color::rgba8(60, 60, 67, 74);
constexpr Color darkSeparator = Color::rgba8(84, 84, 88, 153);

struct SpacerElement final : Element {
    std::optional<double> minLength;
    std::unique_ptr<Node> makeNode() const override;
};

class SpacerNode final : public Node {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        // An absent minimum is stored as 0.
        minLength_ = static_cast<const SpacerElement&>(*element).minLength.value_or(0);
    }
    // Returning a value here, even 0, is what makes StackNode::distribute treat this node as a
    // spacer.
    std::optional<double> spacerMinLength() const override { return minLength_; }
    std::string typeName() const override { return "Spacer"; }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext&) override {
        // An offer below the minimum still gets the minimum: 5 with a minimum of 20 gives 20. An
        // offer of infinity returns infinity, which gives the spacer unbounded flexibility in a
        // stack's first measuring pass.
        auto along = [&](std::optional<double> offered) { return std::max(minLength_, offered.value_or(minLength_)); };
        auto axis = stackAxis();
        // Across the stack's axis a spacer takes 0, so it never makes a row taller or a column
        // wider.
        if (axis == Axis::horizontal) return {along(proposal.width), 0};
        if (axis == Axis::vertical) return {0, along(proposal.height)};
        return {along(proposal.width), along(proposal.height)};
    }

private:
    double minLength_ = 0;
};

std::unique_ptr<Node> SpacerElement::makeNode() const { return std::make_unique<SpacerNode>(); }

struct DividerElement final : Element {
    std::unique_ptr<Node> makeNode() const override;
};

class DividerNode final : public Node {
public:
    void update(const ElementPtr&, BuildContext& context) override { adopt(context); }
    // Fills the whole frame with the separator colour for the current scheme.
    void render(RenderContext& context) const override { context.canvas.fill(frame_, *drawnColor()); }
    std::string typeName() const override { return "Divider"; }
    std::optional<Color> drawnColor() const override {
        return environment_->colorScheme == ColorScheme::dark ? darkSeparator : lightSeparator;
    }

protected:
    Size sizeThatFits(const ProposedSize& proposal, LayoutContext&) override {
        // A missing or infinite offer gives 0, and a negative one is raised to 0. A width of 300
        // in a VStack gives 300 by dividerThickness.
        auto across = [](std::optional<double> offered) {
            return offered && std::isfinite(*offered) ? std::max(0.0, *offered) : 0.0;
        };
        // In an HStack the line stands upright and spans the height offered.
        if (stackAxis() == Axis::horizontal) return {dividerThickness, across(proposal.height)};
        return {across(proposal.width), dividerThickness};
    }
};

std::unique_ptr<Node> DividerElement::makeNode() const { return std::make_unique<DividerNode>(); }

struct EmptyElement final : Element {
    std::unique_ptr<Node> makeNode() const override;
};

class EmptyNode final : public Node {
public:
    void update(const ElementPtr&, BuildContext& context) override { adopt(context); }
    // Adding no items means a stack gives it neither a size nor a spacing gap.
    void appendLayoutItems(std::vector<Node*>&) override {}
    std::string typeName() const override { return "EmptyView"; }

protected:
    Size sizeThatFits(const ProposedSize&, LayoutContext&) override { return {}; }
};

std::unique_ptr<Node> EmptyElement::makeNode() const { return std::make_unique<EmptyNode>(); }

}  // namespace

ElementPtr Spacer::element() const {
    auto e = std::make_shared<SpacerElement>();
    e->minLength = minLength_;
    return e;
}

ElementPtr Divider::element() const { return std::make_shared<DividerElement>(); }

ElementPtr EmptyView::element() const {
    // A function-local static, so one element is built once and returned for every EmptyView.
    static const ElementPtr shared = std::make_shared<EmptyElement>();
    return shared;
}

// A default-constructed AnyView is an empty view.
AnyView::AnyView() : element_(EmptyView().element()) {}

}  // namespace platform

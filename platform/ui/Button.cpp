/*
 * A Button is described by a ButtonElement holding its action and label, and the graph turns that
 * element into a ButtonNode. On every update the node copies the newest action and updates the
 * label as its single child. A hit anywhere in the frame lands on the deepest hit inside the
 * label, or on the button itself. A tap is always consumed, and the action runs only while the
 * environment is enabled.
 */
#include "platform/ui/Button.hpp"

#include "platform/ui/Text.hpp"
#include "platform/ui/ViewGraph.hpp"

namespace platform {

namespace {

struct ButtonElement final : Element {
    std::function<void()> action;
    AnyView label;
    std::unique_ptr<Node> makeNode() const override;
};

class ButtonNode final : public WrapperNode {
public:
    void update(const ElementPtr& element, BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const ButtonElement&>(*element);
        action_ = e.action;
        updateChild(0, e.label.element(), context);
    }
    // Points outside the frame miss the button and its label entirely.
    Node* hitTest(Point point) override {
        if (!frame_.contains(point)) return nullptr;
        if (Node* hit = content().hitTest(point)) return hit;
        // Blank space inside the frame still belongs to the button.
        return this;
    }
    bool handleTap(const TapEvent&) override {
        if (environment_->isEnabled && action_) action_();
        // Reports the tap as handled even when disabled or without an action.
        return true;
    }
    std::string typeName() const override { return "Button"; }

private:
    std::function<void()> action_;
};

std::unique_ptr<Node> ButtonElement::makeNode() const { return std::make_unique<ButtonNode>(); }

}  // namespace

Button::Button(std::string title, std::function<void()> action)
    : action_(std::move(action)), label_(Text(std::move(title))) {}

ElementPtr Button::element() const {
    auto e = std::make_shared<ButtonElement>();
    e->action = action_;
    e->label = label_;
    return e;
}

}  // namespace platform

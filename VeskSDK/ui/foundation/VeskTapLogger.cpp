#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"

#include <cmath>

#include "platform/ui/ViewGraph.hpp"

namespace vesk {

namespace {

using platform::AnyView;
using platform::Node;

struct SimultaneousTapElement final : platform::Element {
    AnyView content;
    std::function<void()> action;
    std::unique_ptr<Node> makeNode() const override;
};

// Takes the hit for its whole content so that it hears every tap, hands the tap down the content's own chain
// first, then acts; a tap the content did not take goes on to the views behind.
class SimultaneousTapNode final : public platform::WrapperNode {
public:
    void update(const platform::ElementPtr& element, platform::BuildContext& context) override {
        adopt(context);
        const auto& e = static_cast<const SimultaneousTapElement&>(*element);
        action_ = e.action;
        updateChild(0, e.content.element(), context);
    }
    Node* hitTest(platform::Point point) override {
        inner_ = content().hitTest(point);
        return inner_ ? this : nullptr;
    }
    bool handleTap(const platform::TapEvent& event) override {
        bool taken = false;
        for (Node* node = inner_; node && node != this; node = node->parent())
            if (node->handleTap(event)) {
                taken = true;
                break;
            }
        inner_ = nullptr;
        if (environment().isEnabled && action_) action_();
        return taken;
    }
    std::string typeName() const override { return "SimultaneousTap"; }

private:
    std::function<void()> action_;
    Node* inner_ = nullptr;
};

std::unique_ptr<Node> SimultaneousTapElement::makeNode() const { return std::make_unique<SimultaneousTapNode>(); }

}  // namespace

AnyView simultaneousTap(AnyView content, std::function<void()> action) {
    auto element = std::make_shared<SimultaneousTapElement>();
    element->content = std::move(content);
    element->action = std::move(action);
    return AnyView(element);
}

void VeskTapLogger::tapped() const { reportEvent(tapEvent(parentMeta.viewId, label, disabled, value)); }

AnyView VeskTapLogger::body(AnyView content) const {
    return simultaneousTap(std::move(content), [logger = *this] { logger.tapped(); });
}

void VeskScrollLogger::dragChanged(double translationX, double translationY) const {
    if (std::hypot(translationX, translationY) < minimumDistance) return;
    reportEvent(scrollEvent(parentMeta.viewId, label, axis, translationX, translationY));
}

AnyView VeskScrollLogger::body(AnyView content) const {
    // The engine delivers no drags yet; `dragChanged` is what a drag gesture on the content calls.
    return content;
}

AnyView logTap(AnyView content, std::string label, PageMeta parentMeta, bool disabled, AnalyticsValue value) {
    return VeskTapLogger{std::move(label), std::move(parentMeta), disabled, std::move(value)}.body(std::move(content));
}

AnyView logScroll(AnyView content, std::optional<std::string> label, PageMeta parentMeta, VeskScrollAxis axis) {
    return VeskScrollLogger{std::move(label), std::move(parentMeta), axis}.body(std::move(content));
}

}  // namespace vesk

#include "VeskSDK/ui/input/VeskInputViewContentController.hpp"

namespace vesk {

VeskInputViewContentController::VeskInputViewContentController(platform::AnyView rootView)
    : view_(std::make_shared<platform::InputView>(std::move(rootView))) {}

std::shared_ptr<VeskInputViewContentController> VeskInputViewContentController::make(platform::AnyView rootView) {
    auto controller = std::make_shared<VeskInputViewContentController>(std::move(rootView));
    // The field may keep the input view after the controller is gone: the observer must not keep it.
    std::weak_ptr<VeskInputViewContentController> weak = controller;
    controller->view_->setLayoutObserver([weak](platform::InputView&) {
        if (auto c = weak.lock()) c->didLayout();
    });
    return controller;
}

void VeskInputViewContentController::setRootView(platform::AnyView rootView) { view_->setRootView(std::move(rootView)); }

void VeskInputViewContentController::didLayout() {
    auto d = delegate.lock();
    if (!d) return;
    d->viewWillLayoutSubviews(*this);
    d->viewDidLayoutSubviews(*this);
}

}  // namespace vesk

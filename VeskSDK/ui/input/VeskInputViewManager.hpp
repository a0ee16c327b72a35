#pragma once
// Hosts a configuration's input-view content for one native field and keeps the field's input views sized to
// it: after each layout pass of the hosted content it measures the content again and reloads the field's input
// views only when the measured size differs from the one of the last reload.
#include <memory>
#include <optional>

#include "VeskSDK/ui/input/VeskInputViewContentController.hpp"
#include "platform/ui/native/FirstResponder.hpp"

namespace vesk {

template <class Field>
class VeskInputViewManager final : public VeskInputViewContentControllerDelegate,
                                   public std::enable_shared_from_this<VeskInputViewManager<Field>> {
public:
    // Creation with the field and the first content (the bridge starts with an empty view).
    static std::shared_ptr<VeskInputViewManager> make(std::shared_ptr<Field> textField, platform::AnyView content) {
        auto manager = std::make_shared<VeskInputViewManager>(std::move(textField), std::move(content));
        manager->inputViewContentController->delegate = manager;
        return manager;
    }

    // Replaces the hosted content.
    void update(platform::AnyView content) { inputViewContentController->setRootView(std::move(content)); }

    void viewWillLayoutSubviews(VeskInputViewContentController&) override {}
    void viewDidLayoutSubviews(VeskInputViewContentController&) override {
        platform::Size size = inputViewController->intrinsicContentSize(contentWidth());
        if (lastIntrinsicContentSize && *lastIntrinsicContentSize == size) return;
        lastIntrinsicContentSize = size;
        textField->reloadInputViews();
    }

    VeskInputViewManager(std::shared_ptr<Field> field, platform::AnyView content)
        : textField(std::move(field)),
          inputViewContentController(VeskInputViewContentController::make(std::move(content))),
          inputViewController(inputViewContentController->view()) {}

    const std::shared_ptr<Field> textField;
    const std::shared_ptr<VeskInputViewContentController> inputViewContentController;
    // What the field is handed; it shows the hosted content.
    const std::shared_ptr<platform::InputView> inputViewController;
    std::optional<platform::Size> lastIntrinsicContentSize;

private:
    // The keyboard is as wide as the field's window.
    double contentWidth() const {
        auto window = textField->window();
        double width = window ? window->windowSize().width : 0;
        return width > 0 ? width : 390;
    }
};

}  // namespace vesk

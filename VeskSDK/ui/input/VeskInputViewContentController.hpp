#pragma once
// Hosts a view as a field's input view (or accessory) and tells a delegate about each of its layout passes,
// so the owner can re-measure the content and reload the field's input views when its size changed.
#include <memory>

#include "platform/ui/View.hpp"
#include "platform/ui/native/InputView.hpp"

namespace vesk {

class VeskInputViewContentController;

class VeskInputViewContentControllerDelegate {
public:
    virtual ~VeskInputViewContentControllerDelegate() = default;
    virtual void viewWillLayoutSubviews(VeskInputViewContentController& controller) = 0;
    virtual void viewDidLayoutSubviews(VeskInputViewContentController& controller) = 0;
};

class VeskInputViewContentController : public std::enable_shared_from_this<VeskInputViewContentController> {
public:
    static std::shared_ptr<VeskInputViewContentController> make(platform::AnyView rootView);

    // Content
    void setRootView(platform::AnyView rootView);
    // The self-sizing input view that shows the content.
    const std::shared_ptr<platform::InputView>& view() const { return view_; }

    // Told of each layout pass; held weakly.
    std::weak_ptr<VeskInputViewContentControllerDelegate> delegate;

    explicit VeskInputViewContentController(platform::AnyView rootView);

private:
    void didLayout();
    std::shared_ptr<platform::InputView> view_;
};

}  // namespace vesk

#pragma once
// A view hosted in place of the system keyboard (an input view) or in a bar above it (an input accessory view).
// It sizes itself: its height is what its content asks for at the keyboard's width, unless a fixed height is
// set. The platform reads that height when its responder becomes first responder and when the responder
// reloads its input views; whoever owns the content re-measures it after each layout and reloads when it grew
// or shrank.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.hpp"

namespace platform {

class Window;

class InputView {
public:
    explicit InputView(AnyView content = AnyView());
    ~InputView();
    InputView(const InputView&) = delete;
    InputView& operator=(const InputView&) = delete;

    // Content
    void setRootView(AnyView content);
    // A fixed height replaces the content's own; nothing goes back to measuring the content.
    void setHeight(std::optional<double> height);

    // Size
    // The content's ideal size at `width` (its height is what the keyboard panel takes).
    Size intrinsicContentSize(double width);
    double height(double width) { return intrinsicContentSize(width).height; }

    // Layout passes: runs `observer` after each pass (a content or height change), as a hosting controller
    // tells its delegate that it laid out.
    void setLayoutObserver(std::function<void(InputView&)> observer);

    // The window the content is hosted in (tests install a fixed-width text measurer on it).
    Window& hostWindow() { return *window_; }

private:
    void didLayout();

    std::unique_ptr<Window> window_;
    std::optional<double> height_;
    std::function<void(InputView&)> observer_;
};

}  // namespace platform

#pragma once
// A control that runs an action when tapped. Its label keeps its own look (the plain style); the whole frame
// of the label takes taps. A disabled button (`.disabled(true)` on it or above) ignores them.
#include <functional>
#include <string>

#include "platform/ui/View.hpp"

namespace platform {

class Button : public View<Button> {
public:
    Button(std::function<void()> action, AnyView label) : action_(std::move(action)), label_(std::move(label)) {}
    Button(std::string title, std::function<void()> action);
    ElementPtr element() const;

private:
    std::function<void()> action_;
    AnyView label_;
};

}  // namespace platform

#pragma once
// Views presented over a window's content: sheets (a card over the dimmed content, dismissed by dragging it
// down) and full-screen covers. Each window keeps them in a stack, latest on top; only the top one takes input.
// A view presents one with `.sheet(...)` or `.fullScreenCover(...)` (View.hpp) while its binding holds true or
// an item; the content is built only then.
#include <functional>

#include "platform/ui/ViewID.hpp"

namespace platform {

class Node;
class AnyView;

enum class PresentationStyle { sheet, fullScreenCover };

// One entry of a window's presentation stack.
class PresentedView {
public:
    virtual PresentationStyle presentationStyle() const = 0;
    virtual Node* presentedRoot() const = 0;
    // Dismisses it as the user does: the presentation and those above it go, the binding is written back
    // (false, or no item) and onDismiss runs with the next update's actions.
    virtual void dismiss() = 0;

protected:
    ~PresentedView() = default;
};

namespace detail {

// What a presenting modifier asks for at one evaluation.
struct PresentationRequest {
    PresentationStyle style = PresentationStyle::sheet;
    bool presented = false;
    ViewID identity;                    // another identity replaces the presented content (a new item)
    std::function<AnyView()> content;  // called only while presented
    std::function<void()> resetBinding;
    std::function<void()> onDismiss;
};

// An item's identity: its `id` member when it has one.
template <class T>
ViewID presentationIdentity(const T& item) {
    if constexpr (requires { ViewID(item.id); }) {
        return ViewID(item.id);
    } else {
        return ViewID(0);
    }
}

}  // namespace detail

}  // namespace platform

#pragma once
// Programmatic scrolling of whatever scroll view encloses a view: a ScrollLocator placed in the content (as a
// background, say) hands out a ScrollHandle at every update; the handle finds the nearest enclosing scroll view
// when asked to scroll.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

namespace platform {

class ScrollHandle {
public:
    explicit ScrollHandle(std::shared_ptr<NodeLink> locator) : locator_(std::move(locator)) {}

    // False when no scroll view encloses the locator (or the locator is gone).
    bool scrollToStart() const { return scrollToEdge(false); }
    bool scrollToEnd() const { return scrollToEdge(true); }
    // Brings the view carrying `id` into sight at `anchor` (see ScrollTarget), also a row of a lazy stack that
    // is not built yet. The scroll happens at the window's next layout; a missing id leaves the offset alone.
    // Inside withAnimation the content is drawn moving there.
    bool scrollTo(const ViewID& id, std::optional<UnitPoint> anchor = std::nullopt, Point offset = {}) const;
    // Moves the content to an offset along the axis (clamped to the content's ends) at the next layout.
    bool scrollToOffset(double offset) const;
    // A description of the enclosing scroll view (its kind and frame), if there is one.
    std::optional<std::string> scrollViewDescription() const;

private:
    Node* enclosingScrollView() const;
    bool scrollToEdge(bool end) const;
    std::shared_ptr<NodeLink> locator_;
};

// Draws nothing and takes the space it is offered.
class ScrollLocator : public View<ScrollLocator> {
public:
    explicit ScrollLocator(std::function<void(ScrollHandle)> onUpdate) : onUpdate_(std::move(onUpdate)) {}
    ElementPtr element() const;

private:
    std::function<void(ScrollHandle)> onUpdate_;
};

}  // namespace platform

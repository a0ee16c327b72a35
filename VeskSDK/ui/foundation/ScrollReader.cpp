/*
 * A ScrollReader owns one forwarding proxy for its whole lifetime and hands it to its content. The
 * locator placed behind that content supplies a scroll handle, wrapped in a coordinator that the
 * proxy then forwards to. Calls made before the locator reports do nothing.
 */
#include "VeskSDK/ui/foundation/ScrollReader.hpp"

#include "platform/runtime/Console.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "platform/ui/Shapes.hpp"

namespace vesk {

using platform::AnyView;

void ScrollViewBackgroundReader::Coordinator::scroll(bool toEnd) {
    auto description = handle_ ? handle_->scrollViewDescription() : std::nullopt;
    if (!description) {
        platform::Console::print("Scroll view not found.");
        return;
    }
    platform::Console::print("srll: " + *description);
    if (toEnd) {
        handle_->scrollToEnd();
    } else {
        handle_->scrollToStart();
    }
}

AnyView ScrollViewBackgroundReader::body() const {
    // A new coordinator is made on each body evaluation, and the latest one reported replaces the
    // previous one in the proxy.
    auto coordinator = std::make_shared<Coordinator>();
    auto hand = setProxy;
    return platform::ScrollLocator([coordinator, hand](platform::ScrollHandle handle) {
        // The handle is stored before the coordinator is handed out, so the coordinator can scroll
        // at once.
        coordinator->setHandle(std::move(handle));
        if (hand) hand(coordinator);
    });
}

ScrollReader::ScrollReader(std::function<AnyView(std::shared_ptr<ScrollProxyProtocol>)> content)
    : content(std::move(content)), proxy_(std::make_shared<ForwardingProxy>()) {}

AnyView ScrollReader::body() const {
    auto proxy = proxy_;
    return content(proxy).background(ScrollViewBackgroundReader{
        {}, [proxy](std::shared_ptr<ScrollProxyProtocol> finder) { proxy->other = std::move(finder); }});
}

AnyView measureHeight(AnyView content, platform::Binding<double> height) {
    return content.background(platform::GeometryReader([height](const platform::GeometryProxy& proxy) {
        double measured = proxy.size.height;
        // The height is written one main-queue turn later rather than during layout, and only when
        // it differs, so an unchanged height sets nothing.
        platform::MainQueue::shared().post([height, measured] {
            if (height.get() != measured) height.set(measured);
        });
        return AnyView(platform::Color::clear);
    }));
}

}  // namespace vesk

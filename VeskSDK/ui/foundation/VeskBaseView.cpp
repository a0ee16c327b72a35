/*
 * Chooses portrait or landscape for the overview scaffold and lays out the header, left and right
 * parts to match. The device orientation recorded on first appearance is preferred. Until then the
 * window's interface orientation is translated into a device orientation and stands in for it. The
 * window also decides when the device lies flat or is unknown.
 */
#include "VeskSDK/ui/foundation/VeskBaseView.hpp"

#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;
using platform::InterfaceOrientation;

bool isLandscapeLayout(DeviceOrientation device, std::optional<InterfaceOrientation> window) {
    switch (device) {
        case DeviceOrientation::portrait:
        case DeviceOrientation::portraitUpsideDown:
            return false;
        case DeviceOrientation::landscapeLeft:
        case DeviceOrientation::landscapeRight:
            return true;
        case DeviceOrientation::unknown:
        case DeviceOrientation::faceUp:
        case DeviceOrientation::faceDown:
            break;
    }
    // Reached only for unknown or flat devices; an absent window equals neither landscape value,
    // so the result is portrait.
    return window == InterfaceOrientation::landscapeLeft || window == InterfaceOrientation::landscapeRight;
}

// The landscape sides swap: a window in landscapeLeft maps to a device in landscapeRight and the
// other way round; unknown stays unknown.
DeviceOrientation deviceOrientation(InterfaceOrientation window) {
    switch (window) {
        case InterfaceOrientation::portrait: return DeviceOrientation::portrait;
        case InterfaceOrientation::portraitUpsideDown: return DeviceOrientation::portraitUpsideDown;
        case InterfaceOrientation::landscapeLeft: return DeviceOrientation::landscapeRight;
        case InterfaceOrientation::landscapeRight: return DeviceOrientation::landscapeLeft;
        case InterfaceOrientation::unknown: break;
    }
    return DeviceOrientation::unknown;
}

bool VeskBaseView::isLandscape() const {
    // The window stands for the device until the scaffold has taken the device's orientation, once.
    return isLandscapeLayout(storedOrientation->value_or(deviceOrientation(*orientation)), *orientation);
}

AnyView VeskBaseView::body() const {
    bool landscape = isLandscape();
    std::vector<AnyView> items;
    // In portrait the left part scrolls above the right one and is told it is not in landscape.
    if (!landscape && left) items.push_back(left(false));
    if (right) items.push_back(right());
    AnyView content = platform::LazyVStack(platform::HorizontalAlignment::center, std::nullopt,
                                           platform::PinnedViews::sectionHeaders, std::move(items))
                          .frame(platform::FlexibleFrame{.maxHeight = platform::infinity,
                                                         .alignment = platform::Alignment::leading});
    std::vector<AnyView> column;
    if (!landscape && header) column.push_back(header());
    column.push_back(platform::ScrollView(content));
    std::vector<AnyView> row;
    // In landscape the left part sits outside the scroll view, as a fixed leading column beside
    // it.
    if (landscape && left) row.push_back(left(true));
    row.push_back(platform::VStack(std::move(column)));
    // The device orientation is taken from the window when the body is built and is stored only if
    // nothing is stored yet, so later turns keep the first layout.
    return platform::HStack(std::move(row)).onAppear([stored = storedOrientation, device = deviceOrientation(*orientation)] {
        if (!*stored) stored.set(device);
    });
}

}  // namespace vesk

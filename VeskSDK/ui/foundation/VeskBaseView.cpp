#include "VeskSDK/ui/foundation/VeskBaseView.hpp"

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
    return window == InterfaceOrientation::landscapeLeft || window == InterfaceOrientation::landscapeRight;
}

bool VeskBaseView::isLandscape() const {
    // The window is the device here: its orientation stands for both.
    DeviceOrientation device = DeviceOrientation::unknown;
    switch (*orientation) {
        case InterfaceOrientation::portrait: device = DeviceOrientation::portrait; break;
        case InterfaceOrientation::portraitUpsideDown: device = DeviceOrientation::portraitUpsideDown; break;
        case InterfaceOrientation::landscapeLeft: device = DeviceOrientation::landscapeRight; break;
        case InterfaceOrientation::landscapeRight: device = DeviceOrientation::landscapeLeft; break;
        case InterfaceOrientation::unknown: break;
    }
    return isLandscapeLayout(device, *orientation);
}

AnyView VeskBaseView::body() const {
    bool landscape = isLandscape();
    std::vector<AnyView> items;
    if (!landscape && left) items.push_back(left(false));
    if (right) items.push_back(right());
    AnyView content = platform::VStack(std::move(items))
                          .frame(platform::FlexibleFrame{.maxHeight = platform::infinity,
                                                         .alignment = platform::Alignment::leading});
    std::vector<AnyView> column;
    if (!landscape && header) column.push_back(header());
    column.push_back(platform::ScrollView(content));
    std::vector<AnyView> row;
    if (landscape && left) row.push_back(left(true));
    row.push_back(platform::VStack(std::move(column)));
    return platform::HStack(std::move(row));
}

}  // namespace vesk

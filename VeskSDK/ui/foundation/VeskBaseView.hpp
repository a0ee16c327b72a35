#pragma once
// The page layout of the overview screens: in portrait the header on top and one vertical scroll view holding
// the left part then the right part; in landscape no header, the left part as a fixed leading column and only
// the right part scrolling beside it. The scroll view's content is a lazy stack whose section headers stay pinned.
#include <functional>
#include <optional>

#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"

namespace vesk {

// Device orientations as the platform numbers them.
enum class DeviceOrientation { unknown, portrait, portraitUpsideDown, landscapeLeft, landscapeRight, faceUp, faceDown };

// A definite device orientation decides; otherwise (unknown, flat) the window's interface orientation does, and
// no window means portrait.
bool isLandscapeLayout(DeviceOrientation device, std::optional<platform::InterfaceOrientation> window);
// The device orientation a window's orientation shows: a window turned to the right is a device turned left.
DeviceOrientation deviceOrientation(platform::InterfaceOrientation window);

struct VeskBaseView : platform::View<VeskBaseView> {
    VeskBaseView(std::function<platform::AnyView()> header, std::function<platform::AnyView(bool)> left,
                 std::function<platform::AnyView()> right)
        : header(std::move(header)), left(std::move(left)), right(std::move(right)) {}

    platform::Environment<platform::InterfaceOrientation> orientation{platform::EnvironmentKey<platform::InterfaceOrientationKey>{}};
    // The device's orientation when the scaffold first came on screen; later turns leave the layout as it is.
    platform::State<std::optional<DeviceOrientation>> storedOrientation{std::nullopt};
    std::function<platform::AnyView()> header;
    std::function<platform::AnyView(bool isLandscape)> left;  // may be empty
    std::function<platform::AnyView()> right;                 // may be empty

    bool isLandscape() const;
    platform::AnyView body() const;
};

}  // namespace vesk

#pragma once
// The look of every on/off switch of the kit: the toggle's label, a flexible space, and a switch the kit draws
// itself (a platform-like one or the kit's compact one, by the global "use-native-switch" flag). A tap on the
// switch flips the bound Boolean; the label and the space take no taps.
//
//   vesk::toggle(Text("Round-ups"), isOnBinding, config)
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

// What a toggle hands its style: the label the screen built and the on/off binding.
struct ToggleStyleConfiguration {
    platform::AnyView label;
    platform::Binding<bool> isOn;
};

struct VeskSwitchStyle {
    platform::ColorScheme colorScheme = platform::ColorScheme::light;
    std::shared_ptr<Config> config;
    // Right to left the switch mirrors: on puts the knob at the left end.
    platform::LayoutDirection layoutDirection = platform::LayoutDirection::leftToRight;

    platform::Color onColor() const;
    platform::AnyView makeBody(const ToggleStyleConfiguration& configuration) const;
    platform::AnyView buildNativeSwitch(const ToggleStyleConfiguration& configuration) const;
    platform::AnyView buildCustomSwitch(const ToggleStyleConfiguration& configuration) const;
};

// A toggle drawn by VeskSwitchStyle in the colour scheme of where it is placed.
struct VeskToggle : platform::View<VeskToggle> {
    VeskToggle(platform::AnyView label, platform::Binding<bool> isOn, std::shared_ptr<Config> config)
        : label(std::move(label)), isOn(std::move(isOn)), config(std::move(config)) {}

    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    platform::Environment<platform::LayoutDirection> layoutDirection{&platform::EnvironmentValues::layoutDirection};
    platform::AnyView label;
    platform::Binding<bool> isOn;
    std::shared_ptr<Config> config;

    platform::AnyView body() const;
};

inline platform::AnyView toggle(platform::AnyView label, platform::Binding<bool> isOn, std::shared_ptr<Config> config) {
    return VeskToggle(std::move(label), std::move(isOn), std::move(config));
}

}  // namespace vesk

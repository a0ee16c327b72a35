/*
 * Builds the kit's toggle. VeskToggle reads the colour scheme and layout direction from the
 * environment and hands them, with its label and binding, to VeskSwitchStyle. makeBody then picks
 * one of two switch drawings by the config flag. Both drawings read the binding once to place the
 * knob and colour the track. On a tap they flip the binding under an animation, so the view
 * redraws with the knob at the other end.
 */
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"

#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;

namespace {
// The platform's fifth system grey, the off track of the platform-like switch.
constexpr platform::Color systemGray5 = platform::Color::rgba8(229, 229, 234);
// How far, in points, the knob sits from the centre of its frame at either end.
constexpr double knobTravel = 10;

// The knob moves to its new end under the drawing's own animation.
void flip(const platform::Binding<bool>& isOn, const platform::Animation& animation) {
    // The captured binding is read and negated inside the animation block, so the change is
    // animated.
    platform::withAnimation(animation, [isOn] { isOn.set(!isOn.get()); });
}

// Offsets are not mirrored by the layout, so the knob's move follows the direction here.
double knobOffset(bool on, platform::LayoutDirection direction) {
    // Left to right, on gives +10 and off gives -10; right to left, the signs swap.
    double towardsOn = direction == platform::LayoutDirection::rightToLeft ? -knobTravel : knobTravel;
    return on ? towardsOn : -towardsOn;
}
}  // namespace

platform::Color VeskSwitchStyle::onColor() const { return paletteColor(paletteFor(*config, colorScheme).switchColor); }

AnyView VeskSwitchStyle::makeBody(const ToggleStyleConfiguration& configuration) const {
    AnyView control = config->global->structure->useNativeSwitch ? buildNativeSwitch(configuration)
                                                                 : buildCustomSwitch(configuration);
    return platform::HStack({configuration.label, platform::Spacer(), control});
}

AnyView VeskSwitchStyle::buildNativeSwitch(const ToggleStyleConfiguration& configuration) const {
    bool on = configuration.isOn.get();
    // The track takes the palette's switch colour when on and the fixed grey when off.
    auto track = platform::RoundedRectangle(16).fill(on ? onColor() : systemGray5).frame(50, 29);
    auto knob = platform::Circle()
                    .fill(platform::Color::white)
                    .shadow(platform::Color::black.opacity(0.33), 1, 0, 1)
                    .padding(1.5)
                    .frame(50, 29)
                    .offset(knobOffset(on, layoutDirection), 0);
    auto isOn = configuration.isOn;
    // The switch is tappable as a button, and the flip animates over 0.1 seconds.
    return platform::Button([isOn] { flip(isOn, platform::Animation::easeInOut(0.1)); },
                            platform::ZStack({track, knob}));
}

AnyView VeskSwitchStyle::buildCustomSwitch(const ToggleStyleConfiguration& configuration) const {
    bool on = configuration.isOn.get();
    // The compact track keeps the switch colour at 0.2 in both states, so only the knob shows the
    // state: white when off, full switch colour when on. The 20-point knob is taller than the
    // 14-point track.
    auto track = platform::ColorView(platform::Color::clear)
                     .frame(34, 14)
                     .background(platform::ColorView(paletteColor(paletteFor(*config, colorScheme).switchColor, 0.2)))
                     .cornerRadius(99);
    auto knob = platform::Circle()
                    .fill(on ? onColor() : platform::Color::white)
                    .frame(20, 20)
                    .shadow(paletteColor(paletteFor(*config, colorScheme).foreground), 0.5, 0, 0.5)
                    .offset(knobOffset(on, layoutDirection), 0);
    auto isOn = configuration.isOn;
    return platform::ZStack({track, knob}).onTapGesture(
        [isOn] { flip(isOn, platform::Animation::spring(0.5, 1.0, 0)); });
}

AnyView VeskToggle::body() const {
    // The environment values are read here because the style is a plain struct that takes them as
    // fields.
    return VeskSwitchStyle{*colorScheme, config, *layoutDirection}.makeBody(ToggleStyleConfiguration{label, isOn});
}

}  // namespace vesk

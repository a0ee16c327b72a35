/*
 * Draws the call-to-action button. body() lays out the full-width centred label and puts buildBg()
 * behind it; both take their tint from activeColor(). An outlined button gets a stroked shape and
 * a label in the active colour. A filled one gets a faint shadowed layer under the filled shape
 * and a label in the palette's background colour. The platform button is passed to
 * reportTapsAsControl together with the disabled flag.
 */
#include "VeskSDK/ui/controls/VeskButton.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/ControlTapReporting.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;

platform::Color VeskButton::activeColor() const {
    auto base = color ? *color : paletteColor(paletteFor(*config, *colorScheme).primary);
    // The dimming applies to a caller's colour as well, so it reaches an outlined label, the
    // stroke and the fill alike.
    return base.opacity(disabled ? 0.25 : 1.0);
}

AnyView VeskButton::buildBg() const {
    platform::RoundedRectangle shape(double(config->global->buttons->radius), platform::RoundedCornerStyle::continuous);
    // Outlined: only the stroke is drawn, its width taken from the config's button border, so the
    // parent shows through.
    if (outlined) return shape.stroke(activeColor(), platform::StrokeStyle{double(config->global->buttons->border)});
    auto foreground = paletteColor(paletteFor(*config, *colorScheme).foreground);
    // Filled: the bottom layer is a 10% foreground tile whose shadow and blur give the soft edge;
    // the filled shape on top covers its middle.
    return platform::ZStack({
        platform::ColorView(foreground.opacity(0.1)).clipShape(shape).shadow(foreground, 25, 0, 15).blur(1),
        shape.fill(activeColor()),
    });
}

AnyView VeskButton::body() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    auto labelColor = outlined ? activeColor() : paletteColor(palette.background);
    double padding = config->global->buttons->verticalPadding;
    auto content = platform::Text(tr(label))
                       .font(config->h1())
                       .foregroundColor(labelColor)
                       .multilineTextAlignment(platform::TextAlignment::center)
                       .padding(platform::EdgeInsets{padding, 0, padding, 0})
                       .frame(platform::FlexibleFrame{.maxWidth = platform::infinity})
                       .background(buildBg());
    // The closure holds its own copy of onTap, and an empty function makes a tap do nothing.
    auto action = onTap;
    auto button = platform::Button([action] { if (action) action(); }, content).disabled(disabled);
    // The disabled flag goes to the reporter as well, since the platform button ignores taps while
    // disabled.
    return reportTapsAsControl(button, viewId(), parentMeta, disabled);
}

}  // namespace vesk

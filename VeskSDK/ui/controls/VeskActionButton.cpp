/*
 * Draws a text action, optionally led by a kit image, as a button. A tap runs the action and then
 * resigns every first responder. Taps are reported through the shared control reporting, which is
 * told whether the action is disabled.
 */
#include "VeskSDK/ui/controls/VeskActionButton.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/controls/ControlTapReporting.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/native/FirstResponder.hpp"

namespace vesk {

using platform::AnyView;

platform::Color VeskActionButton::activeColor() const {
    const auto& palette = paletteFor(*config, *colorScheme);
    // Disabled takes precedence over the caller's `color`, so a disabled action is always drawn in
    // the hint colour.
    if (disabled) return paletteColor(palette.hint);
    return color ? *color : paletteColor(palette.active);
}

AnyView VeskActionButton::body() const {
    auto text = platform::Text(tr(label))
                    .underline(config->global->buttons->underlineActions)
                    .font(config->actionFont())
                    .foregroundColor(activeColor());
    std::vector<AnyView> row;
    // Only the kit's own images lead an action: an unknown name draws nothing rather than the "default" image.
    auto bundle = Config::resourceBundle();
    if (leadingIcon && bundle && bundle->imageAsset(*leadingIcon))
        row.push_back(Config::loadKitImage(*leadingIcon).scaledToFit());
    row.push_back(text);
    // The spacer is added whenever a leading icon name is set, even one the bundle lacks, so the
    // text is pushed toward the leading edge in both cases.
    if (leadingIcon) row.push_back(platform::Spacer());
    auto action = onTap;
    auto button = platform::Button(
                      [action] {
                          if (action) action();
                          platform::FirstResponder::resignAll();
                      },
                      platform::HStack(std::move(row)))
                      .disabled(disabled);
    return reportTapsAsControl(button, viewId(), parentMeta, disabled);
}

}  // namespace vesk

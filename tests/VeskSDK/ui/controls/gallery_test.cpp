// Renders the controls with real fonts, in light and dark, to PNG files for people to look at. Files go to
// $VESK_SCREENSHOTS_DIR (or the build directory's screenshots/); each is compared with its reference picture.
#include <gtest/gtest.h>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskChip.hpp"
#include "VeskSDK/ui/controls/VeskDatePicker.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"
#include "VeskSDK/ui/controls/VeskTag.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::HorizontalAlignment;
using platform::Text;

// Builds a column of buttons, action buttons, icon buttons, chips, tags, two toggles and a stepper
// on the scheme's background. The switch flag is written into config before the column is built.
AnyView controlsPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, bool nativeSwitch) {
    const auto& palette = paletteFor(*config, scheme);
    auto meta = testing::pageMeta("gallery");
    // The lambda takes selected then disabled, but passes them to VeskChip as disabled then
    // selected. fixedSize keeps each chip at its natural width within its row.
    auto chip = [&](std::string label, bool selected, bool disabled) {
        return AnyView(VeskChip(std::move(label), nullptr, config, disabled, selected, std::nullopt, std::nullopt, meta)
                           .fixedSize());
    };
    // Tags are built enabled, and only selected varies.
    auto tag = [&](std::string label, bool selected) { return AnyView(VeskTag(std::move(label), nullptr, config, false, selected)); };
    auto label = [&](std::string text) { return AnyView(Text(std::move(text)).font(config->body()).foregroundColor(paletteColor(palette.foreground))); };
    // This writes into the config the caller passed in, which is why each look makes a fresh one.
    config->global->structure->useNativeSwitch = nativeSwitch;
    return platform::VStack(HorizontalAlignment::leading, 14, {
        VeskButton("Confirm", nullptr, config, false, false, std::nullopt, "confirm", meta),
        VeskButton("Delete goal", nullptr, config, false, false, colorFromHex(palette.error), "delete", meta),
        VeskButton("Cancel", nullptr, config, false, true, std::nullopt, "cancel", meta),
        VeskButton("Disabled", nullptr, config, true, false, std::nullopt, std::nullopt, meta),
        platform::HStack({
            VeskActionButton("View all", nullptr, config, false, std::nullopt, std::nullopt, std::nullopt, meta),
            VeskActionButton("Disabled", nullptr, config, true, std::nullopt, std::nullopt, std::nullopt, meta),
        }),
        VeskActionButton("Report a problem", nullptr, config, false, std::nullopt, std::string("vesk_sdk_asset_report"),
                         std::nullopt, meta),
        platform::HStack({
            IconButton("vesk_sdk_asset_filter", nullptr, std::string("3"), config, false, true, std::nullopt, meta),
            IconButton("vesk_sdk_asset_calendar", nullptr, std::nullopt, config, false, false, std::nullopt, meta),
            IconButton("xmark", nullptr, std::nullopt, config, true, true, std::nullopt, meta),
        }),
        platform::HStack({chip("Active", true, false), chip("Achieved", false, false), chip("Off", true, true),
                          chip("Closed", false, true)}),
        platform::HStack({tag("groceries", true), tag("weekend", false), tag("subscriptions", false)}),
        toggle(label("Round-ups"), platform::Binding<bool>::constant(true), config),
        toggle(label("Over-budget alert"), platform::Binding<bool>::constant(false), config),
        VeskStepperView("phase_stepper", meta, 3, 1, nullptr, config),
        platform::Spacer(),
    }).padding(20).frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(palette.background)));
}

// Two date pickers on the scheme's background: the first gets two dates, the second a date and
// nullopt.
AnyView calendarPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    return platform::VStack({
        VeskDatePicker(date("2024-3-5"), date("2024-3-19"), config, nullptr, std::string("calendar"),
                       testing::pageMeta("gallery")),
        VeskDatePicker(date("2024-4-10"), std::nullopt, config, nullptr, std::string("calendar"),
                       testing::pageMeta("gallery")),
        platform::Spacer(),
    }).frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)));
}

// Sets the shared first and last transaction dates and renders each scheme. There is no drawsLook
// filter, and the layout direction is the default. Resetting the globals afterwards keeps these
// dates from later tests.
TEST(ControlsGallery, rendersTheCalendarInLightAndDark) {
    auto dir = testing::screenshotsDir();
    VeskGlobals::shared().firstTransactionDate.set(date("2024-1-10"));
    VeskGlobals::shared().lastTransactionDate.set(date("2024-4-12"));
    for (auto scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
        auto config = Config::makeDefault();
        // The window is 390 by 1100 at a scale of 2.
        platform::Window window(calendarPage(config, scheme), {390, 1100}, 2);
        window.setColorScheme(scheme);
        window.layout();
        // For example, dark gives controls_calendar_dark.png, and its stem is the reference name.
        auto file = dir / (std::string("controls_calendar") + (scheme == platform::ColorScheme::dark ? "_dark.png" : "_light.png"));
        testsupport::expectMatchesReference(window, file.stem().string());
    }
    VeskGlobals::shared().reset();
}

// There are up to eight looks: two switch kinds by two schemes by two directions. Each is kept
// only when drawsLook accepts it under the name native or drawn.
TEST(ControlsGallery, rendersLightAndDarkPngs) {
    auto dir = testing::screenshotsDir();
    for (bool nativeSwitch : {false, true}) {
        for (auto scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
            for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
                if (!testsupport::drawsLook(nativeSwitch ? "native" : "drawn", scheme, direction)) continue;
                // A fresh config, since controlsPage writes the switch flag into it.
                auto config = Config::makeDefault();
                platform::Window window(controlsPage(config, scheme, nativeSwitch), {390, 844}, 2);
                window.setColorScheme(scheme);
                window.setLayoutDirection(direction);
                // The safe-area insets are set before layout so that layout takes them into
                // account.
                window.setSafeAreaInsets({47, 0, 34, 0});
                window.layout();
                // Runs the work queued on the main queue until it is idle before the picture is
                // taken, so nothing queued during layout is left undrawn.
                platform::MainQueue::shared().runUntilIdle();
                // Names read controls, then _native_switch for the native kind, then _dark or
                // _light, then _rtl for right to left. Drawn, light, left to right is
                // controls.png; native, dark, right to left is
                // controls_native_switch_dark_rtl.png.
                auto file = dir / (std::string("controls") + (nativeSwitch ? "_native_switch" : "") +
                                   (scheme == platform::ColorScheme::dark ? "_dark" : "_light") +
                                   (direction == platform::LayoutDirection::rightToLeft ? "_rtl.png" : ".png"));
                testsupport::expectMatchesReference(window, file.stem().string());
            }
        }
    }
}

}  // namespace
}  // namespace vesk

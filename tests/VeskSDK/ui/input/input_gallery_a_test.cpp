// Renders the styled text field and the currency field in their states (empty, placeholder, focused, error,
// disabled), light and dark, left to right and right to left, to PNG files for people to look at. Files go to
// $VESK_SCREENSHOTS_DIR (or the build directory's screenshots/); each is compared with its reference picture.
#include <gtest/gtest.h>

#include "InputFixtures.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/input/CurrencyField.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"
#include "platform/ui/Stack.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Binding;
using Error = std::optional<std::string>;

// Builds one tall page with every text field state and two currency fields. Only two rows carry
// ids, "focused" and "amount", and the test looks those ids up to choose which field takes the
// focus. The background colour comes from the palette for the scheme passed in, so it follows the
// same scheme the window is later set to.
AnyView formPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    auto meta = testing::pageMeta("gallery");
    // Wraps VeskTextField so each row only states what differs. Text and error come from constant
    // bindings built from the arguments, and the label strings are passed through as written.
    auto field = [&](std::optional<std::string> label, std::optional<std::string> placeholder, std::string text,
                     Error error, bool numeric, bool multiline, std::optional<std::string> icon = std::nullopt,
                     std::optional<std::string> trailing = std::nullopt) {
        return VeskTextField(config, std::move(label), std::move(placeholder), std::move(icon), std::move(trailing),
                             Binding<std::string>::constant(std::move(text)), Binding<Error>::constant(error), nullptr,
                             nullptr, nullptr, numeric, multiline, std::nullopt, meta);
    };
    // CurrencyField with a constant optional amount: nullopt draws the empty field and a number
    // draws it filled.
    auto amount = [](std::optional<double> value) {
        return CurrencyField("Enter amount", Binding<std::optional<double>>::constant(value));
    };
    return platform::VStack(platform::HorizontalAlignment::leading, 14, {
        field("vesk_sdk_str_category_name", std::nullopt, "", std::nullopt, false, false),
        field("vesk_sdk_str_brand_name", std::string("e.g. Corner Café"), "", std::nullopt, false, false),
        AnyView(field("Goal name", std::string("Name your goal"), "Holiday in Muscat", std::nullopt,
                      false, false))
            .id("focused"),
        field("vesk_sdk_str_amount", std::string("0.00"), "12.5.0", std::string("vesk_sdk_str_enter_amount"), true,
              false, std::nullopt, std::string("AED")),
        field("vesk_sdk_str_fixed_amount", std::nullopt, "250", std::nullopt, true, false, std::nullopt,
              std::string("AED")),
        AnyView(field("vesk_sdk_str_amount", std::nullopt, "1200", std::nullopt, true, false,
                      std::string("vesk_sdk_asset_calendar")))
            .disabled(true)
            .opacity(0.5),
        field("vesk_sdk_str_notes", std::string("Add a note"), "", std::nullopt, false, true),
        amount(std::nullopt),
        AnyView(amount(1234.5)).id("amount"),
        platform::Spacer(),
    })
        .padding(20)
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)));
}

TEST(InputGalleryA, RendersTheStyledAndCurrencyFieldsInTheirStates) {
    using platform::ColorScheme;
    using platform::LayoutDirection;
    testing::ManualTime time;
    auto dir = testing::screenshotsDir();
    // Walks 2 focus targets by 2 directions by 2 schemes, at most 8 pictures; drawsLook may skip
    // some combinations.
    for (std::string focused : {"focused", "amount"})
        for (auto direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft})
            for (auto scheme : {ColorScheme::light, ColorScheme::dark}) {
                if (!testsupport::drawsLook(focused, scheme, direction)) continue;
                // A new config and window are built for each combination, so one picture carries
                // nothing from the one before.
                auto config = Config::makeDefault();
                // The page is laid out at 390 by 1300 points with a scale of 2.
                platform::Window window(formPage(config, scheme), {390, 1300}, 2);
                window.setColorScheme(scheme);
                window.setLayoutDirection(direction);
                // The first layout creates the native views that the inspector looks up. After the
                // focus is set, the main queue is drained and the window laid out again, so the
                // focused look is what gets drawn.
                window.layout();
                platform::NativeInspector native(window);
                native.focus(native.nativeView(focused));
                platform::MainQueue::shared().runUntilIdle();
                window.layout();
                // For example, "amount" with right to left and dark gives
                // input_fields_currency_focused_rtl_dark.png. The reference is named by the stem,
                // without ".png".
                auto file = dir / (std::string(focused == "amount" ? "input_fields_currency_focused" : "input_fields") +
                                   (direction == LayoutDirection::rightToLeft ? "_rtl" : "_ltr") +
                                   (scheme == ColorScheme::dark ? "_dark.png" : "_light.png"));
                testsupport::expectMatchesReference(window, file.stem().string());
                // The focus is given up after the comparison, before the window goes out of scope.
                native.resign();
            }
}

}  // namespace
}  // namespace vesk

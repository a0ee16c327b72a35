// Renders the period header and the month/year picker with real fonts, light and dark, left to right and right
// to left, to PNG files for people to look at. Files go to $VESK_SCREENSHOTS_DIR (or the build directory's
// screenshots/); each is compared with its reference picture.
#include <gtest/gtest.h>

#include "PeriodFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/model/DatePickerHeader.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/VeskMonthYearPicker.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// The header as a screen builds it, with the parts a gallery row varies.
struct HeaderLook {
    // No record by default; the header's top block then falls back to title or close row.
    std::shared_ptr<const DatePickerheaderProtocol> header{};
    std::optional<std::string> title{};
    std::optional<std::string> preTrailingIcon{};
    std::optional<TrailingElements> preTrailingType{};
    std::optional<std::string> trailingIcon{};
    std::optional<std::string> trailingIconBadge{};
    // header() passes a no-op dismiss callback when set and an empty std::function otherwise.
    bool withDismiss = false;
    bool hideDatePickerButton = false;
};

// Every gallery header shows the same period, 5 to 19 March 2024, whose label "5 Mar - 19 Mar" the
// picker page taps. The content text takes the scheme's hint colour, so dark pictures use dark
// palette colours.
AnyView header(const std::shared_ptr<Config>& config, const HeaderLook& look, platform::ColorScheme scheme) {
    // One constant false flag serves both sheets, and the sheet builders return empty views, so no
    // sheet is ever presented in a picture.
    auto off = platform::Binding<bool>::constant(false);
    auto empty = [] { return AnyView(); };
    auto content = platform::Text("Screen content")
                       .font(config->body())
                       .foregroundColor(paletteColor(paletteFor(*config, scheme).hint))
                       .padding(20);
    // The selection and both end-element callbacks are no-ops or null: the pictures only need the
    // drawn state.
    return DatePickerView(Period{*date("2024-3-5"), *date("2024-3-19")}, config, look.header, look.title,
                          look.trailingIcon, std::nullopt, look.trailingIconBadge, off, empty, look.preTrailingIcon,
                          look.preTrailingType, std::nullopt, off, empty, false, look.hideDatePickerButton,
                          [](const Period&) {}, nullptr, nullptr, look.withDismiss ? [] {} : std::function<void()>(),
                          content, testing::pageMeta("gallery"));
}

// Rows are taken by value so the trailing Spacer, which pushes the rows to the top, is not added
// to the caller's vector.
AnyView page(std::vector<AnyView> rows, const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    rows.push_back(platform::Spacer());
    // Leading alignment with no spacing, stretched to fill the window, over the scheme's
    // background colour.
    return platform::VStack(platform::HorizontalAlignment::leading, 0, std::move(rows))
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)));
}

AnyView headersPage(platform::ColorScheme scheme) {
    auto config = Config::makeDefault();
    // A second config, so only the row built with it draws trends as an action button.
    auto trendsAction = Config::makeDefault();
    trendsAction->global->structure->useActionForTrends = true;
    // A negative amount with a subtitle and all three flags set, making the record row as full as
    // it gets.
    auto groceries = asDatePickerHeader(DatePickerHeader{"Groceries", -1250.5, std::string("12 transactions"),
                                                         std::nullopt, true, true, true});
    auto row = [&](const std::shared_ptr<Config>& c, HeaderLook look, double height) {
        // Clipped: each header's hidden picker card waits just below its own frame.
        return header(c, look, scheme).frame(platform::FixedFrame{std::nullopt, height}).clipped();
    };
    // Four rows: record with both end icons and a badge, title with trends as an action, close
    // row, and a filter-only row without the period button; each fixed height is chosen by hand
    // for its row.
    return page({
                    row(config, {.header = groceries, .preTrailingIcon = "vesk_sdk_asset_trend",
                                 .preTrailingType = TrailingElements::trends, .trailingIcon = "vesk_sdk_asset_filter",
                                 .trailingIconBadge = "2"}, 230),
                    row(trendsAction, {.title = "Category trends", .preTrailingIcon = "vesk_sdk_asset_trend",
                                       .preTrailingType = TrailingElements::trends,
                                       .trailingIcon = "vesk_sdk_asset_filter"}, 160),
                    row(config, {.withDismiss = true}, 150),
                    row(config, {.trailingIcon = "vesk_sdk_asset_filter", .hideDatePickerButton = true}, 130),
                },
                config, scheme);
}

// A single titled header; the gallery taps its period label so the picture shows the open picker.
AnyView pickerPage(platform::ColorScheme scheme) {
    auto config = Config::makeDefault();
    return page({header(config, {.title = "Cash flow"}, scheme)}, config, scheme);
}

// Two pickers bound to June and February 2024 on a device whose today is 25 March 2024, so the
// first is ahead and the second behind; constant bindings mean Done never changes them.
AnyView monthYearPage(platform::ColorScheme scheme) {
    auto config = Config::makeDefault();
    auto picker = [&](const char* bound) {
        return VeskMonthYearPicker(platform::Binding<std::optional<platform::Date>>::constant(date(bound)), nullptr,
                                   config, testing::pageMeta("gallery"))
            .padding(20);
    };
    return page({picker("2024-6-1"), picker("2024-2-1")}, config, scheme);
}

TEST(PeriodGallery, rendersTheHeaderAndTheMonthYearPickerInTheirStates) {
    // Transactions end after the period shown, so the picker draws the period and greyed days after it.
    testing::DeviceAtNoon day("2024-3-25", "2024-1-10", "2024-3-24");
    // Pictures are named here; where they are written is left to the reference helper.
    auto dir = testing::screenshotsDir();
    struct Page {
        const char* name;
        AnyView (*make)(platform::ColorScheme);
        const char* tap;  // a text tapped before the picture is taken
    };
    const Page pages[] = {
        {"period_header", headersPage, nullptr},
        {"period_header_picker", pickerPage, "5 Mar - 19 Mar"},
        {"month_year_picker", monthYearPage, nullptr},
    };
    for (const auto& p : pages) {
        for (auto scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
            for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
                // Skips each page, scheme and direction combination that drawsLook turns down.
                if (!testsupport::drawsLook(p.name, scheme, direction)) continue;
                // A 390 by 844 window at scale 2, with scheme, direction and insets set before the
                // first layout.
                platform::Window window(p.make(scheme), {390, 844}, 2);
                window.setColorScheme(scheme);
                window.setLayoutDirection(direction);
                window.setSafeAreaInsets({47, 0, 34, 0});
                // Lays out before the inspector is made, so nodes have frames to tap.
                window.layout();
                platform::Inspector inspector(window);
                if (p.tap) inspector.findText(p.tap).tap();
                // The second picker was opened on a past month: Done shows its error.
                if (std::string(p.name) == "month_year_picker")
                    inspector.findAll([](const platform::Node& n) { return n.text() == "Done"; }).at(1).tap();
                // Drains the queue, lays out again for the changed state, and drains once more, so
                // the picture is taken after deferred checks and their redraws.
                platform::MainQueue::shared().runUntilIdle();
                window.layout();
                platform::MainQueue::shared().runUntilIdle();
                // For example "month_year_picker_dark_rtl.png"; only its stem reaches the
                // reference comparison.
                auto file = dir / (std::string(p.name) + (scheme == platform::ColorScheme::dark ? "_dark" : "_light") +
                                   (direction == platform::LayoutDirection::rightToLeft ? "_rtl.png" : ".png"));
                testsupport::expectMatchesReference(window, file.stem().string());
            }
        }
    }
}

}  // namespace
}  // namespace vesk

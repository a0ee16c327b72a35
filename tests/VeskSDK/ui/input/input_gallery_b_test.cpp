// Renders the search field, the tag field and the notes editor in their states (empty, placeholder, focused,
// error, disabled), light and dark, left to right and right to left (with an Arabic device), to PNG files for
// people to look at. Files go to $VESK_SCREENSHOTS_DIR (or the build directory's screenshots/).
#include <gtest/gtest.h>

#include "InjectedDeviceSettings.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/input/TagField.hpp"
#include "VeskSDK/ui/input/VeskEditor.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// Texts of one reading direction.
struct Words {
    // One slot per piece of text a page shows. atTheLimit is what the tag field is typed with to
    // fill its counter.
    std::string search, query, tags, tapToAdd, note, notePlaceholder;
    std::vector<std::string> someTags;
    std::string atTheLimit;
};
// "subscription" has 12 characters, which is the default tag limit, so typing it shows 12/12.
const Words english{"Search", "coffee", "Tags", "Tap to add tags", "Lunch with the team,\nsplit three ways",
                    "Add a note", {"groceries", "weekend"}, "subscription"};
// The same slots in the same order, filled with text written as escapes.
const Words arabic{"\u0628\u062D\u062B", "\u0642\u0647\u0648\u0629", "\u0627\u0644\u0648\u0633\u0648\u0645",
                   "\u0627\u0636\u063A\u0637 \u0644\u0625\u0636\u0627\u0641\u0629",
                   "\u063A\u062F\u0627\u0621 \u0645\u0639 \u0627\u0644\u0641\u0631\u064A\u0642",
                   "\u0623\u0636\u0641 \u0645\u0644\u0627\u062D\u0638\u0629",
                   {"\u0628\u0642\u0627\u0644\u0629", "\u0639\u0637\u0644\u0629"},
                   "\u0627\u0634\u062A\u0631\u0627\u0643 \u0634\u0647\u0631\u064A\u0629"};

// One row: a caption above the field.
AnyView row(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, const std::string& caption,
            AnyView field) {
    // The caption uses the config's hint font and the palette's hint colour, with 6 points between
    // caption and field.
    return platform::VStack(platform::HorizontalAlignment::leading, 6, {
        platform::Text(caption).font(config->hint()).foregroundColor(paletteColor(paletteFor(*config, scheme).hint)),
        field,
    });
}

// rows is taken by value, so appending the Spacer changes only this copy. The Spacer pushes the
// rows to the top of the full-height frame.
AnyView page(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, std::vector<AnyView> rows) {
    rows.push_back(platform::Spacer());
    return platform::VStack(platform::HorizontalAlignment::leading, 18, std::move(rows))
        .padding(20)
        .frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)));
}

// Unlike Binding::constant, this binding keeps a shared cell. Whatever is set is read back, and
// copies of the binding share the same cell. That lets the focused tag field hold the text typed
// into it.
template <class T>
platform::Binding<T> constant(T value) {
    auto cell = std::make_shared<T>(std::move(value));
    return platform::Binding<T>([cell] { return *cell; }, [cell](const T& v) { *cell = v; });
}

// Builds five search field rows that differ in text, placeholder, error and enabled state, all
// with the search icon.
AnyView searchPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, const Words& words) {
    auto meta = testing::pageMeta("gallery");
    auto field = [&](std::string text, std::optional<std::string> placeholder, std::optional<std::string> error) {
        // The error binding exists only when an error is given. With no error, the field gets
        // nullopt rather than a binding that holds nullopt.
        std::optional<VeskSearchField::ErrorBinding> errorBinding;
        if (error) errorBinding = VeskSearchField::ErrorBinding::constant(error);
        return VeskSearchField(config, std::nullopt, std::move(placeholder), std::string("vesk_sdk_asset_search"),
                               std::nullopt, constant(std::move(text)), errorBinding, nullptr, nullptr, false,
                               std::string("search"), meta);
    };
    return page(config, scheme, {
        row(config, scheme, "empty", field("", std::nullopt, std::nullopt)),
        row(config, scheme, "placeholder", field("", words.search, std::nullopt)),
        row(config, scheme, "focused", AnyView(field(words.query, words.search, std::nullopt)).id("focused")),
        row(config, scheme, "error", field(words.query, words.search, std::string("vesk_sdk_str_network_request_failed"))),
        row(config, scheme, "disabled", AnyView(field(words.query, words.search, std::nullopt)).disabled(true)),
    });
}

// Every tag field here has the "#" prefix and uses the words' "Tags" text. Only the third row
// carries the "focused" id, so the tap and the typing go to that row alone.
AnyView tagPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, const Words& words) {
    auto field = [&](std::vector<std::string> tags, std::string placeholder) {
        return TagField(config, constant(std::move(tags)), std::move(placeholder), "#", false, words.tags, nullptr);
    };
    return page(config, scheme, {
        row(config, scheme, "empty", field({}, "")),
        row(config, scheme, "placeholder", field({}, words.tapToAdd)),
        row(config, scheme, "focused, at the limit", AnyView(field(words.someTags, words.tapToAdd)).id("focused")),
        row(config, scheme, "with tags", field(words.someTags, words.tapToAdd)),
        row(config, scheme, "disabled", AnyView(field(words.someTags, words.tapToAdd)).disabled(true)),
    });
}

// The editor draws no outline of its own. This page adds a rounded stroke using the textfields
// section's radius, border width and outline colour, and insets the text by that section's
// vertical and horizontal padding.
AnyView editorPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme, const Words& words) {
    const auto& textfields = *config->global->textfields;
    platform::EdgeInsets padding{textfields.verticalPadding, textfields.horizontalPadding, textfields.verticalPadding,
                                 textfields.horizontalPadding};
    auto editor = [&](std::string text, std::string placeholder) {
        auto outline = asColor(config->textfieldColors(scheme)->outline);
        // The focus binding starts false, there is no done action, and the text sits in a writable
        // cell.
        return VeskEditor(std::move(placeholder), constant(false), nullptr, padding, config, constant(std::move(text)), 100)
            .font(config->body())
            .overlay(platform::RoundedRectangle(textfields.radius, platform::RoundedCornerStyle::continuous)
                         .stroke(outline, textfields.border)
                         .allowsHitTesting(false));
    };
    return page(config, scheme, {
        row(config, scheme, "empty", editor("", "")),
        row(config, scheme, "placeholder", editor("", words.notePlaceholder)),
        row(config, scheme, "focused", editor(words.note, words.notePlaceholder).id("focused")),
        row(config, scheme, "disabled", editor(words.note, words.notePlaceholder).disabled(true)),
    });
}

TEST(InputGalleryB, RendersTheSearchTagAndNotesFieldsInTheirStates) {
    auto dir = testing::screenshotsDir();
    using Page = AnyView (*)(const std::shared_ptr<Config>&, platform::ColorScheme, const Words&);
    // The page name both picks the looks in drawsLook and forms the file name.
    const std::vector<std::pair<std::string, Page>> pages{
        {"search_field", searchPage}, {"tag_field", tagPage}, {"notes_editor", editorPage}};
    for (bool rightToLeft : {false, true}) {
        // The device language is injected once per direction and stays in effect for every page
        // and scheme inside that direction.
        testing::InjectedDeviceSettings device(rightToLeft ? "ar_AE" : "en_US");
        const Words& words = rightToLeft ? arabic : english;
        for (const auto& [name, make] : pages) {
            for (auto scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
                const auto direction = rightToLeft ? platform::LayoutDirection::rightToLeft
                                                   : platform::LayoutDirection::leftToRight;
                if (!testsupport::drawsLook(name, scheme, direction)) continue;
                // A new manual clock is made for each picture. Only time.runUntilIdle moves the
                // queued work forward.
                testing::ManualTime time;
                auto config = Config::makeDefault();
                platform::Window window(make(config, scheme, words), {390, 1000}, 2);
                window.setColorScheme(scheme);
                if (rightToLeft) window.setLayoutDirection(platform::LayoutDirection::rightToLeft);
                window.layout();
                platform::NativeInspector native(window);
                // The page name is attached so a failed tap says which page it happened on.
                EXPECT_TRUE(platform::Inspector(window).findID("focused").tap()) << name;
                // Four rounds of draining and laying out give the focus time to arrive, since a
                // tapped input takes the focus a turn later.
                for (int i = 0; i < 4; ++i) {
                    time.runUntilIdle();
                    window.layout();
                }
                // Only the tag field gets typed text. On its own, focusing leaves the counter at
                // 0.
                if (name == "tag_field") native.type(words.atTheLimit);  // fills the counter to its limit
                time.runUntilIdle();
                window.layout();
                // For example, tag_field, dark, right to left gives input_tag_field_dark_rtl.png.
                // Left to right adds no direction suffix.
                auto file = dir / ("input_" + name + (scheme == platform::ColorScheme::dark ? "_dark" : "_light") +
                                   (rightToLeft ? "_rtl.png" : ".png"));
                testsupport::expectMatchesReference(window, file.stem().string());
            }
        }
    }
}

}  // namespace
}  // namespace vesk

// Renders the dropdowns and the upload field in each of their states, light and dark, left to right and right to
// left, to PNG files for people to look at. Files go to $VESK_SCREENSHOTS_DIR (or the build directory's screenshots/).
#include <gtest/gtest.h>

#include "PickedImages.hpp"
#include "VeskSDK/ui/controls/VeskAccountDropdown.hpp"
#include "VeskSDK/ui/controls/VeskDropdown.hpp"
#include "VeskSDK/ui/controls/VeskImagePicker.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// A landscape in three bands, so the preview's crop and veil show.
SelectedImage landscape() {
    // Builds a 300 by 160 RGBA picture with four bytes per pixel in row order, 192,000 bytes in
    // all, which RasterImage takes as its pixel buffer.
    const int width = 300, height = 160;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows 0 to 59 are band 0, rows 60 to 109 are band 1 and rows 110 to 159 are band 2.
            std::uint8_t band = y < 60 ? 0 : (y < 110 ? 1 : 2);
            std::uint8_t r[] = {120, 70, 200}, g[] = {180, 150, 170}, b[] = {240, 80, 110};
            // Blue drops by one step every six columns, by at most 49 at x = 299. The lowest blue,
            // 80 − 49 = 31, stays above zero, so the narrowing to uint8_t cannot wrap. Alpha is
            // always opaque.
            pixels.insert(pixels.end(), {r[band], g[band], std::uint8_t(b[band] - x / 6), 255});
        }
    // The picture is handed out as a shared const image, so each upload field bound to it sees the
    // same pixels.
    return std::make_shared<const platform::RasterImage>(width, height, std::move(pixels));
}

// Stacks four plain dropdowns, one account dropdown and three upload fields over a spacer. Here
// only the background reads the scheme; the window sets the scheme and direction the controls draw
// with.
AnyView galleryPage(const std::shared_ptr<Config>& config, platform::ColorScheme scheme) {
    auto meta = testing::pageMeta("gallery");
    // The options come from these same accounts, so the account dropdown's bound third account,
    // Travel wallet, is also one of the plain dropdowns' options.
    const std::vector<Account> accounts{{1, "Current account"}, {2, "Savings"}, {3, "Travel wallet"}};
    std::vector<VeskDropdown::Option> options;
    for (const auto& a : accounts) options.push_back(asDropdownItem(a));
    // A constant binding pins the error text, so the field stays in its error state on every
    // layout.
    auto constantError = [](std::string text) {
        return platform::Binding<std::optional<std::string>>::constant(std::move(text));
    };
    // Captures config and meta by reference, which holds because every call happens inside this
    // function. The two nullptr arguments leave out the tap and commit callbacks.
    auto upload = [&](SelectedImage image) {
        return VeskImagePicker(config, std::string("vesk_sdk_str_image"), std::string("vesk_sdk_asset_upload"),
                               std::string("vesk_sdk_asset_upload_white"), nullptr, nullptr,
                               platform::Binding<SelectedImage>::constant(std::move(image)), meta);
    };
    // The second dropdown starts on options[1], Savings, and carries the id open. The fourth has
    // no options, so it shows No options and is disabled. The last upload field, id upload_error,
    // is the one the test drives through a pick.
    return platform::VStack(platform::HorizontalAlignment::leading, 14, {
        VeskDropdown(config, std::string("Account"), std::string("Choose an account"), std::nullopt, options, nullptr,
                     nullptr, std::nullopt, meta),
        VeskDropdown(config, std::string("Open"), std::nullopt, std::nullopt, options, nullptr, options[1],
                     std::nullopt, meta).id("open"),
        VeskDropdown(config, std::string("With an error"), std::string("Choose an account"),
                     constantError("Please choose an account"), options, nullptr, nullptr, std::nullopt, meta),
        VeskDropdown(config, std::nullopt, std::string("Pick one"), std::nullopt, {}, nullptr, nullptr, std::nullopt,
                     meta),
        VeskAccountDropdown(config, std::string("Bound account"), std::nullopt, accounts, nullptr,
                            platform::Binding<std::optional<Account>>::constant(accounts[2]), std::nullopt, meta),
        upload(nullptr),
        upload(landscape()),
        upload(nullptr).id("upload_error"),
        platform::Spacer(),
    }).padding(20).frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
        .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)));
}

// For each look that drawsLook lets through, the test lays the page out and unfolds the dropdown
// showing Savings. It then opens the upload_error field, picks a picture and compares the window
// with that look's reference picture.
TEST(DropdownGallery, rendersEachStateLightAndDarkLeftToRightAndRightToLeft) {
    auto dir = testing::screenshotsDir();
    // The fake picker becomes the current one before any page is built, so upload taps present on
    // it and pick can end them. It is uninstalled once every look is done.
    auto picker = std::make_shared<platform::FakePhotoPicker>();
    platform::PhotoPicker::setCurrent(picker);
    // Made once and picked into the upload_error field in every look.
    auto tooLarge = testing::noisePicture(1400);
    for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        for (auto scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
            // Looks that drawsLook turns down for this scheme and direction are skipped.
            if (!testsupport::drawsLook("dropdowns", scheme, direction)) continue;
            // A fresh default config for each look keeps one look's state out of the next.
            auto config = Config::makeDefault();
            // The window is 390 by 1250 at a scale of 2.
            platform::Window window(galleryPage(config, scheme), {390, 1250}, 2);
            platform::Inspector inspector(window);
            window.setColorScheme(scheme);
            window.setLayoutDirection(direction);
            // The first layout places the controls so the inspector can find and tap them.
            window.layout();
            // A pick is prepared on the worker pool: the kit at rest has applied it.
            auto settle = [&] { testsupport::settleUntil([] { return true; }, [&] { window.layout(); }); };
            // Before unfolding, Savings shows only in the second dropdown's field: option rows are
            // hidden and the account dropdown shows Travel wallet. So findText has a single match.
            inspector.findText("Savings").tap();  // unfolds the second dropdown
            settle();
            inspector.findID("upload_error").tap();
            settle();
            // Stops this look if the fake picker reports that it could not end the pick.
            ASSERT_TRUE(picker->pick(tooLarge));
            settle();
            // For example, right to left in dark gives dropdowns_rtl_dark.png, and its stem
            // dropdowns_rtl_dark names the reference picture.
            auto file = dir / (std::string("dropdowns") +
                               (direction == platform::LayoutDirection::rightToLeft ? "_rtl" : "_ltr") +
                               (scheme == platform::ColorScheme::dark ? "_dark.png" : "_light.png"));
            testsupport::expectMatchesReference(window, file.stem().string());
        }
    }
    // Uninstalls the fake so that later tests don't reach it.
    platform::PhotoPicker::setCurrent(nullptr);
}

}  // namespace
}  // namespace vesk

// The upload field with the photo picker bridge: the size rule and its message, the data URL, and every way a
// pick ends, driven through the fake photo picker.
#include <gtest/gtest.h>

#include "InjectedDeviceSettings.hpp"
#include "PickedImages.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/controls/VeskImagePicker.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/foundation/Base64.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::RasterImage;

// A square flat picture of the given side.
RasterImage flat(int side) { return testing::flatPicture(side, side); }

// The limit is 2.5 × 1024 × 1024 = 2,621,440 bytes, and that size itself is accepted. The message
// divides by 1,000,000 and shows one decimal, so 2,621,440 bytes read 2.6 MB and 12,345,678 bytes
// read 12.3 MB. The message is produced for any size, accepted or not.
TEST(ImagePicker, acceptsUpToTwoAndAHalfMegabytesOfJpeg) {
    testing::InjectedDeviceSettings device("en_US");
    struct Case {
        std::size_t bytes;
        bool accepted;
        std::string message;
    };
    const Case cases[] = {
        {0, true, "0 MB is greater than 2.5 MB."},
        {2'621'440, true, "2.6 MB is greater than 2.5 MB."},
        {2'621'441, false, "2.6 MB is greater than 2.5 MB."},
        {12'345'678, false, "12.3 MB is greater than 2.5 MB."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWithinUploadLimit(c.bytes), c.accepted) << c.bytes;
        EXPECT_EQ(uploadSizeMessage(c.bytes), c.message);
    }
    // With a German locale injected while the first is still alive, the measured size uses a
    // decimal comma, but the 2.5 MB limit keeps its point.
    testing::InjectedDeviceSettings german("de_DE");
    EXPECT_EQ(uploadSizeMessage(2'621'441), "2,6 MB is greater than 2.5 MB.");
}

TEST(ImagePicker, dataURLIsThePrefixAndUnbrokenBase64) {
    // The data URL is the fixed prefix followed by standard padded base64 of the bytes.
    EXPECT_EQ(jpegDataURL("\xFF\xD8\xFF\xE0"), "data:image/jpeg;base64,/9j/4A==");
    // 100 bytes encode to 136 characters, past the 76 at which MIME-style encoders break lines. So
    // the absence of a newline shows the output is unbroken.
    EXPECT_EQ(jpegDataURL(std::string(100, 'x')).find('\n'), std::string::npos);
}

// An upload field on the goal type page, bound to a caller's picture, with the fake picker installed.
struct UploadField {
    // window comes last among the members, so view() finds config, picker, image and captured
    // already built. The binding and callbacks point into this struct, so it must stay where it
    // was made.
    explicit UploadField(SelectedImage bound = nullptr) : image(std::move(bound)), window(view().id("field")) {}
    // Uninstalls the fake picker that view() installed, so it does not outlive the field.
    ~UploadField() { platform::PhotoPicker::setCurrent(nullptr); }

    VeskImagePicker view() {
        // The fake becomes the current picker each time a view is made, so taps on this field
        // present on it.
        platform::PhotoPicker::setCurrent(picker);
        auto* held = &image;
        platform::Binding<SelectedImage> binding([held] { return *held; }, [held](const SelectedImage& i) { *held = i; });
        return VeskImagePicker(
            config, "vesk_sdk_str_image", "vesk_sdk_asset_upload", "vesk_sdk_asset_upload_white",
            [this] {
                // Records, at tap time, whether the binding was already cleared and how many
                // events had been reported. A test can use this to order the tap callback against
                // the clearing and the tapped report.
                tapsSeen.push_back({image == nullptr, captured.events.size()});
            },
            [this](std::optional<std::string> url) { commits.push_back(std::move(url)); }, binding,
            testing::pageMeta("new_goal_type_phase"));
    }
    void tap() {
        window.inspector.findID("field").tap();
        window.settle();
    }
    // nullopt ends the presentation with no picture, as a cancel would. The ASSERT fails when the
    // fake reports that there was nothing to end.
    void finish(std::optional<RasterImage> picked) {
        ASSERT_TRUE(picked ? picker->pick(std::move(*picked)) : picker->pickNothing());
        window.settle();
    }
    // The number of sheets the window shows now, which is 1 while the picker is up.
    std::size_t sheets() { return window.inspector.presentations().size(); }

    struct TapSeen {
        bool cleared;
        std::size_t eventsBefore;
    };
    std::shared_ptr<Config> config = Config::makeDefault();
    std::shared_ptr<platform::FakePhotoPicker> picker = std::make_shared<platform::FakePhotoPicker>();
    SelectedImage image;
    testing::CapturedAnalytics captured;
    std::vector<TapSeen> tapsSeen;
    std::vector<std::optional<std::string>> commits;
    testing::FakeWindow window;
};

// The names of one full round, from the tap to the picker closing, in the order they are reported.
const std::vector<std::string> pickEvents{"image_picker_tapped", "image_picker_image_picker_modal_launched",
                                          "image_picker_image_picker_modal_closed"};

// One tap presents exactly one sheet, which asks for a single image and offers images only. Its
// first report is the tap, with an empty value.
TEST(VeskImagePicker, aTapOpensThePickerForOneImage) {
    UploadField field;
    field.tap();
    EXPECT_EQ(field.sheets(), 1u);
    ASSERT_EQ(field.picker->presentations().size(), 1u);
    EXPECT_EQ(field.picker->presentations()[0].selectionLimit, 1);
    EXPECT_EQ(field.picker->presentations()[0].filter, platform::PhotoPickerFilter::images);
    AnalyticsEvent tapped{{"event", "image_picker_tapped"}, {"component", "image_picker"},
                          {"context", "new_goal_type_phase"}, {"value", ""}};
    EXPECT_EQ(field.captured.events.at(0), tapped);
}

// A 16-pixel flat picture is bound at its own width and committed once. The commit is the data URL
// prefix plus base64 that decodes to bytes sniffed as JPEG. The sheet closes after all three
// reports, and over the preview the text takes the background colour.
TEST(VeskImagePicker, anAcceptedPictureIsPreviewedAndCommittedAsAJpegDataURL) {
    UploadField field;
    field.tap();
    field.finish(flat(16));
    ASSERT_NE(field.image, nullptr);
    EXPECT_EQ(field.image->width(), 16);
    ASSERT_EQ(field.commits.size(), 1u);
    const std::string prefix = "data:image/jpeg;base64,";
    ASSERT_EQ(field.commits[0]->rfind(prefix, 0), 0u);
    auto jpeg = platform::base64::decode(field.commits[0]->substr(prefix.size()));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(platform::sniffImageFormat(std::string(jpeg->begin(), jpeg->end())), platform::ImageFormat::jpeg);
    EXPECT_EQ(field.sheets(), 0u);
    EXPECT_EQ(field.captured.names(), pickEvents);
    EXPECT_EQ(field.window.inspector.findText("Tap to upload").color(),
              colorFromHex(field.config->palette(platform::ColorScheme::light)->background));
}

// The picture under its veil reaches the bottom edge of a box grown taller than a preview (here by a large
// hint font): no strip of bare veil under it.
TEST(VeskImagePicker, aBoundPictureCoversTheWholeBox) {
    // Raising the hint font size to 40 makes the box grow past 117 tall.
    auto config = Config::makeDefault();
    config->global->typography->hint->size = 40;
    // A 16 × 16 RGBA buffer, 1,024 bytes, all zero. The loop sets every fourth byte from index 3,
    // the alpha, to 255, which gives an opaque black picture.
    std::vector<std::uint8_t> opaqueBlack(16 * 16 * 4, 0);
    for (std::size_t alpha = 3; alpha < opaqueBlack.size(); alpha += 4) opaqueBlack[alpha] = 255;
    auto black = std::make_shared<const RasterImage>(16, 16, std::move(opaqueBlack));
    testing::FakeWindow window(VeskImagePicker(config, std::nullopt, "vesk_sdk_asset_upload",
                                               "vesk_sdk_asset_upload_white", nullptr, nullptr,
                                               platform::Binding<SelectedImage>::constant(black),
                                               testing::pageMeta("p"))
                                   .id("field"));
    window.settle();
    const platform::Rect box = window.frame_of("field");
    ASSERT_GT(box.height(), 107 + 10);
    const platform::Canvas picture = window.window.render();
    // Beside the icon and the text, near the bottom edge and higher up.
    const int x = int(box.minX()) + 30;
    // Both samples sit 30 in from the left edge: one 3 above the bottom, the other 40 below the
    // top. Equal pixels mean the veiled picture reaches the bottom just as it does higher up.
    const platform::Pixel low = picture.pixelAt(x, int(box.maxY()) - 3);
    const platform::Pixel high = picture.pixelAt(x, int(box.minY()) + 40);
    EXPECT_EQ(low, high);
}

// Each case uses its own field and picker. In every case nothing is bound or committed, and the
// sheet closes after the same three reports. Only the cases with a message show it in place of Tap
// to upload, and that text takes the first hex colour rather than the second.
TEST(VeskImagePicker, picksThatBringNoPictureCloseTheSheetAndCommitNothing) {
    struct Case {
        const char* what;
        std::optional<RasterImage> picked;
        std::optional<std::string> message;
    };
    auto big = testing::noisePicture();
    // The picture is encoded at quality 1.0 and checked to be over the limit, so this case is
    // truly too large. The expected message is built from this encoding's size.
    auto bigJpeg = platform::encodeJpeg(big, 1.0);
    ASSERT_FALSE(isWithinUploadLimit(bigJpeg->size()));
    const Case cases[] = {
        {"cancelled", std::nullopt, std::nullopt},
        {"too large", big, uploadSizeMessage(bigJpeg->size())},
        {"no JPEG form", RasterImage(), "This picture cannot be uploaded. Please choose another one."},
    };
    for (const auto& c : cases) {
        UploadField field;
        field.tap();
        field.finish(c.picked);
        EXPECT_EQ(field.image, nullptr) << c.what;
        EXPECT_TRUE(field.commits.empty()) << c.what;
        EXPECT_EQ(field.sheets(), 0u) << c.what;
        EXPECT_EQ(field.captured.names(), pickEvents) << c.what;
        auto shown = c.message.value_or("Tap to upload");
        EXPECT_EQ(field.window.inspector.findText(shown).color(),
                  colorFromHex(c.message ? "#E86161" : "#66827F"))
            << c.what;
    }
}

// The tap itself clears a bound picture. The binding is emptied and nullopt committed before the
// tap callback runs, and the callback runs before any event is reported.
TEST(VeskImagePicker, aTapClearsTheBoundPictureAndWithdrawsItsCommitBeforeTheCallbackAndReport) {
    UploadField field(std::make_shared<const RasterImage>(flat(8)));
    field.tap();
    EXPECT_EQ(field.image, nullptr);
    EXPECT_EQ(field.commits, (std::vector<std::optional<std::string>>{std::nullopt}));
    ASSERT_EQ(field.tapsSeen.size(), 1u);
    EXPECT_TRUE(field.tapsSeen[0].cleared);
    EXPECT_EQ(field.tapsSeen[0].eventsBefore, 0u);
    // After the cancel nothing is bound, so the next tap commits nothing more.
    field.finish(std::nullopt);
    field.tap();  // nothing bound now: nothing to withdraw
    EXPECT_EQ(field.commits.size(), 1u);
}

// An empty RasterImage has no JPEG form, so the pick leaves the not-uploadable message. Tapping
// again removes it.
TEST(VeskImagePicker, theNextTapClearsTheMessage) {
    UploadField field;
    field.tap();
    field.finish(RasterImage());
    EXPECT_EQ(field.window.inspector.countText(notUploadableMessage()), 1u);
    field.tap();
    EXPECT_EQ(field.window.inspector.countText(notUploadableMessage()), 0u);
}

// Dismissing the sheet by hand ends the round, and the later pick is ignored. Nothing is bound or
// committed, and the reports are still exactly the three of one round.
TEST(VeskImagePicker, aPickThatEndsAfterTheSheetWentAwayIsDropped) {
    UploadField field;
    field.tap();
    ASSERT_TRUE(field.window.inspector.dismissTopSheet());
    field.window.settle();
    field.finish(flat(4));
    EXPECT_EQ(field.image, nullptr);
    EXPECT_TRUE(field.commits.empty());
    EXPECT_EQ(field.captured.names(), pickEvents);
}

// Without a message, the outline is foreground at 0.2 opacity and the label is foreground. The
// text is hint over an empty box and background over the veil. A message turns all three to the
// error colour, whether or not a picture is bound.
TEST(VeskImagePicker, coloursByState) {
    auto config = Config::makeDefault();
    const auto& p = *config->palette(platform::ColorScheme::light);
    auto foreground = colorFromHex(p.foreground), error = colorFromHex(p.error), hint = colorFromHex(p.hint);
    // Over the preview's veil the text reads like a filled button's label.
    auto onVeil = colorFromHex(p.background);
    struct Case {
        bool message, image;
        Color outline, label, text;
    };
    for (const auto& c : {Case{false, false, foreground.opacity(0.2), foreground, hint},
                          Case{false, true, foreground.opacity(0.2), foreground, onVeil},
                          Case{true, false, error, error, error}, Case{true, true, error, error, error}}) {
        auto image = c.image ? std::make_shared<const RasterImage>(flat(2)) : nullptr;
        VeskImagePicker field(config, std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr,
                              platform::Binding<SelectedImage>::constant(image), testing::pageMeta("p"));
        // Sets the message directly, without going through a pick.
        if (c.message) field.validationMessage.set("too large");
        EXPECT_EQ(field.outlineColor(), c.outline) << c.message << c.image;
        EXPECT_EQ(field.labelColor(), c.label) << c.message << c.image;
        EXPECT_EQ(field.textColor(), c.text) << c.message << c.image;
    }
    // With the light palette's foreground blanked, the outline comes out as Color::clear.
    config->palette(platform::ColorScheme::light)->foreground = "";
    VeskImagePicker blank(config, std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr,
                          platform::Binding<SelectedImage>::constant(nullptr), testing::pageMeta("p"));
    EXPECT_EQ(blank.outlineColor(), Color::clear);
}

}  // namespace
}  // namespace vesk

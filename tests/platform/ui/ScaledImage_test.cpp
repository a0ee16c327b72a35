// Pictures decoded for a slot: the pixels each is made at, for the way its slot draws it.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "platform/ui/ScaledImage.hpp"

namespace platform {
namespace {

// A width × height picture of one colour in `format`, made here rather than shipped.
std::string slotTestPicture(ImageFormat format, int width, int height) {
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 160);
    if (format == ImageFormat::jpeg) return *encodeJpeg(RasterImage(width, height, std::move(rgba)), 0.8);
    if (format == ImageFormat::svg) {
        const std::string w = std::to_string(width), h = std::to_string(height);
        return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "'><rect width='" + w +
               "' height='" + h + "' fill='#3a7'/></svg>";
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

// Fitted, a picture is made as large as the tighter known side of its slot lets it be drawn; filled, as large as the
// looser one makes it; a slot of one known side shows it the same either way. Every picture here is larger than what
// its slot shows of it, so each format is brought to the same pixels.
TEST(SlotDecoding, aPictureIsMadeAtTheSizeItsSlotDrawsIt) {
    struct Case {
        const char* what;
        int width, height;          // the picture's
        int slotWidth, slotHeight;  // 0: a side the slot leaves open
        ContentMode mode;
        int madeWidth, madeHeight;
    };
    const Case cases[] = {
        {"a square logo in a tall slot, fitted", 480, 480, 96, 288, ContentMode::fit, 96, 96},
        {"a square logo in a tall slot, filled", 480, 480, 96, 288, ContentMode::fill, 288, 288},
        {"a wide picture in a wide slot, fitted", 960, 120, 120, 60, ContentMode::fit, 120, 15},
        {"a wide picture in a wide slot, filled", 960, 120, 120, 60, ContentMode::fill, 480, 60},
        {"a tall picture in a wide slot, fitted", 240, 960, 120, 60, ContentMode::fit, 15, 60},
        {"a tall picture in a wide slot, filled", 240, 960, 120, 60, ContentMode::fill, 120, 480},
        {"a wide picture, the slot's height open, fitted", 960, 120, 120, 0, ContentMode::fit, 120, 15},
        {"a wide picture, the slot's height open, filled", 960, 120, 120, 0, ContentMode::fill, 120, 15},
        {"a tall picture, the slot's width open, fitted", 240, 960, 0, 60, ContentMode::fit, 15, 60},
        {"a tall picture, the slot's width open, filled", 240, 960, 0, 60, ContentMode::fill, 15, 60},
    };
    for (const ImageFormat format : {ImageFormat::png, ImageFormat::jpeg, ImageFormat::svg}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(toString(format)) + ": " + c.what);
            const std::optional<ScaledImage> made = decodeScaledImageCovering(
                slotTestPicture(format, c.width, c.height), c.slotWidth, c.slotHeight, 1290, 2796, c.mode);
            ASSERT_TRUE(made && made->raster);
            EXPECT_EQ(made->raster->width(), c.madeWidth);
            EXPECT_EQ(made->raster->height(), c.madeHeight);
        }
    }
}

}  // namespace
}  // namespace platform

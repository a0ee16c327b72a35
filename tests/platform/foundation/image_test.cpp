/*
 * Tests the image layer: sniffing a format from leading bytes, decoding PNG, JPEG and SVG into
 * straight-alpha RGBA `RasterImage`s, encoding JPEG, rendering SVG at a chosen size, decoding down
 * to a covering size, and the `ImageError::Kind` each failure reports. Every input is made inside
 * the test with libpng, zlib's `crc32` or the library's own `encodeJpeg`, so the expected pixels
 * are known exactly. The helpers build solid images, hand-made PNG headers and interlaced PNGs.
 * Error cases check the kind and that a message is present, never its wording.
 */
#include "platform/foundation/Image.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>

using namespace platform;
using Kind = ImageError::Kind;

namespace {

// Test images are made here rather than shipped: a PNG written by libpng from known pixels.
std::string pngFrom(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // `rgba` must hold width × height × 4 bytes. Each row is packed, because a row stride of 0
    // lets libpng use width × 4.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer, libpng only computes the encoded size into `size`. The second call
    // writes into a buffer of that size, and the resize trims it to the count libpng reports
    // having written.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// Builds one row, then copies it `height` times. For example, width 2 with colour {1,2,3,4} gives
// an 8-byte row, and height 3 gives 24 bytes.
RasterImage solid(int width, int height, RasterImage::Pixel colour) {
    // Row by row: the tests build pictures of millions of pixels unoptimised.
    std::vector<std::uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), colour.begin(), colour.end());
    std::vector<std::uint8_t> rgba;
    rgba.reserve(row.size() * std::size_t(height));
    for (int y = 0; y < height; ++y) rgba.insert(rgba.end(), row.begin(), row.end());
    return RasterImage(width, height, std::move(rgba));
}

// A PNG signature, a header chunk (with a correct CRC) claiming the given size, and the start of
// a data chunk, which is where a decoder learns the size.
std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    // Big-endian 32-bit field, as PNG stores it. For example, 13 becomes the bytes 00 00 00 0D.
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string chunk = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // PNG's CRC covers the chunk type and its data, so it is computed over `chunk` including
    // "IHDR". With a wrong CRC the decoder would fail before judging the claimed size.
    auto crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    // The 13 is the header's data length, which counts the 8 size bytes plus the 5 following bytes
    // but not the type. The data chunk holds only zeros, so each outcome in the tests depends on
    // what the header claims.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(static_cast<std::uint32_t>(crc)) + be32(16) + "IDAT" +
           std::string(20, '\0');
}

// Compares channel by channel so a failure names the channel that drifted.
void expectNear(RasterImage::Pixel actual, RasterImage::Pixel expected, int tolerance) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

// A 20×10 picture with no viewBox: the left half is opaque red and the right half is blue at
// fill-opacity 0.5. Any x below 10 samples red, and any x from 10 up samples half-alpha blue.
constexpr const char* redSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/></svg>)";

}  // namespace

// Only the leading bytes decide. A BOM, whitespace, an XML prolog or a comment may precede `<svg`.
// An XML prolog before another root, or an `<svg>` nested inside other markup, is unknown. So are
// three bytes of a PNG signature and empty input.
TEST(ImageFormatSniffing, RecognisesSignaturesOnly) {
    struct Case {
        std::string bytes;
        ImageFormat format;
    };
    const std::vector<Case> cases = {
        {std::string("\x89PNG\r\n\x1a\n", 8) + "rest", ImageFormat::png},
        {"\xff\xd8\xff\xe0", ImageFormat::jpeg},
        {"<svg xmlns='http://www.w3.org/2000/svg'/>", ImageFormat::svg},
        {"\xef\xbb\xbf  \n<svg/>", ImageFormat::svg},
        {"<?xml version='1.0'?>\n<!-- logo -->\n<svg/>", ImageFormat::svg},
        {"<?xml version='1.0'?><html/>", ImageFormat::unknown},
        {"<html><svg/></html>", ImageFormat::unknown},
        {"GIF89a....", ImageFormat::unknown},
        {"\x89PN", ImageFormat::unknown},
        {"", ImageFormat::unknown},
        {"{\"error\":\"not found\"}", ImageFormat::unknown},
    };
    // Streaming `c.bytes` prints the offending input when a case fails.
    for (const auto& c : cases) EXPECT_EQ(sniffImageFormat(c.bytes), c.format) << c.bytes;
}

TEST(ImageDecoding, PngKeepsStraightAlpha) {
    // Four pixels with alphas 255, 128, 0 and 40. Straight alpha means colour is not multiplied by
    // alpha: the last pixel must come back as {10,20,30,40}, not scaled down, and the clear third
    // pixel keeps its blue.
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    ImageResult image = decodeImage(pngFrom(2, 2, rgba));
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->pixels(), rgba);
    // `pixel` takes x and then y, so (1, 0) is the second pixel of the first row: green at alpha
    // 128.
    EXPECT_EQ(image->pixel(1, 0), (RasterImage::Pixel{0, 255, 0, 128}));
}

TEST(ImageDecoding, JpegRoundTripKeepsColours) {
    RasterImage original = solid(16, 8, {200, 100, 50, 255});
    // Quality is on a 0 to 1 scale. A solid colour survives lossy coding to within 3 per channel.
    auto bytes = encodeJpeg(original, 0.9);
    ASSERT_TRUE(bytes) << bytes.error().message;
    EXPECT_EQ(sniffImageFormat(*bytes), ImageFormat::jpeg);

    ImageResult decoded = decodeImage(*bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 8);
    expectNear(decoded->pixel(5, 5), {200, 100, 50, 255}, 3);
}

TEST(ImageDecoding, JpegQualityTradesSizeForFidelity) {
    std::vector<std::uint8_t> rgba;
    // The gradient gives the encoder detail to trade away. Red is x × 4, green is y × 4 and blue
    // is (x XOR y) × 4, each at most 63 × 4 = 252, so nothing overflows `uint8_t`.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t((x ^ y) * 4), 255});
    RasterImage gradient(64, 64, rgba);
    auto small = encodeJpeg(gradient, 0.1);
    auto large = encodeJpeg(gradient, 1.0);
    ASSERT_TRUE(small && large);
    // Only the relative size is checked, not any absolute byte count.
    EXPECT_LT(small->size(), large->size());
    // Out-of-range qualities are clamped, not refused.
    EXPECT_TRUE(encodeJpeg(gradient, -3));
    EXPECT_TRUE(encodeJpeg(gradient, 7));
}

TEST(ImageDecoding, SvgRendersAtItsOwnSizeOrAnyOther) {
    ImageResult natural = decodeImage(redSvg);
    ASSERT_TRUE(natural) << natural.error().message;
    EXPECT_EQ(natural->width(), 20);
    EXPECT_EQ(natural->height(), 10);
    // The point (2, 5) lies inside the opaque red rectangle, so no tolerance is allowed.
    expectNear(natural->pixel(2, 5), {255, 0, 0, 255}, 0);
    // Half-transparent blue comes back as straight blue with half alpha.
    expectNear(natural->pixel(15, 5), {0, 0, 255, 128}, 2);

    // At twice the size the red half spans x from 0 to 19, so (5, 10) is still red.
    ImageResult doubled = renderSvg(redSvg, 40, 20);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->width(), 40);
    expectNear(doubled->pixel(5, 10), {255, 0, 0, 255}, 0);
}

TEST(ImageDecoding, SvgSizeComesFromTheViewBoxWhenNotGiven) {
    // With no width or height attributes, the viewBox extent 24×12 becomes the intrinsic size.
    auto size = svgIntrinsicSize(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 12"/>)");
    ASSERT_TRUE(size) << size.error().message;
    EXPECT_DOUBLE_EQ(size->width, 24);
    EXPECT_DOUBLE_EQ(size->height, 12);

    auto sizeless = svgIntrinsicSize(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
    ASSERT_FALSE(sizeless);
    EXPECT_EQ(sizeless.error().kind, Kind::invalidArgument);
    // ...but it can still be rendered at a size the caller picks.
    EXPECT_TRUE(renderSvg(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 8, 8));
}

TEST(ImageDecoding, BadBytesGiveErrorsNotCrashes) {
    // A 4×4 PNG whose 64 bytes are all 200.
    std::string png = pngFrom(4, 4, std::vector<std::uint8_t>(64, 200));
    std::string jpeg = *encodeJpeg(solid(8, 8, {1, 2, 3, 255}), 0.5);
    std::string corruptPng = png;
    // XOR with 0x55 flips four bits of the middle byte. The signature stays intact, so the input
    // still sniffs as PNG and must fail as malformed, not as unsupported.
    corruptPng[png.size() / 2] ^= 0x55;
    struct Case {
        std::string name;
        std::string bytes;
        Kind kind;
    };
    // An unrecognised signature is `unsupportedFormat`, and a recognised but broken body is
    // `malformed`. A 20000×20000 header is `tooLarge` from the header alone, while a zero width is
    // `malformed`.
    const std::vector<Case> cases = {
        {"empty", "", Kind::unsupportedFormat},
        {"text", "<html>Not found</html>", Kind::unsupportedFormat},
        {"gif", "GIF89a\x01\x00\x01\x00", Kind::unsupportedFormat},
        {"png signature only", png.substr(0, 8), Kind::malformed},
        {"truncated png", png.substr(0, png.size() / 2), Kind::malformed},
        {"corrupt png", corruptPng, Kind::malformed},
        {"jpeg start only", jpeg.substr(0, 4), Kind::malformed},
        {"broken svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect", Kind::malformed},
        {"huge png", pngHeaderClaiming(20000, 20000), Kind::tooLarge},
        {"zero-sized png", pngHeaderClaiming(0, 10), Kind::malformed},
    };
    for (const auto& c : cases) {
        ImageResult result = decodeImage(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().kind, c.kind) << c.name << ": " << result.error().message;
        // Every refusal carries a non-empty message.
        EXPECT_FALSE(result.error().message.empty()) << c.name;
    }
}

TEST(ImageDecoding, CodecsRefuseEachOthersBytes) {
    std::string png = pngFrom(1, 1, {1, 2, 3, 4});
    // Each codec-specific decoder checks its own signature: another format's bytes are
    // `unsupportedFormat`, not `malformed`.
    EXPECT_EQ(decodeJpeg(png).error().kind, Kind::unsupportedFormat);
    EXPECT_EQ(decodePng("\xff\xd8\xff\xe0").error().kind, Kind::unsupportedFormat);
}

// An interlaced PNG of one colour, written with libpng's row interface (the simple one writes no interlacing).
std::string interlacedPng(int width, int height, RasterImage::Pixel colour) {
    // The write callback appends each block libpng produces to `bytes`, reached through the io
    // pointer. No flush callback is given.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), colour.begin(), colour.end());
    // For Adam7 this returns the number of passes. Each pass is fed every full row and libpng
    // picks out that pass's pixels, so the same solid row can be passed every time.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, info);
    // Frees both the write struct and the info struct.
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A picture is decoded to what its slot needs: never more pixels than cover the slot (or the cap), never enlarged,
// its aspect kept, whatever its format and layout.
TEST(ImageDecoding, CoveringDecodesOnlyWhatTheSlotNeeds) {
    const RasterImage::Pixel teal{10, 120, 130, 255};
    // `coverWidth` and `coverHeight` give the slot, where 0 leaves that axis open. `width` and
    // `height` give the expected result.
    struct Case {
        const char* name;
        std::string bytes;
        int coverWidth, coverHeight;
        // A zero width marks a case that must be refused with `refusal`, so its height is not
        // read.
        int width, height;  // 0: refused with `refusal`
        Kind refusal = Kind::malformed;
        // These bounds only limit an axis the slot leaves open. At 0 only the cap applies, and
        // when both slot axes are given they change nothing. For example, 800×400 into a 300×300
        // slot scales by max(0.375, 0.75) = 0.75 to 600×300 despite bounds of 100.
        int openWidth = 0, openHeight = 0;  // the most an open axis takes
    };
    // Covering scales by the larger of the two ratios. For example, 400×200 into 40×40 scales by
    // max(0.1, 0.2) = 0.2 to 80×40, and 1600×800 into 10×100 scales by 0.125 to 200×100. Fractions
    // are dropped: an 8000×500 banner bounded to a width of 1290 scales by 0.16125, giving a
    // height of 80.6, kept as 80. The expectations fit a cap on pixel count: 4096×1024 equals
    // 2048×2048 and is kept, while 4100×4100 becomes 2048×2048. The interlaced 2100×2100 picture
    // is refused even for a 10×10 slot, whereas the non-interlaced one of that size is scaled.
    const Case cases[] = {
        {"png, wide, fills a square slot", pngFrom(400, 200, solid(400, 200, teal).pixels()), 40, 40, 80, 40},
        {"jpeg, scaled by the decoder first", *encodeJpeg(solid(1600, 800, teal), 1), 40, 40, 80, 40},
        {"jpeg, a tall slot", *encodeJpeg(solid(1600, 800, teal), 1), 10, 100, 200, 100},
        {"smaller than its slot: kept", pngFrom(30, 20, solid(30, 20, teal).pixels()), 100, 100, 30, 20},
        {"interlaced, read whole", interlacedPng(64, 64, teal), 16, 16, 16, 16},
        {"a slot beyond the cap", pngFrom(2100, 2100, solid(2100, 2100, teal).pixels()), 2100, 2100, 2048, 2048},
        {"interlaced beyond the cap", interlacedPng(2100, 2100, teal), 10, 10, 0, 0, Kind::tooLarge},
        {"a header claiming too many pixels", pngHeaderClaiming(16385, 10), 10, 10, 0, 0, Kind::tooLarge},
        {"a slot of known width only", pngFrom(800, 400, solid(800, 400, teal).pixels()), 96, 0, 96, 48},
        {"a slot of known height only", *encodeJpeg(solid(1600, 800, teal), 1), 0, 72, 144, 72},
        {"a slot of no known axis: the picture's own size", pngFrom(60, 30, solid(60, 30, teal).pixels()), 0, 0, 60,
         30},
        {"a slot of no known axis: the cap", pngFrom(4096, 1024, solid(4096, 1024, teal).pixels()), 0, 0, 4096, 1024},
        {"a slot of no known axis beyond the cap", pngFrom(4100, 4100, solid(4100, 4100, teal).pixels()), 0, 0, 2048,
         2048},
        {"a banner in a slot of known height only, its width bounded", pngFrom(8000, 500, solid(8000, 500, teal).pixels()),
         0, 585, 1290, 80, Kind::malformed, 1290, 2796},
        {"a panorama in a slot of known height only, its width bounded", *encodeJpeg(solid(6000, 1000, teal), 0.5), 0,
         585, 1290, 215, Kind::malformed, 1290, 2796},
        {"a bound wider than the covering size changes nothing", *encodeJpeg(solid(1600, 800, teal), 1), 0, 72, 144, 72,
         Kind::malformed, 1290, 2796},
        {"a tall picture in a slot of known width only, its height bounded", pngFrom(100, 6000, solid(100, 6000, teal).pixels()),
         96, 0, 46, 2796, Kind::malformed, 1290, 2796},
        {"a slot of no known axis within both bounds", pngFrom(4000, 1000, solid(4000, 1000, teal).pixels()), 0, 0, 1290,
         322, Kind::malformed, 1290, 2796},
        {"a known axis is covered whatever the bounds", pngFrom(800, 400, solid(800, 400, teal).pixels()), 300, 300, 600,
         300, Kind::malformed, 100, 100},
        {"a negative slot", pngFrom(4, 4, solid(4, 4, teal).pixels()), -1, 10, 0, 0, Kind::invalidArgument},
        {"a negative bound", pngFrom(4, 4, solid(4, 4, teal).pixels()), 0, 10, 0, 0, Kind::invalidArgument, -1, 0},
        {"an SVG is not for this decoder", "<svg width='4' height='4'/>", 10, 10, 0, 0, Kind::unsupportedFormat},
        {"cut short", pngFrom(40, 40, solid(40, 40, teal).pixels()).substr(0, 60), 10, 10, 0, 0, Kind::malformed},
    };
    // `SCOPED_TRACE` tags every failure below with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both bounds are passed on every call, even for cases that leave them at 0.
        const ImageResult image = decodeImageCovering(c.bytes, c.coverWidth, c.coverHeight, c.openWidth, c.openHeight);
        if (c.width == 0) {
            ASSERT_FALSE(image);
            EXPECT_EQ(image.error().kind, c.refusal) << image.error().message;
            continue;
        }
        ASSERT_TRUE(image) << image.error().message;
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        // The middle pixel is sampled because each source is one solid colour. Scaling and JPEG
        // coding may move it by at most 3.
        const RasterImage::Pixel middle = image->pixel(c.width / 2, c.height / 2);
        for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(middle[channel], teal[channel], 3);
    }
}

// Averaging weighs colour by its alpha: a clear pixel lends no colour (its black would darken the blue).
TEST(ImageDecoding, CoveringAveragesColourByItsAlpha) {
    // Row by row this is clear, opaque blue, clear, opaque blue. Alpha averages to (0 + 255 + 0 +
    // 255) / 4 = 127.5, expected as 128. Blue weighted by alpha is (255 × 255 × 2) / (255 × 2) =
    // 255, whereas a plain mean would give 127.5.
    const std::vector<std::uint8_t> clearThenBlue = {0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255};
    const ImageResult image = decodeImageCovering(pngFrom(2, 2, clearThenBlue), 1, 1);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1);
    EXPECT_EQ(image->pixel(0, 0), (RasterImage::Pixel{0, 0, 255, 128}));
}

TEST(ImageEncoding, RefusesWhatCannotBeEncoded) {
    // An empty image, a NaN quality (refused, whereas -3 and 7 are clamped) and a zero render
    // width are all `invalidArgument`. A 100000-pixel width is `tooLarge`.
    EXPECT_EQ(encodeJpeg(RasterImage(), 0.5).error().kind, Kind::invalidArgument);
    EXPECT_EQ(encodeJpeg(solid(2, 2, {0, 0, 0, 255}), std::nan("")).error().kind, Kind::invalidArgument);
    EXPECT_EQ(renderSvg(redSvg, 0, 10).error().kind, Kind::invalidArgument);
    EXPECT_EQ(renderSvg(redSvg, 100000, 10).error().kind, Kind::tooLarge);
}

TEST(ImageValue, ChecksItsBuffer) {
    // A 2×2 image needs 16 bytes, so 15 throws. x = 2 is outside a width of 2.
    EXPECT_THROW(RasterImage(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_TRUE(RasterImage().isEmpty());
    EXPECT_THROW(solid(2, 2, {0, 0, 0, 0}).pixel(2, 0), std::out_of_range);
}

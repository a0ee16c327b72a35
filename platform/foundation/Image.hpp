#pragma once
// Decoded images and the codecs that make them: PNG (libpng), JPEG decode and encode
// (libjpeg-turbo), SVG rendered at a size (librsvg over cairo), and sniffing the format of bytes.
// Bytes from outside (downloads, assets) never crash a decoder: they give an ImageError.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Expected.hpp"

namespace platform {

enum class ImageFormat { png, jpeg, svg, unknown };

const char* toString(ImageFormat format);

// Looks at the first bytes only: the PNG and JPEG signatures, or XML text whose root is <svg>.
ImageFormat sniffImageFormat(std::string_view bytes);

struct ImageError {
    enum class Kind {
        unsupportedFormat,  // bytes of no format we decode (GIF, WebP, text, nothing at all)
        malformed,          // the format was recognised but the data is broken
        tooLarge,           // dimensions beyond maxImageSide or maxImagePixels
        invalidArgument,    // a size or quality out of range, an empty image to encode
    };
    Kind kind = Kind::malformed;
    std::string message = {};
};

// Limits that keep a hostile header from asking for gigabytes of pixels.
inline constexpr int maxImageSide = 16384;
inline constexpr std::int64_t maxImagePixels = 64LL * 1024 * 1024;

// A decoded image in memory (the view that shows one is platform::Image, in platform/ui): 8-bit
// RGBA, straight (not premultiplied) alpha, rows top to bottom with no padding, so
// pixels().size() == width * height * 4. The default image is empty (0 × 0).
class RasterImage {
public:
    using Pixel = std::array<std::uint8_t, 4>;  // r, g, b, a

    RasterImage() = default;
    // Throws std::invalid_argument when `rgba` does not hold width × height pixels.
    RasterImage(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    Pixel pixel(int x, int y) const;  // throws std::out_of_range outside the image

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

using ImageResult = Expected<RasterImage, ImageError>;

// Decoding
// Sniffs the format and decodes; an SVG is rendered at its intrinsic size.
ImageResult decodeImage(std::string_view bytes);
ImageResult decodePng(std::string_view bytes);
ImageResult decodeJpeg(std::string_view bytes);

// How an image fills a rectangle: `fit` shows all of it (letterboxed), `fill` covers the rectangle (cropped by
// the rectangle), `stretch` distorts it to the rectangle.
enum class ContentMode { fit, fill, stretch };

// A PNG or JPEG decoded to what a slot of `coverWidth` × `coverHeight` pixels shows of it: scaled down (never up), its
// aspect kept, to the smallest size that still covers the picture as the slot draws it, and never to more than
// maxCoveringPixels. Drawn to `fill` (or stretched), the picture covers every known axis of the slot: the larger of
// their scales; drawn to `fit`, it is no larger than any of them: the smaller (a square logo in a slot 96 pixels wide
// and 2796 high shows 96 × 96). An axis of 0 pixels is one the slot does not fix (a logo's slot fixes its width and
// takes the height the picture's aspect gives): only the known axes count, and a slot of no known axis keeps the
// picture's own size within the cap. An open axis takes at most `openWidth` or `openHeight` pixels (0: no bound but
// the cap), what can be seen of a picture there: a banner in a slot that fixes only its height is brought down to the
// widest it is ever shown, not kept as wide as its height makes it. The decoder reads row by row into the smaller
// picture, so memory holds the result and a few rows, never the picture at full size (an interlaced PNG, which must be
// read whole, is refused as too large above maxCoveringPixels). Anything else is unsupportedFormat.
inline constexpr std::int64_t maxCoveringPixels = 4LL * 1024 * 1024;
ImageResult decodeImageCovering(std::string_view bytes, int coverWidth, int coverHeight, int openWidth = 0,
                                int openHeight = 0, ContentMode mode = ContentMode::fill);
// The scale that brings a width × height picture to cover what the slot shows of it on its known axes (0: not known):
// the larger of their scales for `fill` and `stretch`, the smaller for `fit`; at most `largest` (also where no axis is
// known), lowered to keep an open axis within `openWidth` or `openHeight` (0: no bound), then to keep within
// maxCoveringPixels.
double coveringScale(double width, double height, int coverWidth, int coverHeight, double largest, int openWidth = 0,
                     int openHeight = 0, ContentMode mode = ContentMode::fill);

// SVG
struct SvgSize {
    double width = 0;
    double height = 0;
};
// The document's own size in pixels (96 dpi), from width/height or else from the viewBox.
Expected<SvgSize, ImageError> svgIntrinsicSize(std::string_view bytes);
// Renders the whole document fitted into width × height (its viewBox and aspect-ratio rules
// decide the placement). Resources outside the document are never loaded.
ImageResult renderSvg(std::string_view bytes, int width, int height);
// Renders the document's own area (its intrinsic size) over exactly width × height pixels, scaled on each axis on
// its own: what stretching its intrinsic-size picture to that size shows, drawn sharp.
ImageResult renderSvgStretched(std::string_view bytes, int width, int height);

// Encoding
// `quality` from 0 (smallest) to 1 (best), as the platform's JPEG representation takes it. JPEG has
// no alpha: the colour channels are written as they are and alpha is dropped.
Expected<std::string, ImageError> encodeJpeg(const RasterImage& image, double quality);

// A PNG's size in pixels from its header alone, without reading its pixels; nothing when the bytes begin no PNG.
struct PixelSize {
    int width = 0;
    int height = 0;
};
std::optional<PixelSize> pngSize(std::string_view bytes);

// How many pictures were decoded, rendered or encoded on the main thread (MainQueue's) since the process started.
// Views are built and drawn there: a picture made there holds up the frame, so the kit makes none there and its tests
// check that this count stays where it was. Reading a document's or header's size is not counted.
std::uint64_t picturesMadeOnMainThread();

}  // namespace platform

/*
 * Turns PNG, JPEG and SVG bytes into RGBA RasterImages, encodes them back to JPEG, and reads a
 * PNG's size from its header. The format is sniffed from the leading bytes. Full decodes go
 * through libpng's simplified API, libjpeg with a setjmp/longjmp error manager, or librsvg drawing
 * onto a cairo surface whose premultiplied pixels are converted back. The covering decode streams
 * rows, at a reduced scale for JPEG, into a RowShrinker box filter sized by coveringScale, so a
 * large picture is never held whole. Size limits are checked before any pixel buffer is allocated,
 * and every decode, render and encode on the main thread adds to a counter.
 */
#include "platform/foundation/Image.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/runtime/MainQueue.hpp"

namespace platform {

namespace {

// A count only, never used to order other memory, so relaxed atomic operations suffice.
std::atomic<std::uint64_t> madeOnMainThread{0};

// Called where pixels are made: a decode, a render, an encode.
void countPictureMade() {
    if (MainQueue::shared().isMainThread()) madeOnMainThread.fetch_add(1, std::memory_order_relaxed);
}

ImageError failure(ImageError::Kind kind, std::string message) { return ImageError{kind, std::move(message)}; }

// Checked before any pixel buffer is allocated.
std::optional<ImageError> checkDimensions(std::int64_t width, std::int64_t height, const char* what) {
    if (width <= 0 || height <= 0) {
        return failure(ImageError::Kind::malformed, std::string(what) + ": empty image");
    }
    // The product is taken in 64 bits so two large sides cannot wrap before the comparison, e.g.
    // 30000 x 30000 is 900000000.
    if (width > maxImageSide || height > maxImageSide || width * height > maxImagePixels) {
        return failure(ImageError::Kind::tooLarge, std::string(what) + ": " + std::to_string(width) + " x " +
                                                       std::to_string(height) + " pixels is too large");
    }
    return std::nullopt;
}

// ------------------------------------------------------------------------------------ JPEG
// libjpeg reports fatal errors by calling error_exit, which must not return: we longjmp back to
// the setjmp in the calling function. Only trivially destructible locals live in the frames that
// a longjmp crosses, and the C++ buffer lives in the caller.

constexpr int maxJpegScans = 500;  // progressive files with thousands of scans are a known DoS

// base must stay the first member: the libjpeg callbacks receive a pointer to it and cast it back
// to the whole manager.
struct JpegErrorManager {
    jpeg_error_mgr base;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Set only by decodeJpegInto's size check, so decodeJpeg can tell a too-large file from a
    // broken one.
    bool tooLarge;
};

// Fills message before jumping, so the function whose setjmp catches the jump can report why it
// failed.
[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (a truncated file, stray bytes) are not worth a line on stderr; the image still decodes.
void onJpegMessage(j_common_ptr, int) {}

// Installed only on decompression objects, so the cast to j_decompress_ptr holds; libjpeg calls it
// repeatedly as it reads input.
void onJpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > maxJpegScans) {
        auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
        std::snprintf(manager->message, sizeof manager->message, "more than %d scans", maxJpegScans);
        std::longjmp(manager->jump, 1);
    }
}

struct JpegPixels {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Returns false with `manager->message` set on failure.
bool decodeJpegInto(const unsigned char* data, unsigned long size, JpegPixels* out, JpegErrorManager* manager) {
    jpeg_decompress_struct info;
    // The error manager is in place before jpeg_create_decompress, since that call may already
    // report errors through it.
    info.err = jpeg_std_error(&manager->base);
    manager->base.error_exit = onJpegError;
    manager->base.emit_message = onJpegMessage;
    manager->message[0] = '\0';
    manager->tooLarge = false;
    // A nonzero return means a callback jumped back here; destroying the object frees what libjpeg
    // allocated so far.
    if (setjmp(manager->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    manager->progress.progress_monitor = onJpegProgress;
    info.progress = &manager->progress;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Checked after the header and before jpeg_start_decompress, so an oversized file is refused
    // before libjpeg or this code allocates its frame.
    if (info.image_width > static_cast<JDIMENSION>(maxImageSide) ||
        info.image_height > static_cast<JDIMENSION>(maxImageSide) ||
        static_cast<std::int64_t>(info.image_width) * info.image_height > maxImagePixels) {
        std::snprintf(manager->message, sizeof manager->message, "%u x %u pixels is too large", info.image_width,
                      info.image_height);
        manager->tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // CMYK files cannot be converted to RGBA here: error_exit reports it.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    // Sized from the output dimensions, which jpeg_start_decompress has just fixed.
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    while (info.output_scanline < info.output_height) {
        // Each scanline is written straight into its own row of the final buffer, width * 4 bytes
        // apart.
        JSAMPROW row = out->rgba.data() + static_cast<std::size_t>(info.output_scanline) * out->width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// jpeg_mem_dest leaves the output buffer to its caller; freeing it in the destructor releases it
// on success and on a longjmp'd failure alike.
struct JpegEncoded {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~JpegEncoded() { std::free(buffer); }
};

bool encodeJpegInto(const RasterImage& image, int quality, JpegEncoded* out, JpegErrorManager* manager) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&manager->base);
    manager->base.error_exit = onJpegError;
    manager->base.emit_message = onJpegMessage;
    manager->message[0] = '\0';
    if (setjmp(manager->jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows the buffer itself and stores its final length in out->size.
    jpeg_mem_dest(&info, &out->buffer, &out->size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;  // the fourth byte is skipped
    jpeg_set_defaults(&info);
    // Quality runs 1 to 100; TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::uint8_t* pixels = image.pixels().data();
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const; jpeg_write_scanlines only reads the row.
        auto* row = const_cast<JSAMPROW>(pixels + static_cast<std::size_t>(info.next_scanline) * image.width() * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// ------------------------------------------------------------------------------------ SVG

struct RsvgHandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using SvgHandle = std::unique_ptr<RsvgHandle, RsvgHandleDeleter>;

Expected<SvgHandle, ImageError> openSvg(std::string_view bytes) {
    // No bytes at all counts as an unsupported format rather than a broken document.
    if (bytes.empty()) return unexpected(failure(ImageError::Kind::unsupportedFormat, "SVG: no data"));
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
    if (!handle) {
        std::string message = "SVG: ";
        // error may still be null when creation fails, hence the fallback text.
        message += error ? error->message : "unreadable document";
        if (error) g_error_free(error);
        return unexpected(failure(ImageError::Kind::malformed, std::move(message)));
    }
    // Fixes how absolute units such as inches or points become pixels in the sizes librsvg
    // reports.
    rsvg_handle_set_dpi(handle, 96.0);
    return SvgHandle(handle);
}

// Rounds to nearest, e.g. channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Callers never
// pass alpha 0.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

// ------------------------------------------------------------------------------------ RasterImage

RasterImage::RasterImage(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // The buffer must hold exactly four bytes per pixel; the product is taken in size_t.
    if (width < 0 || height < 0 || rgba_.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("RasterImage: pixel buffer does not match width x height x 4");
    }
}

// Pixels are row-major, four bytes each, so (x, y) starts at (y * width + x) * 4.
RasterImage::Pixel RasterImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("RasterImage::pixel outside the image");
    const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

const char* toString(ImageFormat format) {
    switch (format) {
        case ImageFormat::png: return "png";
        case ImageFormat::jpeg: return "jpeg";
        case ImageFormat::svg: return "svg";
        case ImageFormat::unknown: return "unknown";
    }
    // Reached only for a value outside the enumerators.
    return "unknown";
}

// Binary signatures are tried first; only then is the data read as text, after dropping that
// three-byte prefix and any leading whitespace.
ImageFormat sniffImageFormat(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return ImageFormat::png;
    if (bytes.starts_with("\xff\xd8\xff")) return ImageFormat::jpeg;
    std::string_view text = bytes;
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return ImageFormat::unknown;
    text.remove_prefix(first);
    if (text.starts_with("<svg")) return ImageFormat::svg;
    // An XML declaration, comments or a doctype may come before the root element.
    if (text.starts_with("<?xml") || text.starts_with("<!--") || text.starts_with("<!DOCTYPE")) {
        // Only the first 4096 bytes are searched, so a long prolog before the root element leaves
        // the data unknown.
        if (text.substr(0, 4096).find("<svg") != std::string_view::npos) return ImageFormat::svg;
    }
    return ImageFormat::unknown;
}

// ------------------------------------------------------------------------------------ decoding

ImageResult decodeImage(std::string_view bytes) {
    switch (sniffImageFormat(bytes)) {
        case ImageFormat::png: return decodePng(bytes);
        case ImageFormat::jpeg: return decodeJpeg(bytes);
        case ImageFormat::svg: {
            auto size = svgIntrinsicSize(bytes);
            if (!size) return unexpected(size.error());
            // The intrinsic size is rounded up to whole pixels, e.g. 10.2 x 5 becomes an 11 x 5
            // image.
            return renderSvg(bytes, static_cast<int>(std::ceil(size->width)), static_cast<int>(std::ceil(size->height)));
        }
        case ImageFormat::unknown: break;
    }
    return unexpected(failure(ImageError::Kind::unsupportedFormat,
                              bytes.empty() ? "no image data" : "not a PNG, JPEG or SVG image"));
}

ImageResult decodePng(std::string_view bytes) {
    countPictureMade();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // A failure to start reading is malformed only when the signature matched; otherwise the data
    // was not PNG at all.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        std::string message = std::string("PNG: ") + png.message;
        png_image_free(&png);
        auto kind = sniffImageFormat(bytes) == ImageFormat::png ? ImageError::Kind::malformed
                                                                : ImageError::Kind::unsupportedFormat;
        return unexpected(failure(kind, std::move(message)));
    }
    // Checked before PNG_IMAGE_SIZE decides how much to allocate.
    if (auto bad = checkDimensions(png.width, png.height, "PNG")) {
        png_image_free(&png);
        return unexpected(std::move(*bad));
    }
    // Asks libpng to convert any colour type and bit depth to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed back to back, matching the buffer sized above.
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        std::string message = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return unexpected(failure(ImageError::Kind::malformed, std::move(message)));
    }
    return RasterImage(static_cast<int>(png.width), static_cast<int>(png.height), std::move(rgba));
}

ImageResult decodeJpeg(std::string_view bytes) {
    countPictureMade();
    // Sniffing first makes non-JPEG data an unsupported format instead of a libjpeg error reported
    // as malformed.
    if (sniffImageFormat(bytes) != ImageFormat::jpeg) {
        return unexpected(failure(ImageError::Kind::unsupportedFormat, "JPEG: not a JPEG file"));
    }
    JpegPixels pixels;
    JpegErrorManager manager;
    if (!decodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &pixels, &manager)) {
        // Only the header size check sets tooLarge; every other libjpeg error, scan-count limit
        // included, is malformed.
        auto kind = manager.tooLarge ? ImageError::Kind::tooLarge : ImageError::Kind::malformed;
        return unexpected(failure(kind, std::string("JPEG: ") + manager.message));
    }
    // Also catches a zero-sized output, which the size check inside the decoder does not refuse.
    if (auto bad = checkDimensions(pixels.width, pixels.height, "JPEG")) return unexpected(std::move(*bad));
    return RasterImage(pixels.width, pixels.height, std::move(pixels.rgba));
}

// ------------------------------------------------------------------------------------ covering decode

namespace {

struct Extent {
    int width = 0;
    int height = 0;
};

// What a slot asks of a picture (see decodeImageCovering).
struct CoverSlot {
    // The slot's sides; 0 for an axis the slot does not fix.
    int width = 0;
    int height = 0;
    // Limits for an axis the slot leaves open; 0 means unbounded.
    int openWidth = 0;
    int openHeight = 0;
    ContentMode mode = ContentMode::fill;
};

// What a width × height picture is brought to for a slot.
Extent coveringExtent(int width, int height, const CoverSlot& slot) {
    // largest is 1.0, so a picture is only ever shrunk. E.g. 1000 x 500 into a 300 x 300 slot:
    // filled, the scale is max(0.3, 0.6) = 0.6, giving 600 x 300; fitted, 0.3, giving 300 x 150.
    const double scale =
        coveringScale(width, height, slot.width, slot.height, 1.0, slot.openWidth, slot.openHeight, slot.mode);
    // A side the scale brings to a whole number stays that number, though the scale itself cannot be held exactly.
    const auto pixels = [scale](int side) { return std::max(1, int(side * scale + 1e-6)); };
    return {pixels(width), pixels(height)};
}

// Averages the rows of a picture, given top to bottom, into a smaller one: a box filter over premultiplied colour, so
// a transparent pixel lends its neighbours no colour.
class RowShrinker {
public:
    // sums_ and counts_ hold a single target row at a time; out_ holds the whole result.
    RowShrinker(int sourceWidth, int sourceHeight, Extent target)
        : sourceHeight_(sourceHeight),
          target_(target),
          columns_(static_cast<std::size_t>(sourceWidth)),
          sums_(static_cast<std::size_t>(target.width) * 4),
          counts_(static_cast<std::size_t>(target.width)),
          out_(static_cast<std::size_t>(target.width) * target.height * 4) {
        // E.g. 1000 source columns into 300: columns 0 to 3 land in target column 0, column 4 (4 *
        // 300 / 1000 = 1) in column 1.
        for (int x = 0; x < sourceWidth; ++x)
            columns_[std::size_t(x)] = static_cast<std::uint32_t>(std::int64_t(x) * target.width / sourceWidth);
    }

    // Rows must come top to bottom, one call each; the target row is derived from the call count,
    // and the sums are flushed whenever it changes.
    void add(const std::uint8_t* rgba) {
        const int row = static_cast<int>(std::int64_t(next_++) * target_.height / sourceHeight_);
        if (row != row_) {
            flush();
            row_ = row;
        }
        for (std::size_t x = 0; x < columns_.size(); ++x, rgba += 4) {
            const std::uint32_t alpha = rgba[3];
            std::uint64_t* sum = &sums_[std::size_t(columns_[x]) * 4];
            // Colour is weighted by alpha; each product is at most 255 * 255, summed in 64 bits.
            sum[0] += rgba[0] * alpha;
            sum[1] += rgba[1] * alpha;
            sum[2] += rgba[2] * alpha;
            sum[3] += alpha;
            ++counts_[columns_[x]];
        }
    }

    // Moves the pixels out, so finish is called once, after the last row.
    RasterImage finish() {
        flush();
        return RasterImage(target_.width, target_.height, std::move(out_));
    }

private:
    void flush() {
        // row_ is -1 until the first add, so there is nothing yet to write.
        if (row_ < 0) return;
        std::uint8_t* out = out_.data() + static_cast<std::size_t>(row_) * target_.width * 4;
        for (std::size_t x = 0; x < counts_.size(); ++x, out += 4) {
            const std::uint64_t n = counts_[x];
            const std::uint64_t* sum = &sums_[x * 4];
            if (n == 0) continue;
            // Alpha is the plain mean of the box and colour the alpha-weighted mean. E.g. red 200
            // at alpha 255 beside red 0 at alpha 0: alpha (255 + 1) / 2 = 128, red (51000 + 127) /
            // 255 = 200.
            out[3] = static_cast<std::uint8_t>((sum[3] + n / 2) / n);
            // A box that is fully transparent keeps colour 0, also avoiding a division by zero.
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
        }
        // Cleared so the next target row starts from nothing.
        std::fill(sums_.begin(), sums_.end(), 0);
        std::fill(counts_.begin(), counts_.end(), 0);
    }

    int sourceHeight_;
    Extent target_;
    int next_ = 0;
    int row_ = -1;
    std::vector<std::uint32_t> columns_;  // the target column of each source column
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint8_t> out_;
};

// What the row decoders leave to their caller: the C++ objects live in its frame, which no longjmp crosses.
struct RowDecode {
    // Empty until the header is read and the target size is known.
    std::optional<RowShrinker> shrinker;
    std::vector<std::uint8_t> rows;  // one row, or every row of an interlaced PNG
    // Large enough both for a libjpeg message and for the messages of the PNG path.
    char message[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200] = {};
    bool tooLarge = false;
};

// Also returns true, reported as too large, for a zero or negative side.
bool tooLargeToRead(std::int64_t width, std::int64_t height, RowDecode* out) {
    if (width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide && width * height <= maxImagePixels)
        return false;
    std::snprintf(out->message, sizeof out->message, "%lld x %lld pixels is too large", static_cast<long long>(width),
                  static_cast<long long>(height));
    out->tooLarge = true;
    return true;
}

bool decodeJpegCoveringInto(const unsigned char* data, unsigned long size, const CoverSlot& slot, RowDecode* out,
                            JpegErrorManager* manager) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&manager->base);
    manager->base.error_exit = onJpegError;
    manager->base.emit_message = onJpegMessage;
    manager->message[0] = '\0';
    if (setjmp(manager->jump)) {
        jpeg_destroy_decompress(&info);
        // Copied out so the caller reads every failure from the same RowDecode field.
        std::snprintf(out->message, sizeof out->message, "%s", manager->message);
        return false;
    }
    jpeg_create_decompress(&info);
    manager->progress.progress_monitor = onJpegProgress;
    info.progress = &manager->progress;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (tooLargeToRead(info.image_width, info.image_height, out)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The target comes from the full-size picture, before any decoder-side scaling.
    const Extent target = coveringExtent(int(info.image_width), int(info.image_height), slot);
    // The decoder itself scales by 1/2, 1/4 or 1/8 while still giving at least the target's pixels.
    info.scale_num = 1;
    info.scale_denom = 1;
    // Picks the strongest reduction that still covers the target, e.g. 4000 x 3000 for 600 x 450:
    // 1/8 gives 500 wide, too few; 1/4 gives 1000 x 750, kept.
    for (unsigned denominator : {8u, 4u, 2u}) {
        if (info.image_width / denominator >= unsigned(target.width) &&
            info.image_height / denominator >= unsigned(target.height)) {
            info.scale_denom = denominator;
            break;
        }
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    // Keeps the target no larger than the decoded size, so every target pixel receives at least
    // one source pixel.
    out->shrinker.emplace(width, height, Extent{std::min(target.width, width), std::min(target.height, height)});
    // One row buffer reused for every scanline: the full picture is never held.
    out->rows.resize(static_cast<std::size_t>(width) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->rows.data();
        jpeg_read_scanlines(&info, &row, 1);
        out->shrinker->add(out->rows.data());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// offset never exceeds size, since readPngBytes checks before advancing.
struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compared as remaining bytes, which cannot wrap; png_error jumps out through onPngError.
    if (source->size - source->offset < length) png_error(png, "the data ends early");
    std::memcpy(into, source->data + source->offset, length);
    source->offset += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    // The error pointer is the RowDecode handed to png_create_read_struct.
    auto* out = static_cast<RowDecode*>(png_get_error_ptr(png));
    std::snprintf(out->message, sizeof out->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool decodePngCoveringInto(const unsigned char* data, std::size_t size, const CoverSlot& slot, RowDecode* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, out, onPngError, onPngWarning);
    // A failed creation returns with an empty message and is reported as malformed.
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{data, size, 0};
    // Control also comes back here on any png_error; the read struct is destroyed with the info
    // struct only when that exists.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    const auto width = static_cast<std::int64_t>(png_get_image_width(png, info));
    const auto height = static_cast<std::int64_t>(png_get_image_height(png, info));
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // An interlaced picture is decoded whole before shrinking, so it must also fit the smaller
    // covering limit; tooLargeToRead sets tooLarge itself when it refuses.
    if (!tooLargeToRead(width, height, out) && interlaced && width * height > maxCoveringPixels) {
        std::snprintf(out->message, sizeof out->message, "an interlaced picture of %lld x %lld pixels is too large",
                      static_cast<long long>(width), static_cast<long long>(height));
        out->tooLarge = true;
    }
    if (out->tooLarge) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Every colour type as 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Gives the number of passes libpng needs: more than one for an interlaced picture, one
    // otherwise.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // After the transforms each row must be exactly width * 4 bytes, the layout the shrinker
    // reads.
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");
    // PNG has no decoder-side scaling, so the shrinker takes the full-size rows.
    out->shrinker.emplace(int(width), int(height), coveringExtent(int(width), int(height), slot));
    // Each pass writes part of every row into the full buffer; only after the last pass are the
    // rows complete and fed to the shrinker.
    if (interlaced) {
        out->rows.resize(rowBytes * static_cast<std::size_t>(height));
        for (int pass = 0; pass < passes; ++pass)
            for (std::int64_t y = 0; y < height; ++y) png_read_row(png, out->rows.data() + rowBytes * y, nullptr);
        for (std::int64_t y = 0; y < height; ++y) out->shrinker->add(out->rows.data() + rowBytes * y);
    } else {
        out->rows.resize(rowBytes);
        for (std::int64_t y = 0; y < height; ++y) {
            png_read_row(png, out->rows.data(), nullptr);
            out->shrinker->add(out->rows.data());
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

double coveringScale(double width, double height, int coverWidth, int coverHeight, double largest, int openWidth,
                     int openHeight, ContentMode mode) {
    // A slot side of 0 or less leaves that axis unknown, giving a factor of 0.
    const double across = coverWidth > 0 ? coverWidth / width : 0;
    const double down = coverHeight > 0 ? coverHeight / height : 0;
    // Both axes known: fitted, the picture is as large as the tighter of them lets it be; filled, the looser.
    double scale = std::max(across, down);
    if (across > 0 && down > 0 && mode == ContentMode::fit) scale = std::min(across, down);
    // A slot of no known axis takes the picture at the largest scale; the bounds and the cap below bound it.
    scale = scale > 0 ? std::min(largest, scale) : largest;
    // Open bounds apply only to an axis the slot does not fix.
    if (coverWidth <= 0 && openWidth > 0) scale = std::min(scale, openWidth / width);
    if (coverHeight <= 0 && openHeight > 0) scale = std::min(scale, openHeight / height);
    const double pixels = width * height * scale * scale;
    // Scales both sides by the same root so the area lands on the cap, e.g. four times too many
    // pixels halves the scale.
    if (pixels > double(maxCoveringPixels)) scale *= std::sqrt(double(maxCoveringPixels) / pixels);
    return scale;
}

ImageResult decodeImageCovering(std::string_view bytes, int coverWidth, int coverHeight, int openWidth,
                                int openHeight, ContentMode mode) {
    // Zero is allowed and means the slot leaves that axis open.
    if (coverWidth < 0 || coverHeight < 0 || openWidth < 0 || openHeight < 0) {
        return unexpected(failure(ImageError::Kind::invalidArgument, "the slot to cover has no negative size"));
    }
    const CoverSlot slot{coverWidth, coverHeight, openWidth, openHeight, mode};
    countPictureMade();
    const ImageFormat format = sniffImageFormat(bytes);
    if (format != ImageFormat::png && format != ImageFormat::jpeg) {
        return unexpected(failure(ImageError::Kind::unsupportedFormat, "not a PNG or JPEG image"));
    }
    RowDecode decode;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool decoded = false;
    if (format == ImageFormat::png) {
        decoded = decodePngCoveringInto(data, bytes.size(), slot, &decode);
    } else {
        // The manager lives in this frame, which the longjmp in libjpeg's error path does not
        // cross.
        JpegErrorManager manager;
        decoded = decodeJpegCoveringInto(data, bytes.size(), slot, &decode, &manager);
    }
    const char* what = format == ImageFormat::png ? "PNG: " : "JPEG: ";
    // A successful decode always has a shrinker; either check alone routes every failure here.
    if (!decoded || !decode.shrinker) {
        return unexpected(failure(decode.tooLarge ? ImageError::Kind::tooLarge : ImageError::Kind::malformed,
                                  what + std::string(decode.message)));
    }
    return decode.shrinker->finish();
}

// ------------------------------------------------------------------------------------ SVG

namespace {

Expected<SvgSize, ImageError> intrinsicSizeOf(RsvgHandle* handle) {
    SvgSize size;
    // Succeeds only when width and height are given in absolute units.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height)) {
        // Width and height given in percentages (or not at all): the viewBox is the size.
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        if (!hasViewBox) {
            return unexpected(failure(ImageError::Kind::invalidArgument, "SVG: the document has no size of its own"));
        }
        size = {viewBox.width, viewBox.height};
    }
    // Written as a negation so NaN sides are refused too.
    if (!(size.width > 0 && size.height > 0)) {
        return unexpected(failure(ImageError::Kind::malformed, "SVG: the document has an empty size"));
    }
    if (size.width > maxImageSide || size.height > maxImageSide) {
        return unexpected(failure(ImageError::Kind::tooLarge, "SVG: the document's size is too large"));
    }
    return size;
}

// Renders the document into `viewport` of a width × height pixel surface whose user space is scaled by (sx, sy).
ImageResult renderSvgInto(RsvgHandle* handle, int width, int height, RsvgRectangle viewport, double sx, double sy) {
    countPictureMade();
    // A failed surface, such as one too large to allocate, is reported as too large.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return unexpected(failure(ImageError::Kind::tooLarge, "SVG: could not allocate the image"));
    }
    cairo_t* cr = cairo_create(surface);
    // Scales user space, so the viewport below is given in the document's units.
    cairo_scale(cr, sx, sy);
    GError* error = nullptr;
    bool rendered = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!rendered) {
        std::string message = std::string("SVG: ") + (error ? error->message : "could not render");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return unexpected(failure(ImageError::Kind::malformed, std::move(message)));
    }

    // cairo holds premultiplied ARGB in native-endian 32-bit words, rows `stride` bytes apart.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded: stride can exceed width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            // Read as whole native-endian words, so the shifts pick the channels whatever the byte
            // order.
            std::uint32_t argb = row[x];
            std::uint32_t a = argb >> 24;
            // A transparent pixel becomes all zeros, which also keeps unpremultiply from dividing
            // by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            out[0] = unpremultiply((argb >> 16) & 0xff, a);
            out[1] = unpremultiply((argb >> 8) & 0xff, a);
            out[2] = unpremultiply(argb & 0xff, a);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return RasterImage(width, height, std::move(rgba));
}

std::optional<ImageError> checkSvgTarget(int width, int height) {
    // Refused here as an invalid argument, before checkDimensions would call a non-positive size
    // malformed.
    if (width <= 0 || height <= 0) {
        return failure(ImageError::Kind::invalidArgument, "SVG: the size to render at must be positive");
    }
    return checkDimensions(width, height, "SVG");
}

}  // namespace

Expected<SvgSize, ImageError> svgIntrinsicSize(std::string_view bytes) {
    auto handle = openSvg(bytes);
    if (!handle) return unexpected(handle.error());
    return intrinsicSizeOf(handle->get());
}

ImageResult renderSvg(std::string_view bytes, int width, int height) {
    if (auto bad = checkSvgTarget(width, height)) return unexpected(std::move(*bad));
    auto handle = openSvg(bytes);
    if (!handle) return unexpected(handle.error());
    // The viewport spans the whole surface at scale 1.
    return renderSvgInto(handle->get(), width, height, {0, 0, double(width), double(height)}, 1, 1);
}

ImageResult renderSvgStretched(std::string_view bytes, int width, int height) {
    if (auto bad = checkSvgTarget(width, height)) return unexpected(std::move(*bad));
    auto handle = openSvg(bytes);
    if (!handle) return unexpected(handle.error());
    auto size = intrinsicSizeOf(handle->get());
    if (!size) return unexpected(size.error());
    // The viewport is the document's own size and each axis is scaled independently, e.g. 100 x 50
    // into 200 x 200 gives sx = 2 and sy = 4.
    return renderSvgInto(handle->get(), width, height, {0, 0, size->width, size->height}, width / size->width,
                         height / size->height);
}

// ------------------------------------------------------------------------------------ encoding

Expected<std::string, ImageError> encodeJpeg(const RasterImage& image, double quality) {
    countPictureMade();
    if (image.isEmpty()) return unexpected(failure(ImageError::Kind::invalidArgument, "JPEG: nothing to encode"));
    if (!std::isfinite(quality)) {
        return unexpected(failure(ImageError::Kind::invalidArgument, "JPEG: quality must be a number"));
    }
    // E.g. 0.85 gives level 85; 0 gives 0, raised to 1 below since libjpeg's scale starts at 1.
    int level = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    JpegEncoded encoded;
    JpegErrorManager manager;
    if (!encodeJpegInto(image, std::max(level, 1), &encoded, &manager)) {
        // Any libjpeg error while encoding is reported as an invalid argument.
        return unexpected(failure(ImageError::Kind::invalidArgument, std::string("JPEG: ") + manager.message));
    }
    // Copied into the string before encoded's destructor frees the buffer.
    return std::string(reinterpret_cast<const char*>(encoded.buffer), encoded.size);
}

std::optional<PixelSize> pngSize(std::string_view bytes) {
    // The signature, then the header chunk: its length (13) and type, the width and the height, each 4 bytes big-endian.
    if (!bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // Reads four bytes at `at` as a big-endian number, e.g. 00 00 01 00 gives 256.
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t width = number(16), height = number(20);
    // Zero or oversized sides give nothing rather than an unusable size.
    if (width == 0 || height == 0 || width > std::uint32_t(maxImageSide) || height > std::uint32_t(maxImageSide))
        return std::nullopt;
    return PixelSize{int(width), int(height)};
}

// Relaxed load: the number may lag behind counts made on other threads.
std::uint64_t picturesMadeOnMainThread() { return madeOnMainThread.load(std::memory_order_relaxed); }

}  // namespace platform

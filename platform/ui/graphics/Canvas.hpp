#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Image.hpp"  // ContentMode
#include "platform/ui/graphics/AffineTransform.hpp"
#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Geometry.hpp"
#include "platform/ui/graphics/ImagePixels.hpp"
#include "platform/ui/graphics/Paint.hpp"
#include "platform/ui/graphics/Path.hpp"
#include "platform/ui/graphics/StrokeStyle.hpp"
#include "platform/ui/graphics/TextLayout.hpp"

namespace platform {

struct Shadow {
    Color color = Color::black.opacity(0.33);
    double radius = 0;  // blur radius in points
    Point offset = {};  // in the user space of the drawing
};

// Straight-alpha pixel value, for reading back what was drawn.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Keeps the surface of a canvas that went away for the next canvas of the same pixel size, so a window drawing
// frame after frame reuses one surface instead of allocating and zeroing megabytes for each frame. A surface is
// only ever handed back once its canvas is gone, so a frame a caller still holds is never drawn over.
class SurfaceReserve {
public:
    SurfaceReserve();
    ~SurfaceReserve();
    SurfaceReserve(const SurfaceReserve&) = delete;
    SurfaceReserve& operator=(const SurfaceReserve&) = delete;

private:
    friend class Canvas;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// What a blurring effect keeps from one frame to the next: the pixels it last blurred and their blur, used again
// while the pixels and the radius stay the same (the blur is the costly part of a shadow).
class BlurMemo {
public:
    BlurMemo();
    ~BlurMemo();
    BlurMemo(const BlurMemo&) = delete;
    BlurMemo& operator=(const BlurMemo&) = delete;

private:
    friend class Canvas;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// The one place that draws. Owns a cairo image surface of a pixel size; drawing is in points, scaled by
// `scale` pixels per point. State changes (transform, clip) nest with save/restore; layers nest with
// begin/endLayer. Callback-based operations run the callback on this same canvas, redirected offscreen.
class Canvas {
public:
    using Drawing = std::function<void(Canvas&)>;

    Canvas(int pixelWidth, int pixelHeight, double scale = 1);
    // A canvas on a surface `reserve` kept (else a new one), its pixels as the last frame left them: the caller
    // clears what it does not cover. The surface goes back to `reserve` when the canvas goes away, if the reserve
    // is still there.
    Canvas(int pixelWidth, int pixelHeight, double scale, const std::shared_ptr<SurfaceReserve>& reserve);
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Surface
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;
    Size size() const;  // in points
    void clear(const Color& color = Color::clear);

    // State
    void save();
    void restore();
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(Angle angle);
    void concat(const AffineTransform& transform);
    AffineTransform transform() const;  // user space to points

    // Clipping
    void clip(const Rect& rect);
    void clip(const Path& path, FillRule rule = FillRule::nonZero);

    // Filling and stroking
    void fill(const Path& path, const Paint& paint, FillRule rule = FillRule::nonZero);
    void fill(const Rect& rect, const Paint& paint);
    void stroke(const Path& path, const Paint& paint, const StrokeStyle& style);
    // The opaque grey block a redacted text line or picture draws in place of itself.
    void fillRedaction(const Rect& rect);
    // A redacted text laid out at `origin`: each line a block of its own extent, a little shorter than the line so
    // stacked lines stay apart.
    void fillRedaction(const TextLayout& layout, Point origin);

    // Layers: what is drawn between begin and end is composited at once with `opacity`.
    void beginLayer(double opacity = 1);
    void endLayer();

    // Effects
    // Draws `content` with its alpha multiplied by the alpha of what `mask` draws.
    void drawMasked(const Drawing& mask, const Drawing& content);
    // Draws a blurred, tinted copy of the content's silhouette under the content.
    void drawWithShadow(const Shadow& shadow, const Drawing& content, BlurMemo* memo = nullptr);
    // Draws the content blurred by a Gaussian of `radius` points (approximated by three box blurs).
    void drawBlurred(double radius, const Drawing& content, BlurMemo* memo = nullptr);
    // Blurs what is already drawn on the current layer inside `shape` (a frosted backdrop). Inside the content
    // of an effect (shadow, blur, mask), which is drawn apart from the canvas, it does nothing.
    void blurBackdrop(const Path& shape, double radius);

    // Images and text
    // Draws the image into `rect`; with `templateTint` only its alpha is used, filled with that colour.
    void drawImage(const ImagePixels& image, const Rect& rect, ContentMode mode = ContentMode::stretch,
                   std::optional<Color> templateTint = std::nullopt);
    void drawImage(const RasterImage& image, const Rect& rect, ContentMode mode = ContentMode::stretch,
                   std::optional<Color> templateTint = std::nullopt) {
        drawImage(ImagePixels{image.width(), image.height(), 0, image.pixels().data()}, rect, mode, templateTint);
    }
    // Draws the layout with its top-left corner at `origin`.
    void drawText(const TextLayout& layout, Point origin);
    // Puts the pixels of `picture`, drawn at this canvas's scale, with its top-left corner at `origin`, replacing
    // what is under them: a copy, for an opaque picture kept from frame to frame.
    void copyPicture(const Canvas& picture, Point origin);

    // Output
    Pixel pixelAt(int x, int y) const;  // device pixels
    bool writePng(const std::string& path) const;
    // The pixels for a window to show: rows of premultiplied 32-bit words in native byte order, alpha in the
    // top byte (0xAARRGGBB, what SDL calls ARGB8888), `bytesPerRow()` apart.
    const std::uint8_t* pixelRows() const;
    int bytesPerRow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

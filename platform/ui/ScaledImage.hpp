#pragma once
// A decoded image with the scale it was made for: a @3x asset has three pixels per point. An image decoded from a
// vector document (SVG) keeps the document as well: shown larger than its raster, it is drawn from the document at
// the pixel size it is shown at, so it stays sharp at any size and window scale. That size is rendered on the worker
// pool, never while drawing: until it comes, the nearest picture the image has is drawn scaled, as a bitmap would be.
// Its raster gives its size in points and is drawn where the document cannot be drawn at some size.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Image.hpp"
#include "platform/ui/graphics/Geometry.hpp"
#include "platform/ui/graphics/ImagePixels.hpp"

namespace platform {

class VectorPicture : public std::enable_shared_from_this<VectorPicture> {
public:
    explicit VectorPicture(std::string document) : document_(std::move(document)) {}
    // The document's own area stretched over width × height pixels (at most maxCoveringPixels, its aspect kept), as
    // its raster would be stretched there: the size rendered and kept, else the nearest of those kept and `drawn`,
    // for the canvas to scale. A size not kept is asked of the worker pool, once while it is on its way, and kept on
    // the main queue when it comes: that turn of the queue is what the host redraws after. The last few sizes drawn
    // are kept; sizes that cannot be rendered are never asked again. Safe from any thread; renders on none of them.
    std::shared_ptr<const RasterImage> pictureAt(int width, int height,
                                                 const std::shared_ptr<const RasterImage>& drawn) const;
    // The document's bytes, which the picture holds beside its raster.
    std::size_t documentBytes() const { return document_.size(); }
    // The pixels of the sizes rendered and kept, which the picture holds beside its raster too.
    std::size_t keptBytes() const;
    // Runs on the main thread each time a size is kept or dropped, for whoever counts what the picture holds.
    void onKeptChanged(std::function<void()> changed) const;

    static constexpr std::size_t keptSizes = 4;

private:
    void kept(int width, int height, std::shared_ptr<const RasterImage> picture) const;

    std::string document_;
    mutable std::mutex mutex_;
    mutable std::vector<std::shared_ptr<const RasterImage>> kept_;  // the most recently drawn last
    mutable std::vector<std::pair<int, int>> asked_;                // sizes on their way, at most keptSizes
    mutable bool refused_ = false;                                  // a size failed: the document draws no other
    mutable std::function<void()> keptChanged_;
};

struct ScaledImage {
    ScaledImage() = default;
    ScaledImage(std::shared_ptr<const RasterImage> raster, double scale = 1,
                std::shared_ptr<const VectorPicture> vector = nullptr)
        : raster(std::move(raster)), scale(scale), vector(std::move(vector)) {}

    std::shared_ptr<const RasterImage> raster;
    double scale = 1;
    std::shared_ptr<const VectorPicture> vector;

    bool isEmpty() const { return !raster || raster->isEmpty(); }
    Size size() const {  // in points
        if (isEmpty()) return {};
        return {raster->width() / scale, raster->height() / scale};
    }
    ImagePixels pixels() const { return {raster->width(), raster->height(), 0, raster->pixels().data()}; }
    // The picture to draw over width × height device pixels: the raster, or, where that would enlarge it, the vector
    // document rendered at that size (VectorPicture::pictureAt: while it is on its way, the nearest picture kept).
    std::shared_ptr<const RasterImage> pictureFor(int width, int height) const;
    // What the picture holds in memory: its raster's pixels, its document and the sizes rendered from it.
    std::size_t byteCount() const;
};

// A picture made on the worker pool whose size in points is known at once (an image asset's, from its document or its
// header): until its pixels come, a view shows it at that size and draws nothing there, and the frame drawn after the
// turn of the main queue that brings them shows them. Whoever makes it sets what came, on the main thread.
class PictureOnItsWay {
public:
    explicit PictureOnItsWay(Size size);
    ~PictureOnItsWay();
    PictureOnItsWay(const PictureOnItsWay&) = delete;
    PictureOnItsWay& operator=(const PictureOnItsWay&) = delete;

    Size size() const { return size_; }
    // Main thread: the picture once it came (nothing before, nor when none could be made).
    const std::optional<ScaledImage>& picture() const { return picture_; }
    bool hasCome() const { return come_; }
    void came(std::optional<ScaledImage> picture);

    // How many pictures are on their way in the process: a picture of a screen taken now would miss them.
    static std::size_t onTheirWay();

private:
    Size size_;
    std::optional<ScaledImage> picture_;
    bool come_ = false;
};

// An image from encoded bytes: PNG and JPEG at one pixel per point; an SVG rendered at its own size times
// `svgScale` pixels per point and kept as a vector picture. Nothing when the bytes give no image.
std::optional<ScaledImage> decodeScaledImage(std::string_view bytes, double svgScale = 1);
// An image from encoded bytes for a slot of coverWidth × coverHeight pixels that draws it in `mode` (an axis of 0: one
// the slot does not fix, where it takes at most `openWidth` or `openHeight` pixels, 0 for no bound): a PNG or JPEG
// decoded row by row to the smallest size that covers the picture as the slot draws it (decodeImageCovering), an SVG
// rendered to cover it too (four pixels a point of its own size where no axis is known) and kept as a vector picture.
// Nothing when the bytes give no image. Safe from any thread.
std::optional<ScaledImage> decodeScaledImageCovering(std::string_view bytes, int coverWidth, int coverHeight,
                                                     int openWidth = 0, int openHeight = 0,
                                                     ContentMode mode = ContentMode::fill);

}  // namespace platform

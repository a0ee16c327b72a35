#include "platform/ui/ScaledImage.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<const RasterImage> VectorPicture::pictureAt(int width, int height) const {
    {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(kept_.begin(), kept_.end(),
                                  [&](const auto& p) { return p->width() == width && p->height() == height; });
        if (found != kept_.end()) {
            std::rotate(found, found + 1, kept_.end());
            return kept_.back();
        }
    }
    auto rendered = renderSvgStretched(document_, width, height);
    if (!rendered) return nullptr;
    auto picture = std::make_shared<const RasterImage>(std::move(*rendered));
    std::lock_guard lock(mutex_);
    if (kept_.size() == keptSizes) kept_.erase(kept_.begin());
    kept_.push_back(picture);
    return picture;
}

std::shared_ptr<const RasterImage> ScaledImage::pictureFor(int width, int height) const {
    // Shown no larger than its raster, the picture is sharp already (the canvas samples it down); larger, the raster
    // would be blown up and blurred.
    if (!vector || isEmpty() || (width <= raster->width() && height <= raster->height())) return raster;
    if (auto picture = vector->pictureAt(width, height)) return picture;
    return raster;
}

std::optional<ScaledImage> decodeScaledImage(std::string_view bytes, double svgScale) {
    if (sniffImageFormat(bytes) == ImageFormat::svg) {
        const auto size = svgIntrinsicSize(bytes);
        if (!size || !(svgScale > 0)) return std::nullopt;
        auto raster = renderSvg(bytes, std::max(1, int(std::lround(size->width * svgScale))),
                                std::max(1, int(std::lround(size->height * svgScale))));
        if (!raster || raster->isEmpty()) return std::nullopt;
        return ScaledImage(std::make_shared<const RasterImage>(std::move(*raster)), svgScale,
                           std::make_shared<const VectorPicture>(std::string(bytes)));
    }
    auto raster = decodeImage(bytes);
    if (!raster || raster->isEmpty()) return std::nullopt;
    return ScaledImage(std::make_shared<const RasterImage>(std::move(*raster)), 1);
}

std::optional<ScaledImage> decodeScaledImageCovering(std::string_view bytes, int coverWidth, int coverHeight) {
    if (coverWidth < 0 || coverHeight < 0) return std::nullopt;
    if (sniffImageFormat(bytes) != ImageFormat::svg) {
        auto raster = decodeImageCovering(bytes, coverWidth, coverHeight);
        if (!raster || raster->isEmpty()) return std::nullopt;
        return ScaledImage(std::make_shared<const RasterImage>(std::move(*raster)), 1);
    }
    const auto size = svgIntrinsicSize(bytes);
    if (!size) return std::nullopt;
    // Rendered here, off the main thread, to cover the known axes whatever the document's own size: the slot never
    // shows it larger, so drawing never renders it again. A slot of no known axis takes four pixels a point.
    const bool known = coverWidth > 0 || coverHeight > 0;
    const double scale = coveringScale(size->width, size->height, coverWidth, coverHeight, known ? maxImageSide : 4.0);
    auto raster = renderSvg(bytes, std::max(1, int(std::ceil(size->width * scale))),
                            std::max(1, int(std::ceil(size->height * scale))));
    if (!raster || raster->isEmpty()) return std::nullopt;
    return ScaledImage(std::make_shared<const RasterImage>(std::move(*raster)), scale,
                       std::make_shared<const VectorPicture>(std::string(bytes)));
}

std::size_t ScaledImage::byteCount() const {
    std::size_t bytes = isEmpty() ? 0 : raster->pixels().size();
    if (vector) bytes += vector->documentBytes();
    return bytes;
}

}  // namespace platform

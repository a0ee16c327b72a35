/*
 * Decodes encoded bytes into ScaledImages and, for SVG documents, serves sharper renderings on
 * demand. pictureFor sends any size larger than the raster to VectorPicture::pictureAt. pictureAt
 * answers from a small cache ordered by recency, under its mutex; otherwise it queues one render
 * on the worker pool and returns the nearest picture it already has. The render's result goes
 * through the main queue to kept, which clears the pending size and either stores the picture or
 * marks the document refused, then runs the change callback outside the lock. PictureOnItsWay
 * keeps a process-wide count of pictures not yet delivered.
 */
#include "platform/ui/ScaledImage.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"

namespace platform {

namespace {

// The size a picture shown over width × height pixels is rendered at: within maxCoveringPixels, its aspect kept (shown
// larger still, that rendering is scaled up).
std::pair<int, int> renderedSize(int width, int height) {
    // Example: with pixels four times maxCoveringPixels, scale is 0.5, so each side halves and the
    // area falls to the cap. Truncating to int keeps the product at or under it, and std::max(1,
    // ...) stops a very thin side from becoming 0.
    const double pixels = double(width) * double(height);
    if (pixels <= double(maxCoveringPixels)) return {width, height};
    const double scale = std::sqrt(double(maxCoveringPixels) / pixels);
    return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

// Of the pictures there are, the smallest that covers width × height, else the largest.
std::shared_ptr<const RasterImage> nearestOf(const std::vector<std::shared_ptr<const RasterImage>>& pictures,
                                             const std::shared_ptr<const RasterImage>& drawn, int width, int height) {
    // The product is taken in 64 bits so large sides do not overflow int.
    const auto area = [](const RasterImage& p) { return std::int64_t(p.width()) * p.height(); };
    const auto covers = [&](const RasterImage& p) { return p.width() >= width && p.height() >= height; };
    // A covering picture beats one that does not cover. Among covering pictures the smaller wins,
    // and among the others the larger wins. Example for 300×200: 400×300 beats 600×400, and
    // 250×150 beats 200×100.
    const auto nearer = [&](const RasterImage& candidate, const RasterImage& best) {
        if (covers(candidate) != covers(best)) return covers(candidate);
        return covers(candidate) ? area(candidate) < area(best) : area(candidate) > area(best);
    };
    // Starting from `drawn` lets the raster compete with the kept renders. With no drawn picture
    // the first kept one is taken, and with neither the result is null.
    std::shared_ptr<const RasterImage> nearest = drawn;
    for (const auto& picture : pictures)
        if (!nearest || nearer(*picture, *nearest)) nearest = picture;
    return nearest;
}

}  // namespace

std::shared_ptr<const RasterImage> VectorPicture::pictureAt(int width, int height,
                                                            const std::shared_ptr<const RasterImage>& drawn) const {
    const std::pair<int, int> rendered = renderedSize(width, height);
    const int w = rendered.first, h = rendered.second;
    // Brought down to the cap, the size may be no larger than the picture drawn already.
    if (drawn && w <= drawn->width() && h <= drawn->height()) return drawn;
    // The cache lookup and the bookkeeping of pending sizes share this lock with kept(), which
    // runs on the main queue.
    std::lock_guard lock(mutex_);
    auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const auto& p) { return p->width() == w && p->height() == h; });
    if (found != kept_.end()) {
        // Moves the hit to the back, so kept_ stays ordered by when each size was last drawn, and
        // kept() evicts from the front. Example: [A,B,C,D] with a hit on B becomes [A,C,D,B].
        std::rotate(found, found + 1, kept_.end());
        return kept_.back();
    }
    const bool onItsWay = std::find(asked_.begin(), asked_.end(), std::pair{w, h}) != asked_.end();
    const bool renderable = w <= maxImageSide && h <= maxImageSide;
    // A size is asked only if it is not already pending, no render of this document has failed,
    // both sides are within maxImageSide and fewer than keptSizes requests are pending.
    if (!onItsWay && !refused_ && renderable && asked_.size() < keptSizes) {
        // The weak pointer is empty when the picture is not owned by a shared_ptr; then nothing is
        // asked and only the nearest picture is returned.
        if (std::weak_ptr<const VectorPicture> weak = weak_from_this(); !weak.expired()) {
            asked_.emplace_back(w, h);
            // Capturing only a weak pointer means a pending render does not keep the picture
            // alive; if the picture is gone, the task stops before rendering.
            WorkerPool::shared().execute([weak, w, h] {
                const auto self = weak.lock();
                if (!self) return;
                // document_ is read without the lock; only the constructor writes it.
                auto rendered = renderSvgStretched(self->document_, w, h);
                std::shared_ptr<const RasterImage> picture;
                if (rendered) picture = std::make_shared<const RasterImage>(std::move(*rendered));
                // Posting to the main queue makes kept() and the change callback run on the main
                // thread.
                MainQueue::shared().post([weak, w, h, picture = std::move(picture)] {
                    if (const auto self = weak.lock()) self->kept(w, h, picture);
                });
            });
        }
    }
    // The nearness test uses the size shown, not the capped size rendered.
    return nearestOf(kept_, drawn, width, height);
}

void VectorPicture::kept(int width, int height, std::shared_ptr<const RasterImage> picture) const {
    std::function<void()> changed;
    {
        std::lock_guard lock(mutex_);
        // Clears the pending entry whether or not rendering succeeded.
        std::erase(asked_, std::pair{width, height});
        if (!picture) {
            // One failure stops all later requests for this document; no callback runs, since
            // nothing kept changed.
            refused_ = true;
            return;
        }
        kept_.push_back(std::move(picture));
        // Evicts the least recently drawn size, keeping at most keptSizes renders.
        if (kept_.size() > keptSizes) kept_.erase(kept_.begin());
        // The callback is copied under the lock and called after it is released, so it can call
        // keptBytes or onKeptChanged without deadlocking on the non-recursive mutex.
        changed = keptChanged_;
    }
    if (changed) changed();
}

std::size_t VectorPicture::keptBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (const auto& picture : kept_) bytes += picture->pixels().size();
    return bytes;
}

void VectorPicture::onKeptChanged(std::function<void()> changed) const {
    std::lock_guard lock(mutex_);
    // Replaces any earlier callback; only one is held.
    keptChanged_ = std::move(changed);
}

namespace {
std::atomic<std::size_t> picturesOnTheirWay{0};
}  // namespace

// Each picture counts as on its way from construction.
PictureOnItsWay::PictureOnItsWay(Size size) : size_(size) { picturesOnTheirWay.fetch_add(1); }

PictureOnItsWay::~PictureOnItsWay() {
    // A picture destroyed before anything came is taken off the count too, so the count does not
    // drift upward.
    if (!come_) picturesOnTheirWay.fetch_sub(1);
}

void PictureOnItsWay::came(std::optional<ScaledImage> picture) {
    picture_ = std::move(picture);
    // std::exchange makes a second came() replace the picture without decrementing again.
    if (!std::exchange(come_, true)) picturesOnTheirWay.fetch_sub(1);
}

std::size_t PictureOnItsWay::onTheirWay() { return picturesOnTheirWay.load(); }

std::shared_ptr<const RasterImage> ScaledImage::pictureFor(int width, int height) const {
    // Shown no larger than its raster, the picture is sharp already (the canvas samples it down); larger, the raster
    // would be blown up and blurred.
    if (!vector || isEmpty() || (width <= raster->width() && height <= raster->height())) return raster;
    return vector->pictureAt(width, height, raster);
}

std::optional<ScaledImage> decodeScaledImage(std::string_view bytes, double svgScale) {
    // Example: an intrinsic size of 24×16 with svgScale 3 renders 72×48 pixels at scale 3, so
    // size() reports 24×16 points. The !(svgScale > 0) test also rejects NaN.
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

std::optional<ScaledImage> decodeScaledImageCovering(std::string_view bytes, int coverWidth, int coverHeight,
                                                     int openWidth, int openHeight, ContentMode mode) {
    // Zero marks an axis the slot does not fix; only negative values are refused.
    if (coverWidth < 0 || coverHeight < 0 || openWidth < 0 || openHeight < 0) return std::nullopt;
    if (sniffImageFormat(bytes) != ImageFormat::svg) {
        auto raster = decodeImageCovering(bytes, coverWidth, coverHeight, openWidth, openHeight, mode);
        if (!raster || raster->isEmpty()) return std::nullopt;
        return ScaledImage(std::make_shared<const RasterImage>(std::move(*raster)), 1);
    }
    const auto size = svgIntrinsicSize(bytes);
    if (!size) return std::nullopt;
    // Rendered here, off the main thread, to cover what the slot shows of it whatever the document's own size, within
    // the bounds of the open axes: shown in its slot it needs no other size. A slot of no known axis takes four pixels
    // a point.
    const bool known = coverWidth > 0 || coverHeight > 0;
    const double scale = coveringScale(size->width, size->height, coverWidth, coverHeight, known ? maxImageSide : 4.0,
                                       openWidth, openHeight, mode);
    // Rounding up keeps the raster from falling a pixel short of the area it must cover.
    auto raster = renderSvg(bytes, std::max(1, int(std::ceil(size->width * scale))),
                            std::max(1, int(std::ceil(size->height * scale))));
    if (!raster || raster->isEmpty()) return std::nullopt;
    return ScaledImage(std::make_shared<const RasterImage>(std::move(*raster)), scale,
                       std::make_shared<const VectorPicture>(std::string(bytes)));
}

std::size_t ScaledImage::byteCount() const {
    // An empty image counts no raster bytes, but its document and kept renders still count.
    std::size_t bytes = isEmpty() ? 0 : raster->pixels().size();
    if (vector) bytes += vector->documentBytes() + vector->keptBytes();
    return bytes;
}

}  // namespace platform

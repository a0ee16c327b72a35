/*
 * Keeps one process-wide store of asset pictures keyed by path and SVG scale, each key in one of
 * four states behind one mutex: kept and counted against the budget, on its way while a worker
 * decodes it, let go but possibly still shown, or refused. `image` checks the states in that
 * order. On a miss it reads the size at once, hands the decode to the worker pool, and the result
 * returns on the main queue to `came`, which fills the shared placeholder. Every new kept picture
 * and every recount ends in `trim`, which moves the least recently asked pictures from kept to let
 * go.
 */
#include "platform/ui/AssetImage.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"

namespace platform {

namespace {

// The size in points an asset's picture comes at, from its document or header: what decodeScaledImage makes of it.
std::optional<Size> assetSize(const ImageAsset& asset, double svgScale) {
    const ImageFormat format = sniffImageFormat(asset.bytes);
    if (format == ImageFormat::svg) {
        const auto size = svgIntrinsicSize(asset.bytes);
        // The negated comparison also rejects a NaN scale.
        if (!size || !(svgScale > 0)) return std::nullopt;
        // Rounds each side to whole pixels, at least one, then back to points. For example, 10.3
        // at scale 3 gives lround(30.9) = 31 pixels, so 10.333 points; 0.1 at scale 3 gives
        // lround(0.3) = 0, raised to 1 pixel, so 1/3 point.
        const auto points = [svgScale](double side) { return std::max(1.0, double(std::lround(side * svgScale))) / svgScale; };
        return Size{points(size->width), points(size->height)};
    }
    if (format == ImageFormat::png) {
        const auto size = pngSize(asset.bytes);
        if (!size) return std::nullopt;
        return Size{double(size->width), double(size->height)};
    }
    return std::nullopt;
}

// The asset pictures: made, on their way, let go while still shown, and refused. Any thread may ask; what comes is
// taken in on the main thread. Never destroyed: a worker may still ask while the process exits.
class AssetPictures {
public:
    static AssetPictures& shared() {
        static auto& pictures = *new AssetPictures;
        return pictures;
    }

    std::optional<Image> image(const ImageAsset& asset, double svgScale) {
        // The scale is part of the key, so one asset at two scales makes two pictures;
        // std::to_string writes six decimals, so scales closer than that share one entry.
        const std::string key = asset.path.string() + " @" + std::to_string(svgScale);
        std::unique_lock lock(mutex_);
        if (auto found = kept_.find(key); found != kept_.end()) {
            // Each ask takes the next stamp from one counter; `trim` drops the lowest stamp first.
            found->second.asked = ++asks_;
            return Image(found->second.picture);
        }
        // Every caller asking before the decode ends gets the same placeholder.
        if (auto coming = coming_.find(key); coming != coming_.end()) return Image(coming->second);
        if (refused_.contains(key)) return std::nullopt;
        // Let go past the budget but still shown somewhere: taken back as it is.
        if (auto gone = letGo_.find(key); gone != letGo_.end()) {
            ScaledImage picture(gone->second.raster.lock(), gone->second.scale, gone->second.vector.lock());
            // Taken back only when the raster is still alive and a vector is alive exactly when
            // one was kept; a partial picture is dropped and the key falls through to a fresh
            // decode.
            const bool whole = picture.raster && (picture.vector != nullptr) == gone->second.hadVector;
            letGo_.erase(gone);
            if (whole) {
                keepLocked(key, picture);
                // `trim` locks the same non-recursive mutex, so the lock has to be released first.
                lock.unlock();
                trim();
                return Image(picture);
            }
        }
        // The size is read synchronously and under the lock, so the placeholder can report the
        // final size for layout right away.
        const std::optional<Size> size = assetSize(asset, svgScale);
        if (!size) {
            refused_.insert(key);
            return std::nullopt;
        }
        auto coming = std::make_shared<PictureOnItsWay>(*size);
        coming_.emplace(key, coming);
        // The decode runs off the main thread, and only the posted continuation touches the store,
        // so `came` always runs on the main queue.
        WorkerPool::shared().execute([key, bytes = asset.bytes, svgScale] {
            std::optional<ScaledImage> made = decodeScaledImage(bytes, svgScale);
            MainQueue::shared().post([key, made = std::move(made)] { AssetPictures::shared().came(key, made); });
        });
        return Image(std::shared_ptr<const PictureOnItsWay>(coming));
    }

    std::size_t held() {
        std::lock_guard lock(mutex_);
        return held_;
    }

    // Workers still decoding will post `came`, which then finds no entry and drops its result.
    void forgetComing() {
        std::lock_guard lock(mutex_);
        coming_.clear();
    }

    // Pictures on their way are left alone here; when they arrive they are kept as usual.
    void clear() {
        std::lock_guard lock(mutex_);
        kept_.clear();
        letGo_.clear();
        refused_.clear();
        held_ = 0;
    }

private:
    struct Kept {
        ScaledImage picture;
        std::size_t bytes = 0;
        std::uint64_t asked = 0;
    };
    struct LetGo {
        std::weak_ptr<const RasterImage> raster;
        double scale = 1;
        std::weak_ptr<const VectorPicture> vector;
        bool hadVector = false;
    };

    void came(const std::string& key, const std::optional<ScaledImage>& made) {
        std::shared_ptr<PictureOnItsWay> coming;
        {
            std::lock_guard lock(mutex_);
            const auto found = coming_.find(key);
            // No entry means the placeholder was forgotten: the result is dropped, neither kept
            // nor refused.
            if (found == coming_.end()) return;
            coming = std::move(found->second);
            coming_.erase(found);
            // An empty or failed decode is refused, so later asks return nothing instead of
            // decoding again.
            if (made && !made->isEmpty())
                keepLocked(key, *made);
            else
                refused_.insert(key);
        }
        // The placeholder is told outside the lock, with nothing for an empty picture as well as a
        // failed one.
        coming->came(made && !made->isEmpty() ? made : std::nullopt);
        trim();
    }

    void keepLocked(const std::string& key, const ScaledImage& picture) {
        const std::size_t bytes = picture.byteCount();
        kept_[key] = Kept{picture, bytes, ++asks_};
        held_ += bytes;
        // A vector picture grows and shrinks by the sizes drawn from it while it is kept.
        if (picture.vector) picture.vector->onKeptChanged([key] { AssetPictures::shared().recount(key); });
    }

    // Replaces the old byte count with the picture's current one; a key that has since left the
    // kept set is ignored.
    void recount(const std::string& key) {
        {
            std::lock_guard lock(mutex_);
            const auto found = kept_.find(key);
            if (found == kept_.end()) return;
            held_ -= found->second.bytes;
            found->second.bytes = found->second.picture.byteCount();
            held_ += found->second.bytes;
        }
        trim();
    }

    // The least recently asked for leave until the rest is within the budget; the one asked for last stays.
    void trim() {
        std::lock_guard lock(mutex_);
        while (held_ > assetPicturesBudget && kept_.size() > 1) {
            auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                           [](const auto& a, const auto& b) { return a.second.asked < b.second.asked; });
            const ScaledImage& picture = oldest->second.picture;
            // Only weak references are left, so a view still drawing the picture keeps it alive
            // and a later ask can take it back.
            letGo_[oldest->first] = LetGo{picture.raster, picture.scale, picture.vector, picture.vector != nullptr};
            held_ -= oldest->second.bytes;
            kept_.erase(oldest);
        }
    }

    std::mutex mutex_;
    std::map<std::string, Kept> kept_;
    std::map<std::string, std::shared_ptr<PictureOnItsWay>> coming_;
    std::map<std::string, LetGo> letGo_;
    std::set<std::string> refused_;
    std::size_t held_ = 0;
    std::uint64_t asks_ = 0;
};

}  // namespace

std::optional<Image> assetImage(const ImageAsset& asset, double svgScale) {
    return AssetPictures::shared().image(asset, svgScale);
}

std::size_t assetPictureBytes() { return AssetPictures::shared().held(); }

void forgetAssetPictures() { AssetPictures::shared().clear(); }

void forgetAssetPicturesOnTheirWay() { AssetPictures::shared().forgetComing(); }

}  // namespace platform

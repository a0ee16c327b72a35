#include "VeskSDK/ui/foundation/ImageLoader.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <vector>

#include "platform/foundation/ImageClient.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"

namespace vesk {

namespace {

// Where a picture on its way is, as the transfer's thread and the main thread agree on it: the one that moves it on
// from `downloading` first decides. Bytes that come while it downloads are decoded; the last loader gone while it
// downloads drops it, and bytes that come after that are decoded by no one.
class Handover {
public:
    // The transfer's thread, with the bytes: whether they are to be decoded (then the decode is begun).
    bool beginDecoding() { return move(State::decoding); }
    // The main thread, as the last loader goes: whether the download could still be dropped (then it is).
    bool drop() { return move(State::dropped); }

private:
    enum class State { downloading, decoding, dropped };
    bool move(State to) {
        State from = State::downloading;
        return state_.compare_exchange_strong(from, to);
    }
    std::atomic<State> state_{State::downloading};
};

// Decoded pictures by address and slot, the most recently used last, and the pictures on their way: loaders asking
// for one that is on its way wait for it rather than fetch and decode it again. The download is cancelled when the
// last of them is gone; a decode already begun then goes on, and its picture is kept for rows coming back (it has cost
// the download and its decoding, and the cache's budget bounds what it holds). Main thread only.
class DecodedImages {
public:
    static DecodedImages& shared() {
        static DecodedImages cache;
        return cache;
    }
    static std::string keyOf(const std::string& url, PixelSlot slot) {
        return std::to_string(slot.width) + "x" + std::to_string(slot.height) + " " +
               std::to_string(int(slot.mode)) + " " + url;
    }
    std::optional<platform::ScaledImage> find(const std::string& key) {
        const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Entry& e) { return e.key == key; });
        if (found == kept_.end()) return std::nullopt;
        std::rotate(found, found + 1, kept_.end());
        return kept_.back().image;
    }
    void keep(std::string key, const platform::ScaledImage& image) {
        const std::size_t bytes = image.byteCount();
        if (bytes > ImageLoader::cacheBytes || find(key)) return;
        kept_.push_back({std::move(key), image, bytes});
        held_ += bytes;
        // A vector picture grows and shrinks by the sizes drawn from it while it is kept.
        if (const auto& vector = image.vector)
            vector->onKeptChanged([picture = vector.get()] { DecodedImages::shared().recount(picture); });
        trim();
    }
    // A vector picture kept or dropped a size: its entry costs what it holds now.
    void recount(const platform::VectorPicture* picture) {
        const auto found =
            std::find_if(kept_.begin(), kept_.end(), [&](const Entry& e) { return e.image.vector.get() == picture; });
        if (found == kept_.end()) return;
        held_ -= found->bytes;
        found->bytes = found->image.byteCount();
        held_ += found->bytes;
        trim();
    }
    std::size_t held() const { return held_; }
    void clear() {
        kept_.clear();
        held_ = 0;
    }

    // Whether `key` is on its way: then `loader` waits for it too.
    bool join(const std::string& key, ImageLoader* loader, std::weak_ptr<ImageLoader> weak) {
        const auto found = onItsWay_.find(key);
        if (found == onItsWay_.end()) return false;
        found->second.waiting.push_back({loader, std::move(weak)});
        return true;
    }
    // A download of its own for each start: what a cancelled one still brings is not another's.
    std::uint64_t nextDownload() { return ++downloads_; }
    void begin(const std::string& key, std::uint64_t download, std::shared_ptr<Handover> handover,
               ImageLoader* loader, std::weak_ptr<ImageLoader> weak, platform::HttpSession::Call call) {
        onItsWay_[key] = OnItsWay{download, std::move(handover), std::move(call), {{loader, std::move(weak)}}};
    }
    // `loader` no longer waits for `key`; the last one gone takes the download with it, or leaves the decode begun to
    // end in the cache.
    void leave(const std::string& key, const ImageLoader* loader) {
        const auto found = onItsWay_.find(key);
        if (found == onItsWay_.end()) return;
        std::erase_if(found->second.waiting, [&](const Waiting& w) { return w.loader == loader; });
        if (!found->second.waiting.empty() || !found->second.handover->drop()) return;
        found->second.call.cancel();
        onItsWay_.erase(found);
    }
    // The picture came, or none: kept once, and handed to every loader waiting for it.
    void arrived(const std::string& key, std::uint64_t download, const LoadedImage& loaded) {
        const auto found = onItsWay_.find(key);
        if (found == onItsWay_.end() || found->second.download != download) return;
        const std::vector<Waiting> waiting = std::move(found->second.waiting);
        onItsWay_.erase(found);
        if (loaded.image) keep(key, *loaded.image);
        for (const Waiting& w : waiting)
            if (auto loader = w.weak.lock()) loader->data = loaded;
    }

private:
    struct Entry {
        std::string key;
        platform::ScaledImage image;
        std::size_t bytes = 0;
    };
    struct Waiting {
        const ImageLoader* loader;
        std::weak_ptr<ImageLoader> weak;
    };
    struct OnItsWay {
        std::uint64_t download = 0;
        std::shared_ptr<Handover> handover;
        platform::HttpSession::Call call;
        std::vector<Waiting> waiting;
    };
    void trim() {
        while (held_ > ImageLoader::cacheBytes) {
            held_ -= kept_.front().bytes;
            kept_.erase(kept_.begin());
        }
    }

    std::vector<Entry> kept_;
    std::size_t held_ = 0;
    std::map<std::string, OnItsWay> onItsWay_;
    std::uint64_t downloads_ = 0;
};

// Runs `block` on the main thread: now when this is it, else on its next turn.
void onMainThread(std::function<void()> block) {
    auto& main = platform::MainQueue::shared();
    if (main.isMainThread())
        block();
    else
        main.post(std::move(block));
}

}  // namespace

ImageLoader::~ImageLoader() { stopWaiting(); }

void ImageLoader::stopWaiting() {
    if (waitingFor_.empty()) return;
    onMainThread([key = std::move(waitingFor_), loader = static_cast<const ImageLoader*>(this)] {
        DecodedImages::shared().leave(key, loader);
    });
    waitingFor_.clear();
}

void ImageLoader::forgetDecoded() {
    // The cache is the main thread's: a start on another thread empties it there.
    onMainThread([] { DecodedImages::shared().clear(); });
}

std::size_t ImageLoader::decodedBytes() { return DecodedImages::shared().held(); }

void ImageLoader::load(const std::string& url, PixelSlot slot) {
    if (!platform::Url::isValid(url)) return;
    // A loader waits for one picture at a time.
    stopWaiting();
    std::weak_ptr<ImageLoader> weak = shared_from_this();
    std::string key = DecodedImages::keyOf(url, slot);
    auto& decoded = DecodedImages::shared();
    if (std::optional<platform::ScaledImage> kept = decoded.find(key)) {
        platform::MainQueue::shared().post([weak, loaded = LoadedImage{url, std::move(kept), true}] {
            if (auto self = weak.lock()) self->data = loaded;
        });
        return;
    }
    waitingFor_ = key;
    if (decoded.join(key, this, weak)) return;
    const std::uint64_t download = decoded.nextDownload();
    auto handover = std::make_shared<Handover>();
    platform::HttpSession::Call call =
        platform::ImageClient::shared().fetch(url, [url, slot, key, download, handover](platform::HttpResult result) {
            if (!result) {
                platform::MainQueue::shared().post([key, download, loaded = LoadedImage{url, std::nullopt}] {
                    DecodedImages::shared().arrived(key, download, loaded);
                });
                return;
            }
            if (!handover->beginDecoding()) return;
            // Decoding is work for the pool: the session's thread carries every other transfer.
            platform::WorkerPool::shared().execute([url, slot, key, download, bytes = std::move(result->body)] {
                std::optional<platform::ScaledImage> image =
                    platform::decodeScaledImageCovering(bytes, slot.width, slot.height, largestScreen.pixelWidth(),
                                                        largestScreen.pixelHeight(), slot.mode);
                platform::MainQueue::shared().post([key, download, loaded = LoadedImage{url, std::move(image), true}] {
                    DecodedImages::shared().arrived(key, download, loaded);
                });
            });
        });
    decoded.begin(key, download, std::move(handover), this, weak, std::move(call));
}

RemoteImageChain::RemoteImageChain(std::string url, std::optional<std::string> fallback,
                                   std::optional<std::string> fallbackAsset)
    : url_(std::move(url)), fallback_(fallback.value_or("")), fallbackAsset_(fallbackAsset.value_or("")) {}

std::optional<std::string> RemoteImageChain::start() {
    if (url_.empty()) return primaryFailed();
    // A primary text that is no address asks for nothing and shows nothing.
    if (!platform::Url::isValid(url_)) {
        stage_ = Stage::nothing;
        return std::nullopt;
    }
    stage_ = Stage::waitingForPrimary;
    return url_;
}

std::optional<std::string> RemoteImageChain::finished(const std::string& url, bool decoded) {
    if (stage_ == Stage::waitingForPrimary && url == url_) {
        if (!decoded) return primaryFailed();
        stage_ = Stage::primary;
    } else if (stage_ == Stage::waitingForFallback && url == fallback_) {
        if (!decoded) return fallbackFailed();
        stage_ = Stage::fallback;
    }
    return std::nullopt;
}

std::optional<std::string> RemoteImageChain::primaryFailed() {
    if (fallback_.empty() || !platform::Url::isValid(fallback_)) return fallbackFailed();
    stage_ = Stage::waitingForFallback;
    return fallback_;
}

std::optional<std::string> RemoteImageChain::fallbackFailed() {
    stage_ = fallbackAsset_.empty() ? Stage::nothing : Stage::asset;
    return std::nullopt;
}

RemoteImageModel::RemoteImageModel(std::string url, std::optional<std::string> fallback,
                                   std::optional<std::string> fallbackAsset, PixelSlot slot)
    : chain_(std::move(url), std::move(fallback), std::move(fallbackAsset)), slot_(slot) {}

std::shared_ptr<RemoteImageModel> RemoteImageModel::make(std::string url, std::optional<std::string> fallback,
                                                         std::optional<std::string> fallbackAsset, PixelSlot slot) {
    std::shared_ptr<RemoteImageModel> model(
        new RemoteImageModel(std::move(url), std::move(fallback), std::move(fallbackAsset), slot));
    platform::MainQueue::shared().post([weak = std::weak_ptr<RemoteImageModel>(model)] {
        if (auto self = weak.lock()) self->start();
    });
    return model;
}

void RemoteImageModel::start() {
    subscription_ = loader_->data.publisher().sink([weak = weak_from_this()](const std::optional<LoadedImage>& d) {
        if (auto self = weak.lock(); self && d) self->received(*d);
    });
    auto first = chain_.start();
    stage = chain_.stage();
    if (first) loader_->load(*first, slot_);
}

void RemoteImageModel::received(const LoadedImage& loaded) {
    auto next = chain_.finished(loaded.url, loaded.image.has_value());
    if (loaded.image &&
        (chain_.stage() == RemoteImageChain::Stage::primary || chain_.stage() == RemoteImageChain::Stage::fallback))
        image = loaded.image;
    stage = chain_.stage();
    if (next) loader_->load(*next, slot_);
}

}  // namespace vesk

#include "VeskSDK/ui/foundation/ImageLoader.hpp"

#include "platform/foundation/ImageClient.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

void ImageLoader::load(const std::string& url) {
    if (!platform::Url::isValid(url)) return;
    std::weak_ptr<ImageLoader> weak = shared_from_this();
    platform::ImageClient::shared().fetch(url, [weak, url](platform::HttpResult result) {
        LoadedImageData loaded{url, result ? std::optional<std::string>(std::move(result->body)) : std::nullopt};
        platform::MainQueue::shared().post([weak, loaded = std::move(loaded)] {
            if (auto self = weak.lock()) self->data = loaded;
        });
    });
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
                                   std::optional<std::string> fallbackAsset)
    : chain_(std::move(url), std::move(fallback), std::move(fallbackAsset)) {}

std::shared_ptr<RemoteImageModel> RemoteImageModel::make(std::string url, std::optional<std::string> fallback,
                                                         std::optional<std::string> fallbackAsset) {
    std::shared_ptr<RemoteImageModel> model(new RemoteImageModel(std::move(url), std::move(fallback), std::move(fallbackAsset)));
    platform::MainQueue::shared().post([weak = std::weak_ptr<RemoteImageModel>(model)] {
        if (auto self = weak.lock()) self->start();
    });
    return model;
}

void RemoteImageModel::start() {
    subscription_ = loader_->data.publisher().sink([weak = weak_from_this()](const std::optional<LoadedImageData>& d) {
        if (auto self = weak.lock(); self && d) self->received(*d);
    });
    auto first = chain_.start();
    stage = chain_.stage();
    if (first) loader_->load(*first);
}

void RemoteImageModel::received(const LoadedImageData& data) {
    std::optional<platform::ScaledImage> decoded;
    if (data.bytes) decoded = platform::decodeScaledImage(*data.bytes);
    auto next = chain_.finished(data.url, decoded.has_value());
    if (decoded && (chain_.stage() == RemoteImageChain::Stage::primary || chain_.stage() == RemoteImageChain::Stage::fallback))
        image = decoded;
    stage = chain_.stage();
    if (next) loader_->load(*next);
}

}  // namespace vesk

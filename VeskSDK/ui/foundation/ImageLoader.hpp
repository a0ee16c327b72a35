#pragma once
// Remote pictures (category icons, brand logos, goal pictures): the loader that fetches bytes through the plain
// image client (no credentials, no headers of the kit's own), and the fallback chain a remote image view walks:
// primary address, then the fallback address, then a named asset.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Image.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/ScaledImage.hpp"

namespace vesk {

// What one download gave, tagged with the address it was for; no bytes when the transfer failed.
struct LoadedImageData {
    std::string url;
    std::optional<std::string> bytes;
    friend bool operator==(const LoadedImageData&, const LoadedImageData&) = default;
};

class ImageLoader : public platform::ObservableObject, public std::enable_shared_from_this<ImageLoader> {
public:
    static std::shared_ptr<ImageLoader> make() { return std::shared_ptr<ImageLoader>(new ImageLoader()); }

    // Set on the main queue when a download ends, with bytes whatever the status, or without on a failure.
    platform::Published<std::optional<LoadedImageData>> data{this, std::nullopt};

    // Starts one download of `url`; a text that is no URL starts nothing.
    void load(const std::string& url);

private:
    ImageLoader() = default;
};

// The chain, free of views and transport: which address to ask for next and what to show.
class RemoteImageChain {
public:
    enum class Stage { waitingForPrimary, primary, waitingForFallback, fallback, asset, nothing };

    RemoteImageChain(std::string url, std::optional<std::string> fallback, std::optional<std::string> fallbackAsset);

    // The first address to request, if any. An empty primary address goes to the fallback at once.
    std::optional<std::string> start();
    // A download of `url` ended; `decoded` tells whether it gave an image. Answers the next address to request.
    // Results for an address the chain is not waiting for are ignored.
    std::optional<std::string> finished(const std::string& url, bool decoded);

    Stage stage() const { return stage_; }
    bool showsAsset() const { return stage_ == Stage::asset; }

private:
    std::optional<std::string> primaryFailed();
    std::optional<std::string> fallbackFailed();

    std::string url_;
    std::string fallback_;
    std::string fallbackAsset_;
    Stage stage_ = Stage::waitingForPrimary;
};

// One remote image's state for a view identity: the chain, its loader and the decoded picture.
class RemoteImageModel : public platform::ObservableObject, public std::enable_shared_from_this<RemoteImageModel> {
public:
    // Starts the chain on the next turn of the main queue.
    static std::shared_ptr<RemoteImageModel> make(std::string url, std::optional<std::string> fallback,
                                                  std::optional<std::string> fallbackAsset);

    platform::Published<RemoteImageChain::Stage> stage{this, RemoteImageChain::Stage::waitingForPrimary};
    // A vector picture keeps its document, so the view draws it sharp at the size it shows it.
    platform::Published<std::optional<platform::ScaledImage>> image{this, std::nullopt};

private:
    RemoteImageModel(std::string url, std::optional<std::string> fallback, std::optional<std::string> fallbackAsset);
    void start();
    void received(const LoadedImageData& data);

    RemoteImageChain chain_;
    std::shared_ptr<ImageLoader> loader_ = ImageLoader::make();
    platform::AnyCancellable subscription_;
};

}  // namespace vesk

#pragma once
// Remote pictures (category icons, brand logos, goal pictures): the loader that fetches them through the plain image
// client (no credentials, no headers of the kit's own) and decodes them for their slot, and the fallback chain a
// remote image view walks: primary address, then the fallback address, then a named asset.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/HttpSession.hpp"
#include "platform/foundation/Image.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/ScaledImage.hpp"

namespace vesk {

// The largest screen the kit is shown on, in points and pixels a point: no slot is larger on either axis. Portrait: a
// screen turned on its side lays the kit's pages out in columns narrower than this width.
struct ScreenSize {
    double width = 0;
    double height = 0;
    double scale = 1;
    constexpr int pixelWidth() const { return int(width * scale); }
    constexpr int pixelHeight() const { return int(height * scale); }
};
inline constexpr ScreenSize largestScreen{430, 932, 3};

// The device pixels a picture's slot needs and how it draws the picture there: the picture is decoded to cover what
// the slot shows of it. An axis of 0 is one the slot does not fix (a logo of fixed width takes the height its aspect
// gives): only the known axes count, and the picture takes no more on an open axis than the largest screen shows there
// (a banner in a slot of fixed height is drawn no wider than the screen, however wide that height makes it). A slot
// that fits the picture shows it no larger than its tighter known axis (a square logo in a slot 96 wide and 2796 high
// is 96 × 96); one that fills it covers both.
struct PixelSlot {
    int width = 0;
    int height = 0;
    platform::ContentMode mode = platform::ContentMode::fill;
    friend bool operator==(const PixelSlot&, const PixelSlot&) = default;
};

// What one download gave, decoded for its slot and tagged with the address it was for; no image when the transfer
// failed or its bytes gave no picture.
struct LoadedImage {
    std::string url;
    std::optional<platform::ScaledImage> image;
    bool answered = false;  // bytes came, picture or not
};

// Fetches a picture and decodes it off the main thread to what its slot needs (a picture of thousands of pixels in a
// logo's slot costs the logo's pixels, not its own). Decoded pictures are kept in a small cache by address and slot,
// so rows scrolled back into view, or a list shown again, fetch nothing; rows asking for one picture at once share
// its one download and decode. Dropping the last loader waiting for a download cancels it; a decode already begun goes
// on, and its picture is kept for the rows when they come back.
class ImageLoader : public platform::ObservableObject, public std::enable_shared_from_this<ImageLoader> {
public:
    static std::shared_ptr<ImageLoader> make() { return std::shared_ptr<ImageLoader>(new ImageLoader()); }
    ~ImageLoader() override;

    // Set on the main queue when a load ends.
    platform::Published<std::optional<LoadedImage>> data{this, std::nullopt};

    // Loads `url` for `slot`: from the cache on the next turn of the main queue, else by a download; a text that is
    // no URL starts nothing.
    void load(const std::string& url, PixelSlot slot);

    // The cache's budget, in the bytes its pictures hold (raster, vector document and the sizes drawn from it, counted
    // again as a size is kept or dropped); the least recently used pictures leave first.
    static constexpr std::size_t cacheBytes = 16 * 1024 * 1024;
    // What the cache's pictures hold now. Main thread only.
    static std::size_t decodedBytes();
    // Empties the cache (a new customer, a test): at once on the main thread, from any other on its next turn.
    static void forgetDecoded();

private:
    ImageLoader() = default;
    void stopWaiting();
    std::string waitingFor_;  // the cache's key of the picture this loader waits for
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
    // Starts the chain on the next turn of the main queue, for a slot of `slot` device pixels.
    static std::shared_ptr<RemoteImageModel> make(std::string url, std::optional<std::string> fallback,
                                                  std::optional<std::string> fallbackAsset,
                                                  PixelSlot slot = defaultSlot);
    // A slot whose size is not known: the picture is kept at its own size, within the largest screen.
    static constexpr PixelSlot defaultSlot{0, 0};

    platform::Published<RemoteImageChain::Stage> stage{this, RemoteImageChain::Stage::waitingForPrimary};
    // A vector picture keeps its document, so the view draws it sharp at the size it shows it.
    platform::Published<std::optional<platform::ScaledImage>> image{this, std::nullopt};

private:
    RemoteImageModel(std::string url, std::optional<std::string> fallback, std::optional<std::string> fallbackAsset,
                     PixelSlot slot);
    void start();
    void received(const LoadedImage& loaded);

    RemoteImageChain chain_;
    PixelSlot slot_;
    std::shared_ptr<ImageLoader> loader_ = ImageLoader::make();
    platform::AnyCancellable subscription_;
};

}  // namespace vesk

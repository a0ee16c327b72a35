/*
 * Builds the two remote image views on one private content view. Each public view wraps it with an
 * identity made from the source's three addresses. The content view owns a RemoteImageModel made
 * for the source's pixel slot, and its body draws the model's decoded picture, an empty
 * placeholder, or the named asset once the chain reaches it. Sizing goes through one chain of
 * frames, and the decode slot comes from the same fixed, maximum and minimum dimensions, so the
 * decode matches what the frames let the view show.
 */
#include "VeskSDK/ui/foundation/ImageView.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shapes.hpp"

namespace vesk {

using platform::AnyView;
using Stage = RemoteImageChain::Stage;

namespace {

// However the source's content mode is set, the picture is fitted to its frame: what its decode is made for too.
constexpr platform::ContentMode drawnMode = platform::ContentMode::fit;

// Applies the frames in this order: the fixed width and height (an absent axis stays free), then
// the minimums, then the minimums together with the maximums. The picture is always fitted within
// them, which is why its decode slot uses fit as well.
AnyView sized(platform::Image image, const RemoteImageSource& s) {
    return image.resizable()
        .aspectRatio(drawnMode)
        .frame(platform::FixedFrame{s.width, s.height})
        .frame(platform::FlexibleFrame{.minWidth = s.minWidth, .minHeight = s.minHeight})
        .frame(platform::FlexibleFrame{.minWidth = s.minWidth,
                                       .maxWidth = s.maxWidth,
                                       .minHeight = s.minHeight,
                                       .maxHeight = s.maxHeight});
}

// The state of one identity's image; the public views give it the address as identity.
struct RemoteImageContent : platform::View<RemoteImageContent> {
    RemoteImageSource imageSource;
    std::shared_ptr<Config> config;
    bool circular = false;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    // Holds the chain and the picture; the factory below captures the source by value and computes
    // its pixel slot when the model is made.
    StateObject<RemoteImageModel> model;

    RemoteImageContent(RemoteImageSource s, std::shared_ptr<Config> c, bool round)
        : imageSource(s), config(std::move(c)), circular(round), model([s] {
              return RemoteImageModel::make(s.url, s.fallback, s.fallbackAsset, pixelSlotOf(s));
          }) {}

    AnyView body() const {
        const auto& m = *model;
        // Only the asset stage draws the bundled asset; every other stage, nothing included, draws
        // the model's image or the empty placeholder.
        if (m.stage.get() == Stage::asset) {
            AnyView asset = sized(Config::loadImage(*imageSource.fallbackAsset, Config::resourceBundle()), imageSource);
            if (circular) asset = ringed(asset.clipShape(platform::Circle()));
            // Here redaction wraps the already clipped asset, whereas the picture path below
            // redacts before clipping.
            return redactedWhen(imageSource.redacted, asset);
        }
        // With no picture yet, or after both addresses failed, an empty raster keeps the same
        // frames and clip in place.
        auto image = m.image.get().value_or(platform::ScaledImage(std::make_shared<const platform::RasterImage>()));
        AnyView picture = sized(platform::Image(std::move(image)), imageSource);
        picture = redactedWhen(imageSource.redacted, picture);
        if (circular) return ringed(picture.clipShape(platform::Circle()));
        return picture.clipShape(platform::RoundedRectangle(imageSource.cornerRadius, platform::RoundedCornerStyle::continuous));
    }

    // Strokes a 1-point circle over the disc, in a colour taken from the palette's secondary entry
    // for the current colour scheme.
    AnyView ringed(AnyView disc) const {
        platform::Color ring = paletteColor(paletteFor(*config, *colorScheme).secondary, 0.1);
        return disc.overlay(platform::Circle().stroke(ring, 1));
    }
};

// Joins the three addresses with newlines, so changing any of them gives a new identity and the
// chain starts afresh. An absent fallback and an empty one give the same identity.
std::string identityOf(const RemoteImageSource& s) {
    return s.url + "\n" + s.fallback.value_or("") + "\n" + s.fallbackAsset.value_or("");
}

// Only gathers the arguments into a source, turning an absent fallback padding into 0.
RemoteImageSource makeSource(std::string url, std::optional<double> width, std::optional<double> height,
                         std::optional<double> minWidth, std::optional<double> minHeight,
                         std::optional<double> maxWidth, std::optional<double> maxHeight, double cornerRadius,
                         std::optional<std::string> fallback, std::optional<std::string> fallbackAsset,
                         std::optional<double> fallbackPadding, platform::ContentMode contentMode, bool withBg,
                         bool withErrorBg, bool redacted) {
    return RemoteImageSource{std::move(url),        width,       height,      minWidth,
                           minHeight,            maxWidth,    maxHeight,   cornerRadius,
                           std::move(fallback),  std::move(fallbackAsset), fallbackPadding.value_or(0), contentMode,
                           withBg,               withErrorBg, redacted};
}

}  // namespace

// Each axis: a fixed size, else a finite largest or a smallest one, at the largest screen scale and no larger than the
// largest screen. An axis the slot leaves open is 0 (covering the screen there would decode a logo to the cap): the
// loader bounds it by the largest screen. The picture is fitted there, so a slot of two known axes takes it no larger
// than the tighter of them.
PixelSlot pixelSlotOf(const RemoteImageSource& s) {
    const auto side = [](std::optional<double> fixed, std::optional<double> largest, std::optional<double> smallest,
                         double screen) {
        // Takes the first of fixed, maximum and minimum that is finite and above 0. A width of 64
        // gives ceil(64 × 3) = 192 pixels. An infinite maximum is skipped, so a minimum of 40
        // gives 120. A width of 1000 is cut to the screen's 430 points, giving 1290.
        for (const std::optional<double>& points : {fixed, largest, smallest})
            if (points && std::isfinite(*points) && *points > 0)
                return int(std::ceil(std::min(*points, screen) * largestScreen.scale));
        // No usable size on this axis: 0 leaves it open for the loader to bound by the largest
        // screen.
        return 0;
    };
    return PixelSlot{side(s.width, s.maxWidth, s.minWidth, largestScreen.width),
                     side(s.height, s.maxHeight, s.minHeight, largestScreen.height), drawnMode};
}

ImageView::ImageView(std::string url, std::optional<double> width, std::optional<double> height,
                     std::optional<double> minWidth, std::optional<double> minHeight, std::optional<double> maxWidth,
                     std::optional<double> maxHeight, double cornerRadius, std::optional<std::string> fallback,
                     std::optional<std::string> fallbackAsset, std::optional<double> fallbackPadding,
                     platform::ContentMode contentMode, std::shared_ptr<Config> config, bool withBg, bool withErrorBg,
                     bool redacted)
    : imageSource(makeSource(std::move(url), width, height, minWidth, minHeight, maxWidth, maxHeight, cornerRadius,
                    std::move(fallback), std::move(fallbackAsset), fallbackPadding, contentMode, withBg, withErrorBg,
                    redacted)),
      config(std::move(config)) {}

// Passes false for circular, so the content clips to a rounded rectangle of the source's corner
// radius.
AnyView ImageView::body() const { return AnyView(RemoteImageContent(imageSource, config, false)).id(identityOf(imageSource)); }

CircularImageView::CircularImageView(std::string url, std::optional<double> width, std::optional<double> height,
                                     std::optional<double> minWidth, std::optional<double> minHeight,
                                     std::optional<double> maxWidth, std::optional<double> maxHeight,
                                     double cornerRadius, std::optional<std::string> fallback,
                                     std::optional<std::string> fallbackAsset, std::optional<double> fallbackPadding,
                                     platform::ContentMode contentMode, std::shared_ptr<Config> config, bool withBg,
                                     bool withErrorBg, bool redacted)
    : imageSource(makeSource(std::move(url), width, height, minWidth, minHeight, maxWidth, maxHeight, cornerRadius,
                    std::move(fallback), std::move(fallbackAsset), fallbackPadding, contentMode, withBg, withErrorBg,
                    redacted)),
      config(std::move(config)) {}

AnyView CircularImageView::body() const {
    // Passes true, so the content clips to a circle with a ring and the corner radius goes unused.
    return AnyView(RemoteImageContent(imageSource, config, true)).id(identityOf(imageSource));
}

}  // namespace vesk

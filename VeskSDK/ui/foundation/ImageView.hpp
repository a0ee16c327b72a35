#pragma once
// Remote images: `ImageView` clipped to a rounded rectangle, `CircularImageView` clipped to a circle with a faint
// ring. Both load the primary address, fall back to the second address and then to a named asset, sized by
// optional fixed, minimum and maximum dimensions. One loader per view identity; an address change starts afresh.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/graphics/Canvas.hpp"

namespace vesk {

struct RemoteImageSource {
    std::string url;
    std::optional<double> width, height, minWidth, minHeight, maxWidth, maxHeight;
    double cornerRadius = 0;
    std::optional<std::string> fallback;
    std::optional<std::string> fallbackAsset;
    double fallbackPadding = 0;  // kept, not drawn
    platform::ContentMode contentMode = platform::ContentMode::fit;  // kept: drawing always fits
    bool withBg = false;       // kept, not drawn
    bool withErrorBg = false;  // kept, not drawn
    bool redacted = false;
};

// The device pixels the picture of `source` is decoded to cover (see PixelSlot): each axis its size fixes, 0 for one it
// leaves to the picture's aspect, and the picture fitted there as the view draws it.
PixelSlot pixelSlotOf(const RemoteImageSource& source);

struct ImageView : platform::View<ImageView> {
    ImageView(std::string url, std::optional<double> width, std::optional<double> height,
              std::optional<double> minWidth, std::optional<double> minHeight, std::optional<double> maxWidth,
              std::optional<double> maxHeight, double cornerRadius, std::optional<std::string> fallback,
              std::optional<std::string> fallbackAsset, std::optional<double> fallbackPadding,
              platform::ContentMode contentMode, std::shared_ptr<Config> config, bool withBg, bool withErrorBg,
              bool redacted);

    RemoteImageSource imageSource;
    std::shared_ptr<Config> config;
    platform::AnyView body() const;
};

struct CircularImageView : platform::View<CircularImageView> {
    CircularImageView(std::string url, std::optional<double> width, std::optional<double> height,
                      std::optional<double> minWidth, std::optional<double> minHeight, std::optional<double> maxWidth,
                      std::optional<double> maxHeight, double cornerRadius, std::optional<std::string> fallback,
                      std::optional<std::string> fallbackAsset, std::optional<double> fallbackPadding,
                      platform::ContentMode contentMode, std::shared_ptr<Config> config, bool withBg,
                      bool withErrorBg, bool redacted);

    RemoteImageSource imageSource;
    std::shared_ptr<Config> config;
    platform::AnyView body() const;
};

}  // namespace vesk

/*
 * Draws a chart's square picture from a bundled asset and ignores the address; an empty asset name
 * loads the kit's "default" picture, scaled to fit and clipped.
 */
#include "VeskSDK/ui/charts/ChartIcon.hpp"

#include "VeskSDK/config/Config.hpp"

namespace vesk::charts {

platform::AnyView remoteIcon(const std::string& /*url*/, double size, double cornerRadius,
                             const std::string& fallbackAsset) {
    return Config::loadImage(fallbackAsset.empty() ? "default" : fallbackAsset, Config::resourceBundle())
        .resizable()
        .scaledToFit()
        .frame(size, size)
        .cornerRadius(cornerRadius);
}

}  // namespace vesk::charts

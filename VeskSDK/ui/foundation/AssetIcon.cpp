/*
 * Loads the named image from the kit's resource bundle as a template, so it takes the foreground
 * colour, and fits it into a side-by-side square.
 */
#include "VeskSDK/ui/foundation/AssetIcon.hpp"

#include "VeskSDK/config/Config.hpp"

namespace vesk {

platform::AnyView assetIcon(std::string_view name, double side) {
    return platform::AnyView(Config::loadImage(name, Config::resourceBundle())
                                 .renderingMode(platform::Image::RenderingMode::template_)
                                 .resizable()
                                 .scaledToFit())
        .frame(side, side);
}

}  // namespace vesk

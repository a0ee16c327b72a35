#pragma once
// A decoded image with the scale it was made for: a @3x asset has three pixels per point.
#include <memory>

#include "platform/foundation/Image.hpp"
#include "platform/ui/graphics/Geometry.hpp"
#include "platform/ui/graphics/ImagePixels.hpp"

namespace platform {

struct ScaledImage {
    std::shared_ptr<const RasterImage> raster;
    double scale = 1;

    bool isEmpty() const { return !raster || raster->isEmpty(); }
    Size size() const {  // in points
        if (isEmpty()) return {};
        return {raster->width() / scale, raster->height() / scale};
    }
    ImagePixels pixels() const { return {raster->width(), raster->height(), 0, raster->pixels().data()}; }
};

}  // namespace platform

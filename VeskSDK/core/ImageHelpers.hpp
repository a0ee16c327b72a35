#pragma once
// The size a picked photo will have when it is uploaded.
#include "platform/foundation/Image.hpp"

namespace vesk {

// The byte count of the image's JPEG encoding at the best quality, in megabytes (1024 x 1024
// bytes); 0 when the image cannot be encoded.
double sizeInMBAsDouble(const platform::RasterImage& image);

}  // namespace vesk

/*
 * Measures a photo's upload size by encoding it as full-quality JPEG and counting the bytes.
 */
#include "VeskSDK/core/ImageHelpers.hpp"

namespace vesk {

double sizeInMBAsDouble(const platform::RasterImage& image) {
    if (image.isEmpty()) return 0;
    const auto jpeg = platform::encodeJpeg(image, 1.0);
    if (!jpeg) return 0;
    return static_cast<double>(jpeg->size()) / (1024.0 * 1024.0);
}

}  // namespace vesk

#pragma once
// Pictures the photo picker tests hand to the fake picker.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/foundation/Image.hpp"

namespace vesk::testing {

// One colour all over: a tiny JPEG.
inline platform::RasterImage flatPicture(int width, int height, std::uint8_t level = 200) {
    return platform::RasterImage(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, level));
}

// Noise does not compress: at this side its best-quality JPEG is far above the upload limit.
inline platform::RasterImage noisePicture(int side = 1800) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4);
    for (auto& p : pixels) p = std::uint8_t(random());
    return platform::RasterImage(side, side, std::move(pixels));
}

}  // namespace vesk::testing

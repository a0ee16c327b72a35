#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A borrowed view of decoded pixels: rows of straight-alpha RGBA bytes. Decoded images hand one of these to
// the canvas; the pixels must outlive the drawing call only.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0;  // 0 means width * 4
    const std::uint8_t* rgba = nullptr;

    std::size_t stride() const { return bytesPerRow ? bytesPerRow : static_cast<std::size_t>(width) * 4; }
    bool isEmpty() const { return width <= 0 || height <= 0 || rgba == nullptr; }
};

}  // namespace platform

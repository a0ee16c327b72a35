/*
 * Draws into an offscreen canvas cleared to the background colour and writes the result as a PNG,
 * creating any missing parent directories first.
 */
#include "platform/ui/graphics/Snapshot.hpp"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace platform {

bool renderPng(const std::string& path, Size size, double scale, const Canvas::Drawing& drawing,
               const Color& background) {
    // Pixel sizes round up: 10.3 points at scale 2 give 21 pixels.
    Canvas canvas(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
                  scale);
    canvas.clear(background);
    if (drawing) drawing(canvas);
    std::error_code ignored;
    auto directory = std::filesystem::path(path).parent_path();
    // Directory errors are ignored; the PNG write alone decides the result.
    if (!directory.empty()) std::filesystem::create_directories(directory, ignored);
    return canvas.writePng(path);
}

}  // namespace platform

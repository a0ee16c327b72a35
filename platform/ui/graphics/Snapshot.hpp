#pragma once

#include <string>

#include "platform/ui/graphics/Canvas.hpp"

namespace platform {

// Renders a drawing of `size` points at `scale` onto `background` and writes it as a PNG file, creating the
// file's directory when needed. Returns false when the file could not be written. For galleries and tests.
bool renderPng(const std::string& path, Size size, double scale, const Canvas::Drawing& drawing,
               const Color& background = Color::white);

}  // namespace platform

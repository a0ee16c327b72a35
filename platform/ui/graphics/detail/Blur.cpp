#include "platform/ui/graphics/detail/Blur.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::blur {
namespace {

constexpr int kPasses = 3;

// Box radii whose three passes together have the variance of the Gaussian (the widths differ by at most 2).
std::array<int, kPasses> boxRadii(double sigma) {
    std::array<int, kPasses> radii{};
    if (!(sigma > 0.5)) return radii;
    double n = kPasses;
    int wl = static_cast<int>(std::floor(std::sqrt(12 * sigma * sigma / n + 1)));
    if (wl % 2 == 0) --wl;
    int m = static_cast<int>(std::lround((12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4)));
    for (int i = 0; i < kPasses; ++i) radii[static_cast<std::size_t>(i)] = ((i < m ? wl : wl + 2) - 1) / 2;
    return radii;
}

// One box pass along a line of `count` values `step` apart; outside the image counts as transparent.
void boxLine(const float* in, float* out, int count, int step, int radius) {
    float sum = 0;
    for (int i = 0; i <= radius && i < count; ++i) sum += in[i * step];
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int i = 0; i < count; ++i) {
        out[i * step] = sum * scale;
        int enter = i + radius + 1, leave = i - radius;
        if (enter < count) sum += in[enter * step];
        if (leave >= 0) sum -= in[leave * step];
    }
}

void blurPlane(std::vector<float>& plane, std::vector<float>& scratch, int width, int height,
               const std::array<int, kPasses>& radii) {
    for (int r : radii) {
        if (r == 0) continue;
        for (int y = 0; y < height; ++y) boxLine(&plane[static_cast<std::size_t>(y) * width], &scratch[static_cast<std::size_t>(y) * width], width, 1, r);
        for (int x = 0; x < width; ++x) boxLine(&scratch[static_cast<std::size_t>(x)], &plane[static_cast<std::size_t>(x)], height, width, r);
    }
}

}  // namespace

int reach(double sigma) {
    int total = 0;
    for (int r : boxRadii(sigma)) total += r;
    return total;
}

void gaussian(cairo_surface_t* image, double sigma, bool alphaOnly) {
    auto radii = boxRadii(sigma);
    int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    if (reach(sigma) == 0 || width == 0 || height == 0) return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    auto word = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    };
    const std::size_t size = static_cast<std::size_t>(width) * height;
    std::vector<float> plane(size), scratch(size);
    // Premultiplied channels blur independently; the shifts pick alpha, red, green, blue of the native word.
    const int shifts[] = {24, 16, 8, 0};
    for (int c = 0; c < (alphaOnly ? 1 : 4); ++c) {
        int shift = shifts[c];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                plane[static_cast<std::size_t>(y) * width + x] = static_cast<float>((word(x, y) >> shift) & 0xff);
        blurPlane(plane, scratch, width, height, radii);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                auto v = static_cast<std::uint32_t>(std::lround(std::min(plane[static_cast<std::size_t>(y) * width + x], 255.0f)));
                std::uint32_t& w = word(x, y);
                w = alphaOnly ? (v << 24) | (v << 16) | (v << 8) | v : (w & ~(0xffu << shift)) | (v << shift);
            }
        }
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace platform::blur

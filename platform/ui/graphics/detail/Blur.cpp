/*
 * Approximates a Gaussian blur of a cairo image surface with three successive box blurs, each run
 * along rows and then along columns. boxRadii turns sigma into three radii, and reach sums them
 * into how far the blur spreads. gaussian copies one channel at a time into a float plane, blurs
 * it through blurPlane and writes it back clamped and rounded to a byte. An A8 surface has a
 * single coverage channel; any other surface is read as native 32-bit words with four channels.
 */
#include "platform/ui/graphics/detail/Blur.hpp"

#include <algorithm>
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
    // Sigma of 0.5 or less, negative or NaN (the negated comparison also catches NaN) gives all
    // radii 0, so gaussian returns without touching the surface.
    if (!(sigma > 0.5)) return radii;
    double n = kPasses;
    // This is the ideal width of three equal boxes, truncated and forced odd: for sigma 2,
    // sqrt(12·4/3 + 1) = sqrt(17) ≈ 4.12 gives 4, then 3.
    int wl = static_cast<int>(std::floor(std::sqrt(12 * sigma * sigma / n + 1)));
    if (wl % 2 == 0) --wl;
    // m counts the passes that keep width wl, and the rest use wl + 2 so the variances add up to
    // sigma²; for sigma 2 this is lround((48 − 27 − 36 − 9) / −16) = 2, giving radii {1, 1, 2} and
    // a reach of 4.
    int m = static_cast<int>(std::lround((12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4)));
    for (int i = 0; i < kPasses; ++i) radii[static_cast<std::size_t>(i)] = ((i < m ? wl : wl + 2) - 1) / 2;
    return radii;
}

// One plane of values, row after row. Outside the plane counts as transparent (0).
struct Plane {
    int width, height;
    std::vector<float> values;
    float* row(int y) { return values.data() + static_cast<std::ptrdiff_t>(y) * width; }
};

void boxRows(Plane& in, Plane& out, int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < in.height; ++y) {
        const float* src = in.row(y);
        float* dst = out.row(y);
        float sum = 0;
        // The sum is primed with the first `radius` samples; the loop adds the right edge before
        // writing and drops the left edge after, so each output averages [x − radius, x + radius],
        // with samples past either edge counted as 0 but still in the divisor.
        for (int x = 0; x < radius && x < in.width; ++x) sum += src[x];
        for (int x = 0; x < in.width; ++x) {
            if (x + radius < in.width) sum += src[x + radius];
            dst[x] = sum * scale;
            if (x - radius >= 0) sum -= src[x - radius];
        }
    }
}

// Columns are summed a whole row at a time, so memory is read in order.
void boxColumns(Plane& in, Plane& out, int radius, std::vector<float>& sums) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const int w = in.width;
    // There is one running sum per column, reset on each call; blurPlane passes the same buffer to
    // every pass of a channel.
    sums.assign(static_cast<std::size_t>(w), 0.0f);
    auto add = [&](int y, float sign) {
        const float* src = in.row(y);
        for (int x = 0; x < w; ++x) sums[static_cast<std::size_t>(x)] += sign * src[x];
    };
    for (int y = 0; y < radius && y < in.height; ++y) add(y, 1);
    for (int y = 0; y < in.height; ++y) {
        if (y + radius < in.height) add(y + radius, 1);
        float* dst = out.row(y);
        for (int x = 0; x < w; ++x) dst[x] = sums[static_cast<std::size_t>(x)] * scale;
        if (y - radius >= 0) add(y - radius, -1);
    }
}

void blurPlane(Plane& plane, Plane& scratch, const std::array<int, kPasses>& radii) {
    std::vector<float> sums;
    for (int r : radii) {
        // A radius of 0 is a box of width 1, which changes nothing, so the pass is skipped.
        if (r == 0) continue;
        // The row pass writes into scratch and the column pass writes back, so after every pass
        // the result is in `plane` again.
        boxRows(plane, scratch, r);
        boxColumns(scratch, plane, r, sums);
    }
}

// Clamps to the byte range and rounds to nearest by adding 0.5 before truncating.
std::uint32_t toByte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

int reach(double sigma) {
    int total = 0;
    for (int r : boxRadii(sigma)) total += r;
    return total;
}

void gaussian(cairo_surface_t* image, double sigma) {
    auto radii = boxRadii(sigma);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    // When every radius is 0 or the surface is empty, the surface is left as it is; otherwise it
    // is flushed before its raw pixels are read and marked dirty after they are rewritten.
    if (reach(sigma) == 0 || width == 0 || height == 0) return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const bool alphaOnly = cairo_image_surface_get_format(image) == CAIRO_FORMAT_A8;
    const std::size_t size = static_cast<std::size_t>(width) * height;
    Plane plane{width, height, std::vector<float>(size)}, scratch{width, height, std::vector<float>(size)};
    // Premultiplied channels blur independently; the shifts pick alpha, red, green, blue of a native word.
    const int shifts[] = {24, 16, 8, 0};
    for (int c = 0; c < (alphaOnly ? 1 : 4); ++c) {
        const int shift = shifts[c];
        for (int y = 0; y < height; ++y) {
            unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            float* dst = plane.row(y);
            if (alphaOnly) {
                for (int x = 0; x < width; ++x) dst[x] = row[x];
            } else {
                // Pixels are read as native-endian words, so a shift selects the same channel
                // whatever the byte order.
                auto* words = reinterpret_cast<const std::uint32_t*>(row);
                for (int x = 0; x < width; ++x) dst[x] = static_cast<float>((words[x] >> shift) & 0xff);
            }
        }
        blurPlane(plane, scratch, radii);
        for (int y = 0; y < height; ++y) {
            unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            const float* src = plane.row(y);
            if (alphaOnly) {
                for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(toByte(src[x]));
            } else {
                auto* words = reinterpret_cast<std::uint32_t*>(row);
                // Only the current channel's byte is replaced; the other three stay as they were
                // read, for their own passes.
                for (int x = 0; x < width; ++x) words[x] = (words[x] & ~(0xffu << shift)) | (toByte(src[x]) << shift);
            }
        }
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace platform::blur

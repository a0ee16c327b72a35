// Remote pictures in the kit's slots: the peak of the memory taken while a list of ten rows fetches and decodes its
// pictures, when each picture is 8000 × 8000 pixels against the same list of small pictures (72 × 72, an SVG of 24
// points), for PNG, JPEG and SVG, in a fixed logo slot (24 points, 72 device pixels), a slot fixed on one axis only (a
// 32-point-wide logo, a 24-point-high chip), and the wide logo's slot as it was read before (its open axis filled
// with the tallest screen), which fits its picture as the logo's view does: a square picture shows 96 × 96 there, and
// is made at that size. The pictures are decoded row by row to their slot, so the large ones cost decoding time
// and their downloaded bytes, never their pixels. Each picture is then drawn at twice the pixels it was decoded for (a
// view larger than its slot, a denser window): a vector picture renders that size on the worker pool and keeps it
// beside its raster, and the peak counts it. Memory is counted at the C++ allocator, where every pixel buffer of
// the kit and its platform and every downloaded body is taken (an SVG's rendering surface is cairo's, counted as the
// raster copied out of it).
//
// A slot fixed on one side only (the goal header fixes its height: 195 points, 585 device pixels) gets a wide picture
// too, an 8000 × 500 banner and a 12000 × 2000 panorama: its open side is bounded by the largest screen, so each costs
// about what the same picture made at the size the slot shows it costs (its aspect, the largest screen's 1290 pixels
// wide), within 2x.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "platform/foundation/Image.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "support/TestServer.hpp"

namespace {

std::atomic<long long> heldBytes{0};
std::atomic<long long> peakBytes{0};

void counted(long long bytes) {
    const long long now = heldBytes.fetch_add(bytes) + bytes;
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

// Every allocation carries its size in front, so a release knows what it gives back.
void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block) throw std::bad_alloc();
    *block = size;
    counted(static_cast<long long>(size));
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    counted(-static_cast<long long>(*block));
    std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

// A PNG of one colour, written row by row so that making it holds one row.
std::string flatPng(int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4, 180);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A JPEG of one colour.
std::string flatJpeg(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 180);
    const auto jpeg = platform::encodeJpeg(platform::RasterImage(width, height, std::move(rgba)), 0.8);
    return jpeg ? *jpeg : std::string();
}

// An SVG document of width × height points.
std::string flatSvg(int width, int height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "'><rect width='" + w +
           "' height='" + h + "' fill='#3a7'/><circle cx='" + std::to_string(width / 2) + "' cy='" +
           std::to_string(height / 2) + "' r='" + std::to_string(std::min(width, height) / 3) +
           "' fill='#fff'/></svg>";
}

std::string flatPicture(const std::string& format, int width, int height) {
    if (format == "png") return flatPng(width, height);
    if (format == "jpeg") return flatJpeg(width, height);
    return flatSvg(width, height);
}

// The peak bytes taken above what was held before, while `rows` rows load their own copy of `picture` for `slot`.
long long listPeak(testsupport::TestServer& server, const std::string& picture, vesk::PixelSlot slot, int rows,
                   const std::string& tag) {
    for (int i = 0; i < rows; ++i)
        server.on("GET", "/" + tag + std::to_string(i), testsupport::TestAnswer{.body = picture});
    vesk::ImageLoader::forgetDecoded();
    const long long before = heldBytes.load();
    peakBytes.store(before);
    std::vector<std::shared_ptr<vesk::RemoteImageModel>> list;
    for (int i = 0; i < rows; ++i)
        list.push_back(vesk::RemoteImageModel::make(server.url("/" + tag + std::to_string(i)), std::nullopt,
                                                    std::nullopt, slot));
    platform::MainQueue::shared().runUntil(
        [&] {
            return std::ranges::all_of(list, [](const auto& model) { return model->image.get().has_value(); });
        },
        platform::Seconds(300));
    for (const auto& model : list) {
        const auto image = model->image.get();
        if (image && !image->isEmpty()) image->pictureFor(image->raster->width() * 2, image->raster->height() * 2);
    }
    platform::MainQueue::shared().runUntil(
        [] { return platform::WorkerPool::shared().idle() && platform::MainQueue::shared().pendingCount() == 0; },
        platform::Seconds(300));
    const long long peak = peakBytes.load() - before;
    list.clear();
    vesk::ImageLoader::forgetDecoded();
    return peak;
}

struct Format {
    const char* name;
    std::string large;
    std::string small;
};

struct Slot {
    const char* name;
    vesk::PixelSlot pixels;
};

void pictureListPeakMemory(benchmark::State& state) {
    testsupport::TestServer server;
    const Format formats[] = {
        {"png", flatPng(8000, 8000), flatPng(72, 72)},
        {"jpeg", flatJpeg(8000, 8000), flatJpeg(72, 72)},
        {"svg", flatSvg(8000, 8000), flatSvg(24, 24)},
    };
    const Slot slots[] = {
        {"a fixed 24-point logo slot", {72, 72}},
        {"a 32-point-wide logo slot", {96, 0}},
        {"a 24-point-high chip slot", {0, 72}},
        {"the wide logo's slot read to the screen's height, its logo fitted", {96, 2796, platform::ContentMode::fit}},
    };
    int round = 0;
    for (auto _ : state) {
        for (const Format& format : formats) {
            for (const Slot& slot : slots) {
                const std::string tag = std::string(format.name) + std::to_string(round++);
                const long long largePeak = listPeak(server, format.large, slot.pixels, 10, "large" + tag);
                const long long smallPeak = listPeak(server, format.small, slot.pixels, 10, "small" + tag);
                const std::string counter = std::string(format.name) + " " + slot.name;
                state.counters[counter + ": large_peak_MB"] = double(largePeak) / (1 << 20);
                state.counters[counter + ": small_peak_MB"] = double(smallPeak) / (1 << 20);
                std::printf("ten 8000 px %s pictures in %s, drawn at twice its pixels: peak %.2f MB against %.2f MB "
                            "for ten small ones (%.1fx)\n",
                            format.name, slot.name, double(largePeak) / (1 << 20), double(smallPeak) / (1 << 20),
                            double(largePeak) / double(std::max(1LL, smallPeak)));
            }
        }
    }
}

BENCHMARK(pictureListPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The goal header's slot: 195 points high at three pixels a point, its width left to the picture.
constexpr vesk::PixelSlot headerSlot{0, 585};
// The largest screen's width in pixels, which bounds the slot's open side.
constexpr int largestScreenWidth = 1290;

void oneOpenSidePeakMemory(benchmark::State& state) {
    testsupport::TestServer server;
    struct Wide {
        int width;
        int height;
    };
    const Wide pictures[] = {{8000, 500}, {12000, 2000}};
    int round = 0;
    for (auto _ : state) {
        for (const char* format : {"png", "jpeg", "svg"}) {
            for (const Wide& wide : pictures) {
                // The same picture as the slot shows it: its aspect, as wide as the largest screen.
                const int shownHeight = int(std::lround(double(largestScreenWidth) * wide.height / wide.width));
                const std::string tag = std::string(format) + "wide" + std::to_string(round++);
                const long long largePeak =
                    listPeak(server, flatPicture(format, wide.width, wide.height), headerSlot, 10, "large" + tag);
                const long long shownPeak = listPeak(server, flatPicture(format, largestScreenWidth, shownHeight),
                                                     headerSlot, 10, "shown" + tag);
                const std::string counter = std::string(format) + " " + std::to_string(wide.width) + "x" +
                                            std::to_string(wide.height) + " in the header's 585 px high slot";
                state.counters[counter + ": large_peak_MB"] = double(largePeak) / (1 << 20);
                state.counters[counter + ": shown_size_peak_MB"] = double(shownPeak) / (1 << 20);
                state.counters[counter + ": ratio"] = double(largePeak) / double(std::max(1LL, shownPeak));
                std::printf("ten %d x %d %s pictures in a slot 585 px high, drawn at twice its pixels: peak %.2f MB "
                            "against %.2f MB for ten made %d x %d (%.2fx, target within 2x)\n",
                            wide.width, wide.height, format, double(largePeak) / (1 << 20),
                            double(shownPeak) / (1 << 20), largestScreenWidth, shownHeight,
                            double(largePeak) / double(std::max(1LL, shownPeak)));
            }
        }
    }
}

BENCHMARK(oneOpenSidePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

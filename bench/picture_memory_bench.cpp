// Remote pictures in logo slots (24 points, 72 device pixels): the peak of the memory taken while a list of ten rows
// fetches and decodes its pictures, when each picture is 8000 × 8000 pixels against when each is 72 × 72. The pictures
// are decoded row by row to their slot, so the large ones cost decoding time and their downloaded bytes, never their
// pixels: the ratio printed is peak(large) / peak(small), beside what the large pictures' pixels alone would have
// taken against the same small list (2.4 GB). Memory is counted at the C++ allocator, where every pixel buffer of the
// kit and its platform and every downloaded body is taken.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "platform/runtime/MainQueue.hpp"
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
std::string flatPng(int side) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(side) * 4, 180);
    for (int y = 0; y < side; ++y) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The peak bytes taken above what was held before, while `rows` rows load their own picture of `side` pixels.
long long listPeak(testsupport::TestServer& server, const std::string& picture, int rows, const std::string& tag) {
    for (int i = 0; i < rows; ++i)
        server.on("GET", "/" + tag + std::to_string(i) + ".png",
                  testsupport::TestAnswer{.body = picture, .contentType = "image/png"});
    vesk::ImageLoader::forgetDecoded();
    const long long before = heldBytes.load();
    peakBytes.store(before);
    std::vector<std::shared_ptr<vesk::RemoteImageModel>> list;
    for (int i = 0; i < rows; ++i)
        list.push_back(vesk::RemoteImageModel::make(server.url("/" + tag + std::to_string(i) + ".png"), std::nullopt,
                                                    std::nullopt, vesk::PixelSlot{72, 72}));
    platform::MainQueue::shared().runUntil(
        [&] {
            return std::ranges::all_of(list, [](const auto& model) { return model->image.get().has_value(); });
        },
        platform::Seconds(300));
    const long long peak = peakBytes.load() - before;
    list.clear();
    vesk::ImageLoader::forgetDecoded();
    return peak;
}

void logoListPeakMemory(benchmark::State& state) {
    testsupport::TestServer server;
    const std::string large = flatPng(8000);
    const std::string small = flatPng(72);
    long long largePeak = 0;
    long long smallPeak = 0;
    int round = 0;
    for (auto _ : state) {
        largePeak = listPeak(server, large, 10, "large" + std::to_string(round));
        smallPeak = listPeak(server, small, 10, "small" + std::to_string(round));
        ++round;
    }
    state.counters["large_peak_MB"] = double(largePeak) / (1 << 20);
    state.counters["small_peak_MB"] = double(smallPeak) / (1 << 20);
    const double fullSize = 10.0 * 8000 * 8000 * 4;
    const double smallBytes = double(std::max(1LL, smallPeak));
    std::printf("ratio picture memory, ten 8000 px pictures to ten 72 px ones in logo slots: %.1f "
                "(decoded at full size: %.0f)\n",
                double(largePeak) / smallBytes, fullSize / smallBytes);
}

BENCHMARK(logoListPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

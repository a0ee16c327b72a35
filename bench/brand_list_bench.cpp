// The brand list screen over the local test server: one frame (update, layout and render at scale 3) with 2,000
// loaded brands against one with 20, as the median of this thread's CPU time per frame, and the heap the list
// holds per loaded brand.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.hpp"
#include "FrameTiming.hpp"
#include "VeskSDK/features/insights/BrandListViewImpl.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::heapInUse;
using vesk::bench::median;

// `count` brands of a year's spending, each with a logo, largest spend first.
std::string brandPage(int count) {
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back({{"brand_id", "b" + std::to_string(i)},
                        {"brand_name", "Brand " + std::to_string(i)},
                        {"brand_logo", "logos/brand" + std::to_string(i % 97) + ".png"},
                        {"currency_code", "AED"},
                        {"txn_count", 1 + i % 40},
                        {"amount", -(20000.0 - i * 7.5)}});
    }
    return envelope(rows);
}

// A screen whose first page holds `count` brands, laid out and rendered once.
struct LoadedBrands {
    explicit LoadedBrands(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/brand/spend", TestAnswer{.body = brandPage(count)});
        window = vesk::bench::loadedWindow(screen(), "Brand 0");
        // The answer's bytes are the server's, not the list's.
        server.on("GET", "/v1/brand/spend", TestAnswer{});
    }

    vesk::BrandListViewImpl screen() const {
        return vesk::BrandListViewImpl(config, {server.baseUrl(), "token", "c-1"}, std::nullopt);
    }
    double frameSeconds() { return vesk::bench::frameSeconds(*window, screen()); }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::unique_ptr<platform::Window> window;
};

void brandListFrame(benchmark::State& state) {
    // Fonts, caches and the first screen's one-time costs, so the two measured screens differ only in their brands.
    LoadedBrands warm(20);
    const std::size_t heapBefore = heapInUse();
    LoadedBrands small(20);
    const std::size_t heapSmall = heapInUse();
    LoadedBrands large(2000);
    const std::size_t heapLarge = heapInUse();
    for (auto _ : state) {
        std::vector<double> smallFrames;
        std::vector<double> largeFrames;
        for (int frame = 0; frame < 20; ++frame) {
            smallFrames.push_back(small.frameSeconds());
            largeFrames.push_back(large.frameSeconds());
        }
        state.counters["ms/frame 20"] = median(smallFrames) * 1e3;
        state.counters["ms/frame 2000"] = median(largeFrames) * 1e3;
        state.counters["2000/20"] = median(largeFrames) / median(smallFrames);
    }
    const double perBrand = (double(heapLarge - heapSmall) - double(heapSmall - heapBefore)) / double(2000 - 20);
    state.counters["bytes/brand"] = perBrand;
    std::printf("heap held per loaded brand: %.0f bytes\n", perBrand);
}

BENCHMARK(brandListFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

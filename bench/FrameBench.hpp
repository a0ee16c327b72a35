#pragma once
// What the screen benchmarks share beside FrameTiming: the heap in use, a screen loaded over its own
// local server, and the measurement itself — a small and a large screen built in turn (the heap each one adds),
// then frames of both taken alternately so a change of the machine's load weighs on both alike.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameTiming.hpp"
#include "VeskSDK/config/Config.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "support/TestServer.hpp"

namespace vesk::bench {

// The heap in use, blocks of their own mapping included: the allocator maps a large block (a list's ten thousand
// records) apart from its arenas or within them depending on what was freed before, and a count of the arenas alone
// would see the same list or miss it.
inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A screen over its own local server (script `server` first), shown once loaded. Each frame is that of a host
// that builds the screen again: the whole tree is evaluated, laid out and drawn at scale 3.
struct LoadedScreen {
    // Shows make() until `readyText` shows (the wall time that takes is `settleSeconds`: the requests, decoding
    // the answers on the workers and every update of the screen until then); then `answerPath` answers nothing,
    // so the answer's bytes are the server's, not the screen's.
    void open(std::function<platform::AnyView()> build, const std::string& readyText, const std::string& answerPath) {
        make = std::move(build);
        const auto start = std::chrono::steady_clock::now();
        window = std::make_unique<platform::Window>(make(), platform::Size{390, 844}, 3);
        platform::Inspector inspector(*window);
        platform::MainQueue::shared().runUntil(
            [&] {
                window->layout();
                return inspector.countText(readyText) == 1;
            },
            platform::Seconds(120));
        settleSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        platform::MainQueue::shared().runFor(platform::Seconds(0.2));
        server.on("GET", answerPath, testsupport::TestAnswer{});
        window->render();  // warm the text cache, as a running app has
    }
    double frameSeconds() {
        const double start = threadSeconds();
        window->setRootView(make());
        platform::Canvas canvas = window->render();
        benchmark::DoNotOptimize(canvas.pixelWidth());
        return threadSeconds() - start;
    }

    testsupport::TestServer server;
    std::shared_ptr<Config> config = Config::makeDefault();
    std::unique_ptr<platform::Window> window;
    std::function<platform::AnyView()> make;
    double settleSeconds = 0;
};

// `Screen(count)` builds a loaded screen; `frameSeconds()` times one frame of it. Reports the median frame of
// each size, their ratio, the time each screen took to settle, and the heap per item of the large screen beyond
// the small one's.
template <class Screen>
void compareFrames(benchmark::State& state, int small, int large, const char* item) {
    // The first screen of a process also fills what every later one shares (fonts, text and image caches, the
    // worker threads): a screen shown and dropped first keeps that out of the small screen's heap.
    { Screen warmUp(small); }
    const std::size_t heapBefore = heapInUse();
    Screen smallScreen(small);
    const std::size_t heapSmall = heapInUse();
    Screen largeScreen(large);
    const std::size_t heapLarge = heapInUse();
    const std::string smallLabel = std::to_string(small);
    const std::string largeLabel = std::to_string(large);
    for (auto _ : state) {
        std::vector<double> smallFrames;
        std::vector<double> largeFrames;
        for (int frame = 0; frame < 100; ++frame) {
            smallFrames.push_back(smallScreen.frameSeconds());
            largeFrames.push_back(largeScreen.frameSeconds());
        }
        state.counters["ms/frame " + smallLabel] = median(smallFrames) * 1e3;
        state.counters["ms/frame " + largeLabel] = median(largeFrames) * 1e3;
        state.counters[largeLabel + "/" + smallLabel] = median(largeFrames) / median(smallFrames);
        state.counters["s settle " + smallLabel] = smallScreen.settleSeconds;
        state.counters["s settle " + largeLabel] = largeScreen.settleSeconds;
    }
    const double perItem =
        (double(heapLarge - heapSmall) - double(heapSmall - heapBefore)) / double(large - small);
    state.counters[std::string("bytes/") + item] = perItem;
    std::printf("heap held per %s: %.0f bytes\n", item, perItem);
}

}  // namespace vesk::bench

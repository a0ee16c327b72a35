#pragma once
// What the screen benchmarks share: this thread's CPU time, the median of a run of samples, and the envelope the
// local test server answers with.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"

namespace vesk::bench {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

inline std::string envelope(const platform::Json& data) {
    return platform::dumpJson(platform::Json{{"data", data}, {"message", "ok"}});
}

// A phone-sized window of `root` at scale 3, run until `text` shows (the screen's data is in), settled and drawn
// once, so the text cache is warm as in a running app.
inline std::unique_ptr<platform::Window> loadedWindow(platform::AnyView root, const std::string& text) {
    auto window = std::make_unique<platform::Window>(std::move(root), platform::Size{390, 844}, 3);
    platform::Inspector inspector(*window);
    platform::MainQueue::shared().runUntil(
        [&] {
            window->layout();
            return inspector.countText(text) == 1;
        },
        platform::Seconds(120));
    platform::MainQueue::shared().runFor(platform::Seconds(0.2));
    window->render();
    return window;
}

// The frame of a host that builds the screen again: the whole tree is evaluated, laid out and drawn.
inline double frameSeconds(platform::Window& window, platform::AnyView root) {
    const double start = threadSeconds();
    window.setRootView(std::move(root));
    platform::Canvas canvas = window.render();
    benchmark::DoNotOptimize(canvas.pixelWidth());
    return threadSeconds() - start;
}

}  // namespace vesk::bench

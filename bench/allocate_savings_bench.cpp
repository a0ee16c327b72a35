// The allocation of savings to goals over the local test server: one frame (update, layout and render at scale 3)
// with 1,000 loaded goals against one with 20, in equal mode and right after a plus tap in percentage mode (target
// at most 1.3x each). Medians of this thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameTiming.hpp"
#include "GoalPages.hpp"
#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::goalPage;
using vesk::bench::median;
using vesk::bench::threadSeconds;

// A screen whose first page holds `count` goals, in `mode`, laid out and drawn once.
struct LoadedAllocation {
    LoadedAllocation(int count, vesk::SavingAllocationType mode) : mode(mode) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope({{"values", {{"savings", 5000}}}})});
        server.on("GET", "/v1/goal", TestAnswer{.body = goalPage(count, false)});
        window = vesk::bench::loadedWindow(screen(), "Goal number 1");
    }
    vesk::AllocateSavingsImpl screen() const {
        vesk::AllocateSavingsImpl s(config, {server.baseUrl(), "token", "c-1"}, true, nullptr, nullptr, std::nullopt,
                                    vesk::PageMeta{"goals", {}});
        s.allocationType.set(mode);  // the first value of the screen's identity wins
        return s;
    }
    double frameSeconds() { return vesk::bench::frameSeconds(*window, screen()); }
    // A tap on the first goal's plus (its minus once nothing is left), and the frame that shows it.
    double stepFrameSeconds() {
        platform::Inspector inspector(*window);
        auto shares = inspector.findAll(
            [](const platform::Node& n) { return n.typeName() == "Text" && n.text().ends_with(" %"); });
        const auto first = *std::min_element(shares.begin(), shares.end(), [](const auto& a, const auto& b) {
            return a.frame().minY() < b.frame().minY();
        });
        const platform::Rect frame = first.frame();
        if (first.text() == "100 %") up = false;
        if (first.text() == "0 %") up = true;
        const double start = threadSeconds();
        window->tap({up ? frame.maxX() + 13 : frame.minX() - 13, frame.midY()});
        window->layout();
        platform::Canvas canvas = window->render();
        benchmark::DoNotOptimize(canvas.pixelWidth());
        return threadSeconds() - start;
    }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    vesk::SavingAllocationType mode;
    std::unique_ptr<platform::Window> window;
    bool up = true;
};

void allocationFrame(benchmark::State& state) {
    LoadedAllocation smallEqual(20, vesk::SavingAllocationType::equal);
    LoadedAllocation largeEqual(1000, vesk::SavingAllocationType::equal);
    LoadedAllocation smallShares(20, vesk::SavingAllocationType::percentage);
    LoadedAllocation largeShares(1000, vesk::SavingAllocationType::percentage);
    for (auto _ : state) {
        std::vector<double> equal20, equal1000, step20, step1000;
        for (int frame = 0; frame < 60; ++frame) {
            equal20.push_back(smallEqual.frameSeconds());
            equal1000.push_back(largeEqual.frameSeconds());
            step20.push_back(smallShares.stepFrameSeconds());
            step1000.push_back(largeShares.stepFrameSeconds());
        }
        state.counters["ms/frame equal 20"] = median(equal20) * 1e3;
        state.counters["ms/frame equal 1000"] = median(equal1000) * 1e3;
        state.counters["equal 1000/20 (target <= 1.3)"] = median(equal1000) / median(equal20);
        state.counters["ms/frame plus 20"] = median(step20) * 1e3;
        state.counters["ms/frame plus 1000"] = median(step1000) * 1e3;
        state.counters["plus 1000/20 (target <= 1.3)"] = median(step1000) / median(step20);
    }
}

BENCHMARK(allocationFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The goals screen over the local test server: one frame (update, layout and render at scale 3) with 1,000 loaded
// goals against one with 10 (target at most 1.3x); and a goal's transfers re-sorted by date, 1,000 transfers
// against 100, as time per transfer (target at most 2x). Medians of this thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/features/goals/GoalTransfers.hpp"
#include "VeskSDK/features/goals/GoalsImpl.hpp"
#include "FrameTiming.hpp"
#include "GoalPages.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::goalPage;
using vesk::bench::median;
using vesk::bench::threadSeconds;

// Serves the four routes the goals screen loads, with typed goals, and waits until "Goal number 1"
// is on screen.
struct LoadedGoals {
    explicit LoadedGoals(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope({{"values", {{"savings", 500}}}})});
        server.on("GET", "/v1/goal", TestAnswer{.body = goalPage(count, true)});
        window = vesk::bench::loadedWindow(screen(), "Goal number 1");
    }
    vesk::GoalsImpl screen() const {
        return vesk::GoalsImpl(config, {server.baseUrl(), "token", "c-1"}, std::nullopt);
    }
    // Each frame gets a freshly built screen value for the same loaded window.
    double frameSeconds() { return vesk::bench::frameSeconds(*window, screen()); }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::unique_ptr<platform::Window> window;
};

// Frames of both screens are taken in turn, so a change in the machine's load weighs on both
// alike.
void goalsFrame(benchmark::State& state) {
    LoadedGoals small(10);
    LoadedGoals large(1000);
    for (auto _ : state) {
        std::vector<double> smallFrames;
        std::vector<double> largeFrames;
        for (int frame = 0; frame < 60; ++frame) {
            smallFrames.push_back(small.frameSeconds());
            largeFrames.push_back(large.frameSeconds());
        }
        state.counters["ms/frame 10"] = median(smallFrames) * 1e3;
        state.counters["ms/frame 1000"] = median(largeFrames) * 1e3;
        state.counters["1000/10 (target <= 1.3)"] = median(largeFrames) / median(smallFrames);
    }
}

// Timestamps are not zero-padded. Example i=3: month 4, day 1+21%28=22, 13:13:00, fraction ".123",
// giving "2024-4-22T13:13:00.123Z".
vesk::Goal goalWithTransfers(int count) {
    vesk::Goal goal;
    std::vector<vesk::Transfer> transfers;
    for (int i = 0; i < count; ++i) {
        vesk::Transfer t;
        // Every third transfer is a savings transfer, the rest are goal transfers.
        t.type = i % 3 == 0 ? "savings" : "goals";
        t.amount = 10.0 + (i * 37) % 500;
        // Fractions of 0 to 6 digits, as the back end trims them.
        const std::string fraction = std::string(".123456").substr(0, std::size_t(1 + i % 7));
        t.timestamp = "2024-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + (i * 7) % 28) + "T" +
                      std::to_string(10 + i % 12) + ":" + std::to_string(10 + i % 50) + ":00" +
                      (i % 7 == 0 ? "" : fraction) + "Z";
        transfers.push_back(t);
    }
    goal.transfers = transfers;
    return goal;
}

void transfersByDate(benchmark::State& state) {
    // Held as optionals because goalTransfers is given an optional goal.
    const std::optional<vesk::Goal> small = goalWithTransfers(100);
    const std::optional<vesk::Goal> large = goalWithTransfers(1000);
    for (auto _ : state) {
        std::vector<double> smallRuns;
        std::vector<double> largeRuns;
        for (int run = 0; run < 30; ++run) {
            double start = threadSeconds();
            // The last argument alternates between "-" and empty, so consecutive runs sort the
            // same transfers in the two directions.
            benchmark::DoNotOptimize(vesk::goalTransfers(small, "", "date", run % 2 ? "" : "-"));
            // Dividing by the transfer count gives time per transfer, so the 1000/100 ratio
            // compares per-item cost rather than total time.
            smallRuns.push_back((threadSeconds() - start) / 100);
            start = threadSeconds();
            benchmark::DoNotOptimize(vesk::goalTransfers(large, "", "date", run % 2 ? "" : "-"));
            largeRuns.push_back((threadSeconds() - start) / 1000);
        }
        state.counters["us/transfer 100"] = median(smallRuns) * 1e6;
        state.counters["us/transfer 1000"] = median(largeRuns) * 1e6;
        state.counters["1000/100 (target <= 2)"] = median(largeRuns) / median(smallRuns);
    }
}

// One iteration each; the medians come from the 60 frames or 30 runs taken inside it.
BENCHMARK(goalsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(transfersByDate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The edit-goal screen over the local test server: one frame (update, layout and render at scale 3) after a
// keystroke in the label field, with 200 goal types and 50 accounts loaded against one with 8 and 2, as the
// median of this thread's CPU time per frame. The closed type picker and account dropdown build nothing per
// option, so the ratio stays near 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string envelope(const platform::Json& data) {
    return platform::dumpJson(platform::Json{{"data", data}, {"message", "ok"}});
}

// A screen whose goal, `typeCount` goal types and `accountCount` accounts have loaded, with the label field
// focused.
struct LoadedEditor {
    LoadedEditor(int typeCount, int accountCount) {
        platform::Json types = platform::Json::array();
        for (int i = 1; i <= typeCount; ++i) types.push_back({{"id", i}, {"label", "Type " + std::to_string(i)}});
        platform::Json accounts = platform::Json::array();
        for (int i = 1; i <= accountCount; ++i) accounts.push_back({{"id", i}, {"name", "Account " + std::to_string(i)}});
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(types)});
        server.on("GET", "/v1/account", TestAnswer{.body = envelope(accounts)});
        server.on("GET", "/v1/goal/42",
                  TestAnswer{.body = envelope({{"id", 42}, {"label", "Trip"}, {"type", types[0]}, {"rule", "by_date"},
                                               {"total_amount", 500}, {"deadline", "2027-03"},
                                               {"account", accounts[0]}})});
        window = std::make_unique<platform::Window>(
            vesk::EditGoalImpl(42, config, {server.baseUrl(), "token", "c-1"}, false, nullptr, nullptr, std::nullopt),
            platform::Size{390, 844}, 3);
        platform::Inspector inspector(*window);
        platform::MainQueue::shared().runUntil(
            [&] {
                window->layout();
                return inspector.countText("Account 1") == 1 && inspector.countText("Type 1") >= 1;
            },
            platform::Seconds(60));
        native = std::make_unique<platform::NativeInspector>(*window);
        for (platform::NativeView* view : native->nativeViews()) {
            if (dynamic_cast<platform::TextField*>(view)) {
                native->focus(*view);
                break;
            }
        }
        window->render();  // warm the text cache, as a running app has
    }

    // One keystroke (a letter, then its deletion, in turn) and the frame that shows it.
    double frameSeconds(bool typeLetter) {
        const double start = threadSeconds();
        if (typeLetter) {
            native->type("x");
        } else {
            native->backspace();
        }
        platform::MainQueue::shared().runUntilIdle();
        platform::Canvas canvas = window->render();
        benchmark::DoNotOptimize(canvas.pixelWidth());
        return threadSeconds() - start;
    }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::NativeInspector> native;
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Frames of both screens taken in turn, so a change of the machine's load weighs on both alike.
void editGoalKeystrokeFrame(benchmark::State& state) {
    LoadedEditor small(8, 2);
    LoadedEditor large(200, 50);
    for (auto _ : state) {
        std::vector<double> smallFrames;
        std::vector<double> largeFrames;
        for (int frame = 0; frame < 60; ++frame) {
            smallFrames.push_back(small.frameSeconds(frame % 2 == 0));
            largeFrames.push_back(large.frameSeconds(frame % 2 == 0));
        }
        state.counters["ms/frame 8+2"] = median(smallFrames) * 1e3;
        state.counters["ms/frame 200+50"] = median(largeFrames) * 1e3;
        state.counters["200+50 / 8+2"] = median(largeFrames) / median(smallFrames);
    }
}

BENCHMARK(editGoalKeystrokeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

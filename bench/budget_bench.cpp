// The budget overview in edit mode, over the local test server: one step up on the first category (the tap, the
// update, layout and render of the next frame at scale 3) with 500 categories against one with 10, as the median
// of this thread's CPU time per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/features/budgets/BudgetViewImpl.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "FrameTiming.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::median;
using vesk::bench::threadSeconds;

std::string categories(int count) {
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(i + 1);
        rows.push_back(
            {{"category_id", id},
             {"category_desc", "Category " + id},
             {"budgeted_amount", 100 + i % 50},
             {"spent_amount", 40 + i % 90},
             {"transactions_count", 1 + i % 9},
             {"category", {{"categ_id", id}, {"name", "Category " + id}, {"icon", "icons/" + id + ".svg"}}}});
    }
    return envelope(rows);
}

// The overview with `count` categories, in edit mode.
struct EditingOverview {
    explicit EditingOverview(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/budget",
                  TestAnswer{.body = envelope({{"budgeted_amount", 1e9},
                                               {"spent_amount", 5000},
                                               {"expected_spend_value", 4000},
                                               {"expected_spend_percent", 40}})});
        server.on("GET", "/v1/budget/category", TestAnswer{.body = categories(count)});
        window = std::make_unique<platform::Window>(vesk::BudgetViewImpl(config, {server.baseUrl(), "token", "c-1"}),
                                                    platform::Size{390, 844}, 3);
        platform::Inspector inspector(*window);
        const auto show = [&](const std::string& text) {
            platform::MainQueue::shared().runUntil(
                [&] {
                    platform::MainQueue::shared().runUntilIdle();
                    window->layout();
                    return inspector.countText(text) > 0;
                },
                platform::Seconds(120));
        };
        show("Category 1");
        std::vector<platform::InspectedView> edits;
        for (const auto& v : inspector.findAll([](const platform::Node& n) { return n.typeName() == "Text"; }))
            if (v.text() == "Edit") edits.push_back(v);
        (edits[0].frame().minY() > edits[1].frame().minY() ? edits[0] : edits[1]).tap();
        show("100");
        const platform::Rect figure = inspector.findText("100").frame();
        plus = {figure.maxX() + 16, figure.midY()};
        window->render();  // warm the text cache, as a running app has
    }

    double stepSeconds() {
        const double start = threadSeconds();
        window->tap(plus);
        platform::MainQueue::shared().runUntilIdle();
        platform::Canvas canvas = window->render();
        benchmark::DoNotOptimize(canvas.pixelWidth());
        return threadSeconds() - start;
    }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::unique_ptr<platform::Window> window;
    platform::Point plus;
};

// Steps of both screens taken in turn, so a change of the machine's load weighs on both alike.
void allocationStep(benchmark::State& state) {
    EditingOverview small(10);
    EditingOverview large(500);
    for (auto _ : state) {
        std::vector<double> smallSteps;
        std::vector<double> largeSteps;
        for (int step = 0; step < 60; ++step) {
            smallSteps.push_back(small.stepSeconds());
            largeSteps.push_back(large.stepSeconds());
        }
        state.counters["ms/step 10"] = median(smallSteps) * 1e3;
        state.counters["ms/step 500"] = median(largeSteps) * 1e3;
        state.counters["500/10"] = median(largeSteps) / median(smallSteps);
    }
}

BENCHMARK(allocationStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The expense breakdown list over the local test server: one frame (update, layout and render at scale 3) with
// 500 spending categories against one with 10, as the median of this thread's CPU time per frame, and the heap the
// list holds per listed category.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameBench.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownList.hpp"
#include "platform/foundation/Json.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;

// `count` categories with falling amounts; the largest is named "Category 0".
std::string categorySpend(int count) {
    platform::Json rows = platform::Json::array();
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const double amount = -(10.0 * (count - i) + 0.25);
        total += amount;
        rows.push_back({{"category_id", std::to_string(i)},
                        {"category_desc", "Category " + std::to_string(i)},
                        {"count", 1 + i % 9},
                        {"amount", amount},
                        {"category",
                         {{"categ_id", std::to_string(i)}, {"name", "Category " + std::to_string(i)},
                          {"icon", "icons/" + std::to_string(i % 12) + ".svg"}}}});
    }
    return envelope({{"spend", rows}, {"total_spend", total}});
}

// A full breakdown of `count` categories.
struct LoadedBreakdown : vesk::bench::LoadedScreen {
    explicit LoadedBreakdown(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/category/spend", TestAnswer{.body = categorySpend(count)});
        open([this] { return vesk::ExpenseBreakdownList(config, {server.baseUrl(), "token", "c-1"}, std::nullopt, 0); },
             "Category 0", "/v1/category/spend");
    }
};

void breakdownFrame(benchmark::State& state) { vesk::bench::compareFrames<LoadedBreakdown>(state, 10, 500, "listed category"); }

BENCHMARK(breakdownFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

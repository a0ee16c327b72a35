// Screens fed one very large answer, over the local test server: the savings overview (its rounded-up
// transactions), the goals list and the expense screen (its spending), each with 10,000 records against 20. For
// each: the wall time from showing the screen until its first record shows (the request, decoding on the workers
// and every update of the screen on the way), and one frame (update, layout and render at scale 3) as the median
// of this thread's CPU time (target: 10,000 at most 1.3 times 20).
#include <benchmark/benchmark.h>

#include <string>

#include "FrameBench.hpp"
#include "GoalPages.hpp"
#include "TransactionPages.hpp"
#include "VeskSDK/features/goals/GoalsImpl.hpp"
#include "VeskSDK/features/insights/ExpenseViewImpl.hpp"
#include "VeskSDK/features/savings/SavingsOverviewImpl.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/Spacer.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::transactionPage;

// The large answer as the local server sends it uncompressed: it compresses "application/json" with brotli at its
// highest quality, seconds of its own for an answer this size, which are the server's and not the screen's.
TestAnswer uncompressed(std::string body) {
    return TestAnswer{.body = std::move(body), .contentType = "application/json; charset=utf-8"};
}

struct LoadedSavings : vesk::bench::LoadedScreen {
    explicit LoadedSavings(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/savings",
                  TestAnswer{.body = envelope({{"config", {{"round_up", {{"factor", 5.0}}}, {"leftover", false}}},
                                               {"values", {{"savings", 1000.0}, {"rounded_up", 45.5}}}})});
        server.on("GET", "/v1/transaction", uncompressed(transactionPage(count)));
        // The plan's figures leave room for the first row only.
        open([this] { return vesk::SavingsOverviewImpl(config, {server.baseUrl(), "token", "c-1"}); }, "Brand 0",
             "/v1/transaction");
    }
};

struct LoadedGoals : vesk::bench::LoadedScreen {
    explicit LoadedGoals(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope({{"values", {{"savings", 500}}}})});
        server.on("GET", "/v1/goal", uncompressed(vesk::bench::goalPage(count, true)));
        open([this] { return vesk::GoalsImpl(config, {server.baseUrl(), "token", "c-1"}, std::nullopt); },
             "Goal number 1", "/v1/goal");
    }
};

struct LoadedExpenses : vesk::bench::LoadedScreen {
    explicit LoadedExpenses(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/category/spend",
                  TestAnswer{.body = envelope({{"spend", platform::Json::array()}, {"total_spend", 0}})});
        server.on("GET", "/v1/transaction", uncompressed(transactionPage(count)));
        open([this] {
                 return vesk::ExpenseViewImpl(config, {server.baseUrl(), "token", "c-1"},
                                              [] { return platform::EmptyView(); });
             },
             "POS PURCHASE 100001 DUBAI AE", "/v1/transaction");
    }
};

void savingsFrame(benchmark::State& state) {
    vesk::bench::compareFrames<LoadedSavings>(state, 20, 10000, "rounded-up transaction");
}
void goalsFrame(benchmark::State& state) { vesk::bench::compareFrames<LoadedGoals>(state, 20, 10000, "goal"); }
void expenseFrame(benchmark::State& state) {
    vesk::bench::compareFrames<LoadedExpenses>(state, 20, 10000, "spending transaction");
}

BENCHMARK(savingsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(goalsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(expenseFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

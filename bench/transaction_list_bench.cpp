// The transaction list screen from its component's arguments, over the local test server: one frame (update,
// layout and render at scale 3) with 10,000 loaded transactions against one with 20, as the median of this
// thread's CPU time per frame, and the heap the list holds per loaded transaction.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameBench.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "FrameTiming.hpp"
#include "platform/foundation/Json.hpp"
#include "support/TestServer.hpp"

namespace {

using testsupport::TestAnswer;
using vesk::bench::envelope;
using vesk::bench::median;

std::size_t heapInUse() { return mallinfo2().uordblks; }

// A year of spending: `count` transactions spread over 2024, a third of them at a brand with a logo, every
// fifth one rounded up, every seventh one reported.
std::string transactionPage(int count) {
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < count; ++i) {
        platform::Json row = {
            {"id", i + 1},
            {"global_tx_id", "g-" + std::to_string(i + 1)},
            {"raw_description", "POS PURCHASE " + std::to_string(100000 + i) + " DUBAI AE"},
            {"category_id", std::to_string(1 + i % 12)},
            {"amount", -(5.25 + i % 400)},
            {"transaction_date", "2024-" + std::to_string(1 + (i * 12 / count)) + "-" + std::to_string(1 + i % 28)},
            {"is_brand_valid", true},
            {"is_logo_valid", true},
            {"is_category_valid", true},
            {"category",
             {{"categ_id", std::to_string(1 + i % 12)}, {"name", "Groceries"}, {"icon", "icons/groceries.svg"}}},
        };
        if (i % 3 == 0) {
            row["brand_name"] = "Brand " + std::to_string(i % 97);
            row["brand_logo"] = "logos/brand" + std::to_string(i % 97) + ".png";
        }
        if (i % 5 == 0) row["rounded_amount"] = 0.75;
        if (i % 7 == 0) row["review"] = {{"status", "reported"}};
        rows.push_back(row);
    }
    return envelope(rows);
}

// A screen whose first page holds `count` transactions.
struct LoadedList : vesk::bench::LoadedScreen {
    explicit LoadedList(int count) {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(platform::Json::object())});
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/txntag", TestAnswer{.body = envelope(platform::Json::array())});
        server.on("GET", "/v1/transaction", TestAnswer{.body = transactionPage(count)});
        // Loaded when the first rows of the page show.
        window = vesk::bench::loadedWindow(screen(), "POS PURCHASE 100001 DUBAI AE");
        // The answer's bytes are the server's, not the list's.
        server.on("GET", "/v1/transaction", TestAnswer{});
    }

    vesk::TransactionListViewImpl screen() const {
        return vesk::TransactionListViewImpl(config, {server.baseUrl(), "token", "c-1"}, std::nullopt, false,
                                             std::nullopt, std::nullopt, false, true, true, std::nullopt, {},
                                             std::nullopt, std::nullopt, nullptr);
    }
    double frameSeconds() { return vesk::bench::frameSeconds(*window, screen()); }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::unique_ptr<platform::Window> window;
};

// Frames of both screens taken in turn, so a change of the machine's load weighs on both alike.
void listFrame(benchmark::State& state) {
    const std::size_t heapBefore = heapInUse();
    LoadedList small(20);
    const std::size_t heapSmall = heapInUse();
    LoadedList large(10000);
    const std::size_t heapLarge = heapInUse();
    for (auto _ : state) {
        std::vector<double> smallFrames;
        std::vector<double> largeFrames;
        for (int frame = 0; frame < 100; ++frame) {
            smallFrames.push_back(small.frameSeconds());
            largeFrames.push_back(large.frameSeconds());
        }
        state.counters["ms/frame 20"] = median(smallFrames) * 1e3;
        state.counters["ms/frame 10000"] = median(largeFrames) * 1e3;
        state.counters["10000/20"] = median(largeFrames) / median(smallFrames);
    }
    const double perTransaction =
        (double(heapLarge - heapSmall) - double(heapSmall - heapBefore)) / double(10000 - 20);
    state.counters["bytes/transaction"] = perTransaction;
    std::printf("heap held per loaded transaction: %.0f bytes\n", perTransaction);
}

BENCHMARK(listFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

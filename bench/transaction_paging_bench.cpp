// The transaction list screen paged 20 rows at a time up to 10,000 rows: what a page costs on screen, the last page
// against the second (goal: at most 1.5×, a page costing its own rows however long the list has grown).
//
// A page changes the screen twice, as the list's loader changes it: the flag of a page on its way goes up (two
// placeholder rows under the list), then the page arrives (its rows in place of the placeholders). The benchmark
// makes both changes itself, through the screen's own view model, and times this thread's CPU time of the window's
// update and layout after each: the screen evaluated again and laid out, until the layout rests. Between pages it
// scrolls to the end of the list as a reader does (not timed), with the flag already up, so the screen's own reach
// of the end asks for nothing. The first page comes from the local test server; the other pages are decoded from
// the back end's JSON before the clock starts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameTiming.hpp"
#include "TransactionPages.hpp"
#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Window.hpp"
#include "support/TestServer.hpp"

namespace {

using Rows = std::vector<vesk::VeskTransaction>;
using vesk::bench::median;
using vesk::bench::threadSeconds;
constexpr int totalRows = 10000;
constexpr int pageRows = 20;
constexpr int pageCount = totalRows / pageRows;

// Rows 21 to 10,000, as the list's loader decodes them, page by page.
std::vector<Rows> laterPages() {
    const auto answer =
        platform::decodeJson<vesk::VeskResponse<Rows>>(vesk::bench::transactionPage(totalRows));
    const Rows all = answer.data.value_or(Rows{});
    std::vector<Rows> pages;
    for (std::size_t at = pageRows; at < all.size(); at += pageRows)
        pages.emplace_back(all.begin() + long(at), all.begin() + long(std::min(all.size(), at + pageRows)));
    return pages;
}

// The screen as a host shows it, handing out the copy the window evaluates (whose view model is the live one).
struct Bound : platform::View<Bound> {
    Bound(vesk::TransactionListViewImpl screen, std::shared_ptr<std::optional<vesk::TransactionListViewImpl>> live)
        : screen(std::move(screen)), live(std::move(live)) {}
    vesk::TransactionListViewImpl screen;
    std::shared_ptr<std::optional<vesk::TransactionListViewImpl>> live;
    platform::AnyView body() const {
        *live = screen;
        return screen;
    }
};

// The screen with its first page of 20 shown.
struct PagedScreen {
    PagedScreen() {
        server.on("GET", "/v1/customers/current",
                  testsupport::TestAnswer{.body = vesk::bench::envelope(platform::Json::object())});
        server.on("GET", "/v1/txncategory",
                  testsupport::TestAnswer{.body = vesk::bench::envelope(platform::Json::array())});
        server.on("GET", "/v1/txntag", testsupport::TestAnswer{.body = vesk::bench::envelope(platform::Json::array())});
        platform::Json first = platform::parseJson(vesk::bench::transactionPage(pageRows));
        first["next"] = "2";
        server.on("GET", "/v1/transaction", testsupport::TestAnswer{.body = platform::dumpJson(first)});
        const vesk::TransactionListViewImpl screen(config, {server.baseUrl(), "token", "c-1"}, std::nullopt, false,
                                                   std::nullopt, std::nullopt, false, true, true, std::nullopt, {},
                                                   std::nullopt, std::nullopt, nullptr);
        window = vesk::bench::loadedWindow(Bound(screen, live), "POS PURCHASE 100001 DUBAI AE");
        // Later pages come from the benchmark: a request of the screen's own for one would be a fault of the bench.
        server.on("GET", "/v1/transaction", testsupport::TestAnswer{.status = 500});
        model = (*live)->viewModel.wrappedValue();
    }

    // The window's update and layout until the layout rests, as this thread's CPU time.
    double settledLayoutSeconds() {
        const double start = threadSeconds();
        for (int pass = 0; pass < 8; ++pass) {
            const std::uint64_t before = window->layoutCount();
            window->layout();
            if (window->layoutCount() == before) break;
        }
        return threadSeconds() - start;
    }

    // Scrolls to the end of the list and lets the screen settle there.
    void scrollToEnd() {
        window->scroll({195, 600}, {0, 1e7});
        for (int turn = 0; turn < 8; ++turn) {
            window->layout();
            if (platform::MainQueue::shared().runUntilIdle() == 0 && !window->graph().needsUpdate()) break;
        }
    }

    testsupport::TestServer server;
    std::shared_ptr<vesk::Config> config = vesk::Config::makeDefault();
    std::shared_ptr<std::optional<vesk::TransactionListViewImpl>> live =
        std::make_shared<std::optional<vesk::TransactionListViewImpl>>();
    std::unique_ptr<platform::Window> window;
    std::shared_ptr<vesk::TransactionListViewModel> model;
};

struct PageCost {
    double flag = 0;  // the flag of the page on its way raised
    double rows = 0;  // the page arrived
    double total() const { return flag + rows; }
};

void pagingTheScreen(benchmark::State& state) {
    const std::vector<Rows> source = laterPages();
    if (source.size() != pageCount - 1) {
        state.SkipWithError("the pages did not decode");
        return;
    }
    constexpr int rounds = 5;
    std::vector<PageCost> second, last;
    std::vector<double> secondFlag, secondRows, lastFlag, lastRows;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            std::vector<Rows> pages = source;
            PagedScreen screen;
            auto& list = screen.model->transactions;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                PageCost cost;
                const auto request = list.begin(true);
                if (!request) {
                    state.SkipWithError("the list asked for no further page");
                    return;
                }
                cost.flag = screen.settledLayoutSeconds();
                screen.scrollToEnd();
                list.arrived(*request, std::move(pages[p]), p + 1 < pages.size());
                cost.rows = screen.settledLayoutSeconds();
                if (p == 0) second.push_back(cost);
                if (p + 1 == pages.size()) last.push_back(cost);
            }
            if (list.rows().size() != std::size_t(totalRows) || screen.server.requestsTo("/v1/transaction").size() != 1) {
                state.SkipWithError("the screen did not page as the benchmark drove it");
                return;
            }
        }
    }
    const auto ms = [](double seconds) { return seconds * 1e3; };
    std::vector<double> secondTotals, lastTotals;
    for (const PageCost& c : second) {
        secondTotals.push_back(c.total());
        secondFlag.push_back(c.flag);
        secondRows.push_back(c.rows);
    }
    for (const PageCost& c : last) {
        lastTotals.push_back(c.total());
        lastFlag.push_back(c.flag);
        lastRows.push_back(c.rows);
    }
    const double first = median(secondTotals);
    const double final = median(lastTotals);
    state.counters["ms second page"] = ms(first);
    state.counters["ms last page"] = ms(final);
    state.counters["last/second"] = final / first;
    std::printf("the transaction list screen paged %d rows %d at a time, evaluation and layout per page (median of "
                "%d rounds): the last page %.3f ms (flag %.3f + rows %.3f) against %.3f ms (flag %.3f + rows %.3f) "
                "for the second (%.2fx; goal at most 1.5x)\n",
                totalRows, pageRows, rounds, ms(final), ms(median(lastFlag)), ms(median(lastRows)), ms(first),
                ms(median(secondFlag)), ms(median(secondRows)), final / first);
}

BENCHMARK(pagingTheScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

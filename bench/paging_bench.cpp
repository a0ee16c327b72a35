// A transaction list paged 20 rows at a time up to 10,000 rows, as the list's read holds it: the time to append the
// last page against the first (goal: at most 1.5×, a page costing its own rows however long the list has grown), and
// the heap the list holds per row once every page is in, counted at the C++ allocator. The rows are decoded from the
// back end's JSON before the clock starts: only the list's own work is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "TransactionPages.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/viewmodel/PagedRead.hpp"
#include "platform/reactive/ObservableObject.hpp"

namespace {

std::atomic<long long> heldBytes{0};

}  // namespace

// Every allocation carries its size in front, so a release knows what it gives back.
void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block) throw std::bad_alloc();
    *block = size;
    heldBytes.fetch_add(static_cast<long long>(size));
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    heldBytes.fetch_sub(static_cast<long long>(*block));
    std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

using Rows = std::vector<vesk::VeskTransaction>;
constexpr int totalRows = 10000;
constexpr int pageRows = 20;

// The 500 pages, decoded as the list's loader decodes an answer.
std::vector<Rows> decodedPages() {
    const auto answer = platform::decodeJson<vesk::VeskResponse<Rows>>(vesk::bench::transactionPage(totalRows));
    const Rows all = answer.data.value_or(Rows{});
    std::vector<Rows> pages;
    for (std::size_t at = 0; at < all.size(); at += pageRows)
        pages.emplace_back(all.begin() + long(at), all.begin() + long(std::min(all.size(), at + pageRows)));
    return pages;
}

void pagingTenThousandRows(benchmark::State& state) {
    const std::vector<Rows> source = decodedPages();
    if (source.size() != totalRows / pageRows) {
        state.SkipWithError("the pages did not decode");
        return;
    }
    constexpr int rounds = 5;
    std::vector<double> firstPage, lastPage;
    double bytesPerRow = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // The decoded pages are counted with the list: moved into it page by page, they are what it holds.
            const long long before = heldBytes.load();
            std::vector<Rows> pages = source;
            {
                platform::ObservableObject owner;
                vesk::PagedRead<vesk::VeskTransaction> list(&owner);
                const platform::AnyCancellable sheet =
                    list.state.publisher().sink([](const vesk::Read<Rows>& read) { benchmark::DoNotOptimize(&read); });
                for (std::size_t p = 0; p < pages.size(); ++p) {
                    const auto request = list.begin(p > 0);
                    if (!request) break;
                    const auto start = std::chrono::steady_clock::now();
                    list.arrived(*request, std::move(pages[p]), p + 1 < pages.size());
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    if (p == 1) firstPage.push_back(seconds);  // the first page appended to rows already held
                    if (p + 1 == pages.size()) lastPage.push_back(seconds);
                }
                pages.clear();
                bytesPerRow = double(heldBytes.load() - before) / double(list.rows().size());
            }
        }
    }
    std::sort(firstPage.begin(), firstPage.end());
    std::sort(lastPage.begin(), lastPage.end());
    const double first = firstPage[firstPage.size() / 2];
    const double last = lastPage[lastPage.size() / 2];
    state.counters["first_append_us"] = first * 1e6;
    state.counters["last_append_us"] = last * 1e6;
    state.counters["heap_bytes_per_row"] = bytesPerRow;
    std::printf("paging %d rows %d at a time: the last page appended in %.1f us against %.1f us for the second "
                "(%.2fx; goal at most 1.5x); heap held per row %.0f bytes\n",
                totalRows, pageRows, last * 1e6, first * 1e6, last / first, bytesPerRow);
}

BENCHMARK(pagingTenThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Decoding a page of 1,000 transactions (parse + strict decode into records) against nlohmann-json parsing the same
// bytes alone. Target: decode at most 2x the parse.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"

namespace {

using Page = vesk::VeskResponse<std::vector<vesk::VeskTransaction>>;

// A realistic page: every key present, most optionals set, nested categories and reviews.
const std::string& pageOf1000() {
  // Built on the first call and kept for the process, so all three benchmarks read the same bytes
  // and none of them times building the page.
  static const std::string page = [] {
    platform::Json data = platform::Json::array();
    // With i % 17 and i % 50, the 1,000 rows share 17 categories and 50 brands, so repeated
    // strings appear as they would in a real page.
    for (int i = 0; i < 1000; ++i) {
      const std::string category = "cat" + std::to_string(i % 17);
      platform::Json categoryJson = {{"categ_id", category},
                                     {"name", "Category " + std::to_string(i % 17)},
                                     {"factor", 1.25},
                                     {"icon", "/icons/" + category + ".png"},
                                     {"icon_dark", "/icons/" + category + "-dark.png"}};
      // Each row varies with i: ids run from 100000 to 100999, user_note is null unless i is a
      // multiple of 3 (i = 3 gives "note 3"), is_logo_valid is false on multiples of 7, and for i
      // = 2 the amount is -(2 × 3.75 + 0.5) = -8.0.
      data.push_back({{"id", 100000 + i},
                      {"global_tx_id", "GTX-" + std::to_string(987654321 + i)},
                      {"raw_description", "POS PURCHASE CARD 1234 MERCHANT " + std::to_string(i) + " DUBAI AE"},
                      {"category_id", category},
                      {"brand_name", "Brand " + std::to_string(i % 50)},
                      {"brand_logo", "brand" + std::to_string(i % 50) + ".png"},
                      {"currency_code", "AED"},
                      {"amount", -(i * 3.75 + 0.5)},
                      {"rounded_amount", static_cast<double>(i * 4 + 1)},
                      {"transaction_date", "2024-03-" + std::to_string(i % 28 + 1) + "T10:20:30.123456Z"},
                      {"user_note", i % 3 == 0 ? platform::Json("note " + std::to_string(i)) : platform::Json()},
                      {"is_brand_valid", true},
                      {"is_logo_valid", i % 7 != 0},
                      {"is_category_valid", true},
                      {"tags", {"groceries", "family"}},
                      {"review", {{"status", "in_progress"}, {"report_open_date", "2024-03-02"}}},
                      {"category", categoryJson}});
    }
    // The envelope's count of 12000 is only a field value; the page itself holds the 1,000 rows
    // built above.
    return platform::dumpJson(
        {{"message", "ok"}, {"next", "/transaction?page=2"}, {"count", 12000}, {"data", std::move(data)}});
  }();
  return page;
}

void BM_ParseOnly(benchmark::State& state) {
  const std::string& bytes = pageOf1000();
  // DoNotOptimize keeps the parsed tree from being discarded; it is freed each iteration, so
  // freeing it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_DecodePage(benchmark::State& state) {
  const std::string& bytes = pageOf1000();
  // Same bytes as BM_ParseOnly, so the difference between the two is the cost of decoding into
  // records.
  for (auto _ : state) benchmark::DoNotOptimize(platform::decodeJson<Page>(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodePage)->Unit(benchmark::kMillisecond);

// Both in one run, alternating, so the ratio is measured under the same conditions.
void BM_DecodeOverParseRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& bytes = pageOf1000();
  Clock::duration parse{}, decode{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    // The one middle reading closes the parse interval and opens the decode interval, so no time
    // falls between them.
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(platform::decodeJson<Page>(bytes));
    decode += Clock::now() - middle;
    parse += middle - start;
  }
  // A ratio of summed durations: 3.0 s of decode over 1.5 s of parse gives 2.0, exactly the
  // target.
  state.counters["decode_over_parse"] =
      std::chrono::duration<double>(decode).count() / std::chrono::duration<double>(parse).count();
}
BENCHMARK(BM_DecodeOverParseRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

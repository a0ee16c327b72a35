// The kit's request pipeline over bare libcurl: makeRequest of a 1 KB envelope against the local
// server (token, headers, the hand-overs between threads and the decoding included) against a
// blocking libcurl easy GET of the same URL on a reused handle; and the start-up of
// VeskSDKManager with and without a host VeskConfig asset. Prints the ratios at the end
// (target for the request: at most 1.2).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/Console.hpp"
#include "BenchReporting.hpp"
#include "support/TestServer.hpp"

namespace {

namespace fs = std::filesystem;

// About 1 KB: a page of tag names in the kit's envelope.
std::string envelope() {
    // Builds a body of exactly 1024 bytes: the 40 tag names and the fixed fields come first, then
    // "previous" is padded with 'p' to 1022 bytes so the closing quote and brace make 1024. The
    // prefix must stay under 1022 bytes, since the padding count is an unsigned subtraction.
    std::string body = R"({"data":[)";
    for (int i = 0; i < 40; ++i) {
        if (i > 0) body += ',';
        body += "\"tag-name-";
        body += std::to_string(1000 + i);
        body += '"';
    }
    body += R"(],"message":"ok","next":"/txntag?page=2","count":40,"previous":")";
    body.append(1024 - 2 - body.size(), 'p');
    body += "\"}";
    return body;
}

testsupport::TestServer& server() {
    // Created once, on first use, and never deleted, so every benchmark shares one server and its
    // one route for the whole run.
    static auto* instance = [] {
        auto* s = new testsupport::TestServer();
        s->on("GET", "/v1/txntag", testsupport::TestAnswer{.body = envelope()});
        return s;
    }();
    return *instance;
}

// A reusable one-shot signal for a single waiter: wait() clears done_ after waking, so the next
// iteration blocks again until the next arrive().
class Countdown {
public:
    void arrive() {
        std::lock_guard lock(mutex_);
        done_ = true;
        cv_.notify_one();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return done_; });
        done_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
};

// Runs where view models run their loads: on the worker pool.
platform::Task<void> requestOnce(std::shared_ptr<vesk::VeskViewModel> model, Countdown* countdown, bool* ok) {
    // The request starts from a worker thread, so its timing includes the same thread hand-overs a
    // view model's load pays.
    co_await platform::onWorker();
    auto response = co_await model->makeRequest<std::vector<std::string>>("/txntag", platform::Json::object(), "GET",
                                                                          false);
    *ok = response && response->data && response->data->size() == 40;
    // Called after ok is written; the mutex in arrive() and wait() makes that write visible to the
    // waiting thread.
    countdown->arrive();
}

void MakeRequest(benchmark::State& state) {
    vesk::VeskTokenManager::shared().setToken("bench-token");
    auto model = std::make_shared<vesk::VeskViewModel>(
        vesk::VeskAuthCredentials{server().baseUrl(), "bench-token", "c-1"}, std::nullopt, false, false);
    Countdown countdown;
    for (auto _ : state) {
        bool ok = false;
        // The detached task touches countdown and ok, which stay alive because the loop blocks on
        // wait() until the task has arrived.
        requestOnce(model, &countdown, &ok).detach();
        countdown.wait();
        if (!ok) state.SkipWithError("request failed");
    }
}

// libcurl write callback: it appends size*count bytes and returns that same count, since any other
// return makes libcurl abort the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Sends the same two headers and reuses one easy handle, so libcurl can keep the connection open
// across iterations.
void BareCurlGet(benchmark::State& state) {
    const std::string url = server().url("/v1/txntag");
    CURL* easy = curl_easy_init();
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Authorization: Bearer bench-token");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An empty string makes libcurl offer every encoding it supports and decode the answer.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        // body is cleared first because the callback only appends; a size other than the
        // envelope's 1024 bytes counts as a failure.
        if (curl_easy_perform(easy) != CURLE_OK || body.size() != envelope().size()) state.SkipWithError("GET failed");
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}

// A host bundle directory, with or without the full configuration document as its VeskConfig.
fs::path hostBundle(bool withConfig) {
    // Each case uses its own directory, so the bundle without a config never holds the
    // VeskConfig.json written for the other case.
    const fs::path directory = fs::temp_directory_path() / (withConfig ? "vesk-bench-host-config" : "vesk-bench-host");
    fs::create_directories(directory);
    if (withConfig) std::ofstream(directory / "VeskConfig.json") << platform::encodeJsonString(vesk::Config::makeDefault());
    return directory;
}

std::string startupToken() {
    // The token has three dot-separated parts; only the middle one carries data, a
    // base64url-encoded JSON payload with the transaction date range.
    const std::string payload = R"({"transactions_min_date":"2023-1-5","transactions_max_date":"2024-3-31"})";
    return "h." +
           platform::base64::encodeUrl(std::span<const std::uint8_t>(
               reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size())) +
           ".s";
}

void ManagerStartUp(benchmark::State& state) {
    // Arg(0) measures start-up without a host VeskConfig, Arg(1) with one.
    platform::Bundle::setMain(hostBundle(state.range(0) != 0));
    // Console output is dropped while measuring, and the previous sink is restored afterwards.
    const auto previous = platform::Console::setSink([](std::string_view) {});
    const std::string token = startupToken();
    for (auto _ : state) {
        // Each iteration builds and destroys a manager, so both are timed.
        vesk::VeskSDKManager manager("https://bank.example/api", token, "c-1", "BankStrings");
        benchmark::DoNotOptimize(&manager);
    }
    platform::Console::setSink(previous);
}

// Wall time, because most of the request's work runs on other threads and would escape this
// thread's CPU time.
BENCHMARK(MakeRequest)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareCurlGet)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ManagerStartUp)->ArgName("hostConfig")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // libcurl's global state is initialised before any benchmark runs; the ratio names match the
    // run names that UseRealTime and ArgName produce.
    return vesk::bench::runBenchmarks(argc, argv, [] { curl_global_init(CURL_GLOBAL_DEFAULT); },
                                      [](const vesk::bench::RatioReporter& times) {
        times.printRatio("MakeRequest/BareCurlGet (1 KB envelope)", "MakeRequest/real_time", "BareCurlGet/real_time",
                         "target <= 1.2");
        times.printRatio("ManagerStartUp with/without a host VeskConfig", "ManagerStartUp/hostConfig:1",
                         "ManagerStartUp/hostConfig:0");
    });
}

// The shared session's cost over bare libcurl: a GET round trip through HttpSession (hand-over to
// the I/O thread and back included) against a blocking libcurl easy GET of the same local URL on
// a reused handle, for 1 KB and 100 KB bodies; and 64 requests in flight at once. Prints the
// session/bare ratios at the end (target: at most 1.15).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/foundation/HttpSession.hpp"
#include "BenchReporting.hpp"
#include "support/TestServer.hpp"

using platform::HttpResult;
using platform::HttpSession;

namespace {

testsupport::TestServer& server() {
    static auto* instance = [] {
        auto* s = new testsupport::TestServer();
        // A type the server does not compress: the benchmark measures transport, not brotli.
        for (int size : {1024, 102400}) {
            s->on("GET", "/body/" + std::to_string(size),
                  {.body = std::string(size, 'a'), .contentType = "application/octet-stream"});
        }
        return s;
    }();
    return *instance;
}

std::string bodyUrl(std::int64_t size) { return server().url("/body/" + std::to_string(size)); }

// Waits for a number of completions from the I/O thread.
class Countdown {
public:
    explicit Countdown(int count) : remaining_(count) {}
    void arrive() {
        std::lock_guard lock(mutex_);
        if (--remaining_ == 0) done_.notify_one();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return remaining_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int remaining_;
};

void SessionGet(benchmark::State& state) {
    HttpSession& session = HttpSession::shared();
    std::string url = bodyUrl(state.range(0));
    for (auto _ : state) {
        Countdown countdown(1);
        std::size_t received = 0;
        session.send({.url = url}, [&](HttpResult r) {
            received = r ? r->body.size() : 0;
            countdown.arrive();
        });
        countdown.wait();
        if (received != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong body");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BareCurlGet(benchmark::State& state) {
    std::string url = bodyUrl(state.range(0));
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the same request line as the session's
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK || body.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("bare GET failed");
        }
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void SessionGet64Concurrent(benchmark::State& state) {
    HttpSession& session = HttpSession::shared();
    std::string url = bodyUrl(1024);
    constexpr int parallel = 64;
    for (auto _ : state) {
        Countdown countdown(parallel);
        std::atomic<int> failures{0};
        for (int i = 0; i < parallel; ++i) {
            session.send({.url = url}, [&](HttpResult r) {
                if (!r || r->status != 200) ++failures;
                countdown.arrive();
            });
        }
        countdown.wait();
        if (failures) state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations() * parallel);
}

BENCHMARK(SessionGet)->Arg(1024)->Arg(102400)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareCurlGet)->Arg(1024)->Arg(102400)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SessionGet64Concurrent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vesk::bench::runBenchmarks(argc, argv, [] { curl_global_init(CURL_GLOBAL_DEFAULT); },
                                      [](const vesk::bench::RatioReporter& times) {
        for (const std::string size : {"1024", "102400"}) {
            times.printRatio("SessionGet/BareCurlGet " + size + " bytes", "SessionGet/" + size + "/real_time",
                             "BareCurlGet/" + size + "/real_time", "target <= 1.15");
        }
        const auto burst = times.time("SessionGet64Concurrent/real_time");
        const auto single = times.time("SessionGet/1024/real_time");
        if (burst && single && *single > 0) {
            // Both in the benchmark's unit: ms for the burst, us for one request.
            std::printf("64 concurrent 1 KB GETs: %.1f us per request, %.2f x one sequential GET\n",
                        *burst * 1000 / 64, *burst * 1000 / 64 / *single);
        }
    });
}

#include <gtest/gtest.h>

#include <any>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/RequestError.hpp"
#include "VeskSDK/core/TransportError.hpp"
#include "VeskSDK/viewmodel/ReadBack.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk {
namespace {

using Tags = std::vector<std::string>;
using platform::Json;
using testsupport::TestAnswer;

const std::string startupToken = testing::tokenWithDateRange("2023-1-5", "2024-3-31");
const std::string renewedToken = testing::tokenWithDateRange("2022-6-1", "2024-6-30");

platform::Task<std::optional<std::string>> gatedRefresh(platform::OneShot<bool> gate, std::optional<std::string> token) {
    co_await gate.wait();
    co_return token;
}

platform::Task<std::optional<std::string>> immediateRefresh(std::optional<std::string> token) { co_return token; }

// A view model whose requests go to a real local server, with a captured error logger and the
// start-up token in the token manager.
class LocalBackend : public testsupport::KitTest {
protected:
    LocalBackend() {
        time.runUntilIdle();
        VeskTokenManager::shared().setToken(startupToken);
    }

    std::shared_ptr<VeskViewModel> viewModelFor(std::string baseUrl) {
        return std::make_shared<VeskViewModel>(VeskAuthCredentials{std::move(baseUrl), startupToken, "c-1"},
                                               std::nullopt, false, false);
    }

    std::optional<VeskResponse<Tags>> request(std::string endpoint, Json params = Json::object(),
                                              std::string method = "GET") {
        auto task = viewModel->makeRequest<Tags>(std::move(endpoint), std::move(params), std::move(method), false);
        return platform::runUntilDone(task);
    }

    void installRefresh(std::optional<std::string> token) {
        VeskTokenManager::shared().setTokenizer([this, token] {
            ++refreshCalls;
            return immediateRefresh(token);
        });
    }

    // Every reported error is a network error with the kit's text and no trace of the token.
    void expectNetworkErrors(std::size_t count) {
        const auto errors = capturedErrors.errors();
        ASSERT_EQ(errors.size(), count);
        for (const auto& error : errors) {
            EXPECT_NE(dynamic_cast<const VeskError::NetworkError*>(error.get()), nullptr);
            EXPECT_EQ(error->message(), tr("vesk_sdk_str_network_request_failed"));
            EXPECT_EQ(error->message().find(startupToken), std::string::npos);
            EXPECT_EQ(error->underlyingDescription().find(startupToken), std::string::npos);
        }
    }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    vesk::testing::ManualTime time;
    vesk::testing::ConsoleCapture console;
    testing::ErrorCapture capturedErrors;
    testsupport::TestServer server;
    std::shared_ptr<VeskViewModel> viewModel = viewModelFor(server.baseUrl());
    std::atomic<int> refreshCalls{0};
};

// ---------------------------------------------------------------- what is sent

struct SendCase {
    std::string method;
    Json params;
    std::string body;  // empty: none sent
};

TEST_F(LocalBackend, BodiesGoOnlyWithPutPostAndPatchAndEveryRequestIsJson) {
    const SendCase cases[] = {
        {"GET", {{"note", "x"}}, ""},
        {"DELETE", {{"note", "x"}}, ""},
        {"POST", Json::object(), "{}"},
        {"PUT", {{"note", "x"}}, R"({"note":"x"})"},
        {"PATCH", {{"amount", 12}}, R"({"amount":12})"},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.method);
        server.on(c.method, "/v1/goal/7", TestAnswer{.body = R"({"message":"ok"})"});
        ASSERT_TRUE(request("/goal/7?x=1", c.params, c.method));
        const auto sent = server.lastRequest();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.target, "/v1/goal/7?x=1");
        EXPECT_EQ(sent.body, c.body);
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
        EXPECT_EQ(sent.header("Authorization"), "Bearer " + startupToken);
    }
    expectNetworkErrors(0);
}

TEST_F(LocalBackend, WithoutATokenNoAuthorizationIsSent) {
    VeskTokenManager::shared().setToken(std::nullopt);
    server.on("GET", "/v1/txntag", TestAnswer{.body = R"({"message":"ok"})"});
    ASSERT_TRUE(request("/txntag"));
    EXPECT_EQ(server.lastRequest().header("Authorization"), std::nullopt);
}

TEST_F(LocalBackend, TheBaseUrlIsJoinedAsItStands) {
    viewModel = viewModelFor(server.baseUrl() + "/");
    server.setDefaultAnswer(TestAnswer{.body = R"({"message":"ok"})"});
    ASSERT_TRUE(request("/txntag"));
    EXPECT_EQ(server.lastRequest().target, "//v1/txntag");
}

TEST_F(LocalBackend, AnAddressThatIsNoUrlSendsAndReportsNothing) {
    viewModel = viewModelFor("not a url");
    EXPECT_FALSE(request("/txntag"));
    EXPECT_EQ(server.requestCount(), 0u);
    expectNetworkErrors(0);
}

// ---------------------------------------------------------------- what comes back

// A read is answered (present, maybe without data) only by a 2xx envelope; everything else is a failed load,
// reported once to the host with the status and the back end's message, and counted for the screen.
TEST_F(LocalBackend, OnlyASuccessfulEnvelopeAnswersARead) {
    struct Case {
        std::string name;
        TestAnswer answer;
        bool answered;
        bool withData;
        std::string description;  // start of the reported error's underlying description; empty: none reported
    };
    const Case cases[] = {
        {"200 with data", {.body = R"({"data":["a","b"],"message":"ok","next":"p2","count":2})"}, true, true, ""},
        {"200 empty", {.body = R"({"message":"nothing"})"}, true, false, ""},
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"server down"})"}, false, false,
         "GET /v1/txntag answered 500: server down"},
        {"500 with data", {.status = 500, .body = R"({"data":["a"],"message":"half done"})"}, false, false,
         "GET /v1/txntag answered 500: half done"},
        {"404 with an error envelope", {.status = 404, .body = R"({"message":"not found"})"}, false, false,
         "GET /v1/txntag answered 404: not found"},
        {"401 with an envelope", {.status = 401, .body = R"({"message":"expired"})"}, false, false,
         "GET /v1/txntag answered 401: expired"},
        {"503 HTML page", {.status = 503, .body = "<html><body>Service Unavailable</body></html>"}, false, false,
         "GET /v1/txntag answered 503: "},
        {"200 without message", {.body = R"({"data":[]})"}, false, false, "GET /v1/txntag answered 200: "},
        {"200 wrong payload", {.body = R"({"data":[1],"message":"ok"})"}, false, false,
         "GET /v1/txntag answered 200: "},
        {"204 empty", {.status = 204, .body = ""}, false, false, "GET /v1/txntag answered 204: "},
        {"dropped connection", {.body = R"({"message":"ok"})", .dropConnection = true}, false, false, "-"},
    };
    installRefresh("unused");
    int failed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capturedErrors.clear();
        server.on("GET", "/v1/txntag", c.answer);
        const auto response = request("/txntag?token=secret");
        EXPECT_EQ(response.has_value(), c.answered);
        EXPECT_EQ(response && response->data, c.withData);
        time.runUntilIdle();
        if (!c.answered) ++failed;
        EXPECT_EQ(*viewModel->failedLoads, failed);
        const auto errors = capturedErrors.errors();
        if (c.description.empty()) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        const std::string reported = errors.front()->underlyingDescription();
        EXPECT_EQ(reported.find("secret"), std::string::npos) << reported;
        if (c.description != "-") {
            EXPECT_EQ(reported.rfind(c.description, 0), 0u) << reported;
        }
    }
    EXPECT_EQ(refreshCalls, 0);
}

TEST_F(LocalBackend, TheEnvelopeCarriesDataAndPaging) {
    server.on("GET", "/v1/txntag", TestAnswer{.body = R"({"data":["a","b"],"message":"ok","next":"p2","count":2})"});
    const auto response = request("/txntag");
    ASSERT_TRUE(response && response->data);
    EXPECT_EQ(*response->data, (Tags{"a", "b"}));
    EXPECT_EQ(response->next, "p2");
    EXPECT_EQ(response->count, 2);
}

TEST_F(LocalBackend, ATransportFailureIsReportedWithItsError) {
    server.on("GET", "/v1/txntag", TestAnswer{.body = R"({"message":"ok","data":["abcdefgh"]})", .dropConnection = true});
    EXPECT_FALSE(request("/txntag"));
    expectNetworkErrors(1);
    EXPECT_THROW(std::rethrow_exception(capturedErrors.errors().front()->underlyingError()), TransportError);
}

// ---------------------------------------------------------------- renewal on 401

TEST_F(LocalBackend, ARefusedRequestIsRepeatedOnceWithTheRenewedToken) {
    server.onInTurn("GET", "/v1/txntag",
                    std::vector<TestAnswer>{{.status = 401, .body = "denied"}, {.body = R"({"data":["x"],"message":"ok"})"}});
    installRefresh(renewedToken);

    const auto response = request("/txntag");
    ASSERT_TRUE(response && response->data);
    EXPECT_EQ(*response->data, Tags{"x"});
    EXPECT_EQ(refreshCalls, 1);
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer " + renewedToken);
    expectNetworkErrors(0);

    // The claims come from the renewed token, not from the start-up token in the credentials.
    EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), date("2022-6-1"));
    EXPECT_EQ(VeskGlobals::shared().lastTransactionDate.get(), date("2024-6-30"));
}

TEST_F(LocalBackend, ARequestRefusedTwiceEndsWithoutReportOrSecondRenewal) {
    server.on("GET", "/v1/txntag", TestAnswer{.status = 401, .body = "denied"});
    installRefresh(renewedToken);
    EXPECT_FALSE(request("/txntag"));
    EXPECT_EQ(refreshCalls, 1);
    EXPECT_EQ(server.requestCount(), 2u);
    expectNetworkErrors(0);
}

TEST_F(LocalBackend, WithoutARefreshCallbackARefusedRequestEndsAtOnce) {
    server.on("GET", "/v1/txntag", TestAnswer{.status = 401, .body = "denied"});
    EXPECT_FALSE(request("/txntag"));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"auth: Could not refresh token: Refresh callback not set up"});
    expectNetworkErrors(1);
    EXPECT_THROW(std::rethrow_exception(capturedErrors.errors().front()->underlyingError()), AuthenticationError);
}

platform::Task<std::optional<std::string>> failingRefresh() {
    throw std::runtime_error("sign-in service unreachable");
    co_return std::nullopt;
}

// A renewal that gives no token is reported once, and the refused requests end with it: none is
// sent again without a token, and a later request starts a renewal of its own.
TEST_F(LocalBackend, ARenewalWithoutATokenIsReportedOnceAndNothingIsRetried) {
    struct Case {
        std::string name;
        VeskTokenManager::Tokenizer refresh;
        std::string reason;
    };
    const Case cases[] = {
        {"none", [] { return immediateRefresh(std::nullopt); }, "gave no token"},
        {"throws", [] { return failingRefresh(); }, "failed: sign-in service unreachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capturedErrors.clear();
        VeskTokenManager::shared().setToken(startupToken);
        const std::string first = "/first-" + c.name, second = "/second-" + c.name;
        server.on("GET", "/v1" + first, TestAnswer{.status = 401, .body = "denied"});
        server.on("GET", "/v1" + second, TestAnswer{.status = 401, .body = "denied"});
        VeskTokenManager::shared().setTokenizer(c.refresh);

        auto refused = viewModel->makeRequest<Tags>(first, Json::object(), "GET", false);
        EXPECT_FALSE(platform::runUntilDone(refused));
        const auto sent = server.requestsTo("/v1" + first);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().header("Authorization"), "Bearer " + startupToken);
        expectNetworkErrors(1);
        const auto error = capturedErrors.errors().front();
        EXPECT_THROW(std::rethrow_exception(error->underlyingError()), AuthenticationError);
        EXPECT_NE(error->underlyingDescription().find(c.reason), std::string::npos) << error->underlyingDescription();

        // The next refused request renews again, and is reported again; it goes out without a token.
        auto later = viewModel->makeRequest<Tags>(second, Json::object(), "GET", false);
        EXPECT_FALSE(platform::runUntilDone(later));
        const auto sentLater = server.requestsTo("/v1" + second);
        ASSERT_EQ(sentLater.size(), 1u);
        EXPECT_EQ(sentLater.front().header("Authorization"), std::nullopt);
        expectNetworkErrors(2);
    }
}

// A host callback that never answers (a lost request, a login screen closed without a word) holds nothing for ever:
// at the request time-out the renewal ends as a failed one, told to the host once; the refused request ends without
// a result, and the next refused request renews again. The callback's late answer is dropped.
TEST_F(LocalBackend, ARenewalWhoseCallbackNeverAnswersEndsAtTheRequestTimeOut) {
    server.on("GET", "/v1/refused", TestAnswer{.status = 401, .body = "denied"});
    server.onInTurn("GET", "/v1/later",
                    std::vector<TestAnswer>{{.status = 401, .body = "denied"}, {.body = R"({"data":["x"],"message":"ok"})"}});
    platform::OneShot<bool> late;
    VeskTokenManager::shared().setTokenizer([this, late] {
        ++refreshCalls;
        return gatedRefresh(late, "late-token");
    });
    auto& manager = VeskTokenManager::shared();
    auto& main = platform::MainQueue::shared();
    auto refused = viewModel->makeRequest<Tags>("/refused", Json::object(), "GET", false);
    main.runUntil([&] { return manager.isRefreshing(); });

    time.advance(detail::requestTimeout.count() - 0.1);
    testsupport::settleRequests();
    EXPECT_FALSE(refused.isDone());
    EXPECT_TRUE(manager.isRefreshing());
    expectNetworkErrors(0);
    time.advance(0.1);
    EXPECT_FALSE(platform::runUntilDone(refused));
    EXPECT_FALSE(manager.isRefreshing());
    expectNetworkErrors(1);
    const auto error = capturedErrors.errors().front();
    EXPECT_THROW(std::rethrow_exception(error->underlyingError()), AuthenticationError);
    EXPECT_NE(error->underlyingDescription().find("did not answer within 60 s"), std::string::npos)
        << error->underlyingDescription();
    EXPECT_EQ(server.requestsTo("/v1/refused").size(), 1u);

    // A later refused request renews again, with a callback that answers.
    installRefresh(renewedToken);
    auto later = viewModel->makeRequest<Tags>("/later", Json::object(), "GET", false);
    const auto answer = platform::runUntilDone(later);
    ASSERT_TRUE(answer && answer->data);
    EXPECT_EQ(*answer->data, Tags{"x"});
    EXPECT_EQ(refreshCalls, 2);
    EXPECT_EQ(server.requestsTo("/v1/later").back().header("Authorization"), "Bearer " + renewedToken);

    late.set(true);
    testsupport::settleRequests();
    EXPECT_EQ(manager.token(), renewedToken);
    expectNetworkErrors(1);
}

// An answer above the size cap is a failure like any other: it is never decoded, and the host hears of it.
TEST_F(LocalBackend, AnAnswerAboveTheSizeCapIsAFailure) {
    const std::string huge = R"({"message":"ok","data":[")" + std::string(detail::maxAnswerBytes, 'a') + R"("]})";
    server.on("GET", "/v1/txntag", TestAnswer{.body = huge});
    EXPECT_FALSE(request("/txntag"));
    expectNetworkErrors(1);
    const std::string small = R"({"message":"ok","data":[")" + std::string(1000, 'a') + R"("]})";
    server.on("GET", "/v1/txntag", TestAnswer{.body = small});
    ASSERT_TRUE(request("/txntag"));
}

// A refusal of the token a renewal has replaced since the request left is no reason to renew again: the request
// goes out once more with the current token. (With refresh tokens that turn over on each use, a second renewal in a
// row would end the session.)
TEST_F(LocalBackend, ALateRefusalOfAReplacedTokenIsRetriedWithTheCurrentOneWithoutARenewal) {
    const auto answer = [](const testsupport::RecordedRequest& r) {
        if (r.header("Authorization") == "Bearer " + renewedToken) return TestAnswer{.body = R"({"data":["ok"],"message":"ok"})"};
        return TestAnswer{.status = 401, .body = "denied"};
    };
    server.on("GET", "/v1/slow", answer);
    server.on("GET", "/v1/quick", answer);
    server.hold("GET", "/v1/slow");
    installRefresh(renewedToken);
    auto slow = viewModel->makeRequest<Tags>("/slow", Json::object(), "GET", false);
    auto& main = platform::MainQueue::shared();
    main.runUntil([&] { return server.heldCount() == 1; });
    // Another request is refused, and the renewal it starts ends, while the first is on its way.
    ASSERT_TRUE(request("/quick"));
    EXPECT_EQ(refreshCalls, 1);
    server.release("GET", "/v1/slow");
    const auto answered = platform::runUntilDone(slow);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->data, Tags{"ok"});
    EXPECT_EQ(refreshCalls, 1);
    const auto sent = server.requestsTo("/v1/slow");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + startupToken);
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer " + renewedToken);
    expectNetworkErrors(0);
}

// A request that waited for a renewal that gave no token is not sent: without Authorization it would only be
// refused and start another renewal. The host hears of the failed renewal once.
TEST_F(LocalBackend, ARequestWaitingOnARenewalThatGaveNoTokenIsNotSent) {
    server.on("GET", "/v1/refused", TestAnswer{.status = 401, .body = "denied"});
    server.on("GET", "/v1/waiting", TestAnswer{.body = R"({"data":["ok"],"message":"ok"})"});
    platform::OneShot<bool> gate;
    VeskTokenManager::shared().setTokenizer([this, gate] {
        ++refreshCalls;
        return gatedRefresh(gate, std::nullopt);
    });
    auto& manager = VeskTokenManager::shared();
    auto& main = platform::MainQueue::shared();
    auto refused = viewModel->makeRequest<Tags>("/refused", Json::object(), "GET", false);
    main.runUntil([&] { return manager.isRefreshing(); });
    const std::size_t timersBefore = time.clock->pendingTimers();
    auto waiting = viewModel->makeRequest<Tags>("/waiting", Json::object(), "GET", false);
    // On its worker thread the request first finds the renewal running and sleeps: only then is the clock moved.
    main.runUntil([&] { return time.clock->pendingTimers() > timersBefore; });
    time.advance(0.2);  // the waiting request has looked once and sleeps again
    gate.set(true);
    main.runUntil([&] { return !manager.isRefreshing(); });
    time.advance(0.4);  // it learns of the end on its next look at the clock
    EXPECT_FALSE(platform::runUntilDone(refused));
    EXPECT_FALSE(platform::runUntilDone(waiting));
    EXPECT_TRUE(server.requestsTo("/v1/waiting").empty());
    EXPECT_EQ(refreshCalls, 1);
    expectNetworkErrors(1);
}

// ---------------------------------------------------------------- writes

// A refused write reaches the host's logger in a write's words: the back end's message when it sent one.
TEST_F(LocalBackend, AWriteWithoutItsDataIsReportedWithItsStatusMethodAndPath) {
    struct Case {
        std::string name;
        TestAnswer answer;
        std::string message;      // what the host's logger hears; empty: nothing reported
        std::string description;  // start of the underlying description
    };
    const std::string notSaved = tr("vesk_sdk_str_change_not_saved");
    const Case cases[] = {
        {"saved", {.body = R"({"data":["a"],"message":"ok"})"}, "", ""},
        {"saved, empty list", {.body = R"({"data":[],"message":"ok"})"}, "", ""},
        {"500 with an envelope", {.status = 500, .body = R"({"message":"budget exceeds income"})"},
         "budget exceeds income", "PUT /v1/budget answered 500: budget exceeds income"},
        {"400 with an envelope", {.status = 400, .body = R"({"message":"bad amount"})"}, "bad amount",
         "PUT /v1/budget answered 400: bad amount"},
        {"500 with its data", {.status = 500, .body = R"({"data":["a"],"message":"partly stored"})"}, "partly stored",
         "PUT /v1/budget answered 500: partly stored"},
        {"400 with an empty message", {.status = 400, .body = R"({"message":""})"}, notSaved,
         "PUT /v1/budget answered 400"},
        {"400 page", {.status = 400, .body = "<html><body>Bad Request</body></html>"},
         tr("vesk_sdk_str_network_request_failed"), "PUT /v1/budget answered 400: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capturedErrors.clear();
        server.on("PUT", "/v1/budget", c.answer);
        auto task = viewModel->makeWrite<Tags>("/budget?secret=1", Json{{"amount", 5.0}}, "PUT");
        const auto written = platform::runUntilDone(task);
        // Only a stored answer is done, with its data: a refusal never looks saved.
        EXPECT_EQ(written.done(), c.message.empty());
        EXPECT_EQ(written.data.has_value(), c.message.empty());
        EXPECT_EQ(written.refused(), !c.message.empty());
        const auto errors = capturedErrors.errors();
        if (c.message.empty()) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(dynamic_cast<const VeskError::NetworkError*>(errors.front().get()), nullptr);
        EXPECT_EQ(errors.front()->message(), c.message);
        EXPECT_EQ(errors.front()->underlyingDescription().rfind(c.description, 0), 0u)
            << errors.front()->underlyingDescription();
        EXPECT_EQ(errors.front()->underlyingDescription().find("secret"), std::string::npos);
    }
}

platform::Task<std::optional<std::any>> countedRead(std::shared_ptr<int> calls) {
    ++*calls;
    co_return std::any(0);
}

// A check whose one read counts in `calls` and finds the write as `verdict` says.
WriteCheck checkAnswering(std::shared_ptr<int> calls, WriteVerdict verdict) {
    return WriteCheck{.reads = {RecordRead{"record", [calls] { return countedRead(calls); }}},
                      .judge = [verdict](const RecordsRead&) { return verdict; }};
}

// A write whose answer never came whole, or came as a 2xx the kit cannot read, may have been done: the owner's read
// decides, and only a read that fails too leaves it unconfirmed. A write that surely never left is refused without a read.
// However fast its answer, a read or a write ends on a later turn of the main queue than the one that made it: the
// rest of that turn (a tap's handler, holding its control while the write runs) never finds it ended, so a second tap
// in the same frame cannot send it again, nor act on what a read has not published yet. Made and awaited on a worker,
// as the view models make theirs, a task without that hop would end on the worker as soon as its answer is in; with
// it, once the answer has come and every other thread has done with it, the task is still not done: what follows
// its await waits for the main queue.
template <class T>
platform::Task<T> madeOnAWorker(std::function<platform::Task<T>()> make) {
    co_await platform::onWorker();
    platform::Task<T> task = make();
    T result = co_await std::move(task);
    co_return result;
}

TEST_F(LocalBackend, AReadAndAWriteEndOnALaterTurnOfTheMainQueue) {
    server.on("GET", "/v1/tags", TestAnswer{.body = R"({"data":["a"],"message":"ok"})"});
    server.on("PUT", "/v1/budget", TestAnswer{.body = R"({"data":["a"],"message":"ok"})"});
    {
        SCOPED_TRACE("a read");
        auto task = madeOnAWorker<std::optional<VeskResponse<Tags>>>(
            [model = viewModel] { return model->makeRequest<Tags>("/tags", Json::object(), "GET", false); });
        testsupport::waitAtRestOffTheMainQueue();
        ASSERT_EQ(server.requestsTo("/v1/tags").size(), 1u);
        EXPECT_FALSE(task.isDone());
        EXPECT_TRUE(platform::runUntilDone(task).has_value());
    }
    {
        SCOPED_TRACE("a write");
        auto task = madeOnAWorker<Written<Tags>>(
            [model = viewModel] { return model->makeWrite<Tags>("/budget", Json{{"amount", 5.0}}, "PUT"); });
        testsupport::waitAtRestOffTheMainQueue();
        ASSERT_EQ(server.requestsTo("/v1/budget").size(), 1u);
        EXPECT_FALSE(task.isDone());
        EXPECT_TRUE(platform::runUntilDone(task).done());
    }
}

TEST_F(LocalBackend, ALostAnswerIsSettledByReadingAgain) {
    constexpr WriteVerdict made = WriteVerdict::made;
    constexpr WriteVerdict notMade = WriteVerdict::notMade;
    constexpr WriteVerdict cannotTell = WriteVerdict::cannotTell;
    struct Case {
        std::string name;
        TestAnswer answer;
        bool closedPort;       // sent where nothing listens: never left
        WriteVerdict verdict;  // what the read again finds
        WriteOutcome expected;
        int reads;
        // Errors the host hears of: a transfer that failed, a gateway's page, and a yes the kit could not read unless
        // it proved done.
        std::size_t reported;
    };
    const TestAnswer cut{.body = R"({"data":["a"],"message":"ok"})", .dropConnection = true};
    // A gateway's page in the back end's stead (a proxy that timed out while the back end went on).
    const auto page = [](int status) {
        return TestAnswer{.status = status, .body = "<html><body><h1>" + std::to_string(status) + "</h1></body></html>",
                          .contentType = "text/html"};
    };
    const auto inJson = [](int status) {
        return TestAnswer{.status = status, .body = R"({"message":"upstream request timeout"})"};
    };
    // A read right after an unknown answer proves the write made, or nothing: the back end may show it a moment later.
    const Case cases[] = {
        {"cut off, the read shows it done", cut, false, made, WriteOutcome::done, 1, 1},
        {"cut off, the read does not show it", cut, false, notMade, WriteOutcome::unconfirmed, 1, 1},
        {"cut off, the read failed", cut, false, cannotTell, WriteOutcome::unconfirmed, 1, 1},
        {"never left", {}, true, made, WriteOutcome::refused, 0, 1},
        {"answered", {.body = R"({"data":["a"],"message":"ok"})"}, false, notMade, WriteOutcome::done, 0, 0},
        // A yes the kit cannot read says the back end did something, not what: the read decides, as for a lost one.
        {"200 in plain text, the read shows it done", {.body = "OK"}, false, made, WriteOutcome::done, 1, 0},
        {"200 in plain text, the read does not show it", {.body = "OK"}, false, notMade, WriteOutcome::unconfirmed, 1,
         1},
        {"200 in plain text, the read failed", {.body = "OK"}, false, cannotTell, WriteOutcome::unconfirmed, 1, 1},
        {"200, an envelope without its message", {.body = R"({"data":["a"]})"}, false, made, WriteOutcome::done, 1, 0},
        {"200, an envelope without its data", {.body = R"({"message":"ok"})"}, false, made, WriteOutcome::done, 1, 0},
        {"201 without a body", {.status = 201, .body = ""}, false, made, WriteOutcome::done, 1, 0},
        {"204 without a body", {.status = 204, .body = ""}, false, cannotTell, WriteOutcome::unconfirmed, 1, 1},
        // A gateway's answer is not the back end's: what the write did is read, as after a lost answer.
        {"502 page, the read shows it done", page(502), false, made, WriteOutcome::done, 1, 1},
        {"504 page, the read does not show it", page(504), false, notMade, WriteOutcome::unconfirmed, 1, 1},
        {"503 page, the read failed", page(503), false, cannotTell, WriteOutcome::unconfirmed, 1, 1},
        {"500 without a body, the read shows it done", {.status = 500, .body = ""}, false, made, WriteOutcome::done,
         1, 1},
        {"408 page, the read shows it done", page(408), false, made, WriteOutcome::done, 1, 1},
        {"429 page, the read does not show it", page(429), false, notMade, WriteOutcome::unconfirmed, 1, 1},
        // 502 and 504 are a gateway's words whatever their body: JSON from a proxy decodes as an envelope too.
        {"502 in JSON, the read shows it done", inJson(502), false, made, WriteOutcome::done, 1, 1},
        {"504 in JSON, the read does not show it", inJson(504), false, notMade, WriteOutcome::unconfirmed, 1, 1},
        // The back end's own envelope under any other status is its word; a page no gateway stands in with is a
        // refusal.
        {"503 in the back end's envelope", {.status = 503, .body = R"({"message":"budget locked"})"}, false, made,
         WriteOutcome::refused, 0, 1},
        {"404 page", page(404), false, made, WriteOutcome::refused, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capturedErrors.clear();
        server.on("POST", "/v1/goal/funds/add/1", c.answer);
        auto model = c.closedPort ? viewModelFor("http://127.0.0.1:1") : viewModel;
        auto calls = std::make_shared<int>(0);
        WriteCheck check = checkAnswering(calls, c.verdict);
        auto task = model->makeWrite<Tags>("/goal/funds/add/1", Json{{"amount", 5.0}}, "POST", check);
        const auto written = platform::runUntilDone(task);
        EXPECT_EQ(written.outcome, c.expected);
        EXPECT_EQ(*calls, c.reads);
        EXPECT_EQ(capturedErrors.errors().size(), c.reported);
    }
}

TEST(WriteOutcome, AReadHoldsWhatWasSentToTheCentAndClearedFieldsMayBeAbsent) {
    struct Case {
        const char* record;
        const char* sent;
        bool holds;
        std::vector<std::string> cleared = {};
    };
    const Case cases[] = {
        {R"({"a":1,"b":"x"})", R"({"a":1})", true},
        {R"({"a":1.004})", R"({"a":1})", true},
        {R"({"a":1.01})", R"({"a":1})", false},
        {R"({"a":{"b":[1,2],"c":true}})", R"({"a":{"b":[1,2]}})", true},
        {R"({"a":{"b":[2,1]}})", R"({"a":{"b":[1,2]}})", false},
        {R"({})", R"({"note":"","tags":[]})", true},
        {R"({"note":null})", R"({"note":""})", true},
        {R"({})", R"({"note":"x"})", false},
        {R"({"flag":false})", R"({"flag":true})", false},
        // What a write switches off by leaving it out of its body must read back off.
        {R"({"a":1})", R"({"a":1})", true, {"roundUp", "fixed"}},
        {R"({"a":1,"roundUp":null,"fixed":0,"note":"","rules":[]})", R"({"a":1})", true, {"roundUp", "fixed", "note", "rules"}},
        {R"({"a":1,"roundUp":{"to":10}})", R"({"a":1})", false, {"roundUp"}},
        {R"({"a":1,"fixed":25.5})", R"({"a":1})", false, {"fixed"}},
        {R"({"a":1,"enabled":true})", R"({"a":1})", false, {"enabled"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holdsWhatWasSent(Json::parse(c.record), Json::parse(c.sent), c.cleared), c.holds)
            << c.record << " " << c.sent;
    }
}

// Both requests are refused before either renewal starts: the server holds their refusals until both have
// arrived, then lets them go one at a time so that the queue order is known. A renewal that gives no token is one
// failure for the host, however many requests waited on it, and none of them is sent again.
TEST_F(LocalBackend, RequestsRefusedTogetherShareOneRenewal) {
    const auto answerFor = [](std::string data) {
        return [data](const testsupport::RecordedRequest& r) {
            if (r.header("Authorization") == "Bearer " + renewedToken) {
                return TestAnswer{.body = R"({"data":[")" + data + R"("],"message":"ok"})"};
            }
            return TestAnswer{.status = 401, .body = "denied"};
        };
    };
    for (const bool renewed : {true, false}) {
        SCOPED_TRACE(renewed ? "a new token" : "no token");
        capturedErrors.clear();
        refreshCalls = 0;
        VeskTokenManager::shared().setToken(startupToken);
        const std::string first = renewed ? "/first" : "/first-unrenewed";
        const std::string second = renewed ? "/second" : "/second-unrenewed";
        server.on("GET", "/v1" + first, answerFor("1"));
        server.on("GET", "/v1" + second, answerFor("2"));
        server.hold("GET", "/v1" + first);
        server.hold("GET", "/v1" + second);
        platform::OneShot<bool> gate;
        const std::optional<std::string> token = renewed ? std::optional(renewedToken) : std::nullopt;
        VeskTokenManager::shared().setTokenizer([this, gate, token] {
            ++refreshCalls;
            return gatedRefresh(gate, token);
        });
        auto& manager = VeskTokenManager::shared();
        auto& main = platform::MainQueue::shared();

        auto firstTask = viewModel->makeRequest<Tags>(first, Json::object(), "GET", false);
        auto secondTask = viewModel->makeRequest<Tags>(second, Json::object(), "GET", false);
        main.runUntil([&] { return server.heldCount() == 2; });
        server.release("GET", "/v1" + first);
        main.runUntil([&] { return manager.queuedCompletions() == 1; });
        server.release("GET", "/v1" + second);
        main.runUntil([&] { return manager.queuedCompletions() == 2; });
        gate.set(true);
        main.runUntil([&] { return !manager.isRefreshing(); });
        time.advance(0.2);  // the second caller learns of the end on its next look at the clock

        const auto firstResult = platform::runUntilDone(firstTask);
        const auto secondResult = platform::runUntilDone(secondTask);
        EXPECT_EQ(refreshCalls, 1);
        std::vector<std::string> repeated;
        for (const auto& r : server.requests()) {
            if (r.header("Authorization") == "Bearer " + renewedToken) repeated.push_back(r.path());
        }
        // Each refused request went out once; only a renewed token sends it again.
        EXPECT_EQ(server.requestsTo("/v1" + first).size(), renewed ? 2u : 1u);
        EXPECT_EQ(server.requestsTo("/v1" + second).size(), renewed ? 2u : 1u);
        if (renewed) {
            ASSERT_TRUE(firstResult && secondResult);
            EXPECT_EQ(firstResult->data, Tags{"1"});
            EXPECT_EQ(secondResult->data, Tags{"2"});
            EXPECT_EQ(repeated, (std::vector<std::string>{"/v1/first", "/v1/second"}));
            expectNetworkErrors(0);
        } else {
            EXPECT_FALSE(firstResult);
            EXPECT_FALSE(secondResult);
            expectNetworkErrors(1);
            EXPECT_THROW(std::rethrow_exception(capturedErrors.errors().front()->underlyingError()),
                         AuthenticationError);
        }
    }
}

// ---------------------------------------------------------------- whose token a request carries

// Customers told apart by their tokens' subject: the kit started for one of them, as start-up does.
const std::string customerOneToken = testing::makeToken({{"sub", "customer-1"}, {"iat", 1}});
const std::string customerOneFreshToken = testing::makeToken({{"sub", "customer-1"}, {"iat", 2}});
const std::string customerTwoToken = testing::makeToken({{"sub", "customer-2"}, {"iat", 1}});

// A request, a write and a settling read made for the customer before the kit was started for another go nowhere:
// the host hears that each was not sent.
TEST_F(LocalBackend, NothingMadeForTheCustomerBeforeIsSent) {
    server.setDefaultAnswer(TestAnswer{.body = R"({"data":["a"],"message":"ok"})"});
    auto& tokens = VeskTokenManager::shared();
    const VeskAuthCredentials customerOne{server.baseUrl(), customerOneToken, "c-1"};
    tokens.startFor(customerOne);
    auto before = std::make_shared<VeskViewModel>(customerOne, std::nullopt, false, false);
    tokens.startFor(VeskAuthCredentials{server.baseUrl(), customerTwoToken, "c-2"});

    EXPECT_FALSE(platform::runUntilDone(before->makeRequest<Tags>("/txntag", Json::object(), "GET", false)));
    EXPECT_TRUE(platform::runUntilDone(before->makeWrite<Tags>("/budget", Json{{"amount", 5.0}}, "PUT")).refused());
    EXPECT_FALSE(platform::runUntilDone(ReadBack::response<Tags>(customerOne, "/budget")));
    EXPECT_EQ(server.requestCount(), 0u);
    const auto errors = capturedErrors.errors();
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& error : errors) {
        EXPECT_NE(error->underlyingDescription().find("not sent"), std::string::npos) << error->underlyingDescription();
    }
}

// A request refused for its token goes again only with a token of its own customer. Started again for the same
// customer, the fresh token repeats it; started for another customer, during the renewal or before the refusal came
// back, it is never sent again (not with the other customer's token, not with the one the host's renewal answers),
// and the host hears that it was not sent.
TEST_F(LocalBackend, ARefusedRequestGoesAgainOnlyWithATokenOfItsCustomer) {
    struct Case {
        std::string name;
        bool sameCustomer;   // started again for the same customer, else for another
        bool duringRenewal;  // while the renewal waits for the host, else before the refusal comes back
    };
    const Case cases[] = {
        {"the same customer, during the renewal", true, true},
        {"the same customer, before the refusal came", true, false},
        {"another customer, during the renewal", false, true},
        {"another customer, before the refusal came", false, false},
    };
    auto& tokens = VeskTokenManager::shared();
    auto& main = platform::MainQueue::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capturedErrors.clear();
        server.reset();
        server.on("GET", "/v1/mine", [](const testsupport::RecordedRequest& r) {
            if (r.header("Authorization") == "Bearer " + customerOneToken) return TestAnswer{.status = 401, .body = "denied"};
            return TestAnswer{.body = R"({"data":["mine"],"message":"ok"})"};
        });
        const VeskAuthCredentials customerOne{server.baseUrl(), customerOneToken, "c-1"};
        const VeskAuthCredentials startedAgain = c.sameCustomer
                                                     ? VeskAuthCredentials{server.baseUrl(), customerOneFreshToken, "c-1"}
                                                     : VeskAuthCredentials{server.baseUrl(), customerTwoToken, "c-2"};
        tokens.startFor(customerOne);
        // The host's callback answers its session's token, which by then is the customer started again.
        platform::OneShot<bool> gate;
        VeskTokenManager::shared().setTokenizer([this, gate, token = startedAgain.token] {
            ++refreshCalls;
            return gatedRefresh(gate, token);
        });
        auto model = std::make_shared<VeskViewModel>(customerOne, std::nullopt, false, false);
        if (!c.duringRenewal) server.hold("GET", "/v1/mine");
        auto request = model->makeRequest<Tags>("/mine", Json::object(), "GET", false);
        if (c.duringRenewal) {
            main.runUntil([&] { return tokens.isRefreshing(); });
            tokens.startFor(startedAgain);
            gate.set(true);
        } else {
            main.runUntil([&] { return server.heldCount() == 1; });
            tokens.startFor(startedAgain);
            server.release("GET", "/v1/mine");
        }
        const auto answer = platform::runUntilDone(request);
        testsupport::settleRequests();

        const auto sent = server.requestsTo("/v1/mine");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().header("Authorization"), "Bearer " + customerOneToken);
        EXPECT_EQ(tokens.token(), startedAgain.token);
        if (c.sameCustomer) {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent.back().header("Authorization"), "Bearer " + customerOneFreshToken);
            ASSERT_TRUE(answer && answer->data);
            EXPECT_EQ(*answer->data, Tags{"mine"});
            expectNetworkErrors(0);
        } else {
            EXPECT_EQ(sent.size(), 1u) << "sent again with " << sent.back().header("Authorization").value_or("none");
            EXPECT_FALSE(answer);
            expectNetworkErrors(1);
            EXPECT_EQ(capturedErrors.errors().front()->underlyingDescription(),
                      "GET /v1/mine: not sent: the kit was started for another customer");
        }
        gate.set(true);
        testsupport::settleRequests();
        tokens.reset();
    }
}

// A renewal serves only the customer it was asked for: the host's answer is used when it names the subject of the
// customer the kit serves, or where neither names one (nothing tells them apart). Naming another subject, a subject
// where the customer's token names none, or none where theirs names one, it is not: the refused write goes no further
// (not with that token, not with any), the host hears that it was not sent, the token stays the customer's, and the
// next refused request asks the host again.
TEST_F(LocalBackend, ARenewedTokenIsUsedOnlyForTheCustomerItWasAskedFor) {
    struct Case {
        std::string name;
        std::string started;  // the customer's token at start-up, with customer id "c-1"
        std::string renewed;  // what the host's callback answers
        bool used;
    };
    const std::string noSubject = testing::makeToken({{"iat", 1}});
    const std::string noSubjectFresh = testing::makeToken({{"iat", 2}});
    const Case cases[] = {
        {"the same subject, a fresh token", customerOneToken, customerOneFreshToken, true},
        {"neither names a subject", noSubject, noSubjectFresh, true},
        {"another subject", customerOneToken, customerTwoToken, false},
        {"no subject where theirs names one", customerOneToken, noSubject, false},
        {"a subject where theirs names none", noSubject, customerTwoToken, false},
        {"a subject where theirs does not decode", "opaque", customerTwoToken, false},
    };
    auto& tokens = VeskTokenManager::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capturedErrors.clear();
        server.reset();
        refreshCalls = 0;
        server.on("POST", "/v1/mine", [started = c.started](const testsupport::RecordedRequest& r) {
            if (r.header("Authorization") == "Bearer " + started) return TestAnswer{.status = 401, .body = "denied"};
            return TestAnswer{.body = R"({"data":["mine"],"message":"ok"})"};
        });
        const VeskAuthCredentials customer{server.baseUrl(), c.started, "c-1"};
        tokens.startFor(customer);
        installRefresh(c.renewed);
        auto model = std::make_shared<VeskViewModel>(customer, std::nullopt, false, false);
        const auto add = [&] {
            return platform::runUntilDone(model->makeRequest<Tags>("/mine", Json{{"amount", 5}}, "POST", false));
        };
        const auto answer = add();
        testsupport::settleRequests();

        const auto sent = server.requestsTo("/v1/mine");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().header("Authorization"), "Bearer " + c.started);
        EXPECT_EQ(refreshCalls, 1);
        if (c.used) {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent.back().header("Authorization"), "Bearer " + c.renewed);
            ASSERT_TRUE(answer && answer->data);
            EXPECT_EQ(tokens.token(), c.renewed);
            expectNetworkErrors(0);
        } else {
            EXPECT_EQ(sent.size(), 1u) << "sent again with " << sent.back().header("Authorization").value_or("none");
            EXPECT_FALSE(answer);
            EXPECT_FALSE(tokens.isRefreshing());
            EXPECT_EQ(tokens.token(), c.started);
            expectNetworkErrors(1);
            for (const auto& error : capturedErrors.errors()) {
                EXPECT_EQ(error->underlyingDescription(),
                          "POST /v1/mine: not sent: the renewed token is another customer's");
            }
            // The next refused request renews again, and goes nowhere with that answer either.
            EXPECT_FALSE(add());
            testsupport::settleRequests();
            EXPECT_EQ(refreshCalls, 2);
            for (const auto& request : server.requests())
                EXPECT_EQ(request.header("Authorization"), "Bearer " + c.started);
            expectNetworkErrors(2);
        }
        tokens.reset();
    }
}

}  // namespace
}  // namespace vesk

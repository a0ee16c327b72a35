/*
 * Checks HttpSession against a local TestServer. Results arrive through a completion callback or
 * through co_await: HTTP error statuses come back as answers, and failures come back as an
 * HttpError kind. Bad methods, headers and URLs fail as invalidRequest, other schemes and
 * cleartext to non-loopback hosts are refused, and a request count of zero shows nothing was sent.
 * Further tests cover timeouts, dropped connections, body limits, cancellation, concurrent
 * requests, where awaiting resumes, ImageClient requests, and TLS trust set up through
 * setConnectTo and setCertificateAuthorities.
 */
#include "platform/foundation/HttpSession.hpp"
#include "platform/foundation/ImageClient.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/runtime/WorkerPool.hpp"
#include "support/PictureHost.hpp"
#include "support/TestServer.hpp"

using namespace platform;
using testsupport::TestAnswer;
using testsupport::TestServer;
using Kind = HttpError::Kind;

namespace {

// A session and a local server, with a blocking helper: most tests only care about the result.
class LocalServer : public ::testing::Test {
protected:
    // Blocks the test thread until the completion fires. The callback captures the promise by
    // reference, which is possible because future.get() waits for set_value before fetch returns.
    HttpResult fetch(HttpRequest request) {
        std::promise<HttpResult> promise;
        auto future = promise.get_future();
        session.send(std::move(request), [&promise](HttpResult r) { promise.set_value(std::move(r)); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        return future.get();
    }
    // No method is set, so the request goes out as GET.
    HttpResult get(std::string_view target) { return fetch({.url = server.url(target)}); }

    // Declared before session, so the session is destroyed first and cancels its requests while
    // the server still listens.
    TestServer server;
    HttpSession session;
};

}  // namespace

TEST_F(LocalServer, ReturnsStatusHeadersAndBody) {
    server.on("GET", "/v1/items", TestAnswer{.status = 201, .body = R"({"a":1})", .headers = {{"X-Trace", "abc"}}});

    HttpResult result = get("/v1/items?limit=5");

    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result->status, 201);
    EXPECT_EQ(result->body, R"({"a":1})");
    // Header lookup ignores case, so x-trace finds X-Trace.
    EXPECT_EQ(result->header("x-trace"), "abc");
    // The answer never set a content type, yet it arrives as application/json.
    EXPECT_EQ(result->header("Content-Type"), "application/json");
    EXPECT_EQ(server.lastRequest().target, "/v1/items?limit=5");
}

// A 500 is a successful result that carries the status; only transport or policy failures become
// errors.
TEST_F(LocalServer, ErrorStatusesAreAnswersNotErrors) {
    server.on("GET", "/missing", TestAnswer{.status = 500, .body = "oops"});
    HttpResult result = get("/missing");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->body, "oops");
}

TEST_F(LocalServer, SendsMethodHeadersAndBodyAsGiven) {
    struct Case {
        std::string method;
        std::optional<std::string> body;
        std::string received;
    };
    // A nullopt body reaches the server as an empty body.
    const std::vector<Case> cases = {
        {"POST", R"({"x":1})", R"({"x":1})"},
        {"PUT", "{}", "{}"},
        {"PATCH", R"({"y":[1,2]})", R"({"y":[1,2]})"},
        {"POST", std::nullopt, ""},
        {"DELETE", std::nullopt, ""},
        {"GET", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // The route is registered again for each case's method.
        server.on(c.method, "/echo", TestAnswer{.status = 204});
        HttpRequest request{.url = server.url("/echo"), .method = c.method, .body = c.body};
        request.setHeader("Content-Type", "application/json").setHeader("Authorization", "Bearer t0k");
        HttpResult result = fetch(request);
        ASSERT_TRUE(result) << c.method << ": " << result.error().message;
        EXPECT_EQ(result->status, 204) << c.method;
        auto seen = server.lastRequest();
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.body, c.received) << c.method;
        EXPECT_EQ(seen.header("content-type"), "application/json") << c.method;
        EXPECT_EQ(seen.header("Authorization"), "Bearer t0k") << c.method;
        // No Expect header is sent, so bodies go out without waiting for a 100-continue reply.
        EXPECT_FALSE(seen.header("Expect")) << c.method;
    }
}

TEST_F(LocalServer, SetHeaderReplacesRegardlessOfCase) {
    HttpRequest request{.url = server.url("/")};
    // The second name differs only in case, so it replaces the first entry, leaving one header
    // with the later value.
    request.setHeader("x-one", "1").setHeader("X-One", "2");
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0].second, "2");
}

TEST_F(LocalServer, RefusesBadAddressesBeforeSending) {
    struct Case {
        std::string url;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"not a url", Kind::invalidRequest},
        {"", Kind::invalidRequest},
        {"http://", Kind::invalidRequest},
        {"ftp://127.0.0.1/file", Kind::refused},
        {"file:///etc/passwd", Kind::refused},
        {"gopher://127.0.0.1/", Kind::refused},
        {"http://example.com/v1", Kind::refused},
        {"http://127.0.0.1.example.com/", Kind::refused},
        {"http://127.0.0.1@example.com/", Kind::refused},
        {"http://10.0.0.1/", Kind::refused},
        {"http://[::2]/", Kind::refused},
    };
    for (const auto& c : cases) {
        HttpResult result = fetch({.url = c.url});
        ASSERT_FALSE(result) << c.url;
        EXPECT_EQ(result.error().kind, c.kind) << c.url << ": " << result.error().message;
        EXPECT_FALSE(result.error().message.empty());
    }
    // No request reached the server, which shows the checks run before connecting.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(LocalServer, CleartextIsAllowedToEveryLoopbackName) {
    server.on("GET", "/ping", TestAnswer{.body = "pong"});
    // Loopback names are matched without regard to case.
    for (std::string host : {"127.0.0.1", "localhost", "LOCALHOST"}) {
        HttpResult result = fetch({.url = "http://" + host + ":" + std::to_string(server.port()) + "/ping"});
        ASSERT_TRUE(result) << host << ": " << result.error().message;
        EXPECT_EQ(result->body, "pong");
    }
}

TEST_F(LocalServer, RefusesMalformedMethodsAndHeaderInjection) {
    // A method with a space, an empty method, a header value with CR LF, and a header name with a
    // space.
    const std::vector<HttpRequest> requests = {
        {.url = server.url("/"), .method = "GE T"},
        {.url = server.url("/"), .method = ""},
        {.url = server.url("/"), .headers = {{"X-Evil", "a\r\nInjected: yes"}}},
        {.url = server.url("/"), .headers = {{"Bad Name", "v"}}},
    };
    for (const auto& request : requests) {
        HttpResult result = fetch(request);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, Kind::invalidRequest) << result.error().message;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(LocalServer, ErrorMessagesNameTheAddressWithoutItsQuery) {
    // The message keeps the method and the URL up to the query, so query parameters stay out of
    // logs.
    HttpResult result = fetch({.url = "http://example.com/v1/items?token=secret"});
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("GET http://example.com/v1/items"), std::string::npos);
    EXPECT_EQ(result.error().message.find("secret"), std::string::npos);
}

TEST_F(LocalServer, NoConnectionWhenNothingListens) {
    // The closed server's port is released when it goes out of scope, so connecting there finds no
    // listener.
    int port = 0;
    {
        TestServer closed;
        port = closed.port();
    }
    HttpResult result = fetch({.url = "http://127.0.0.1:" + std::to_string(port) + "/"});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::noConnection) << result.error().message;
}

TEST_F(LocalServer, TimesOutOnASlowServer) {
    // Far beyond the request's timeout: an answer arriving would mean the timeout did not work.
    server.on("GET", "/slow", TestAnswer{.body = "late", .delay = std::chrono::milliseconds(30'000)});
    HttpResult result = fetch({.url = server.url("/slow"), .timeout = Seconds(0.2)});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::timeout) << result.error().message;
}

TEST_F(LocalServer, DroppedConnectionIsConnectionLost) {
    // The server closes the connection partway through a 1000-byte answer.
    server.on("GET", "/drop", TestAnswer{.body = std::string(1000, 'x'), .dropConnection = true});
    HttpResult result = get("/drop");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::connectionLost) << result.error().message;
    // The session stays usable afterwards.
    server.on("GET", "/ok", TestAnswer{.body = "fine"});
    ASSERT_TRUE(get("/ok"));
}

TEST_F(LocalServer, BodiesOverTheLimitAreRefused) {
    // JSON goes compressed (the limit applies to what it inflates to); octet streams go as they are
    // (the announced length already exceeds the limit).
    for (std::string type : {"application/json", "application/octet-stream"}) {
        server.on("GET", "/big", TestAnswer{.body = std::string(200'000, 'b'), .contentType = type});
        // A 200000-byte body against a 100000 limit fails, while a limit equal to the size
        // succeeds, so the limit is inclusive.
        HttpResult capped = fetch({.url = server.url("/big"), .maxBodySize = 100'000});
        ASSERT_FALSE(capped) << type;
        EXPECT_EQ(capped.error().kind, Kind::tooLarge) << type << ": " << capped.error().message;

        HttpResult exact = fetch({.url = server.url("/big"), .maxBodySize = 200'000});
        ASSERT_TRUE(exact) << type;
        EXPECT_EQ(exact->body.size(), 200'000u);
    }
}

TEST_F(LocalServer, HeadReturnsHeadersWithoutABody) {
    server.on("GET", "/doc", TestAnswer{.body = "content", .headers = {{"ETag", "\"v1\""}}});
    // HEAD is answered from the GET route, and the headers arrive but the body stays empty.
    HttpResult result = fetch({.url = server.url("/doc"), .method = "HEAD"});
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->header("ETag"), "\"v1\"");
    EXPECT_TRUE(result->body.empty());
}

TEST_F(LocalServer, CancelEndsAnInFlightRequest) {
    // hold keeps requests unanswered until release, and waiting for one request makes sure the
    // cancel hits a request that is already in flight.
    server.hold("GET", "/slow");
    std::promise<HttpResult> promise;
    auto call = session.send({.url = server.url("/slow")}, [&](HttpResult r) { promise.set_value(std::move(r)); });
    ASSERT_TRUE(server.waitForRequests(1));
    call.cancel();
    auto future = promise.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    HttpResult result = future.get();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::cancelled);
    // The callback has already been called with cancelled, so the second cancel has nothing left
    // to end.
    call.cancel();  // a second cancel is harmless
}

TEST_F(LocalServer, ManyRequestsInFlightAtOnce) {
    server.on("GET", "/wait", TestAnswer{.body = "ok"});
    // An answer is set but held, so all forty requests wait at the server together.
    server.hold("GET", "/wait");
    constexpr int count = 40;
    std::mutex mutex;
    std::condition_variable finished;
    int succeeded = 0, done = 0;
    for (int i = 0; i < count; ++i) {
        session.send({.url = server.url("/wait")}, [&](HttpResult r) {
            std::lock_guard lock(mutex);
            if (r && r->body == "ok") ++succeeded;
            ++done;
            finished.notify_all();
        });
    }
    // Every request reaches the server while none has been answered: they are in flight together.
    ASSERT_TRUE(server.waitForRequests(count));
    EXPECT_EQ(session.inFlight(), std::size_t(count));
    server.release("GET", "/wait");
    {
        std::unique_lock lock(mutex);
        // The predicate guards against spurious wakeups and reads done under the same mutex the
        // callbacks use.
        ASSERT_TRUE(finished.wait_for(lock, std::chrono::seconds(60), [&] { return done == count; }));
        EXPECT_EQ(succeeded, count);
    }
    // A request's count ends once its completion has returned: one that completes after the forty (on the same
    // I/O thread) finds only itself in flight.
    server.on("GET", "/after", TestAnswer{.body = "ok"});
    std::promise<std::size_t> seen;
    // The completion runs while its own request is still counted, so inFlight reads 1 inside it.
    session.send({.url = server.url("/after")}, [&](HttpResult) { seen.set_value(session.inFlight()); });
    auto counted = seen.get_future();
    ASSERT_EQ(counted.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(counted.get(), 1u);
}

TEST_F(LocalServer, DestroyingTheSessionCancelsWhatIsInFlight) {
    server.hold("GET", "/slow");
    std::promise<HttpResult> promise;
    {
        // Leaving this scope destroys the session, which completes the pending callback with
        // cancelled; the promise lives outside the scope and stays valid.
        HttpSession shortLived;
        shortLived.send({.url = server.url("/slow")}, [&](HttpResult r) { promise.set_value(std::move(r)); });
        ASSERT_TRUE(server.waitForRequests(1));
    }
    HttpResult result = promise.get_future().get();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::cancelled);
}

TEST_F(LocalServer, TlsFailureIsAnErrorNotAnAnswer) {
    // The local server speaks cleartext; a TLS handshake with it must fail, never fall back.
    HttpResult result = fetch({.url = "https://127.0.0.1:" + std::to_string(server.port()) + "/"});
    ASSERT_FALSE(result);
    // TLS handshake failures are reported as Kind::other.
    EXPECT_EQ(result.error().kind, Kind::other) << result.error().message;
}

TEST_F(LocalServer, AConnectToRuleSendsAHostToAnotherAddressWithoutLookingItUp) {
    // A name that no resolver knows reaches the local server, which cannot speak TLS: the handshake fails there.
    session.setConnectTo({"pictures.invalid:443:127.0.0.1:" + std::to_string(server.port())});
    HttpResult result = fetch({.url = "https://pictures.invalid/logo.png"});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::other) << result.error().message;
    // Other hosts and ports go to their own addresses.
    server.on("GET", "/ok", TestAnswer{.body = "fine"});
    ASSERT_TRUE(get("/ok"));
}

// ------------------------------------------------------------------------------------ awaiting

namespace {

// resumedOnMain records which thread the coroutine resumed on after the await.
struct Fetched {
    HttpResult result;
    bool resumedOnMain;
};

// Awaits the request on the main queue, or on a worker when `fromWorker` is set.
Task<Fetched> fetchAwaiting(HttpSession* session, HttpRequest request, bool fromWorker) {
    // Once on a worker, the await resumes there instead of going back to the main queue.
    if (fromWorker) co_await onWorker();
    HttpResult result = co_await session->data(std::move(request));
    co_return Fetched{std::move(result), MainQueue::shared().isMainThread()};
}

Task<Fetched> fetchOnMain(HttpSession* session, HttpRequest request) {
    return fetchAwaiting(session, std::move(request), false);
}

}  // namespace

TEST_F(LocalServer, AwaitingResumesOnTheMainQueue) {
    server.on("GET", "/v1/a", TestAnswer{.body = "main"});
    auto task = fetchOnMain(&session, {.url = server.url("/v1/a")});
    // runUntilDone gives back the Fetched the coroutine returned.
    const Fetched& fetched = runUntilDone(task);
    ASSERT_TRUE(fetched.result);
    EXPECT_EQ(fetched.result->body, "main");
    EXPECT_TRUE(fetched.resumedOnMain);
}

TEST_F(LocalServer, AwaitingFromAWorkerStaysOffTheMainQueue) {
    server.on("GET", "/v1/b", TestAnswer{.body = "worker"});
    auto task = fetchAwaiting(&session, {.url = server.url("/v1/b")}, true);
    const Fetched& fetched = runUntilDone(task);
    ASSERT_TRUE(fetched.result);
    EXPECT_EQ(fetched.result->body, "worker");
    EXPECT_FALSE(fetched.resumedOnMain);
}

TEST_F(LocalServer, AwaitedRefusalsAreValuesToo) {
    // A refusal arrives as an error value, not as an exception.
    auto task = fetchOnMain(&session, {.url = "http://example.com/"});
    const Fetched& fetched = runUntilDone(task);
    ASSERT_FALSE(fetched.result);
    EXPECT_EQ(fetched.result.error().kind, Kind::refused);
}

TEST_F(LocalServer, CancellingTheTaskCancelsItsRequest) {
    server.hold("GET", "/slow");
    auto task = fetchOnMain(&session, {.url = server.url("/slow")});
    ASSERT_TRUE(server.waitForRequests(1));
    // Cancelling the task cancels the request it is awaiting, so the await ends with cancelled.
    task.cancel();
    const Fetched& fetched = runUntilDone(task);
    ASSERT_FALSE(fetched.result);
    EXPECT_EQ(fetched.result.error().kind, Kind::cancelled);
}

// ------------------------------------------------------------------------------------ images

TEST_F(LocalServer, ImageClientSendsAPlainCappedGet) {
    ImageClient images(session);
    server.on("GET", "/logo.png", TestAnswer{.body = "\x89PNG...", .contentType = "image/png"});
    // One byte over maxImageBytes, which the cap from requestFor must refuse.
    server.on("GET", "/huge.png", TestAnswer{.body = std::string(ImageClient::maxImageBytes + 1, 'x')});

    std::promise<HttpResult> fetched;
    images.fetch(server.url("/logo.png"), [&](HttpResult r) { fetched.set_value(std::move(r)); });
    HttpResult logo = fetched.get_future().get();
    ASSERT_TRUE(logo) << logo.error().message;
    EXPECT_EQ(logo->body, "\x89PNG...");
    auto seen = server.lastRequest();
    EXPECT_EQ(seen.method, "GET");
    // Image requests carry no credentials or cookies.
    EXPECT_FALSE(seen.header("Authorization"));
    EXPECT_FALSE(seen.header("Cookie"));

    HttpResult huge = fetch(ImageClient::requestFor(server.url("/huge.png")));
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.error().kind, Kind::tooLarge);
    // The image URL is cleartext to a non-loopback host, so it is refused like any other request.
    EXPECT_EQ(fetch(ImageClient::requestFor("http://cdn.example.com/logo.png")).error().kind, Kind::refused);
}

// ------------------------------------------------------------------------------------ TLS

// A server speaking TLS with a self-signed certificate for "vesk.test": refused while its certificate is not trusted,
// refused under another name even when trusted, accepted when trusted under its name.
TEST(Tls, OnlyATrustedCertificateForTheNameAsked) {
    const testsupport::SelfSignedCertificate credentials({"vesk.test"});
    httplib::SSLServer server(credentials.certificate.c_str(), credentials.key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("secret", "text/plain"); });
    // The port is chosen at bind, and listen_after_bind blocks, so it runs on its own thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    HttpSession session;
    const std::string at = ":" + std::to_string(port);
    // Both names lead to the same local server, so only the name asked for differs.
    session.setConnectTo({"vesk.test" + at + ":127.0.0.1" + at, "other.test" + at + ":127.0.0.1" + at});
    const auto fetch = [&](const std::string& host) {
        std::promise<HttpResult> promise;
        session.send({.url = "https://" + host + at + "/"}, [&promise](HttpResult r) { promise.set_value(std::move(r)); });
        return promise.get_future().get();
    };
    const HttpResult untrusted = fetch("vesk.test");
    ASSERT_FALSE(untrusted);
    EXPECT_EQ(untrusted.error().kind, Kind::other) << untrusted.error().message;

    // The self-signed certificate is now trusted, yet other.test still fails because the
    // certificate names only vesk.test.
    session.setCertificateAuthorities(credentials.certificate.string());
    const HttpResult otherName = fetch("other.test");
    ASSERT_FALSE(otherName);
    EXPECT_EQ(otherName.error().kind, Kind::other) << otherName.error().message;

    const HttpResult trusted = fetch("vesk.test");
    ASSERT_TRUE(trusted) << trusted.error().message;
    EXPECT_EQ(trusted->status, 200);
    EXPECT_EQ(trusted->body, "secret");

    // stop makes listen_after_bind return, so the join can finish.
    server.stop();
    serving.join();
}

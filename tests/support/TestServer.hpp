#pragma once
// A real local HTTP server for request tests: listens on 127.0.0.1 on a free port, answers from
// a script, and records every request it receives.
//
//   TestServer server;
//   server.on("GET", "/v1/txn", TestAnswer{.body = R"({"data":[]})"});
//   server.onInTurn("POST", "/v1/goal", {{.status = 401}, {.status = 200, .body = "{}"}});
//   ... request server.url("/v1/txn?limit=5") ...
//   EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer t");
//
//   server.on("GET", "/v1/me", [](const RecordedRequest& r) {  // an answer that depends on the request
//       return TestAnswer{.status = r.header("Authorization") == "Bearer new" ? 200 : 401};
//   });
//
// A responder runs on the request's own server thread, outside the server's lock: it may hold its request until
// the test lets it go (a gated answer) while other requests are answered; it must not touch the script.
//   server.hold("GET", "/v1/txn");          // answers wait: the test sees the request in flight
//   ... ASSERT_TRUE(server.waitForRequests(1)); look at the loading state ...
//   server.release("GET", "/v1/txn");       // the held answers go, and later ones are not held
//
// A route path without "?" matches that path with any query; with "?" it matches only that exact
// target. Unscripted requests get the default answer (404 unless set). Text and JSON answers go
// compressed to clients that accept it, as httplib does; the session inflates them.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct TestAnswer {
    int status = 200;
    std::string body = {};
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::string contentType = "application/json";
    // Waits this long before answering (cut short when the server stops). To order events, hold the route instead:
    // a delay races the machine's speed.
    std::chrono::milliseconds delay{0};
    // Sends the status line, the headers and half the body, then closes the connection.
    bool dropConnection = false;
};

struct RecordedRequest {
    std::string method = {};
    std::string target = {};  // raw path with query, exactly as sent
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::string body = {};

    // The path without the query.
    std::string path() const { return target.substr(0, target.find('?')); }
    // The query without "?", empty when there is none.
    std::string query() const;
    // The first header of that name (any case), if sent.
    std::optional<std::string> header(std::string_view name) const;
};

class TestServer {
public:
    using Responder = std::function<TestAnswer(const RecordedRequest&)>;

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Addresses
    int port() const;
    std::string baseUrl() const;                  // "http://127.0.0.1:<port>"
    std::string url(std::string_view target) const;  // baseUrl() + target

    // Script (any thread, also while requests run); a later route for the same method and path
    // replaces the earlier one.
    void on(std::string method, std::string path, TestAnswer answer);
    // Answers in turn; the last one repeats.
    void onInTurn(std::string method, std::string path, std::vector<TestAnswer> answers);
    void on(std::string method, std::string path, Responder responder);
    // What a method and path are answered by now, as a responder of their own (for a test to wrap: a back end whose
    // reads fail by turns, say): the route scripted for them, else the default.
    Responder route(const std::string& method, const std::string& path) const;
    void setDefaultAnswer(TestAnswer answer);
    // Answers every unscripted request (a back end behind the test server, say); replaces the default answer.
    void setDefaultResponder(Responder responder);
    // Holds the answers to a method and path (matched as routes are) once their requests are recorded, until
    // release() or the server stops; the route's script is read when the answer goes.
    void hold(std::string method, std::string path);
    void release(const std::string& method, const std::string& path);
    // Lets every held answer go, and holds no route any more.
    void releaseAll();

    // Record
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(std::string_view path) const;
    std::size_t requestCount() const;
    RecordedRequest lastRequest() const;  // throws when none arrived
    // Waits (real time) until at least `count` requests arrived; false on timeout. The default only keeps a broken
    // test from hanging: it is far beyond what a loaded machine needs.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
    // The answers held back at this moment.
    std::size_t heldCount() const;
    // Forgets the recorded requests and the script.
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport

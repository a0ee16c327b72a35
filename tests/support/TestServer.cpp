#include "support/TestServer.hpp"

#include "support/HeldAnswers.hpp"
#include "support/SettledRequests.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string RecordedRequest::query() const {
    auto mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// httplib listens with a backlog of 5: a burst of parallel connections would wait for SYN
// retransmits (a second each). Listening again on the bound socket widens the queue.
struct WideBacklogServer : httplib::Server {
    void widenBacklog() { ::listen(svr_sock_, 1024); }
};

// A worker serving a keep-alive connection sees that the server stopped only when the connection's idle timeout (a
// second) ends, and the kit's shared session keeps its connections open: every test would end a second late. The
// connections the server accepted are the sockets whose local end is its port; shutting them down ends their
// workers at once.
void shutDownAcceptedConnections(int port) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = 0;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.ss_family != AF_INET) continue;
        sockaddr_storage peer{};
        length = sizeof peer;
        // Only connected sockets have a peer: the listening socket, already closed, never counts.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
        if (ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port) == port) ::shutdown(fd, SHUT_RDWR);
    }
}

struct TestServer::Impl {
    // Lets the end of a case release this server's held routes (HeldAnswers.hpp).
    std::optional<HoldRegistration> registration;
    struct Route {
        std::vector<TestAnswer> answers;  // in turn, the last repeating
        std::size_t served = 0;
        Responder responder;              // used instead when set
    };

    WideBacklogServer server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    // Wakes the answers that wait: a delay cut short, a held route released.
    std::condition_variable stopped;
    bool stopping = false;
    std::set<std::pair<std::string, std::string>> heldRoutes;
    // The requests waiting on a held route, `held` of them. Each counts as an answer held back on purpose
    // (HeldAnswers.hpp) until its route is released: from that moment, not from when its thread wakes, so a test
    // that releases a route and then waits for the kit to come to rest waits for that answer too.
    std::vector<const RecordedRequest*> waiting;
    std::size_t held = 0;
    std::map<std::pair<std::string, std::string>, Route> routes;
    TestAnswer defaultAnswer{.status = 404, .body = "not found", .contentType = "text/plain"};
    Responder defaultResponder;
    std::vector<RecordedRequest> recorded;

    TestAnswer answerFor(const RecordedRequest& request) {
        Responder responder;
        {
            std::lock_guard lock(mutex);
            auto found = routes.find({request.method, request.target});
            if (found == routes.end()) found = routes.find({request.method, request.path()});
            // A HEAD request is answered like the GET of the same target, as a server would.
            if (found == routes.end() && request.method == "HEAD") found = routes.find({"GET", request.path()});
            if (found == routes.end() && !defaultResponder) return defaultAnswer;
            if (found == routes.end()) {
                responder = defaultResponder;
            } else {
                Route& route = found->second;
                if (!route.responder) {
                    std::size_t index = std::min(route.served++, route.answers.size() - 1);
                    return route.answers[index];
                }
                responder = route.responder;
            }
        }
        // Outside the lock: a responder may hold its answer (a gated test) while the test scripts and reads.
        return responder(request);
    }

    bool isHeld(const RecordedRequest& request) const {
        return heldRoutes.contains({request.method, request.target}) || heldRoutes.contains({request.method, request.path()});
    }

    // Under the lock: stops counting the waiting requests whose route is no longer held.
    void letGo() {
        std::erase_if(waiting, [&](const RecordedRequest* request) {
            if (!stopping && isHeld(*request)) return false;
            --held;
            detail::releaseAnswers(1);
            return true;
        });
    }

    void waitWhileHeld(const RecordedRequest& request) {
        std::unique_lock lock(mutex);
        if (!isHeld(request)) return;
        ++held;
        detail::holdAnswers(1);
        waiting.push_back(&request);
        stopped.wait(lock, [&] { return stopping || !isHeld(request); });
        letGo();
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest request{req.method, req.target, {}, req.body};
        for (const auto& [name, value] : req.headers) {
            // httplib adds the peer's address as a pseudo header; it was not sent.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
            request.headers.emplace_back(name, value);
        }
        {
            std::lock_guard lock(mutex);
            recorded.push_back(request);
        }
        arrived.notify_all();
        waitWhileHeld(request);

        TestAnswer answer = answerFor(request);
        if (answer.delay.count() > 0) {
            std::unique_lock lock(mutex);
            stopped.wait_for(lock, answer.delay, [this] { return stopping; });
        }
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers) res.set_header(name, value);
        if (answer.dropConnection) {
            auto body = std::make_shared<std::string>(std::move(answer.body));
            if (body->empty()) *body = "dropped";
            res.set_content_provider(body->size(), answer.contentType,
                                     [body](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write(body->data(), body->size() / 2);
                                         return false;  // httplib closes the connection
                                     });
            return;
        }
        res.set_content(answer.body, answer.contentType);
    }
};

TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
    auto& server = impl_->server;
    // Enough workers for a benchmark's burst of parallel keep-alive connections.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(100000);
    // Stopping waits for idle keep-alive connections to time out: keep that short so tests end quickly.
    server.set_keep_alive_timeout(1);
    // httplib writes headers and body separately: without this, Nagle's algorithm and delayed ACKs
    // add 40 ms to every small answer.
    server.set_tcp_nodelay(true);
    auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
    impl_->port = server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("TestServer: could not bind to 127.0.0.1");
    server.widenBacklog();
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_->registration.emplace(this, [this] { releaseAll(); });
}

TestServer::~TestServer() {
    // The kit's requests to this server are answered and applied before it stops: a stopped server's "connection
    // lost" would otherwise reach the kit after the case, on the next case's hooks.
    if (platform::MainQueue::shared().isMainThread()) {
        try {
            endAtRest();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the kit did not come to rest before the test server stopped: " << e.what();
        }
    }
    impl_->registration.reset();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->letGo();
    }
    impl_->stopped.notify_all();
    impl_->server.stop();
    shutDownAcceptedConnections(impl_->port);
    impl_->thread.join();
}

int TestServer::port() const { return impl_->port; }

std::string TestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::string TestServer::url(std::string_view target) const { return baseUrl() + std::string(target); }

void TestServer::on(std::string method, std::string path, TestAnswer answer) {
    onInTurn(std::move(method), std::move(path), std::vector<TestAnswer>{std::move(answer)});
}

void TestServer::onInTurn(std::string method, std::string path, std::vector<TestAnswer> answers) {
    if (answers.empty()) throw std::invalid_argument("TestServer::onInTurn: no answers");
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = Impl::Route{std::move(answers), 0, nullptr};
}

void TestServer::on(std::string method, std::string path, Responder responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = Impl::Route{{}, 0, std::move(responder)};
}

TestServer::Responder TestServer::route(const std::string& method, const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->routes.find({method, path});
    if (found == impl_->routes.end()) {
        if (impl_->defaultResponder) return impl_->defaultResponder;
        return [answer = impl_->defaultAnswer](const RecordedRequest&) { return answer; };
    }
    if (found->second.responder) return found->second.responder;
    // Answers in turn, counted from here on.
    auto answers = std::make_shared<const std::vector<TestAnswer>>(found->second.answers);
    auto served = std::make_shared<std::atomic<std::size_t>>(0);
    return [answers, served](const RecordedRequest&) { return (*answers)[std::min(served->fetch_add(1), answers->size() - 1)]; };
}

void TestServer::setDefaultAnswer(TestAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->defaultAnswer = std::move(answer);
}

void TestServer::setDefaultResponder(Responder responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->defaultResponder = std::move(responder);
}

void TestServer::hold(std::string method, std::string path) {
    std::lock_guard lock(impl_->mutex);
    impl_->heldRoutes.emplace(std::move(method), std::move(path));
}

void TestServer::releaseAll() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->heldRoutes.clear();
        impl_->letGo();
    }
    impl_->stopped.notify_all();
}

void TestServer::release(const std::string& method, const std::string& path) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->heldRoutes.erase({method, path});
        impl_->letGo();
    }
    impl_->stopped.notify_all();
}

std::size_t TestServer::heldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded;
}

std::vector<RecordedRequest> TestServer::requestsTo(std::string_view path) const {
    std::vector<RecordedRequest> matching;
    for (auto& request : requests()) {
        if (request.path() == path) matching.push_back(std::move(request));
    }
    return matching;
}

std::size_t TestServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded.size();
}

RecordedRequest TestServer::lastRequest() const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->recorded.empty()) throw std::logic_error("TestServer: no request arrived");
    return impl_->recorded.back();
}

bool TestServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->arrived.wait_for(lock, timeout, [&] { return impl_->recorded.size() >= count; });
}

void TestServer::reset() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->recorded.clear();
        impl_->routes.clear();
        impl_->heldRoutes.clear();
        impl_->letGo();
    }
    impl_->stopped.notify_all();
}

}  // namespace testsupport

// Libraries from Debian are not built with ThreadSanitizer, so their own synchronisation is invisible to it:
// - the test server's cpp-httplib worker pool shows races when two requests are served at once;
// - pango loads fonts on a glib thread and hands fontconfig's data to the thread that measures text.
// Every test executable links this.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n"
           "race:libfontconfig.so\n";
}

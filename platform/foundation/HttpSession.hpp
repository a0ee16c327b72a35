#pragma once
// The shared HTTP session: every request of the process goes through one libcurl multi handle
// driven by a single I/O thread, so hundreds of requests can be in flight without a thread each
// and connections to the same host are reused.
//
// Transport security is not negotiable: TLS peer and host verification are always on, only
// http and https are spoken, and cleartext http is refused for every host but loopback
// (127.0.0.0/8, ::1, "localhost"). Redirects are not followed: a 3xx answer is returned as is.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Expected.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

namespace platform {

// Header fields in the order they were set or received; names compare case-insensitively.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header named `name` (any case), if present.
std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers = {};
    // Sent when present, whatever the method (an empty body is sent as "Content-Length: 0").
    std::optional<std::string> body = std::nullopt;
    Seconds timeout = Seconds(60);
    // The largest response body accepted; a longer one ends the request with `tooLarge`.
    std::optional<std::size_t> maxBodySize = std::nullopt;

    // Sets (or replaces) one header field.
    HttpRequest& setHeader(std::string name, std::string value);
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers = {};
    std::string body = {};

    std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }
};

// A request that produced no HTTP answer. `message` says what happened in words a log reader
// understands, naming the method and the address without its query.
struct HttpError {
    enum class Kind {
        invalidRequest,  // malformed URL, method or header field
        refused,         // scheme other than http/https, or cleartext http to a non-loopback host
        noConnection,    // host not found or connection refused
        timeout,
        cancelled,
        connectionLost,  // the peer closed or reset the connection before the answer was complete
        tooLarge,        // the body exceeded the request's maxBodySize
        other,           // anything else the transport reported (TLS failures included)
    };
    Kind kind = Kind::other;
    std::string message = {};
};

const char* toString(HttpError::Kind kind);

using HttpResult = Expected<HttpResponse, HttpError>;

class HttpSession {
public:
    using Completion = std::function<void(HttpResult)>;

    // A request in flight; cancelling it ends it with a `cancelled` error (when it has not ended
    // already). Copies refer to the same request; dropping a handle does not cancel.
    class Call {
    public:
        Call() = default;
        void cancel() const;
        explicit operator bool() const { return state_ != nullptr; }

        struct State;  // opaque

    private:
        friend class HttpSession;
        std::shared_ptr<State> state_;
    };

    // The awaitable of data(): resumes the awaiting coroutine on the executor it was running on
    // (the worker pool when it ran on no executor). Awaiting it starts the request; cancelling
    // the awaiting platform::Task cancels the request, which then ends with `cancelled`.
    class DataAwaiter {
    public:
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting);
        HttpResult await_resume();

        // Called by platform::Task when it awaits this.
        void bindCancellation(std::shared_ptr<detail::TaskControl> control) { control_ = std::move(control); }

    private:
        friend class HttpSession;
        DataAwaiter(HttpSession* session, HttpRequest request)
            : session_(session), request_(std::move(request)) {}
        HttpSession* session_;
        HttpRequest request_;
        Call call_;
        std::shared_ptr<detail::TaskControl> control_;
        std::shared_ptr<std::optional<HttpResult>> result_ = std::make_shared<std::optional<HttpResult>>();
    };

    HttpSession();
    // Ends every request still in flight with `cancelled` (their completions run) and stops the
    // I/O thread.
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // The process-wide session. Never destroyed: a request still running at exit must not find
    // its session torn down under it.
    static HttpSession& shared();

    // Starts `request`; `completion` runs exactly once, on the I/O thread (keep it short and let
    // nothing escape it: hand the result to a queue or resume a task). Requests refused before
    // sending also complete on the I/O thread, never inline.
    Call send(HttpRequest request, Completion completion);

    // `HttpResult r = co_await session.data(request);`
    DataAwaiter data(HttpRequest request) { return DataAwaiter(this, std::move(request)); }

    // Requests started whose completion has not yet returned.
    std::size_t inFlight() const;

    // Requests started from now on reach the hosts named in `rules` at another address, without looking their
    // names up: "host:port:address:port" each, as curl's connect-to rules ("media.example:443:127.0.0.1:8080").
    // The request itself (its Host field, its TLS name) is unchanged. Empty: every host at its own address.
    void setConnectTo(std::vector<std::string> rules);
    // Requests started from now on trust the certificate authorities of the PEM file at `path` instead of the
    // system's (a back end with a certificate of its own); empty: the system's. Verification stays on either way.
    void setCertificateAuthorities(std::string path);

private:
    struct Engine;
    Call newCall() const;
    void start(const Call& call, HttpRequest request, Completion completion);
    std::shared_ptr<Engine> engine_;
};

}  // namespace platform

/*
 * Runs HTTP requests on one background I/O thread per session through a curl multi handle. send()
 * or start() validates a request on the caller's thread and wraps it with its completion in a
 * Transfer; submit() then queues it under the engine mutex and wakes the thread. run() drains that
 * queue, configures and adds each transfer, applies cancellations, drives curl, and completes
 * finished transfers by calling their completion on the I/O thread. A Call shares a small state
 * with the engine, keyed by id, so cancel() can reach a transfer from any thread. DataAwaiter lets
 * a coroutine await a result and resumes it on the executor that was current when it suspended.
 */
#include "platform/foundation/HttpSession.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/runtime/Activity.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"

namespace platform {

namespace {

// Unequal lengths compare unequal, because the four-iterator std::equal checks both ranges.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// RFC 9110 token characters: what a method or a header name may be made of.
bool isToken(std::string_view text) {
    static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    // An empty text is no token, so an empty method or header name fails.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
    });
}

// A field value must not smuggle a second header line or end the header block.
bool isFieldValue(std::string_view text) {
    // The explicit length of 3 keeps the NUL in the set; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    // A text that is all blanks gives an empty string.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool isLoopbackHost(const std::string& host) {
    if (equalsIgnoringCase(host, "localhost")) return true;
    // Both the bracketed and the bare form of the IPv6 loopback are accepted.
    if (host == "[::1]" || host == "::1") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    return false;
}

// The address as it may appear in an error message: queries can carry personal data.
std::string addressForMessage(const std::string& url) {
    // Cuts at the first ? or #; a URL with neither is kept whole, because npos as a length takes
    // the rest.
    return url.substr(0, url.find_first_of("?#"));
}

HttpError makeError(HttpError::Kind kind, const HttpRequest& request, std::string_view detail) {
    std::string message = toString(kind);
    message += ": ";
    message += request.method;
    message += ' ';
    message += addressForMessage(request.url);
    if (!detail.empty()) {
        message += " (";
        message += detail;
        message += ')';
    }
    return HttpError{kind, std::move(message)};
}

struct CurlUrl {
    // Each CurlUrl owns one parsed-URL handle and frees it on destruction; copying is deleted so
    // the handle is never freed twice.
    CURLU* handle = curl_url();
    ~CurlUrl() { curl_url_cleanup(handle); }
    CurlUrl() = default;
    CurlUrl(const CurlUrl&) = delete;
    CurlUrl& operator=(const CurlUrl&) = delete;

    std::optional<std::string> part(CURLUPart which) const {
        char* text = nullptr;
        // Any failure to read the part gives nullopt; the curl-allocated text is copied and then
        // released with curl_free.
        if (curl_url_get(handle, which, &text, 0) != CURLUE_OK) return std::nullopt;
        std::string value(text);
        curl_free(text);
        return value;
    }
};

void initialiseCurlOnce() {
    static std::once_flag once;
    // curl_global_init runs once per process, however many sessions are made, before any multi
    // handle is created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name) {
    // The first field whose name matches, ignoring case, wins.
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

HttpRequest& HttpRequest::setHeader(std::string name, std::string value) {
    auto same = [&](const auto& field) { return equalsIgnoringCase(field.first, name); };
    // Every existing field of that name, in any case, is removed before the new one is appended,
    // so the field appears once and last.
    headers.erase(std::remove_if(headers.begin(), headers.end(), same), headers.end());
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

const char* toString(HttpError::Kind kind) {
    switch (kind) {
        case HttpError::Kind::invalidRequest: return "Invalid request";
        case HttpError::Kind::refused: return "Request refused by transport security";
        case HttpError::Kind::noConnection: return "Could not connect to the server";
        case HttpError::Kind::timeout: return "The request timed out";
        case HttpError::Kind::cancelled: return "The request was cancelled";
        case HttpError::Kind::connectionLost: return "The connection was lost";
        case HttpError::Kind::tooLarge: return "The response is too large";
        case HttpError::Kind::other: return "The request failed";
    }
    // Reached only for a value outside the enumerators.
    return "The request failed";
}

// ------------------------------------------------------------------------------------ engine

struct HttpSession::Call::State {
    // The id ties the call to its transfer in the engine. The engine is held weakly, so cancelling
    // a Call that outlives its session does nothing. The I/O thread also reads cancelled before it
    // starts a queued transfer.
    std::uint64_t id = 0;
    std::weak_ptr<HttpSession::Engine> engine;
    std::atomic<bool> cancelled{false};
};

namespace {

// One request from submission to completion. Owned by the engine; touched only on the I/O
// thread once submitted.
struct Transfer {
    std::uint64_t id = 0;
    std::shared_ptr<HttpSession::Call::State> call;
    HttpRequest request;
    HttpSession::Completion completion;
    std::optional<HttpError> refusal;  // set when the request must not be sent at all

    // url holds the parsed address that validate() checked and configure() hands to curl; easy and
    // both slists are created only by configure() and freed by the destructor.
    std::unique_ptr<CurlUrl> url;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* connectTo = nullptr;
    HttpResponse response;
    bool overLimit = false;
    // curl writes its error text here, and transportError() prefers it when it is not empty.
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        curl_slist_free_all(connectTo);
    }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Example: with a limit of 1000, 900 bytes kept and 200 arriving, 1100 > 1000, so none of the
    // chunk is kept, and overLimit turns the write error that follows into tooLarge.
    std::size_t bytes = size * count;
    const auto& limit = transfer->request.maxBodySize;
    if (limit && transfer->response.body.size() + bytes > *limit) {
        transfer->overLimit = true;
        return 0;  // makes curl abort the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line (after "100 Continue", say): only the final answer's fields count.
        transfer->response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Lines without a colon, such as the blank line that ends the block, are skipped; name and
        // value are trimmed, trailing CRLF included.
        transfer->response.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return bytes;
}

// Checks what can be checked before anything is sent; the parsed URL is what curl will use,
// so the host that was checked is the host that is contacted.
std::optional<HttpError> validate(const HttpRequest& request, CurlUrl& url) {
    using Kind = HttpError::Kind;
    // The method and each header are checked first, then the timeout, then the URL; the first
    // fault found is the one reported.
    if (!isToken(request.method)) return makeError(Kind::invalidRequest, request, "malformed method");
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name) || !isFieldValue(value)) {
            return makeError(Kind::invalidRequest, request, "malformed header field \"" + name + "\"");
        }
    }
    // A zero or negative timeout is refused here rather than passed to curl.
    if (request.timeout <= Seconds(0)) return makeError(Kind::invalidRequest, request, "timeout must be positive");
    if (CURLUcode rc = curl_url_set(url.handle, CURLUPART_URL, request.url.c_str(), 0); rc != CURLUE_OK) {
        // curl's own refusal of a scheme is reported as refused, the same as the scheme check
        // below.
        if (rc == CURLUE_UNSUPPORTED_SCHEME) return makeError(Kind::refused, request, "only http and https are allowed");
        return makeError(Kind::invalidRequest, request, curl_url_strerror(rc));
    }
    auto scheme = url.part(CURLUPART_SCHEME).value_or("");
    if (scheme != "http" && scheme != "https") {
        return makeError(Kind::refused, request, "only http and https are allowed, not \"" + scheme + "\"");
    }
    auto host = url.part(CURLUPART_HOST).value_or("");
    if (host.empty()) return makeError(Kind::invalidRequest, request, "no host");
    // https may go to any host; cleartext http may go only to a host that isLoopbackHost()
    // accepts.
    if (scheme == "http" && !isLoopbackHost(host)) {
        return makeError(Kind::refused, request, "cleartext http is allowed only to loopback hosts, not \"" + host + "\"");
    }
    return std::nullopt;
}

HttpError transportError(CURLcode code, const Transfer& transfer) {
    using Kind = HttpError::Kind;
    // An empty buffer means curl gave no detail, so the generic text for the code is used instead.
    std::string detail = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    Kind kind = Kind::other;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: kind = Kind::noConnection; break;
        case CURLE_OPERATION_TIMEDOUT: kind = Kind::timeout; break;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: kind = Kind::connectionLost; break;
        case CURLE_FILESIZE_EXCEEDED: kind = Kind::tooLarge; break;
        // A write error counts as tooLarge only when onBody refused a chunk because of the limit.
        case CURLE_WRITE_ERROR: kind = transfer.overLimit ? Kind::tooLarge : Kind::other; break;
        case CURLE_URL_MALFORMAT: kind = Kind::invalidRequest; break;
        case CURLE_UNSUPPORTED_PROTOCOL: kind = Kind::refused; break;
        default: break;
    }
    if (kind == Kind::tooLarge) {
        // The detail names the limit, as in "more than 1000 bytes"; a request with no limit prints
        // 0.
        detail = "more than " + std::to_string(transfer.request.maxBodySize.value_or(0)) + " bytes";
    }
    return makeError(kind, transfer.request, detail);
}

}  // namespace

struct HttpSession::Engine {
    Engine() {
        initialiseCurlOnce();
        multi = curl_multi_init();
        // Keep enough idle connections around for a burst of parallel requests to one host.
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 64L);
        // The thread starts last, after multi exists, because run() uses it at once.
        thread = std::thread([this] { run(); });
    }

    ~Engine() {
        {
            std::lock_guard lock(mutex);
            // run() reads stopping under the same mutex; the wakeup makes curl_multi_poll return
            // so run() sees the change.
            stopping = true;
        }
        curl_multi_wakeup(multi);
        // The last owner can be a completion running on the I/O thread itself.
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
            return;
        }
        // Otherwise the I/O thread is waited for before the multi handle it uses is cleaned up.
        thread.join();
        curl_multi_cleanup(multi);
    }

    void submit(std::unique_ptr<Transfer> transfer) {
        // Counted before the I/O thread can see it, so it is never counted down first.
        inFlight.fetch_add(1);
        platform::activity::moved();
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void cancel(std::uint64_t id) {
        {
            std::lock_guard lock(mutex);
            // Only the id is queued. run() looks it up among the active transfers and ignores an
            // id it does not find.
            cancellations.push_back(id);
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        // Only the I/O thread touches active, keyed by call id, so finding a transfer by id needs
        // no lock.
        std::map<std::uint64_t, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> added;
            std::vector<std::uint64_t> cancelled;
            bool stop;
            std::vector<std::string> rules;
            std::string authorities;
            {
                std::lock_guard lock(mutex);
                // Everything shared is swapped or copied out under the lock in one step, so the
                // rest of the pass runs unlocked. Rules or authorities set meanwhile apply to
                // transfers added from the next pass on.
                added.swap(incoming);
                rules = connectRules;
                authorities = certificateAuthorities;
                cancelled.swap(cancellations);
                stop = stopping;
            }
            for (auto& transfer : added) {
                // A refused request, or one cancelled before its turn, completes at once and is
                // never configured or handed to curl.
                if (transfer->refusal) {
                    complete(*transfer, unexpected(std::move(*transfer->refusal)));
                } else if (transfer->call->cancelled.load()) {
                    complete(*transfer, unexpected(makeError(HttpError::Kind::cancelled, transfer->request, "")));
                } else {
                    configure(*transfer, rules, authorities);
                    curl_multi_add_handle(multi, transfer->easy);
                    auto id = transfer->id;
                    active.emplace(id, std::move(transfer));
                }
            }
            // A cancelled call flags itself before queuing its id, so a call not yet added is
            // caught by the flag above; an id for a transfer that has already finished finds
            // nothing.
            for (auto id : cancelled) {
                auto found = active.find(id);
                if (found == active.end()) continue;
                finish(active, found, unexpected(makeError(HttpError::Kind::cancelled, found->second->request, "")));
            }
            if (stop) {
                // On stop, every active transfer completes as cancelled with "session ended"
                // before the thread returns.
                while (!active.empty()) {
                    auto first = active.begin();
                    finish(active, first,
                           unexpected(makeError(HttpError::Kind::cancelled, first->second->request, "session ended")));
                }
                return;
            }

            int running = 0;
            // Drives all transfers without blocking; the ones that finished are then read back as
            // DONE messages.
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                // CURLINFO_PRIVATE returns the Transfer set in configure(), whose id finds its
                // entry in active.
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                auto found = active.find(transfer->id);
                CURLcode code = message->data.result;
                if (code == CURLE_OK) {
                    long status = 0;
                    // Any transfer that curl finished without error is a success here, even with a
                    // status such as 404 or 500.
                    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
                    transfer->response.status = static_cast<int>(status);
                    finish(active, found, std::move(transfer->response));
                } else {
                    finish(active, found, unexpected(transportError(code, *transfer)));
                }
            }
            // Waits up to 1000 ms for socket activity or for a curl_multi_wakeup from submit(),
            // cancel() or the destructor.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void configure(Transfer& t, const std::vector<std::string>& rules, const std::string& authorities) {
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        if (!rules.empty()) {
            // The connect-to rules are copied per transfer, so a later setConnectTo() leaves
            // transfers already started unchanged.
            for (const auto& rule : rules) t.connectTo = curl_slist_append(t.connectTo, rule.c_str());
            curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.connectTo);
        }
        // curl uses the same URL handle that validate() checked. Protocols are limited to http and
        // https, for redirects too, which are not followed anyway.
        curl_easy_setopt(e, CURLOPT_CURLU, t.url->handle);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        // Both the peer certificate and the host name are verified; a custom authority file is set
        // only when a path was given.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!authorities.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, authorities.c_str());
        // A proxy from the environment is fine for the outside world, never for loopback.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        // Keeps curl from using signals, which a multithreaded process needs.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // An empty encoding list asks curl to offer every encoding it supports and to decode the
        // body.
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(t.request.timeout).count();
        // Kept at 1 ms or more: 0.4 ms truncates to 0, and curl reads 0 as no timeout.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, millis)));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        // The private pointer and both data pointers point at the Transfer, which must not move
        // while curl holds the handle; its unique_ptr in active keeps it in place.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        if (t.request.maxBodySize) {
            // Lets curl refuse a response whose announced length is over the limit before the body
            // arrives; onBody catches bodies without an announced length.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*t.request.maxBodySize));
        }
        // A request that changes something goes on a connection of its own: sent on a reused connection that the
        // peer closed meanwhile, curl sends it again by itself, and the peer may have taken the first one.
        if (t.request.method != "GET" && t.request.method != "HEAD") {
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        }

        const std::string& method = t.request.method;
        // A body is sent when one is given or when the method is POST, PUT or PATCH, which
        // otherwise send an empty one. POSTFIELDS is not copied by curl; the body lives as long as
        // the Transfer.
        bool sendsBody = t.request.body || method == "POST" || method == "PUT" || method == "PATCH";
        if (sendsBody) {
            const std::string& body = t.request.body ? *t.request.body : emptyBody;
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
            // POSTFIELDS makes curl send POST, so any other method name replaces it.
            if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        } else if (method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (method != "GET") {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        for (const auto& [name, value] : t.request.headers) {
            // "Name;" is curl's way of sending a field with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headerList = curl_slist_append(t.headerList, line.c_str());
        }
        // Waiting for "100 Continue" costs a round trip for nothing: our peers read the body.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    }

    void finish(std::map<std::uint64_t, std::unique_ptr<Transfer>>& active,
                std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator at, HttpResult result) {
        // Taken out of the map and the multi handle first; the Transfer, and with it the easy
        // handle, is freed when this function returns.
        std::unique_ptr<Transfer> transfer = std::move(at->second);
        active.erase(at);
        curl_multi_remove_handle(multi, transfer->easy);
        complete(*transfer, std::move(result));
    }

    void complete(Transfer& transfer, HttpResult result) {
        // Moved out so the completion runs at most once; a transfer without a completion is still
        // counted down.
        auto completion = std::move(transfer.completion);
        // Counted down only once the completion has handed the result on, so a caller that finds nothing in
        // flight finds the results already on their queues.
        if (completion) completion(std::move(result));
        inFlight.fetch_sub(1);
        platform::activity::moved();
        // A host waiting on the main queue for the transfers to end looks again now, not at its next look.
        platform::MainQueue::shared().wake();
    }

    static inline const std::string emptyBody;

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::string> connectRules;
    std::string certificateAuthorities;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> cancellations;
    bool stopping = false;
    std::atomic<std::size_t> inFlight{0};
    std::atomic<std::uint64_t> nextId{1};
    std::thread thread;
};

// ------------------------------------------------------------------------------------ session

void HttpSession::Call::cancel() const {
    // exchange makes cancel() act once, however many threads call it or how often; a Call without
    // state does nothing.
    if (!state_ || state_->cancelled.exchange(true)) return;
    // Once the session's engine is gone, there is nothing left to cancel.
    if (auto engine = state_->engine.lock()) engine->cancel(state_->id);
}

HttpSession::HttpSession() : engine_(std::make_shared<Engine>()) {}

HttpSession::~HttpSession() = default;

HttpSession& HttpSession::shared() {
    // Never deleted, so its I/O thread is never joined at process exit.
    static auto* session = new HttpSession();
    return *session;
}

HttpSession::Call HttpSession::newCall() const {
    Call call;
    call.state_ = std::make_shared<Call::State>();
    // Ids start at 1 and grow within each session.
    call.state_->id = engine_->nextId.fetch_add(1);
    call.state_->engine = engine_;
    return call;
}

void HttpSession::start(const Call& call, HttpRequest request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = call.state_->id;
    transfer->call = call.state_;
    transfer->url = std::make_unique<CurlUrl>();
    // Validated on the caller's thread; a refusal is not thrown but delivered through the
    // completion on the I/O thread.
    transfer->refusal = validate(request, *transfer->url);
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    engine_->submit(std::move(transfer));
}

HttpSession::Call HttpSession::send(HttpRequest request, Completion completion) {
    Call call = newCall();
    start(call, std::move(request), std::move(completion));
    return call;
}

// Counts transfers submitted and not yet completed, including refused ones still waiting in the
// queue.
std::size_t HttpSession::inFlight() const { return engine_->inFlight.load(); }

void HttpSession::setConnectTo(std::vector<std::string> rules) {
    std::lock_guard lock(engine_->mutex);
    // run() reads the rules on its next pass, and they apply to transfers added from then on.
    engine_->connectRules = std::move(rules);
}

void HttpSession::setCertificateAuthorities(std::string path) {
    std::lock_guard lock(engine_->mutex);
    engine_->certificateAuthorities = std::move(path);
}

// ------------------------------------------------------------------------------------ awaiting

void HttpSession::DataAwaiter::await_suspend(std::coroutine_handle<> awaiting) {
    Executor* target = Executor::current();
    // The awaiting coroutine resumes on the executor current at suspension, or on the shared
    // worker pool when there is none.
    if (!target) target = &WorkerPool::shared();
    call_ = session_->newCall();
    // Installed before the start: a task cancelled already cancels the request at once.
    if (control_) control_->setCancelHandler([call = call_] { call.cancel(); });
    // Nothing of `this` may be touched once the request is started: the completion can resume
    // (and so destroy) the awaiting frame before start() returns.
    session_->start(call_, std::move(request_), [result = result_, target, awaiting](HttpResult r) {
        // result_ is captured by copy rather than through this, so the value survives, and
        // await_resume reads it after resumption.
        result->emplace(std::move(r));
        target->resume(awaiting);
    });
}

HttpResult HttpSession::DataAwaiter::await_resume() {
    // Cleared on resumption, so a later cancellation of the task no longer reaches this finished
    // call.
    if (control_) control_->clearCancelHandler();
    // Moves the result out, which leaves nothing for a second read.
    return std::move(**result_);
}

}  // namespace platform

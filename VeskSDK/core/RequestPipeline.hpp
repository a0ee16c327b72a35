#pragma once
// The one road to the back end, under VeskViewModel::makeRequest: builds the address and the
// request, takes the bearer token from VeskTokenManager, sends it on the shared HTTP session,
// and reads the answer; a refused answer (401 that does not decode) on the first try renews the
// token once and repeats the request. A refusal of a token older than the current one (renewed while the request was
// on its way) is repeated with the current token, without another renewal; a request that finds no token after a
// renewal that gave none is not sent. Failures go to the host's error logger; nothing is thrown.
//
// A request goes only with a token of the customer it was made for (the customer of its credentials): made for a
// customer other than the one the kit serves now (started since for someone else), it is not sent, nor its repetition
// after a renewal or a token change, and the host's error logger hears that it was not sent. Nor is a refused request
// repeated when the renewal answers another customer's token: the host hears that too.
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk::detail {

// What the caller learns of one request.
struct BodyReader {
    // Reads an answer's body into the caller's result; returns the decoding failure, or null when the body
    // decoded. `status` is the answer's HTTP status.
    std::function<std::exception_ptr(int status, const std::string& body)> read;
    // The request left, or may have, and its answer never came whole (a time-out, a lost connection, an answer cut
    // off or too large): the back end may have done what it asked. Not called for a request that never left.
    std::function<void()> lost = [] {};
    // A 2xx whose body does not decode, handed to the caller instead of the host's error logger: a write's yes that
    // the kit cannot read is reported only once reading again shows it was not done (`reportUnreadableAnswer`).
    std::function<void(int status, std::exception_ptr error)> unreadableSuccess = nullptr;
};

// Tells the host's error logger of an answer whose body did not decode.
void reportUnreadableAnswer(const std::string& method, const std::string& endpoint, int status,
                            const std::exception_ptr& error);

// How long a request may take, and so how long a token renewal may wait for the host's answer.
inline constexpr platform::Seconds requestTimeout{60};

// The largest answer read, decoded: a longer one fails like any other (an answer built to exhaust the device is
// never held whole).
inline constexpr std::size_t maxAnswerBytes = 16 * 1024 * 1024;

// Runs on the worker pool whatever thread the caller is on. `params` is the JSON object sent as
// the body of "PUT", "POST" and "PATCH" (null counts as the empty object).
platform::Task<void> performRequest(VeskAuthCredentials credentials, std::string endpoint, platform::Json params,
                                    std::string method, bool isRetry, BodyReader read);

// The result of one request, handed from its retry (on the task that owns the renewal) to the
// refused request (on its own task) under a lock.
template <class T>
class ResultSlot {
public:
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    std::optional<T> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(value_, std::nullopt);
    }
    // The status of the last answer read into the slot, decodable or not.
    void setStatus(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    std::optional<int> status() {
        std::lock_guard lock(mutex_);
        return status_;
    }
    // The request may have reached the back end, but no answer came: what an earlier try answered (a refused token
    // before a renewal) says nothing of it.
    void setLost() {
        std::lock_guard lock(mutex_);
        lost_ = true;
        status_.reset();
        value_.reset();
    }
    bool lost() {
        std::lock_guard lock(mutex_);
        return lost_;
    }

private:
    std::mutex mutex_;
    std::optional<T> value_;
    std::optional<int> status_;
    bool lost_ = false;
};

// A status that means the back end did what was asked (2xx). An unknown status (no answer) is no success.
inline bool isSuccessStatus(std::optional<int> status) { return status && *status >= 200 && *status < 300; }

// A status a gateway or proxy in front of the back end answers with on its own (a 5xx, a time-out 408, too many
// requests 429): without the back end's envelope it says nothing of what the back end did with the request.
inline bool isGatewayStatus(std::optional<int> status) {
    return status && ((*status >= 500 && *status < 600) || *status == 408 || *status == 429);
}

// A status only a gateway answers with (502 Bad Gateway, 504 Gateway Timeout), whatever its body: a proxy's page in
// JSON reads as an envelope as well, and still says nothing of what the back end did.
inline bool isGatewayOnlyStatus(std::optional<int> status) { return status && (*status == 502 || *status == 504); }

// A reader decoding the body as T into `slot`.
template <class T>
BodyReader readerInto(std::shared_ptr<ResultSlot<T>> slot) {
    BodyReader reader;
    reader.read = [slot](int status, const std::string& body) -> std::exception_ptr {
        slot->setStatus(status);
        try {
            slot->set(platform::decodeJson<T>(std::string_view(body)));
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    };
    reader.lost = [slot] { slot->setLost(); };
    return reader;
}

}  // namespace vesk::detail

#include "VeskSDK/core/RequestPipeline.hpp"

#include "VeskSDK/core/RequestError.hpp"
#include "VeskSDK/core/TransportError.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "platform/foundation/HttpSession.hpp"
#include "platform/foundation/Url.hpp"

namespace vesk::detail {
namespace {

bool sendsBody(const std::string& method) { return method == "PUT" || method == "POST" || method == "PATCH"; }

// A request that must not go with the token there is for its customer: the host hears that it was not sent, and why
// (never with the token).
void reportNotSent(const std::string& method, const std::string& endpoint, VeskTokenManager::Dropped why) {
    const char* problem = why == VeskTokenManager::Dropped::renewedForAnotherCustomer
                              ? "not sent: the renewed token is another customer's"
                              : "not sent: the kit was started for another customer";
    reportNetworkError(
        std::make_exception_ptr(RequestError(method, requestPathForErrors(endpoint), std::nullopt, problem)));
}

// The repetition of a refused request, run by whichever caller owns the token renewal.
platform::Task<void> retryAfterRenewal(VeskAuthCredentials credentials, std::string endpoint, platform::Json params,
                                       std::string method, BodyReader read) {
    co_await performRequest(credentials, std::move(endpoint), std::move(params), std::move(method), true, read);
    // The claims are read from the token the renewal just stored: the start-up token in the
    // credentials says nothing about the renewed session. Only the request's own customer's.
    if (auto renewed = VeskTokenManager::shared().tokenFor(credentials); renewed.forCustomer && renewed.token) {
        VeskAuthCredentials{credentials.baseUrl, std::move(*renewed.token), credentials.userID}.initializeDateRange();
    }
}

// Whether a failed transfer may have reached the back end: only a request refused before it left, or whose
// connection was never made, surely did not.
bool mayHaveBeenSent(const platform::HttpError& error) {
    using Kind = platform::HttpError::Kind;
    switch (error.kind) {
        case Kind::invalidRequest:
        case Kind::refused:
        case Kind::noConnection: return false;
        default: return true;
    }
}

}  // namespace

void reportUnreadableAnswer(const std::string& method, const std::string& endpoint, int status,
                            const std::exception_ptr& error) {
    reportNetworkError(std::make_exception_ptr(
        RequestError(method, requestPathForErrors(endpoint), status, describeError(error), error)));
}

platform::Task<void> performRequest(VeskAuthCredentials credentials, std::string endpoint, platform::Json params,
                                    std::string method, bool isRetry, BodyReader read) {
    co_await platform::onWorker();

    platform::HttpRequest request;
    request.url = credentials.baseUrl + "/v1" + endpoint;
    if (!platform::Url::isValid(request.url)) co_return;
    request.method = method;
    request.timeout = requestTimeout;
    request.maxBodySize = maxAnswerBytes;
    if (sendsBody(method)) {
        try {
            request.body = platform::dumpJson(params.is_null() ? platform::Json::object() : params);
        } catch (...) {
            reportNetworkError(std::current_exception());
            co_return;
        }
    }
    request.setHeader("Content-Type", "application/json");
    VeskTokenManager& tokens = VeskTokenManager::shared();
    const std::uint64_t failedRenewalsBefore = tokens.renewalsWithoutToken();
    co_await VeskTokenManager::getToken(endpoint, isRetry);  // waits while a renewal runs
    // The token and whose it is, in one look: a start for another customer cannot come between them.
    const VeskTokenManager::RequestToken current = tokens.tokenFor(credentials);
    if (!current.forCustomer) {
        reportNotSent(method, endpoint, VeskTokenManager::Dropped::anotherCustomerStarted);
        co_return;
    }
    const std::optional<std::string> token = current.token;
    // A renewal that gave no token was reported once, by the token manager: neither its retries nor the requests
    // that waited for it are sent (without a token they would only be refused and start another renewal).
    if (!token && (isRetry || tokens.renewalsWithoutToken() != failedRenewalsBefore)) co_return;
    if (token) request.setHeader("Authorization", "Bearer " + *token);

    platform::HttpResult result = co_await platform::HttpSession::shared().data(std::move(request));
    if (!result) {
        if (mayHaveBeenSent(result.error())) read.lost();
        reportNetworkError(std::make_exception_ptr(TransportError(result.error())));
        co_return;
    }
    const std::exception_ptr decodingError = read.read(result->status, result->body);
    if (!decodingError) co_return;
    if (result->status >= 200 && result->status < 300 && read.unreadableSuccess) {
        read.unreadableSuccess(result->status, decodingError);
        co_return;
    }
    if (result->status != 401) {
        reportUnreadableAnswer(method, endpoint, result->status, decodingError);
        co_return;
    }
    if (isRetry) co_return;  // refused again: no second renewal, nothing to report
    // Sent with a token that a renewal, or a start of the kit for the same customer, has replaced since: the current
    // one is tried (the repetition, too, goes only with this customer's token), no renewal is started.
    if (const std::optional<std::string> now = tokens.token(); now && now != token && !tokens.isRefreshing()) {
        co_await performRequest(std::move(credentials), std::move(endpoint), std::move(params), std::move(method), true,
                                std::move(read));
        co_return;
    }

    VeskTokenManager::Completion retry = [credentials, endpoint, params, method, read] {
        return retryAfterRenewal(credentials, endpoint, params, method, read);
    };
    const auto dropped = [method, endpoint](VeskTokenManager::Dropped why) { reportNotSent(method, endpoint, why); };
    VeskTokenManager::Refusal refusal{.token = token, .dropped = dropped};
    co_await VeskTokenManager::refreshToken(std::move(retry), endpoint, std::move(refusal));
}

}  // namespace vesk::detail

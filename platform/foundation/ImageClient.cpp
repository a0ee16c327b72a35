/*
 * Every image fetch goes through requestFor, so each one is a GET capped at maxImageBytes;
 * shared() wraps HttpSession::shared().
 */
#include "platform/foundation/ImageClient.hpp"

namespace platform {

ImageClient& ImageClient::shared() {
    // The client is allocated once and never deleted, so it is still alive for any caller during
    // static destruction at exit.
    static auto* client = new ImageClient(HttpSession::shared());
    return *client;
}

HttpRequest ImageClient::requestFor(std::string url) {
    return HttpRequest{.url = std::move(url), .method = "GET", .maxBodySize = maxImageBytes};
}

HttpSession::Call ImageClient::fetch(std::string url, HttpSession::Completion completion) {
    return session_.send(requestFor(std::move(url)), std::move(completion));
}

HttpSession::DataAwaiter ImageClient::data(std::string url) { return session_.data(requestFor(std::move(url))); }

}  // namespace platform

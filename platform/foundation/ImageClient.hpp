#pragma once
// The plain client for remote pictures (category icons, brand logos): a GET with no headers of
// ours and no credentials, on the shared session's transport rules, and a cap on the size of
// what comes back so a wrong address cannot fill memory.
#include <cstddef>
#include <string>

#include "platform/foundation/HttpSession.hpp"

namespace platform {

class ImageClient {
public:
    static constexpr std::size_t maxImageBytes = 10 * 1024 * 1024;

    explicit ImageClient(HttpSession& session) : session_(session) {}
    // The process-wide client, on HttpSession::shared().
    static ImageClient& shared();

    // `completion` runs on the session's I/O thread with the answer (any status) or the error;
    // a body over maxImageBytes ends with HttpError::Kind::tooLarge.
    HttpSession::Call fetch(std::string url, HttpSession::Completion completion);
    // `HttpResult r = co_await ImageClient::shared().data(url);`
    HttpSession::DataAwaiter data(std::string url);

    static HttpRequest requestFor(std::string url);

private:
    HttpSession& session_;
};

}  // namespace platform

#pragma once
// A request the back end answered but that did not give the kit what it asked for, as the
// underlying error of a VeskError: its text names the method, the path without its query (never
// a header, so never the token), the HTTP status and what was wrong with the answer.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace vesk {

class RequestError : public std::runtime_error {
public:
    RequestError(std::string method, std::string path, std::optional<int> status, std::string problem,
                 std::exception_ptr cause = nullptr);

    const std::string& method() const noexcept { return method_; }
    const std::string& path() const noexcept { return path_; }
    std::optional<int> status() const noexcept { return status_; }
    // The decoding failure behind it, when there was one.
    const std::exception_ptr& cause() const noexcept { return cause_; }

private:
    std::string method_;
    std::string path_;
    std::optional<int> status_;
    std::exception_ptr cause_;
};

// The token renewal that gave no token: the host's refresh callback answered none, failed, or
// was not installed.
class AuthenticationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `endpoint` as shown in errors: below "/v1", without its query.
std::string requestPathForErrors(const std::string& endpoint);

}  // namespace vesk

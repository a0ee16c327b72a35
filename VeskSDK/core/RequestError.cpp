/*
 * Builds the text of a RequestError from its method, path, optional status and problem, and
 * derives the path shown for an endpoint in errors.
 */
#include "VeskSDK/core/RequestError.hpp"

namespace vesk {
namespace {

std::string describe(const std::string& method, const std::string& path, std::optional<int> status,
                     const std::string& problem) {
    std::string text = method + " " + path;
    if (status) text += " answered " + std::to_string(*status);
    if (!problem.empty()) text += ": " + problem;
    return text;
}

}  // namespace

RequestError::RequestError(std::string method, std::string path, std::optional<int> status, std::string problem,
                           std::exception_ptr cause)
    : std::runtime_error(describe(method, path, status, problem)),
      method_(std::move(method)),
      path_(std::move(path)),
      status_(status),
      cause_(std::move(cause)) {}

std::string requestPathForErrors(const std::string& endpoint) {
    // Cuts at the first "?" or "#", so "/items?page=2" gives "/v1/items"; with neither, the whole
    // endpoint is kept.
    return "/v1" + endpoint.substr(0, endpoint.find_first_of("?#"));
}

}  // namespace vesk

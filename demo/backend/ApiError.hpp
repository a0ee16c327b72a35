#pragma once
// A request the back end refuses: the status to answer with and the text that goes into the envelope's "message".

#include <stdexcept>
#include <string>

namespace demo::backend {

class ApiError : public std::runtime_error {
public:
  ApiError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const noexcept { return status_; }

  static ApiError badRequest(const std::string& message) { return ApiError(400, message); }
  static ApiError notFound(const std::string& message) { return ApiError(404, message); }

private:
  int status_;
};

}  // namespace demo::backend

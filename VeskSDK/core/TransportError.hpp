#pragma once
// A request that produced no HTTP answer, as the underlying error of a VeskError. Its text names
// the method and the address without its query; never a header, so never the token.
#include <stdexcept>

#include "platform/foundation/HttpSession.hpp"

namespace vesk {

class TransportError : public std::runtime_error {
public:
    explicit TransportError(platform::HttpError error) : std::runtime_error(error.message), error_(std::move(error)) {}
    const platform::HttpError& error() const noexcept { return error_; }

private:
    platform::HttpError error_;
};

}  // namespace vesk

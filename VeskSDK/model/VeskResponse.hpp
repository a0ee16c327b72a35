#pragma once
// The envelope of every back-end answer, generic over its payload. "message" is required, so an error body that
// carries it counts as an answer (without payload) and one that lacks it does not decode at all.

#include <cstdint>
#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

template <class Payload>
struct VeskResponse {
  std::optional<Payload> data{};
  std::string message{};
  std::optional<std::string> next{};      // present (even empty) while further pages follow
  std::optional<std::string> previous{};
  std::optional<std::int64_t> count{};

  // Coding
  static VeskResponse decode(const platform::JsonDecoder& d) {
    VeskResponse response;
    response.data = d.optional<Payload>("data");
    response.message = d.require<std::string>("message");
    response.next = d.optional<std::string>("next");
    response.previous = d.optional<std::string>("previous");
    response.count = d.optional<std::int64_t>("count");
    return response;
  }
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("data", data);
    e.encode("message", message);
    e.encodeIfPresent("next", next);
    e.encodeIfPresent("previous", previous);
    e.encodeIfPresent("count", count);
  }

  // A copy; every given argument replaces its field, an absent one keeps it.
  struct Changes {
    std::optional<Payload> data{};
    std::optional<std::string> message{};
    std::optional<std::string> next{};
    std::optional<std::string> previous{};
    std::optional<std::int64_t> count{};
  };
  VeskResponse with(const Changes& changes) const {
    VeskResponse copy = *this;
    detail::applyChange(copy.data, changes.data);
    detail::applyChange(copy.message, changes.message);
    detail::applyChange(copy.next, changes.next);
    detail::applyChange(copy.previous, changes.previous);
    detail::applyChange(copy.count, changes.count);
    return copy;
  }
};

}  // namespace vesk

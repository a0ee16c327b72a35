#pragma once
// A refresh and access token pair as a token endpoint returns it, for hosts that want the kit's coding rules. The
// kit itself never reads one.

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

class VeskTokenResponse {
public:
  const std::optional<std::string>& refresh() const { return refresh_; }
  const std::string& access() const { return access_; }

  static VeskTokenResponse decode(const platform::JsonDecoder& d) {
    VeskTokenResponse pair;
    pair.refresh_ = d.optional<std::string>("refresh");
    pair.access_ = d.require<std::string>("access");
    return pair;
  }
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("refresh", refresh_);
    e.encode("access", access_);
  }

  // Given arguments replace their fields; absent ones keep them (so refresh cannot be cleared here).
  struct Changes {
    std::optional<std::string> refresh{};
    std::optional<std::string> access{};
  };
  VeskTokenResponse with(const Changes& c) const {
    VeskTokenResponse copy = *this;
    detail::applyChange(copy.refresh_, c.refresh);
    detail::applyChange(copy.access_, c.access);
    return copy;
  }

private:
  VeskTokenResponse() = default;  // made by decoding only
  std::optional<std::string> refresh_{};
  std::string access_{};
};

}  // namespace vesk

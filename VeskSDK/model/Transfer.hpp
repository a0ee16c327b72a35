#pragma once
// One movement of money into a goal.

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct Transfer {
  std::optional<std::string> type{};       // "goals", or anything else ("savings" among them)
  std::optional<double> amount{};
  std::optional<std::string> timestamp{};  // "yyyy-MM-d'T'HH:mm:ss.SSSSSS'Z'"

  // A new random identifier on every read: two reads of one transfer differ. No list may key rows by it (rows
  // would be rebuilt on every update); key them by position instead.
  std::string id() const;

  // The image asset of the row: "vesk_sdk_asset_transfer" for "goals", "vesk_sdk_asset_savings" otherwise.
  std::string leadingImage() const;

  static Transfer decode(const platform::JsonDecoder& d) {
    return Transfer{d.optional<std::string>("type"), d.optional<double>("amount"),
                    d.optional<std::string>("timestamp")};
  }
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("type", type);
    e.encodeIfPresent("amount", amount);
    e.encodeIfPresent("timestamp", timestamp);
  }

  auto fields() const { return std::tie(type, amount, timestamp); }
  friend bool operator==(const Transfer& a, const Transfer& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk

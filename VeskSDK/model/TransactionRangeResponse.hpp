#pragma once
// The payload of "/customers/current": who the customer is and the dates of the first and last transactions
// ("y-M-d" texts, read by the base view model).

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct TransactionRangeResponse {
  std::optional<std::string> extID{};
  std::optional<std::string> preferredCurrency{};
  std::optional<std::string> transactionsMinDate{};
  std::optional<std::string> transactionsMaxDate{};

  static TransactionRangeResponse decode(const platform::JsonDecoder& d) {
    return TransactionRangeResponse{d.optional<std::string>("ext_id"), d.optional<std::string>("preferred_currency"),
                                    d.optional<std::string>("transactions_min_date"),
                                    d.optional<std::string>("transactions_max_date")};
  }
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("ext_id", extID);
    e.encodeIfPresent("preferred_currency", preferredCurrency);
    e.encodeIfPresent("transactions_min_date", transactionsMinDate);
    e.encodeIfPresent("transactions_max_date", transactionsMaxDate);
  }

  auto fields() const { return std::tie(extID, preferredCurrency, transactionsMinDate, transactionsMaxDate); }
  friend bool operator==(const TransactionRangeResponse& a, const TransactionRangeResponse& b) {
    return recordsEqual(a, b);
  }
  static constexpr bool isHashable = true;
};

}  // namespace vesk

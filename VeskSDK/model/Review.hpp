#pragma once
// The state of the customer's report of wrong data on a transaction.

#include <optional>
#include <string>
#include <string_view>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

enum class Status { closed, reported, pending, inProgress, updated };

// Raw texts: "closed", "reported", "pending", "in_progress", "updated" (exact, case-sensitive).
std::string_view rawValue(Status status);
std::optional<Status> statusFromRawValue(std::string_view raw);
// A report the customer made that is still open (and can be cancelled).
bool isOpenReport(const std::optional<Status>& status);

struct Review {
  std::optional<Status> status{};
  std::optional<std::string> reportOpenDate{};
  std::optional<std::string> reportCloseDate{};

  static Review decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  auto fields() const { return std::tie(status, reportOpenDate, reportCloseDate); }
  friend bool operator==(const Review& a, const Review& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk

template <>
struct platform::JsonCoder<vesk::Status> {
  static vesk::Status decode(const JsonDecoder& d);
  static Json encode(vesk::Status status) { return std::string(vesk::rawValue(status)); }
};

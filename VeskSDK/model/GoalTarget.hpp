/*
 * Holds the plan the target query returns, each part optional, with JSON coding and field-wise
 * equality.
 */
#pragma once
// The plan the back end computes for a goal, from "/goal/target".

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct GoalTarget {
  std::optional<double> totalAmount{};
  std::optional<std::string> deadline{};  // "yyyy-MM"
  std::optional<double> amountPerMonth{};

  // The braces fill members in declaration order, so the keys here must follow total, deadline,
  // monthly amount.
  static GoalTarget decode(const platform::JsonDecoder& d) {
    return GoalTarget{d.optional<double>("total_amount"), d.optional<std::string>("deadline"),
                      d.optional<double>("amount_per_month")};
  }
  // Absent parts are left out of the object.
  void encode(platform::JsonEncoder& e) const {
    e.encodeIfPresent("total_amount", totalAmount);
    e.encodeIfPresent("deadline", deadline);
    e.encodeIfPresent("amount_per_month", amountPerMonth);
  }

  auto fields() const { return std::tie(totalAmount, deadline, amountPerMonth); }
  friend bool operator==(const GoalTarget& a, const GoalTarget& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk

/*
 * Holds the selected period's budget against spending as four required amounts, read from and
 * written to the same JSON keys. It also offers with for field-wise changes and equality over all
 * four fields.
 */
#pragma once
// The budget of the selected period against what was spent.

#include <optional>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct BudgetSummary {
  double budgetedAmount = 0;
  double spentAmount = 0;
  double expectedSpendValue = 0;
  double expectedSpendPercent = 0;

  static BudgetSummary decode(const platform::JsonDecoder& d) {
    // Decoding fails if any of the four keys is missing. The aggregate's argument order must match
    // the field order: budgeted, spent, expected value, expected percent.
    return BudgetSummary{d.require<double>("budgeted_amount"), d.require<double>("spent_amount"),
                         d.require<double>("expected_spend_value"), d.require<double>("expected_spend_percent")};
  }
  void encode(platform::JsonEncoder& e) const {
    e.encode("budgeted_amount", budgetedAmount);
    e.encode("spent_amount", spentAmount);
    e.encode("expected_spend_value", expectedSpendValue);
    e.encode("expected_spend_percent", expectedSpendPercent);
  }

  struct Changes {
    std::optional<double> budgetedAmount{};
    std::optional<double> spentAmount{};
    std::optional<double> expectedSpendValue{};
    std::optional<double> expectedSpendPercent{};
  };
  // Returns a changed copy: Changes{.spentAmount = 120} sets spent to 120 and keeps the other
  // three figures.
  BudgetSummary with(const Changes& c) const {
    BudgetSummary copy = *this;
    detail::applyChange(copy.budgetedAmount, c.budgetedAmount);
    detail::applyChange(copy.spentAmount, c.spentAmount);
    detail::applyChange(copy.expectedSpendValue, c.expectedSpendValue);
    detail::applyChange(copy.expectedSpendPercent, c.expectedSpendPercent);
    return copy;
  }

  auto fields() const { return std::tie(budgetedAmount, spentAmount, expectedSpendValue, expectedSpendPercent); }
  friend bool operator==(const BudgetSummary& a, const BudgetSummary& b) { return recordsEqual(a, b); }
};

}  // namespace vesk

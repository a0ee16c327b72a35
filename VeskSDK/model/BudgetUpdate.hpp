#pragma once
// The category budgets to set: the body of "PUT" to "/budget".

#include <cstdint>
#include <optional>
#include <vector>

#include "VeskSDK/model/CategoryBudget.hpp"

namespace vesk {

struct BudgetUpdate {
  std::vector<CategoryBudget> budget{};

  std::int64_t count() const { return static_cast<std::int64_t>(budget.size()); }

  // {"budget": [{"category_id": text, "budgeted_amount": number}, ...]} in list order; descriptions are never sent.
  platform::Json toMap() const;

  static BudgetUpdate decode(const platform::JsonDecoder& d) {
    return BudgetUpdate{d.require<std::vector<CategoryBudget>>("budget")};
  }
  void encode(platform::JsonEncoder& e) const { e.encode("budget", budget); }

  struct Changes {
    std::optional<std::vector<CategoryBudget>> budget{};
  };
  BudgetUpdate with(const Changes& c) const {
    BudgetUpdate copy = *this;
    detail::applyChange(copy.budget, c.budget);
    return copy;
  }

  auto fields() const { return std::tie(budget); }
  friend bool operator==(const BudgetUpdate& a, const BudgetUpdate& b) { return recordsEqual(a, b); }
};

}  // namespace vesk

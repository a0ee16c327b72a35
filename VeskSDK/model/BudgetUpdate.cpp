/*
 * Builds the request body by hand instead of through encode, so only the id and amount of each
 * entry are sent.
 */
#include "VeskSDK/model/BudgetUpdate.hpp"

namespace vesk {

platform::Json BudgetUpdate::toMap() const {
  platform::Json entries = platform::Json::array();
  for (const CategoryBudget& entry : budget) {
    entries.push_back({{"category_id", entry.categoryID}, {"budgeted_amount", entry.budgetedAmount}});
  }
  return platform::Json{{"budget", std::move(entries)}};
}

}  // namespace vesk

/*
 * One category's budgeted amount with an optional description, coded under category_id,
 * category_desc and budgeted_amount, with field-wise changes and equality.
 */
#pragma once
// One category's budget alone: the answer to the budget writes, and the entries of BudgetUpdate.

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct CategoryBudget {
  std::string categoryID{};
  std::optional<std::string> categoryDesc{};
  double budgetedAmount = 0;

  static CategoryBudget decode(const platform::JsonDecoder& d) {
    // Only the description may be missing; a row without an id or an amount fails to decode.
    return CategoryBudget{d.require<std::string>("category_id"), d.optional<std::string>("category_desc"),
                          d.require<double>("budgeted_amount")};
  }
  void encode(platform::JsonEncoder& e) const {
    e.encode("category_id", categoryID);
    // An absent description writes no key.
    e.encodeIfPresent("category_desc", categoryDesc);
    e.encode("budgeted_amount", budgetedAmount);
  }

  struct Changes {
    std::optional<std::string> categoryID{};
    std::optional<std::string> categoryDesc{};  // absent keeps the old description
    std::optional<double> budgetedAmount{};
  };
  // Because an unset change keeps the field, Changes cannot clear a description once it is set.
  CategoryBudget with(const Changes& c) const {
    CategoryBudget copy = *this;
    detail::applyChange(copy.categoryID, c.categoryID);
    detail::applyChange(copy.categoryDesc, c.categoryDesc);
    detail::applyChange(copy.budgetedAmount, c.budgetedAmount);
    return copy;
  }

  auto fields() const { return std::tie(categoryID, categoryDesc, budgetedAmount); }
  friend bool operator==(const CategoryBudget& a, const CategoryBudget& b) { return recordsEqual(a, b); }
};

}  // namespace vesk

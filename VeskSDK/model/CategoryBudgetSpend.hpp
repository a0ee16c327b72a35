#pragma once
// One category's budget against its spend: one row of the category budget list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/core/RecordCoding.hpp"
#include "VeskSDK/model/TileProtocol.hpp"

namespace vesk {

struct CategoryBudgetSpend {
  std::string categoryID{};
  std::string categoryDesc{};
  double budgetedAmount = 0;
  double spentAmount = 0;
  std::int64_t transactionsCount = 0;
  Category category{};

  // Lists of these rows are keyed by it.
  const std::string& id() const { return categoryID; }

  static CategoryBudgetSpend decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    std::optional<std::string> categoryID{};
    std::optional<std::string> categoryDesc{};
    std::optional<double> budgetedAmount{};
    std::optional<double> spentAmount{};
    std::optional<std::int64_t> transactionsCount{};
    std::optional<Category> category{};
  };
  CategoryBudgetSpend with(const Changes& changes) const;

  auto fields() const {
    return std::tie(categoryID, categoryDesc, budgetedAmount, spentAmount, transactionsCount, category);
  }
  friend bool operator==(const CategoryBudgetSpend& a, const CategoryBudgetSpend& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

// Id `categoryID`, value `spentAmount`, the category icon as leading image; title the category name.
std::shared_ptr<const CategoryTileProtocol> asTile(const CategoryBudgetSpend& row);

}  // namespace vesk

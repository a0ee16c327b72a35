/*
 * Pairs a category's budget with its spending and provides JSON coding, field-wise changes and a
 * tile adapter. asTile wraps the row in BudgetRowTile. The tile shows the nested category's name
 * and icon, uses the spent amount as its value, and has no subtitle or trailing text. It derives
 * the bar's fill from spent over budgeted.
 */
#include "VeskSDK/model/CategoryBudgetSpend.hpp"

#include <algorithm>

namespace vesk {

namespace {

class BudgetRowTile final : public CategoryTileProtocol {
public:
  explicit BudgetRowTile(CategoryBudgetSpend row) : row_(std::move(row)) {}
  // The tile's id is the row's category_id, not the nested category's categ_id.
  EitherIntOrString id() const override { return row_.categoryID; }
  std::string title() const override { return row_.category.name; }
  std::optional<std::string> subtitle() const override { return std::nullopt; }
  std::optional<std::string> trailing() const override { return std::nullopt; }
  double value() const override { return row_.spentAmount; }
  std::string leadingImage(platform::ColorScheme scheme) const override { return row_.category.getIconUrl(scheme); }
  std::optional<std::string> subtrailing() const override { return std::nullopt; }
  std::optional<std::string> subtrailingValue() const override { return std::nullopt; }
  // Share of the budget spent, and what is left of it (nothing below 0).
  double percentage() const override {
    // A budget of 0 or less gives 0 instead of dividing by it. Spending over budget gives more
    // than 1: 150 spent of 100 is 1.5.
    return row_.budgetedAmount > 0 ? row_.spentAmount / row_.budgetedAmount : 0;
  }
  // Clamped at 0: a share of 1.5 gives 1 - 1.5 = -0.5, which becomes 0, while 40 of 100 leaves
  // 0.6.
  double percentageLeft() const override { return std::max(0.0, 1 - percentage()); }

private:
  CategoryBudgetSpend row_;
};

}  // namespace

CategoryBudgetSpend CategoryBudgetSpend::decode(const platform::JsonDecoder& d) {
  CategoryBudgetSpend row;
  row.categoryID = d.require<std::string>("category_id");
  // Every key, including the nested category, is required; any missing one fails the whole row.
  row.categoryDesc = d.require<std::string>("category_desc");
  row.budgetedAmount = d.require<double>("budgeted_amount");
  row.spentAmount = d.require<double>("spent_amount");
  row.transactionsCount = d.require<std::int64_t>("transactions_count");
  row.category = d.require<Category>("category");
  return row;
}

void CategoryBudgetSpend::encode(platform::JsonEncoder& e) const {
  e.encode("category_id", categoryID);
  e.encode("category_desc", categoryDesc);
  e.encode("budgeted_amount", budgetedAmount);
  e.encode("spent_amount", spentAmount);
  e.encode("transactions_count", transactionsCount);
  e.encode("category", category);
}

CategoryBudgetSpend CategoryBudgetSpend::with(const Changes& c) const {
  CategoryBudgetSpend row = *this;
  detail::applyChange(row.categoryID, c.categoryID);
  detail::applyChange(row.categoryDesc, c.categoryDesc);
  detail::applyChange(row.budgetedAmount, c.budgetedAmount);
  detail::applyChange(row.spentAmount, c.spentAmount);
  detail::applyChange(row.transactionsCount, c.transactionsCount);
  detail::applyChange(row.category, c.category);
  return row;
}

std::shared_ptr<const CategoryTileProtocol> asTile(const CategoryBudgetSpend& row) {
  return std::make_shared<BudgetRowTile>(row);
}

}  // namespace vesk

#pragma once
// The sample back end's data behind a lock, with one operation per endpoint. Reads run side by side, writes one at
// a time; every write lasts for the life of the process. Requests the back end refuses throw ApiError.

#include <atomic>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "VeskSDK/model/GoalTarget.hpp"
#include "VeskSDK/model/TransactionRangeResponse.hpp"
#include "demo/backend/QueryParameters.hpp"
#include "demo/backend/SampleData.hpp"

namespace demo::backend {

// One page of a list and whether another follows.
template <class Item>
struct Page {
  std::vector<Item> items;
  bool hasNext = false;
  std::int64_t count = 0;  // items over all pages
};

// Page `page` (from 1) of `size` items out of `all`.
template <class Item>
Page<Item> pageOf(std::vector<Item> all, std::int64_t page, std::size_t size) {
  Page<Item> result;
  result.count = static_cast<std::int64_t>(all.size());
  const auto first = static_cast<std::size_t>(page - 1) * size;
  if (first < all.size()) {
    const std::size_t last = std::min(all.size(), first + size);
    result.items.assign(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(first)),
                        std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(last)));
    result.hasNext = last < all.size();
  }
  return result;
}

class SampleStore {
public:
  explicit SampleStore(SampleData data);

  // Customer and lookups
  vesk::TransactionRangeResponse customer() const;
  std::vector<vesk::Category> categories() const;
  std::vector<std::string> tags() const;
  std::vector<vesk::Account> accounts() const;
  std::vector<vesk::GoalType> goalTypes() const;

  // Transactions
  Page<vesk::VeskTransaction> transactions(const QueryParameters& query) const;
  vesk::VeskTransaction transaction(std::int64_t id) const;
  vesk::VeskTransaction updateTransaction(std::int64_t id, const platform::Json& body);

  // Spending
  vesk::AllCategorySpend categorySpend(const QueryParameters& query) const;
  vesk::Cashflow cashflow(const QueryParameters& query) const;
  Page<vesk::BrandSpend> brandSpend(const QueryParameters& query) const;

  // Budgets
  vesk::BudgetSummary budgetSummary(const QueryParameters& query) const;
  std::vector<vesk::CategoryBudgetSpend> categoryBudgetSpend(const QueryParameters& query) const;
  std::vector<vesk::CategoryBudget> setCategoryBudgets(const platform::Json& body);
  std::vector<vesk::CategoryBudget> setMonthlyBudget(const platform::Json& body);

  // Goals
  Page<vesk::Goal> goals(const QueryParameters& query) const;
  vesk::Goal goal(std::int64_t id) const;
  vesk::Goal createGoal(const platform::Json& body);
  vesk::Goal updateGoal(std::int64_t id, const platform::Json& body);
  vesk::Goal deleteGoal(std::int64_t id);
  vesk::GoalTarget goalTarget(const QueryParameters& query) const;
  vesk::Goal addFunds(std::int64_t id, const platform::Json& body);
  std::vector<vesk::Goal> allocateSavings(const platform::Json& body);
  // What the plan has saved so far and no goal has taken yet: what an allocation hands out.
  double savingsLeftToAllocate() const;

  // Savings plan
  vesk::Savings savings(const QueryParameters& query) const;
  // POST (`create`) sets up or replaces the plan; PATCH replaces an existing one.
  vesk::Savings setSavings(const platform::Json& body, bool create);
  // As for a customer who never set one up: no plan and no round-ups.
  void removeSavingsPlan();

  // Pictures, by path below "/media/"
  std::optional<MediaFile> media(const std::string& path) const;

  // The last day of the data ("today" when the store was made).
  Day today() const { return data_.today; }

private:
  struct Period {
    Day start;
    Day end;
  };
  struct Filter;

  Period periodOf(const QueryParameters& query) const;
  Filter filterOf(const QueryParameters& query) const;
  bool matches(const Filter& filter, const StoredTransaction& stored) const;
  bool isSpend(const Filter& filter, const StoredTransaction& stored) const;
  bool isIncome(const Filter& filter, const StoredTransaction& stored) const;

  const vesk::Category* findCategory(const std::string& id) const;
  StoredTransaction& storedTransaction(std::int64_t id);
  const StoredTransaction& storedTransaction(std::int64_t id) const;
  vesk::Goal& storedGoal(std::int64_t id);
  const vesk::Goal& storedGoal(std::int64_t id) const;
  std::vector<vesk::CategoryBudget> categoryBudgetsLocked() const;
  vesk::SavingsValues savingsValues(Period period) const;
  double unallocatedSavings() const;
  void applyChoices(vesk::Goal& goal, const vesk::Goal& sent) const;
  void applyPlan(vesk::Goal& goal) const;
  void applyPicture(vesk::Goal& goal, const std::string& dataUrl);
  void creditGoal(vesk::Goal& goal, const char* transferType, double amount);
  void recomputeRoundUps();

  mutable std::shared_mutex mutex_;
  SampleData data_;
  double allocatedSavings_ = 0;  // savings of the plan already handed to goals
  // The months of the period of the latest category budget listing. The kit saves category budgets without a
  // period: what it sends are figures of the period it listed, so they are stored per month by that length.
  mutable std::atomic<int> listedBudgetMonths_{1};
};

}  // namespace demo::backend

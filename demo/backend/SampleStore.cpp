/*
 * Serves the demo back end's sample data from one SampleData held in memory: listing and editing
 * transactions, spending by category and brand, budgets, and plain lookups. Each query first
 * becomes a Filter through filterOf, and matches then decides which stored transactions count.
 * isSpend and isIncome leave out moves between own accounts unless the filter names the transfers
 * category. Readers take a shared lock on mutex_ and writers a unique one; categoryBudgetsLocked
 * and findCategory expect the caller to hold it. categoryBudgetSpend records the month count it
 * listed, and setCategoryBudgets later divides by that count, so a listing is expected before an
 * update.
 */
#include "demo/backend/SampleStore.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>

#include "demo/backend/ApiError.hpp"
#include "demo/backend/BodyReading.hpp"
#include "platform/runtime/Clock.hpp"

namespace demo::backend {

namespace {

// Rows per page that pageOf gets for transactions and for brand spending.
constexpr std::size_t kTransactionPageSize = 20;
constexpr std::size_t kBrandPageSize = 20;
constexpr const char* kOtherCategoryId = "19";  // the catch-all category the kit always lists

// std::tolower works byte by byte; the cast to unsigned char keeps bytes above 127 out of the
// negative range it does not accept.
std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// False when the field is absent; otherwise a case-insensitive substring test. The needle must
// already be lower case, as filterOf stores the search.
bool contains(const std::optional<std::string>& text, const std::string& needle) {
  return text && lowercase(*text).find(needle) != std::string::npos;
}

// Open means reported, pending or in progress; no review or no status means not open.
bool isOpenReport(const vesk::VeskTransaction& t) {
  if (!t.review || !t.review->status) return false;
  const vesk::Status status = *t.review->status;
  return status == vesk::Status::reported || status == vesk::Status::pending || status == vesk::Status::inProgress;
}

// The kit offers to cancel an updated report too, so taking it back must close it as well.
bool isCancellableReport(const vesk::VeskTransaction& t) {
  return isOpenReport(t) || (t.review && t.review->status == vesk::Status::updated);
}

}  // namespace

// ------------------------------------------------------------------------------------------------ Filters

struct SampleStore::Filter {
  // Inclusive at both ends, as matches compares it.
  Period period;
  // Empty means any category; otherwise the transaction's category must be one of these.
  std::vector<std::string> categories;
  // Empty means any; otherwise sharing one tag with the transaction is enough.
  std::vector<std::string> tags;
  bool reported = false;
  // With both income and spend set, either kind passes; with neither, direction is not filtered.
  bool income = false;
  bool spend = false;
  bool roundedOnly = false;
  std::string search;  // lower case
  std::string brandId;
  bool namesTransfers = false;  // moves between own accounts count only when asked for by category
};

SampleStore::SampleStore(SampleData data) : data_(std::move(data)) {
  // Part of what the plan has saved so far already went to goals; the rest waits to be allocated.
  if (data_.savingsConfig) {
    // 60% of what savingsValues reports as saved from savingsStart to today, rounded; 0 when it
    // reports no figure. Example: 1000 saved gives 600 allocated.
    allocatedSavings_ = roundAmount(savingsValues({data_.savingsStart, data_.today}).savings.value_or(0) * 0.6);
  }
}

SampleStore::Period SampleStore::periodOf(const QueryParameters& query) const {
  std::optional<Day> end;
  std::optional<Day> start;
  if (const auto text = query.value("end_date")) {
    end = parseDate(*text);
    if (!end) throw ApiError::badRequest("end_date must be a date written as year-month-day.");
  }
  if (const auto text = query.value("start_date")) {
    start = parseDate(*text);
    if (!start) throw ApiError::badRequest("start_date must be a date written as year-month-day.");
  }
  // No end_date means the data's today; no start_date means the first of the end's month, so a
  // query without dates is month to date. Example: today 14 March gives 1 to 14 March.
  const Day to = end.value_or(data_.today);
  const Day from = start.value_or(firstOfMonth(to));
  if (from > to) throw ApiError::badRequest("start_date must not be after end_date.");
  return Period{from, to};
}

SampleStore::Filter SampleStore::filterOf(const QueryParameters& query) const {
  Filter filter;
  filter.period = periodOf(query);
  filter.categories = query.values("category_id");
  filter.tags = query.values("tags");
  // Only the value "reported" is accepted; any other value is rejected rather than ignored.
  if (const auto status = query.value("report_status")) {
    if (*status != "reported") throw ApiError::badRequest("report_status can only be \"reported\".");
    filter.reported = true;
  }
  filter.income = query.flag("is_income");
  filter.spend = query.flag("is_spend");
  filter.roundedOnly = query.flag("rounded_amount");
  filter.search = lowercase(query.value("search").value_or(""));
  filter.brandId = query.value("brand_id").value_or("");
  // Naming the transfers category among category_id lets transfers count as spend or income.
  filter.namesTransfers = std::find(filter.categories.begin(), filter.categories.end(), data_.transfersCategoryId) !=
                          filter.categories.end();
  return filter;
}

// Negative amounts are spend and positive ones are income, so a zero amount is neither.
bool SampleStore::isSpend(const Filter& filter, const StoredTransaction& stored) const {
  return stored.record.amount < 0 && (filter.namesTransfers || stored.record.categoryID != data_.transfersCategoryId);
}

bool SampleStore::isIncome(const Filter& filter, const StoredTransaction& stored) const {
  return stored.record.amount > 0 && (filter.namesTransfers || stored.record.categoryID != data_.transfersCategoryId);
}

bool SampleStore::matches(const Filter& filter, const StoredTransaction& stored) const {
  const vesk::VeskTransaction& t = stored.record;
  if (stored.day < filter.period.start || stored.day > filter.period.end) return false;
  if (!filter.categories.empty() &&
      std::find(filter.categories.begin(), filter.categories.end(), t.categoryID) == filter.categories.end()) {
    return false;
  }
  if (!filter.tags.empty()) {
    // A transaction without tags is treated as having none, so it fails any tag filter.
    const auto& tags = t.tags ? *t.tags : std::vector<std::string>{};
    const bool any = std::any_of(filter.tags.begin(), filter.tags.end(), [&tags](const std::string& tag) {
      return std::find(tags.begin(), tags.end(), tag) != tags.end();
    });
    if (!any) return false;
  }
  if (filter.reported && !isOpenReport(t)) return false;
  if ((filter.income || filter.spend) && !((filter.income && isIncome(filter, stored)) ||
                                           (filter.spend && isSpend(filter, stored)))) {
    return false;
  }
  if (filter.roundedOnly && !t.roundedAmount) return false;
  if (!filter.brandId.empty() && stored.brandId != filter.brandId) return false;
  if (!filter.search.empty()) {
    const std::string& s = filter.search;
    // Searches the raw description, brand name, note, category name and then each tag; a hit in
    // any one is enough.
    bool found = contains(t.rawDescription, s) || contains(t.brandName, s) || contains(t.userNote, s) ||
                 contains(t.category.name, s);
    if (!found && t.tags) {
      found = std::any_of(t.tags->begin(), t.tags->end(), [&s](const std::string& tag) { return contains(tag, s); });
    }
    if (!found) return false;
  }
  return true;
}

// ------------------------------------------------------------------------------------------------ Lookups

vesk::TransactionRangeResponse SampleStore::customer() const {
  std::shared_lock lock(mutex_);
  vesk::TransactionRangeResponse range;
  range.extID = data_.customerId;
  range.preferredCurrency = "AED";
  // The first and last entries hold the earliest and latest days because the list is kept in date
  // order. With no transactions the range dates stay unset.
  if (!data_.transactions.empty()) {
    range.transactionsMinDate = dateText(data_.transactions.front().day);
    range.transactionsMaxDate = dateText(data_.transactions.back().day);
  }
  return range;
}

std::vector<vesk::Category> SampleStore::categories() const {
  std::shared_lock lock(mutex_);
  return data_.categories;
}

std::vector<std::string> SampleStore::tags() const {
  std::shared_lock lock(mutex_);
  // A set merges duplicates and sorts, so each tag appears once in byte order. Extra tags are
  // included even when no transaction uses them.
  std::set<std::string> all(data_.extraTags.begin(), data_.extraTags.end());
  for (const StoredTransaction& stored : data_.transactions) {
    if (stored.record.tags) all.insert(stored.record.tags->begin(), stored.record.tags->end());
  }
  return {all.begin(), all.end()};
}

std::vector<vesk::Account> SampleStore::accounts() const {
  std::shared_lock lock(mutex_);
  return data_.accounts;
}

std::vector<vesk::GoalType> SampleStore::goalTypes() const {
  std::shared_lock lock(mutex_);
  return data_.goalTypes;
}

std::optional<MediaFile> SampleStore::media(const std::string& path) const {
  std::shared_lock lock(mutex_);
  const auto found = data_.media.find(path);
  if (found == data_.media.end()) return std::nullopt;
  return found->second;
}

// Linear scan returning a pointer into data_.categories, or null for an unknown id. The pointer
// holds only while the lock is held and the list is unchanged.
const vesk::Category* SampleStore::findCategory(const std::string& id) const {
  for (const vesk::Category& category : data_.categories) {
    if (category.categID == id) return &category;
  }
  return nullptr;
}

// ------------------------------------------------------------------------------------------------ Transactions

Page<vesk::VeskTransaction> SampleStore::transactions(const QueryParameters& query) const {
  const Filter filter = filterOf(query);
  const std::int64_t page = query.page();
  // Defaults to newest first. A leading "-" means descending, and only transaction_date or amount
  // is accepted after it.
  std::string ordering = query.value("ordering").value_or("-transaction_date");
  const bool descending = !ordering.empty() && ordering.front() == '-';
  if (descending) ordering.erase(0, 1);
  if (ordering != "transaction_date" && ordering != "amount") {
    throw ApiError::badRequest("ordering can be transaction_date or amount, with \"-\" in front for descending.");
  }

  // Filter and ordering are parsed before locking, so a malformed query throws without holding the
  // lock.
  std::shared_lock lock(mutex_);
  std::vector<const StoredTransaction*> found;
  for (const StoredTransaction& stored : data_.transactions) {
    if (matches(filter, stored)) found.push_back(&stored);
  }
  const bool byAmount = ordering == "amount";
  // Ties break on id, so equal dates or amounts keep a fixed order. sortKey is cast to double so
  // that both branches yield the same pair type.
  std::stable_sort(found.begin(), found.end(), [byAmount, descending](const StoredTransaction* a, const StoredTransaction* b) {
    const auto key = [byAmount](const StoredTransaction* s) {
      return byAmount ? std::make_pair(s->record.amount, s->record.id)
                      : std::make_pair(static_cast<double>(s->sortKey), s->record.id);
    };
    // Descending swaps the arguments rather than negating, which keeps the comparison a strict
    // weak order.
    return descending ? key(b) < key(a) : key(a) < key(b);
  });
  std::vector<vesk::VeskTransaction> records;
  records.reserve(found.size());
  for (const StoredTransaction* stored : found) records.push_back(stored->record);
  return pageOf(std::move(records), page, kTransactionPageSize);
}

vesk::VeskTransaction SampleStore::transaction(std::int64_t id) const {
  std::shared_lock lock(mutex_);
  return storedTransaction(id).record;
}

StoredTransaction& SampleStore::storedTransaction(std::int64_t id) {
  // Reuses the const lookup and removes const from its result, so both overloads throw the same
  // not-found error.
  return const_cast<StoredTransaction&>(static_cast<const SampleStore*>(this)->storedTransaction(id));
}

const StoredTransaction& SampleStore::storedTransaction(std::int64_t id) const {
  // Ids grow with the date, so the list is sorted by id too.
  const auto found = std::lower_bound(data_.transactions.begin(), data_.transactions.end(), id,
                                      [](const StoredTransaction& s, std::int64_t value) { return s.record.id < value; });
  // lower_bound finds the first id not below the one sought. Only an exact match counts; anything
  // else is reported as not found.
  if (found == data_.transactions.end() || found->record.id != id) {
    throw ApiError::notFound("Transaction " + std::to_string(id) + " was not found.");
  }
  return *found;
}

vesk::VeskTransaction SampleStore::updateTransaction(std::int64_t id, const platform::Json& body) {
  // The body is read and checked against the address before the lock is taken.
  const TransactionChange change = readTransactionChange(body);
  if (change.id && *change.id != id) throw ApiError::badRequest("The body's id does not match the address.");

  std::unique_lock lock(mutex_);
  StoredTransaction& stored = storedTransaction(id);
  // Changes apply to a copy that is written back only at the end, so an error thrown part way
  // leaves the stored record untouched.
  vesk::VeskTransaction t = stored.record;
  // Checked before any change because the steps below dereference findCategory's result for this
  // id.
  if (change.userEditedCategoryId && findCategory(*change.userEditedCategoryId) == nullptr) {
    throw ApiError::badRequest("Category " + *change.userEditedCategoryId + " does not exist.");
  }
  if (change.userNote) t.userNote = *change.userNote;
  if (change.tags) t.tags = *change.tags;

  // Setting any of the logo, brand or category flags to false files a new report; a true flag
  // never does.
  bool reported = false;
  if (change.isLogoValid) {
    reported = reported || !*change.isLogoValid;
    t.isLogoValid = *change.isLogoValid;
  }
  if (change.isBrandValid) {
    reported = reported || !*change.isBrandValid;
    t.isBrandValid = *change.isBrandValid;
    // Confirming the brand drops an earlier edited brand name, but a name sent in the same body is
    // applied next and wins.
    if (*change.isBrandValid) t.userEditedBrandName.reset();
  }
  if (change.userEditedBrandName) t.userEditedBrandName = *change.userEditedBrandName;
  if (change.isCategoryValid) {
    reported = reported || !*change.isCategoryValid;
    t.isCategoryValid = *change.isCategoryValid;
    // Confirming the category clears the user's pick and the suggestion; an id or name sent in the
    // same body is applied after this and wins.
    if (*change.isCategoryValid) {
      t.userEditedCategoryId.reset();
      t.suggestedCategory.reset();
    }
  }
  // An id takes precedence over a name, and an empty name is ignored.
  if (change.userEditedCategoryId) {
    t.userEditedCategoryId = *change.userEditedCategoryId;
    t.suggestedCategory = *findCategory(*change.userEditedCategoryId);
  } else if (change.userEditedCategoryName && !change.userEditedCategoryName->empty()) {
    // A name of the customer's own is filed under the catch-all category, carrying that name.
    vesk::Category custom = *findCategory(kOtherCategoryId);
    custom.name = *change.userEditedCategoryName;
    t.userEditedCategoryId = custom.categID;
    t.suggestedCategory = custom;
  }

  const platform::Date now = platform::Clock::current()->now();
  const Day today = dayOf(now);
  // Seconds since today's midnight, used as the time of day in the review's timestamps.
  const auto secondOfDay = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now - today).count());
  // A new report replaces any earlier review outright. Otherwise, once all three flags hold again
  // and the review is open or updated, it is closed at the current time.
  if (reported) {
    vesk::Review review;
    review.status = vesk::Status::reported;
    review.reportOpenDate = timestampText(today, secondOfDay, 0);
    t.review = review;
  } else if (t.isBrandValid && t.isLogoValid && t.isCategoryValid && isCancellableReport(t)) {
    // Everything stands again: the customer took the report back.
    t.review->status = vesk::Status::closed;
    t.review->reportCloseDate = timestampText(today, secondOfDay, 0);
  }
  // Written back while the unique lock is still held; the caller gets the same copy.
  stored.record = t;
  return t;
}

// ------------------------------------------------------------------------------------------------ Spending

vesk::AllCategorySpend SampleStore::categorySpend(const QueryParameters& query) const {
  const Filter filter = filterOf(query);
  std::shared_lock lock(mutex_);
  std::vector<vesk::CategorySpend> rows;
  double total = 0;
  for (const vesk::Category& category : data_.categories) {
    vesk::CategorySpend row;
    row.categoryID = category.categID;
    row.categoryDesc = category.name;
    row.category = category;
    for (const StoredTransaction& stored : data_.transactions) {
      // Only this category's filtered transactions that are spend or income are summed. The amount
      // is signed, so income offsets spend: -50 and +20 give -30.
      if (stored.record.categoryID != category.categID || !matches(filter, stored)) continue;
      if (!isSpend(filter, stored) && !isIncome(filter, stored)) continue;
      row.count += 1;
      row.amount += stored.record.amount;
    }
    // Categories with no counted transaction are left out.
    if (row.count == 0) continue;
    row.amount = roundAmount(row.amount);
    // The total adds up the rounded row amounts, income included.
    total += row.amount;
    rows.push_back(row);
  }
  // Largest magnitude first, whatever the sign; the stable sort keeps category order for equal
  // magnitudes.
  std::stable_sort(rows.begin(), rows.end(), [](const vesk::CategorySpend& a, const vesk::CategorySpend& b) {
    return std::fabs(a.amount) > std::fabs(b.amount);
  });
  vesk::AllCategorySpend result;
  result.spend = rows;
  result.totalSpend = roundAmount(total);
  return result;
}

vesk::Cashflow SampleStore::cashflow(const QueryParameters& query) const {
  const Filter filter = filterOf(query);
  std::shared_lock lock(mutex_);
  vesk::Cashflow result;
  for (const StoredTransaction& stored : data_.transactions) {
    if (!matches(filter, stored)) continue;
    // By sign, a transaction can be spend or income but not both. Spend stays negative in
    // totalSpend.
    if (isSpend(filter, stored)) result.totalSpend += stored.record.amount;
    if (isIncome(filter, stored)) result.totalIncome += stored.record.amount;
  }
  result.totalSpend = roundAmount(result.totalSpend);
  result.totalIncome = roundAmount(result.totalIncome);
  // The resolved period is echoed back, with the defaults filled in.
  result.startDate = dateText(filter.period.start);
  result.endDate = dateText(filter.period.end);
  return result;
}

Page<vesk::BrandSpend> SampleStore::brandSpend(const QueryParameters& query) const {
  const Filter filter = filterOf(query);
  const std::int64_t page = query.page();
  std::shared_lock lock(mutex_);
  std::vector<vesk::BrandSpend> rows;
  for (const Brand& brand : data_.brands) {
    vesk::BrandSpend row;
    row.brandID = brand.id;
    row.brandName = brand.name;
    row.brandLogoURL = brand.logo;
    row.currencyCode = "AED";
    for (const StoredTransaction& stored : data_.transactions) {
      // Only spend counts for brands; income tied to a brand is skipped.
      if (stored.brandId != brand.id || !matches(filter, stored) || !isSpend(filter, stored)) continue;
      row.transactionCount += 1;
      row.amount += stored.record.amount;
    }
    // Brands without matching spend are dropped before paging, so the pages hold only brands with
    // spend.
    if (row.transactionCount == 0) continue;
    row.amount = roundAmount(row.amount);
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const vesk::BrandSpend& a, const vesk::BrandSpend& b) {
    return std::fabs(a.amount) > std::fabs(b.amount);
  });
  return pageOf(std::move(rows), page, kBrandPageSize);
}

// ------------------------------------------------------------------------------------------------ Budgets

vesk::BudgetSummary SampleStore::budgetSummary(const QueryParameters& query) const {
  const Filter filter = filterOf(query);
  std::shared_lock lock(mutex_);
  vesk::BudgetSummary summary;
  // The monthly budget times the month count monthsTouched gives for the period.
  summary.budgetedAmount = data_.monthlyBudget * monthsTouched(filter.period.start, filter.period.end);
  double spent = 0;
  for (const StoredTransaction& stored : data_.transactions) {
    if (matches(filter, stored) && isSpend(filter, stored)) spent += stored.record.amount;
  }
  // Spend amounts are negative, so their magnitude is reported.
  summary.spentAmount = roundAmount(std::fabs(spent));
  // How much of the budgeted months has gone by, today included.
  const Day first = firstOfMonth(filter.period.start);
  const Day last = lastOfMonth(filter.period.end);
  const auto length = static_cast<double>((last - first).count() + 1);
  const auto elapsed = static_cast<double>((std::min(data_.today, last) - first).count() + 1);
  // Example: period 1 to 31 March and today 15 March give a length of 31, 15 elapsed and a share
  // of about 0.48. A past period gives 1, and a future one comes out zero or negative and is
  // clamped to 0.
  const double share = std::clamp(elapsed / length, 0.0, 1.0);
  summary.expectedSpendValue = roundAmount(summary.budgetedAmount * share);
  summary.expectedSpendPercent = roundAmount(share * 100);
  return summary;
}

std::vector<vesk::CategoryBudgetSpend> SampleStore::categoryBudgetSpend(const QueryParameters& query) const {
  Filter filter = filterOf(query);
  std::shared_lock lock(mutex_);
  std::vector<vesk::CategoryBudgetSpend> rows;
  const int months = monthsTouched(filter.period.start, filter.period.end);
  // Records the months of the listed period, at least 1, for setCategoryBudgets to divide by. It
  // is atomic because it is written under only a shared lock.
  listedBudgetMonths_.store(std::max(1, months));
  for (const vesk::Category& category : data_.categories) {
    vesk::CategoryBudgetSpend row;
    row.categoryID = category.categID;
    row.categoryDesc = category.name;
    row.category = category;
    const auto budget = data_.categoryBudgets.find(category.categID);
    // A category without a budget counts as 0 per month.
    const double monthly = budget == data_.categoryBudgets.end() ? 0 : budget->second;
    row.budgetedAmount = roundAmount(monthly * months);
    double spent = 0;
    for (const StoredTransaction& stored : data_.transactions) {
      if (stored.record.categoryID != category.categID || !matches(filter, stored) || !isSpend(filter, stored)) continue;
      row.transactionsCount += 1;
      spent += stored.record.amount;
    }
    row.spentAmount = roundAmount(std::fabs(spent));
    // A category is listed if it has a budget or any counted spend.
    if (monthly > 0 || row.transactionsCount > 0) rows.push_back(row);
  }
  return rows;
}

// The caller must hold mutex_. Only categories with a stored budget appear, each at its monthly
// figure, rounded.
std::vector<vesk::CategoryBudget> SampleStore::categoryBudgetsLocked() const {
  std::vector<vesk::CategoryBudget> rows;
  for (const vesk::Category& category : data_.categories) {
    const auto budget = data_.categoryBudgets.find(category.categID);
    if (budget == data_.categoryBudgets.end()) continue;
    vesk::CategoryBudget row;
    row.categoryID = category.categID;
    row.categoryDesc = category.name;
    row.budgetedAmount = roundAmount(budget->second);
    rows.push_back(row);
  }
  return rows;
}

std::vector<vesk::CategoryBudget> SampleStore::setCategoryBudgets(const platform::Json& body) {
  const vesk::BudgetUpdate update = decodeBody<vesk::BudgetUpdate>(body);
  std::unique_lock lock(mutex_);
  // Every entry is checked before any is stored, so one bad entry leaves all budgets unchanged.
  for (const vesk::CategoryBudget& entry : update.budget) {
    if (findCategory(entry.categoryID) == nullptr) {
      throw ApiError::badRequest("Category " + entry.categoryID + " does not exist.");
    }
    requireAmount(entry.budgetedAmount, "budgeted_amount", true);
  }
  // Kept unrounded per month, so the period's figure reads back as it was sent.
  const int months = listedBudgetMonths_.load();
  for (const vesk::CategoryBudget& entry : update.budget) {
    data_.categoryBudgets[entry.categoryID] = roundAmount(entry.budgetedAmount) / months;
  }
  // The reply gives per-month figures, not the period figure that was sent.
  return categoryBudgetsLocked();
}

std::vector<vesk::CategoryBudget> SampleStore::setMonthlyBudget(const platform::Json& body) {
  // Read and checked by readMonthlyBudget before locking; the reply lists the category budgets,
  // which this call leaves unchanged.
  const double amount = readMonthlyBudget(body);
  std::unique_lock lock(mutex_);
  data_.monthlyBudget = roundAmount(amount);
  return categoryBudgetsLocked();
}

}  // namespace demo::backend

// The goal and savings-plan half of SampleStore.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "demo/backend/ApiError.hpp"
#include "demo/backend/BodyReading.hpp"
#include "demo/backend/SampleStore.hpp"
#include "VeskSDK/core/Money.hpp"
#include "platform/runtime/Clock.hpp"

namespace demo::backend {

namespace {

constexpr std::size_t kGoalPageSize = 10;

// A goal with no status counts as not completed, because an empty optional never equals one
// holding "completed".
bool isCompleted(const vesk::Goal& goal) { return goal.status == std::optional<std::string>("completed"); }

// Splits the clock's current instant into its day and the microseconds since that day began. It
// then passes whole seconds and the leftover microseconds. For example, 3723.5 s into the day
// gives 3723 and 500000.
std::string nowTimestamp() {
  const platform::Date now = platform::Clock::current()->now();
  const Day day = dayOf(now);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - day).count();
  return timestampText(day, static_cast<int>(micros / 1000000), static_cast<int>(micros % 1000000));
}

// Refuses an absent or empty value, and any text with characters after the number, such as
// "12abc". Only then does it apply requireAmount's check, with the same false flag used for
// total_amount and amount_per_month elsewhere.
double queryAmount(const QueryParameters& query, const char* key) {
  const std::string text = query.value(key).value_or("");
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw ApiError::badRequest(std::string(key) + " must be a number.");
  }
  requireAmount(value, key, false);
  return value;
}

// Months from this month to the deadline month; the deadline must not have passed.
int monthsUntil(Day today, Day deadline) {
  // A deadline in the current month gives 0 and is counted as 1 month, so callers that divide by
  // the result never divide by zero.
  const int months = monthsBetween(today, deadline);
  if (months < 0) throw ApiError::badRequest("The deadline must not be in the past.");
  return std::max(1, months);
}

}  // namespace

// ------------------------------------------------------------------------------------------------ Goals

const vesk::Goal& SampleStore::storedGoal(std::int64_t id) const {
  // Linear search over the goals in creation order; callers must already hold mutex_. A missing id
  // ends the request as not found.
  for (const vesk::Goal& goal : data_.goals) {
    if (goal.id == id) return goal;
  }
  throw ApiError::notFound("Goal " + std::to_string(id) + " was not found.");
}

vesk::Goal& SampleStore::storedGoal(std::int64_t id) {
  // The non-const lookup reuses the const one; the const_cast only removes the const that the
  // static_cast just added.
  return const_cast<vesk::Goal&>(static_cast<const SampleStore*>(this)->storedGoal(id));
}

Page<vesk::Goal> SampleStore::goals(const QueryParameters& query) const {
  periodOf(query);  // goals are not bound to a period, but a malformed one is still refused
  // Checking the page, status and ordering before locking means a refused request never waits on
  // the store.
  const std::int64_t page = query.page();
  const std::optional<std::string> status = query.value("status");
  if (status && *status != "in_progress" && *status != "completed") {
    throw ApiError::badRequest("status must be in_progress or completed.");
  }
  std::string ordering = query.value("ordering").value_or("");
  // A leading '-' asks for descending order, so "-deadline" sorts by deadline, latest first.
  const bool descending = !ordering.empty() && ordering.front() == '-';
  if (descending) ordering.erase(0, 1);
  // transaction_date is accepted and, through the key below, sorts like deadline.
  if (!ordering.empty() && ordering != "transaction_date" && ordering != "deadline" && ordering != "amount" &&
      ordering != "saved_amount") {
    throw ApiError::badRequest("ordering can be transaction_date, deadline, amount or saved_amount.");
  }

  std::shared_lock lock(mutex_);
  std::vector<vesk::Goal> found;
  for (const vesk::Goal& goal : data_.goals) {
    // With no status filter every goal is listed; with one, a goal without a status never matches.
    if (!status || goal.status == status) found.push_back(goal);
  }
  if (!ordering.empty()) {
    // A goal's date is its deadline; amounts are the totals to save, or what is saved so far.
    const auto key = [&ordering](const vesk::Goal& goal) -> std::pair<double, std::string> {
      if (ordering == "amount") return {goal.totalAmount.value_or(0), ""};
      if (ordering == "saved_amount") return {goal.savedAmount.value_or(0), ""};
      return {0, goal.deadline.value_or("9999-12")};
    };
    // stable_sort keeps creation order among equal keys. Descending swaps the arguments rather
    // than negating the result, so ties stay in that order too.
    std::stable_sort(found.begin(), found.end(), [&key, descending](const vesk::Goal& a, const vesk::Goal& b) {
      return descending ? key(b) < key(a) : key(a) < key(b);
    });
  }
  return pageOf(std::move(found), page, kGoalPageSize);
}

vesk::Goal SampleStore::goal(std::int64_t id) const {
  std::shared_lock lock(mutex_);
  // Returns a copy taken under the shared lock, so the caller never sees later changes.
  return storedGoal(id);
}

// Works out the half of the plan the customer did not give: the deadline of a monthly amount, or the monthly amount
// that reaches the total by the deadline.
void SampleStore::applyPlan(vesk::Goal& goal) const {
  if (!goal.totalAmount) throw ApiError::badRequest("total_amount is required.");
  requireAmount(*goal.totalAmount, "total_amount", false);
  // What is still to save, never below zero: a goal already saved past its total has 0 left.
  const double left = std::max(0.0, *goal.totalAmount - goal.savedAmount.value_or(0));
  if (goal.rule == std::optional<std::string>("by_amount")) {
    if (!goal.amountPerMonth) throw ApiError::badRequest("amount_per_month is required for a plan by amount.");
    requireAmount(*goal.amountPerMonth, "amount_per_month", false);
    // Subtracting 1e-9 stops a float error from adding a month to an exact division. For example,
    // 1000 left at 250 a month gives 4, and 1000 at 300 gives ceil(3.33) = 4.
    const auto months = static_cast<int>(std::ceil(left / *goal.amountPerMonth - 1e-9));
    // The deadline counts from the first of the current month, and is at least one month ahead
    // even when nothing is left.
    goal.deadline = monthText(addMonths(firstOfMonth(data_.today), std::max(1, months)));
  } else if (goal.rule == std::optional<std::string>("by_date")) {
    const std::optional<Day> deadline = goal.deadline ? parseMonth(*goal.deadline) : std::nullopt;
    if (!deadline) throw ApiError::badRequest("deadline must be a month written as yyyy-MM for a plan by date.");
    // The deadline is written back in the normalised form parseMonth accepted.
    goal.deadline = monthText(*deadline);
    // The monthly amount spreads what is left over the months to the deadline; 1200 left over 3
    // months gives 400.
    goal.amountPerMonth = roundAmount(left / monthsUntil(data_.today, *deadline));
  } else {
    throw ApiError::badRequest("rule must be by_amount or by_date.");
  }
  // Status follows the plan, so a total at or below the saved amount completes the goal at once.
  goal.status = left > 0 ? "in_progress" : "completed";
}

// The customer's choices of a goal: its name, and its type and account, which must name existing ones by id.
void SampleStore::applyChoices(vesk::Goal& goal, const vesk::Goal& sent) const {
  if (sent.label) {
    // A label of only spaces or tabs is refused. The length limit counts bytes, so multi-byte
    // characters reach it sooner.
    if (sent.label->find_first_not_of(" \t") == std::string::npos) throw ApiError::badRequest("label must not be empty.");
    if (sent.label->size() > 100) throw ApiError::badRequest("label must be at most 100 bytes long.");
    goal.label = sent.label;
  }
  if (sent.type) {
    // Matches by id only, so a sent type without an id never matches and is refused. The goal
    // stores the back end's own record, not the sent one.
    const auto type = std::find_if(data_.goalTypes.begin(), data_.goalTypes.end(),
                                   [&sent](const vesk::GoalType& t) { return sent.type->id && t.id == sent.type->id; });
    if (type == data_.goalTypes.end()) throw ApiError::badRequest("type must name an existing goal type by its id.");
    goal.type = *type;
  }
  if (sent.account) {
    const auto account = std::find_if(data_.accounts.begin(), data_.accounts.end(),
                                      [&sent](const vesk::Account& a) { return sent.account->id && a.id == sent.account->id; });
    if (account == data_.accounts.end()) throw ApiError::badRequest("account must name an existing account by its id.");
    goal.account = *account;
  }
}

// The picture type is taken from the decoded bytes, not from the data URL. Anything other than PNG
// or JPEG is refused before media changes. Callers must set goal.id first.
void SampleStore::applyPicture(vesk::Goal& goal, const std::string& dataUrl) {
  MediaFile picture;
  picture.bytes = decodeDataUrl(dataUrl);
  picture.contentType = pictureContentType(picture.bytes);
  if (picture.contentType.empty()) throw ApiError::badRequest("image_base64 must hold a PNG or JPEG picture.");
  // The current media count in the name gives a new upload of the same goal a new path, as long as
  // nothing is removed from media.
  const std::string path = "goals/upload-" + std::to_string(*goal.id) + "-" + std::to_string(data_.media.size()) +
                           (picture.contentType == "image/png" ? ".png" : ".jpg");
  data_.media[path] = std::move(picture);
  goal.imageURL = "/media/" + path;
}

vesk::Goal SampleStore::createGoal(const platform::Json& body) {
  // The body is decoded before locking; a malformed body is refused without touching the store.
  const vesk::Goal sent = decodeBody<vesk::Goal>(body);
  std::unique_lock lock(mutex_);
  vesk::Goal goal;
  // Label, type and account are required only here; updates may leave them out.
  if (!sent.label) throw ApiError::badRequest("label is required.");
  if (!sent.type) throw ApiError::badRequest("type is required.");
  if (!sent.account) throw ApiError::badRequest("account is required.");
  applyChoices(goal, sent);
  goal.rule = sent.rule;
  goal.totalAmount = sent.totalAmount;
  goal.deadline = sent.deadline;
  goal.amountPerMonth = sent.amountPerMonth;
  // A new goal always starts with nothing saved and no transfers, whatever the body holds.
  goal.savedAmount = 0.0;
  goal.transfers = std::vector<vesk::Transfer>{};
  applyPlan(goal);
  // The id is set before the picture because its path uses the id. nextGoalId only advances once
  // every check has passed, so a refused request uses up no id.
  goal.id = data_.nextGoalId;
  if (sent.imageBase64) applyPicture(goal, *sent.imageBase64);
  data_.nextGoalId += 1;
  data_.goals.push_back(goal);
  return goal;
}

vesk::Goal SampleStore::updateGoal(std::int64_t id, const platform::Json& body) {
  const vesk::Goal sent = decodeBody<vesk::Goal>(body);
  std::unique_lock lock(mutex_);
  // Edits go to a copy, so any refusal below leaves the stored goal unchanged.
  vesk::Goal goal = storedGoal(id);
  // The edit screen sends the whole goal back; what the back end owns (id, status, saved amount, transfers,
  // picture address) is kept as it is here.
  applyChoices(goal, sent);
  if (sent.rule) goal.rule = sent.rule;
  if (sent.totalAmount) goal.totalAmount = sent.totalAmount;
  if (sent.deadline) goal.deadline = sent.deadline;
  if (sent.amountPerMonth) goal.amountPerMonth = sent.amountPerMonth;
  // The plan is only worked out again when a plan field is sent, and then it uses the current
  // saved amount. For a by_amount plan, any sent deadline is replaced by the computed one.
  if (sent.rule || sent.totalAmount || sent.deadline || sent.amountPerMonth) applyPlan(goal);
  if (sent.imageBase64) applyPicture(goal, *sent.imageBase64);
  // The lock has been held since the copy was taken, so the goal is still there to be overwritten.
  storedGoal(id) = goal;
  return goal;
}

vesk::Goal SampleStore::deleteGoal(std::int64_t id) {
  std::unique_lock lock(mutex_);
  // Looking the goal up first turns an unknown id into not found before erase_if runs; the removed
  // goal is returned.
  const vesk::Goal goal = storedGoal(id);
  std::erase_if(data_.goals, [id](const vesk::Goal& g) { return g.id == id; });
  return goal;
}

vesk::GoalTarget SampleStore::goalTarget(const QueryParameters& query) const {
  vesk::GoalTarget target;
  // Previews a plan without storing anything. It uses the full total, since there is no saved
  // amount.
  target.totalAmount = queryAmount(query, "total_amount");
  // When both are given, amount_per_month wins and any deadline is ignored.
  if (query.has("amount_per_month")) {
    target.amountPerMonth = queryAmount(query, "amount_per_month");
    const auto months = static_cast<int>(std::ceil(*target.totalAmount / *target.amountPerMonth - 1e-9));
    target.deadline = monthText(addMonths(firstOfMonth(data_.today), std::max(1, months)));
  } else if (query.has("deadline")) {
    const std::optional<Day> deadline = parseMonth(query.value("deadline").value_or(""));
    if (!deadline) throw ApiError::badRequest("deadline must be a month written as yyyy-MM.");
    target.deadline = monthText(*deadline);
    target.amountPerMonth = roundAmount(*target.totalAmount / monthsUntil(data_.today, *deadline));
  } else {
    throw ApiError::badRequest("Give amount_per_month or deadline.");
  }
  return target;
}

void SampleStore::creditGoal(vesk::Goal& goal, const char* transferType, double amount) {
  vesk::Transfer transfer;
  transfer.type = transferType;
  // Each transfer is rounded on its own. The saved total is rounded after adding the unrounded
  // amount.
  transfer.amount = roundAmount(amount);
  transfer.timestamp = nowTimestamp();
  if (!goal.transfers) goal.transfers = std::vector<vesk::Transfer>{};
  goal.transfers->push_back(transfer);
  goal.savedAmount = roundAmount(goal.savedAmount.value_or(0) + amount);
  // A goal completes once saved reaches its total, and a goal with no total completes on its first
  // credit. Nothing here sets a goal back to in progress.
  if (*goal.savedAmount >= goal.totalAmount.value_or(0)) goal.status = "completed";
}

vesk::Goal SampleStore::addFunds(std::int64_t id, const platform::Json& body) {
  // A credit may exceed what the goal still needs; saved can then pass the total.
  const double amount = readFundsAmount(body);
  // Money moves in whole fils: an amount that rounds to none is refused, not answered as saved.
  if (vesk::Money::of(amount) < vesk::Money::fromMinorUnits(1)) throw ApiError::badRequest("amount must be at least 0.01.");
  std::unique_lock lock(mutex_);
  vesk::Goal& goal = storedGoal(id);
  // Completed goals take no further funds.
  if (isCompleted(goal)) throw ApiError::badRequest("This goal is already completed.");
  creditGoal(goal, "goals", amount);
  return goal;
}

std::vector<vesk::Goal> SampleStore::allocateSavings(const platform::Json& body) {
  const AllocationRequest request = readAllocation(body);
  std::unique_lock lock(mutex_);
  // Computed under the same unique lock as the credits below, so two allocations cannot both spend
  // the same savings.
  const vesk::Money available = vesk::Money::of(unallocatedSavings());
  // Fils left over from rounding the shares are not worth a transfer.
  if (available < vesk::Money::of(1.0)) throw ApiError::badRequest("There are no savings left to allocate.");

  std::vector<std::pair<vesk::Goal*, double>> shares;
  // Even allocation gives every goal in progress an equal share; the shares add up to 1.
  if (request.even) {
    std::vector<vesk::Goal*> open;
    for (vesk::Goal& goal : data_.goals) {
      if (!isCompleted(goal)) open.push_back(&goal);
    }
    if (open.empty()) throw ApiError::badRequest("There is no goal in progress to allocate to.");
    for (vesk::Goal* goal : open) shares.emplace_back(goal, 1.0 / static_cast<double>(open.size()));
  } else {
    // Each named goal must exist and be open. Any refusal comes before the first credit, so the
    // store is left as it was. A goal named twice gets two entries.
    for (const auto& [id, share] : request.shares) {
      vesk::Goal& goal = storedGoal(id);
      if (isCompleted(goal)) throw ApiError::badRequest("Goal " + std::to_string(id) + " is already completed.");
      shares.emplace_back(&goal, share);
    }
  }
  // In fils: each goal's part rounded down, then the fils that rounding left of the shares' whole handed out one at
  // a time in order, so the parts add up to the shares' whole and never to more than there is.
  const auto fils = [](vesk::Money m) { return m.minorUnits(); };
  double shareSum = 0;
  for (const auto& entry : shares) shareSum += entry.second;
  // The whole is capped at what is available, so shares adding up to more than 1 cannot overspend.
  // The 1e-6 keeps, for example, three shares of 1/3 on 10000 fils from flooring to 9999.
  const std::int64_t whole = std::min(fils(available), static_cast<std::int64_t>(std::floor(
                                                          static_cast<double>(fils(available)) * shareSum + 1e-6)));
  std::vector<std::int64_t> parts;
  std::vector<std::int64_t> needs;
  std::int64_t handedOut = 0;
  for (const auto& [goal, share] : shares) {
    // A goal takes no more than it still needs; what it leaves stays unallocated.
    const std::int64_t need =
        std::max<std::int64_t>(0, fils(vesk::Money::of(goal->totalAmount.value_or(0)) -
                                       vesk::Money::of(goal->savedAmount.value_or(0))));
    // With 10000 fils and three even shares, each part is floor(3333.33) = 3333.
    const auto part = static_cast<std::int64_t>(std::floor(static_cast<double>(fils(available)) * share + 1e-6));
    parts.push_back(std::min(need, part));
    needs.push_back(need);
    handedOut += std::min(need, part);
  }
  // A single pass gives each goal at most one extra fil, skipping goals already at their need. In
  // the example, the first goal gets 3334 and the others 3333. Fils that no goal can take stay
  // unallocated.
  for (std::size_t i = 0; handedOut < whole && i < parts.size(); ++i) {
    if (parts[i] >= needs[i]) continue;
    ++parts[i];
    ++handedOut;
  }
  std::vector<vesk::Goal> changed;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    // Goals that get nothing are neither credited nor returned.
    if (parts[i] <= 0) continue;
    const double amount = vesk::Money::fromMinorUnits(parts[i]).value();
    creditGoal(*shares[i].first, "savings", amount);
    // The running total goes through Money in fils so repeated allocations add up exactly;
    // unallocatedSavings subtracts it.
    allocatedSavings_ = (vesk::Money::of(allocatedSavings_) + vesk::Money::fromMinorUnits(parts[i])).value();
    changed.push_back(*shares[i].first);
  }
  return changed;
}

// ------------------------------------------------------------------------------------------------ Savings plan

vesk::SavingsValues SampleStore::savingsValues(Period period) const {
  // Callers must hold mutex_.
  vesk::SavingsValues values;
  double spending = 0;
  double roundedUp = 0;
  for (const StoredTransaction& stored : data_.transactions) {
    if (stored.day < period.start || stored.day > period.end) continue;
    const vesk::VeskTransaction& t = stored.record;
    // Spending is every outgoing amount outside the transfers category. Round-ups count on any
    // transaction that carries one.
    if (t.amount < 0 && t.categoryID != data_.transfersCategoryId) spending += t.amount;
    if (t.roundedAmount) roundedUp += *t.roundedAmount;
  }
  values.spending = roundAmount(std::fabs(spending));
  // A period from mid-January to early March touches three months, so it is given three monthly
  // budgets.
  values.budget = data_.monthlyBudget * monthsTouched(period.start, period.end);
  values.roundedUp = roundAmount(roundedUp);
  double fixed = 0;
  double leftover = 0;
  if (const auto& plan = data_.savingsConfig) {
    if (plan->fixedAmount && plan->fixedAmount->amount && plan->fixedAmount->frequency) {
      const bool weekly = *plan->fixedAmount->frequency == "weekly";
      // Days count from the later of the period start and the plan start, up to the earlier of the
      // period end and today, so future payments are not counted.
      for (Day day = std::max(period.start, data_.savingsStart); day <= std::min(period.end, data_.today);
           day += std::chrono::days(1)) {
        // Weekly amounts fall on days where weekday returns 1. Monthly amounts fall on the first
        // of each month.
        const bool due = weekly ? weekday(day) == 1 : static_cast<unsigned>(std::chrono::year_month_day(day).day()) == 1;
        if (due) fixed += *plan->fixedAmount->amount;
      }
    }
    if (plan->leftover.value_or(false)) {
      // What a month of the plan left of its budget is saved when the month is over.
      for (Day month = std::max(firstOfMonth(period.start), data_.savingsStart); month <= period.end;
           month = addMonths(month, 1)) {
        const Day monthEnd = lastOfMonth(month);
        // Only months lying wholly inside the period and ending before today count; a month ending
        // today is not yet over.
        if (month < period.start || monthEnd > period.end || monthEnd >= data_.today) continue;
        double spent = 0;
        for (const StoredTransaction& stored : data_.transactions) {
          const vesk::VeskTransaction& t = stored.record;
          if (stored.day >= month && stored.day <= monthEnd && t.amount < 0 && t.categoryID != data_.transfersCategoryId) {
            spent += t.amount;
          }
        }
        // Spent is negative, so a budget of 3000 with 2200 spent saves 800. Overspending saves
        // nothing rather than taking savings away.
        leftover += std::max(0.0, data_.monthlyBudget + spent);
      }
    }
  }
  values.leftover = roundAmount(leftover);
  values.savings = roundAmount(*values.roundedUp + fixed + leftover);
  return values;
}

double SampleStore::savingsLeftToAllocate() const {
  // The public entry point takes the shared lock; unallocatedSavings itself expects the caller to
  // hold mutex_.
  std::shared_lock lock(mutex_);
  return unallocatedSavings();
}

double SampleStore::unallocatedSavings() const {
  if (!data_.savingsConfig) return 0;
  // Measures the plan's whole life, from its start to today, less what has already gone to goals.
  // Without a plan it is 0.
  return roundAmount(savingsValues({data_.savingsStart, data_.today}).savings.value_or(0) - allocatedSavings_);
}

vesk::Savings SampleStore::savings(const QueryParameters& query) const {
  // The period is parsed before locking, so a malformed one is refused without waiting.
  const Period period = periodOf(query);
  std::shared_lock lock(mutex_);
  vesk::Savings result;
  result.config = data_.savingsConfig;
  vesk::SavingsValues values = savingsValues(period);
  // Against the period of the same length just before.
  const auto length = period.end - period.start + std::chrono::days(1);
  const double before = savingsValues({period.start - length, period.start - std::chrono::days(1)}).savings.value_or(0);
  const double now = values.savings.value_or(0);
  // The change is a percentage with one decimal: 200 before and 250 now gives 25.0. With nothing
  // saved before, it is 0.
  values.changeFactor = before > 0 ? std::round((now - before) / before * 1000.0) / 10.0 : 0.0;
  result.values = values;
  return result;
}

// Callers must hold the unique lock. Every round-up is cleared first, so changing or dropping the
// rule leaves no stale values.
void SampleStore::recomputeRoundUps() {
  const auto& plan = data_.savingsConfig;
  // No rule, or a rule without factor: nothing is rounded up any more.
  const double factor = plan && plan->roundUp ? plan->roundUp->factor.value_or(0) : 0;
  for (StoredTransaction& stored : data_.transactions) {
    stored.record.roundedAmount.reset();
    if (factor > 0 && stored.cardPayment && stored.day >= data_.savingsStart) {
      // Only card payments from the plan's start get a round-up, and roundedUp gives none for
      // amounts already on a multiple of the factor.
      stored.record.roundedAmount = roundedUp(stored.record.amount, factor);
    }
  }
}

void SampleStore::removeSavingsPlan() {
  std::unique_lock lock(mutex_);
  // savingsStart is kept; with no plan, the factor is 0 and every round-up is cleared.
  data_.savingsConfig.reset();
  recomputeRoundUps();
}

vesk::Savings SampleStore::setSavings(const platform::Json& body, bool create) {
  const vesk::Savings sent = decodeBody<vesk::Savings>(body);
  // Everything in the body is checked before locking, so a refused plan leaves the stored one as
  // it was.
  if (!sent.config) throw ApiError::badRequest("config is required.");
  const vesk::SavingsConfig& config = *sent.config;
  if (config.fixedAmount) {
    const auto& fixed = *config.fixedAmount;
    if (fixed.frequency && *fixed.frequency != "weekly" && *fixed.frequency != "monthly") {
      throw ApiError::badRequest("fixed_amount.frequency must be weekly or monthly.");
    }
    if (fixed.amount) requireAmount(*fixed.amount, "fixed_amount.amount", true);
  }
  if (config.roundUp && config.roundUp->factor) requireAmount(*config.roundUp->factor, "round_up.factor", false);
  {
    std::unique_lock lock(mutex_);
    // create is false for PATCH, which needs an existing plan.
    if (!create && !data_.savingsConfig) {
      throw ApiError::badRequest("There is no savings plan to change yet; set one up with POST.");
    }
    // The start is set only when there is no plan yet, so replacing a plan keeps counting from the
    // original start.
    if (!data_.savingsConfig) data_.savingsStart = firstOfMonth(data_.today);
    // The kit sends the whole plan with both methods and leaves out the rules that are off, so the plan is
    // replaced either way; PATCH only insists that there is one already.
    vesk::SavingsConfig plan = config;
    data_.savingsConfig = plan;
    recomputeRoundUps();
  }
  // The block above has released the unique lock, since savings takes its own shared lock. The
  // answer uses a query with no parameters.
  return savings(QueryParameters::parse(""));
}

}  // namespace demo::backend

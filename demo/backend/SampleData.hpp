#pragma once
// Everything the sample back end knows about its one customer, and the seeded generator that makes a year of it
// ending on a given day. The same seed and day always give the same data.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/Category.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "demo/backend/SampleCalendar.hpp"
#include "demo/backend/SampleImages.hpp"

namespace demo::backend {

struct Brand {
  std::string id;
  std::string name;
  std::string logo;  // path under the media base, e.g. "brands/fresh-basket.svg"
  std::string categoryId;
};

struct StoredTransaction {
  vesk::VeskTransaction record;
  Day day;
  std::int64_t sortKey = 0;  // seconds since the epoch
  std::optional<std::string> brandId;
  bool cardPayment = false;  // round-ups apply to card payments only
};

struct SampleData {
  Day today{};
  std::string customerId;
  std::string transfersCategoryId;  // moves between the customer's own accounts: neither spend nor income

  std::vector<vesk::Category> categories;
  std::vector<Brand> brands;
  std::vector<StoredTransaction> transactions;  // oldest first
  std::vector<std::string> extraTags;           // tags offered before any transaction carries them

  double monthlyBudget = 0;
  std::map<std::string, double> categoryBudgets;  // by category id

  std::vector<vesk::GoalType> goalTypes;
  std::vector<vesk::Account> accounts;
  std::vector<vesk::Goal> goals;  // in creation order
  std::int64_t nextGoalId = 1;

  std::optional<vesk::SavingsConfig> savingsConfig;  // none until the customer sets up a plan
  Day savingsStart{};                                // the plan's contributions count from this day

  std::map<std::string, MediaFile> media;  // by path below "/media/"
};

// About a year of a Dubai-based customer's banking up to and including `today`.
SampleData makeSampleData(Day today, std::uint64_t seed);

// Rounds to fils (two decimals).
double roundAmount(double value);

// Budgets are monthly: a period is budgeted with every calendar month it touches, in full.
int monthsTouched(Day start, Day end);

// The round-up of one card payment for a factor: what rounding the amount away from zero to a multiple of the factor
// sets aside (0.63 for -134.37 and a factor of 5); nothing when the amount already is one.
std::optional<double> roundedUp(double amount, double factor);

}  // namespace demo::backend

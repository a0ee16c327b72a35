#pragma once
// One savings goal with its plan, progress, account and transfers, and the rules the goal screens share.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/model/Account.hpp"
#include "VeskSDK/model/GoalType.hpp"
#include "VeskSDK/core/RecordCoding.hpp"
#include "VeskSDK/model/Transfer.hpp"

namespace vesk {

struct VeskAuthCredentials;

struct Goal {
  std::optional<std::int64_t> id{};
  std::optional<std::string> status{};       // "in_progress" or "completed"
  std::optional<GoalType> type{};
  std::optional<std::string> label{};
  std::optional<std::string> imageURL{};     // path on the back end's host
  std::optional<std::string> imageBase64{};  // a picture chosen on the phone, as a data URL
  std::optional<std::string> rule{};         // "by_amount" or "by_date"
  std::optional<double> totalAmount{};
  std::optional<std::string> deadline{};     // "yyyy-MM"
  std::optional<double> amountPerMonth{};
  std::optional<double> savedAmount{};
  std::optional<Account> account{};
  std::optional<std::vector<Transfer>> transfers{};

  // Rules ---------------------------------------------------------------------------------------------
  // Type, a named label, a complete plan and an account.
  bool isValid() const;
  // A label that is not blank (see platform::unicode::trimmedName): spaces, U+3000 or invisible marks alone name
  // nothing. The new-goal flow and the goal editor refuse a goal without one with the label's error.
  bool hasLabel() const;
  // A total and either "by_amount" with a monthly amount or "by_date" with a deadline.
  bool hasValidPlanStageFields() const;
  // "/goal/target?total_amount=6000.0&amount_per_month=500.0", or "...&deadline=2026-03"; values percent-encoded.
  std::string targetEndpoint() const;
  // The body of "POST" to "/goal" and "PATCH" to "/goal/" + id: the present fields under their keys, the label
  // trimmed of its blanks (trimmedName) as every name the kit sends. Nothing when
  // the goal cannot be encoded (a non-finite amount, a text that is not UTF-8): the failure has then been reported
  // to the host's error logger as a data-validation error, and the caller sends nothing.
  std::optional<platform::Json> toMap() const;

  // Texts -----------------------------------------------------------------------------------------------
  // "March 2026 | <account name>" (the no-account text without an account).
  std::string detailSubtitle() const;
  // "total_savings", "deadline", "amount_month"; empty texts for what is absent.
  std::map<std::string, std::string> summary() const;
  // summary() and "account".
  std::map<std::string, std::string> summaryWithAccounts() const;
  // The picture's address on the back end's host (the "no-image-provided.img" placeholder without one).
  std::string imageAbsoluteUrl(const VeskAuthCredentials& credentials) const;

  // Coding and changes ------------------------------------------------------------------------------------
  static Goal decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  struct Changes {
    Change<std::int64_t> id{};
    Change<std::string> status{};
    Change<GoalType> type{};
    Change<std::string> label{};
    Change<std::string> imageURL{};
    Change<std::string> imageBase64{};
    Change<std::string> rule{};
    Change<double> totalAmount{};
    Change<std::string> deadline{};
    Change<double> amountPerMonth{};
    Change<double> savedAmount{};
    Change<Account> account{};
    Change<std::vector<Transfer>> transfers{};
  };
  Goal with(const Changes& changes) const;

  auto fields() const {
    return std::tie(id, status, type, label, imageURL, imageBase64, rule, totalAmount, deadline, amountPerMonth,
                    savedAmount, account, transfers);
  }
  friend bool operator==(const Goal& a, const Goal& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

// The number text of the goal queries: the shortest text that reads back as the same double, always with a
// fractional part and never in exponent form (5000 -> "5000.0", 99.5 -> "99.5").
std::string goalNumberText(double value);

}  // namespace vesk

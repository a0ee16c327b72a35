#pragma once
// The customer's savings plan: its settings (fixed amount, round-ups, leftovers, budget alert) and the figures the
// back end computed for the period. Every field is optional.

#include <optional>
#include <string>

#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

struct FixedAmount {
  std::optional<double> amount{};
  std::optional<std::string> frequency{};  // "weekly" or "monthly"

  // The localized "/week" or "/month" suffix; nothing for any other frequency (exact comparison).
  std::optional<std::string> unit() const;

  static FixedAmount decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
  auto fields() const { return std::tie(amount, frequency); }
  friend bool operator==(const FixedAmount& a, const FixedAmount& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

struct RoundUp {
  std::optional<double> factor{};  // 1, 5, 10 or 20 in the plan setup

  static RoundUp decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
  auto fields() const { return std::tie(factor); }
  friend bool operator==(const RoundUp& a, const RoundUp& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

struct SavingsConfig {
  std::optional<FixedAmount> fixedAmount{};
  std::optional<RoundUp> roundUp{};
  std::optional<bool> leftover{};
  std::optional<bool> budgetAlert{};

  static SavingsConfig decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
  auto fields() const { return std::tie(fixedAmount, roundUp, leftover, budgetAlert); }
  friend bool operator==(const SavingsConfig& a, const SavingsConfig& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

struct SavingsValues {
  std::optional<double> changeFactor{};
  std::optional<double> savings{};
  std::optional<double> spending{};
  std::optional<double> roundedUp{};
  std::optional<double> budget{};
  std::optional<double> leftover{};

  static SavingsValues decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
  auto fields() const { return std::tie(changeFactor, savings, spending, roundedUp, budget, leftover); }
  friend bool operator==(const SavingsValues& a, const SavingsValues& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

struct Savings {
  std::optional<SavingsConfig> config{};  // none when the customer has no plan
  std::optional<SavingsValues> values{};

  // Empty fixed-amount and round-up rules, nothing else: where the plan setup's edited copy starts.
  static const Savings& defaultValue();

  // The body of POST and PATCH "/savings": {"config": {"leftover": b (default false), "budget_alert": b (default
  // true), "fixed_amount": {"amount", "frequency"} only when both are set, "round_up": {"factor"} only when set}}.
  // Values are never sent.
  platform::Json toMap() const;

  static Savings decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;
  auto fields() const { return std::tie(config, values); }
  friend bool operator==(const Savings& a, const Savings& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk

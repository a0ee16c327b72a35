/*
 * Codes the savings plan records field by field under snake_case keys, writing each field only
 * when it is set. It also builds the request body for saving a plan, separately from encode: that
 * body fills in defaults for the two flags, drops incomplete fixed-amount and round-up rules and
 * leaves the computed figures out. defaultValue gives one shared starting plan.
 */
#include "VeskSDK/model/Savings.hpp"

#include "VeskSDK/core/Localization.hpp"

namespace vesk {

// The frequency is matched exactly, so "Weekly" gives no suffix. An unset frequency also gives
// none, because an empty optional never equals a string.
std::optional<std::string> FixedAmount::unit() const {
  if (frequency == "weekly") return tr("vesk_sdk_str_/week");
  if (frequency == "monthly") return tr("vesk_sdk_str_/month");
  return std::nullopt;
}

FixedAmount FixedAmount::decode(const platform::JsonDecoder& d) {
  return FixedAmount{d.optional<double>("amount"), d.optional<std::string>("frequency")};
}

void FixedAmount::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("amount", amount);
  e.encodeIfPresent("frequency", frequency);
}

RoundUp RoundUp::decode(const platform::JsonDecoder& d) { return RoundUp{d.optional<double>("factor")}; }

void RoundUp::encode(platform::JsonEncoder& e) const { e.encodeIfPresent("factor", factor); }

SavingsConfig SavingsConfig::decode(const platform::JsonDecoder& d) {
  return SavingsConfig{d.optional<FixedAmount>("fixed_amount"), d.optional<RoundUp>("round_up"),
                       d.optional<bool>("leftover"), d.optional<bool>("budget_alert")};
}

void SavingsConfig::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("fixed_amount", fixedAmount);
  e.encodeIfPresent("round_up", roundUp);
  e.encodeIfPresent("leftover", leftover);
  e.encodeIfPresent("budget_alert", budgetAlert);
}

SavingsValues SavingsValues::decode(const platform::JsonDecoder& d) {
  return SavingsValues{d.optional<double>("change_factor"), d.optional<double>("savings"),
                       d.optional<double>("spending"),      d.optional<double>("rounded_up"),
                       d.optional<double>("budget"),        d.optional<double>("leftover")};
}

void SavingsValues::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("change_factor", changeFactor);
  e.encodeIfPresent("savings", savings);
  e.encodeIfPresent("spending", spending);
  e.encodeIfPresent("rounded_up", roundedUp);
  e.encodeIfPresent("budget", budget);
  e.encodeIfPresent("leftover", leftover);
}

// A function-local static, built once on the first call and shared by every caller through a const
// reference. A caller that wants to edit it must copy it.
const Savings& Savings::defaultValue() {
  static const Savings value{SavingsConfig{FixedAmount{}, RoundUp{}, std::nullopt, std::nullopt}, std::nullopt};
  return value;
}

platform::Json Savings::toMap() const {
  platform::Json settings = platform::Json::object();
  // For example, a config with leftover unset and budgetAlert false gives "leftover": false and
  // "budget_alert": false; with no config at all the body still carries both flags.
  settings["leftover"] = config && config->leftover ? *config->leftover : false;
  settings["budget_alert"] = config && config->budgetAlert ? *config->budgetAlert : true;
  // Every link is checked before it is dereferenced. A fixed amount of 50 with no frequency is
  // left out entirely rather than sent half filled.
  if (config && config->fixedAmount && config->fixedAmount->amount && config->fixedAmount->frequency) {
    settings["fixed_amount"] = {{"amount", *config->fixedAmount->amount},
                                {"frequency", *config->fixedAmount->frequency}};
  }
  if (config && config->roundUp && config->roundUp->factor) {
    settings["round_up"] = {{"factor", *config->roundUp->factor}};
  }
  return platform::Json{{"config", std::move(settings)}};
}

Savings Savings::decode(const platform::JsonDecoder& d) {
  return Savings{d.optional<SavingsConfig>("config"), d.optional<SavingsValues>("values")};
}

void Savings::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("config", config);
  e.encodeIfPresent("values", values);
}

}  // namespace vesk

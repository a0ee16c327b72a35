/*
 * Implements the goal rules and texts: label and plan validation, the target query address, the
 * request body, the display texts and the picture address, plus coding and change copies. The plan
 * rules feed isValid(); targetEndpoint() and toMap() build what requests send, and toMap() reports
 * and drops a goal it cannot encode. Money texts are laid out in AED.
 */
#include "VeskSDK/model/Goal.hpp"

#include <exception>

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/foundation/Url.hpp"

namespace vesk {

namespace {

// Laid out as a text of its own, without asMoney's leading blank: it lines up with the texts above it.
std::string moneyOrEmpty(const std::optional<double>& amount) {
  // An absent amount gives the empty text, so the summary keys are always there.
  return amount ? laidOutMoney(asMoney(*amount, "AED")) : std::string();
}

}  // namespace

std::string goalNumberText(double value) { return shortestDecimalText(value); }

bool Goal::isValid() const {
  return type.has_value() && hasLabel() && hasValidPlanStageFields() && account.has_value();
}

// An absent label and one that trims to nothing both fail.
bool Goal::hasLabel() const { return label && !platform::unicode::trimmedName(*label).empty(); }

bool Goal::hasValidPlanStageFields() const {
  // Both plans need the total: a dated plan without one would ask for a target of 0.
  if (!totalAmount) return false;
  if (rule == "by_amount") return amountPerMonth.has_value();
  if (rule == "by_date") return deadline.has_value();
  // Any other rule, or an absent one, fails whatever else is filled in.
  return false;
}

// Any rule other than "by_amount", absent included, sends the deadline; absent amounts become 0
// and an absent deadline the empty text, so a total of 6000 with no rule gives
// "...total_amount=6000.0&deadline=".
std::string Goal::targetEndpoint() const {
  // The deadline is outside text going into an address: encoded so it can never add or change parameters.
  std::string plan = rule == "by_amount"
                         ? "amount_per_month=" + platform::percentEncodeQueryValue(goalNumberText(amountPerMonth.value_or(0)))
                         : "deadline=" + platform::percentEncodeQueryValue(deadline.value_or(""));
  return "/goal/target?total_amount=" + platform::percentEncodeQueryValue(goalNumberText(totalAmount.value_or(0))) +
         "&" + plan;
}

std::optional<platform::Json> Goal::toMap() const {
  try {
    platform::Json body = platform::encodeJson(*this);
    // The encoded label is replaced by its trimmed form; an absent label stays out of the body.
    if (label) body["label"] = platform::unicode::trimmedName(*label);
    // The dump's output is discarded; only its throwing matters.
    platform::dumpJson(body);  // what the request will write must be writable too
    return body;
  } catch (const platform::EncodingError&) {
    // An empty body would still be sent and taken as a real (empty) goal: report and send nothing instead.
    reportDataValidationError(std::current_exception());
    return std::nullopt;
  }
}

std::string Goal::detailSubtitle() const {
  // Without a deadline the month part is empty, so the text begins with " | ".
  const std::string month = deadline ? formattedDate(*deadline, "y-MM", "MMMM y") : std::string();
  const std::string accountText =
      account ? account->name.value_or("") : tr("vesk_sdk_str_no_account");
  return month + " | " + accountText;
}

std::map<std::string, std::string> Goal::summary() const {
  return {
      {"total_savings", moneyOrEmpty(totalAmount)},
      {"deadline", deadline ? formattedDate(*deadline, "yyyy-MM", "MMMM yyyy") : std::string()},
      {"amount_month", moneyOrEmpty(amountPerMonth)},
  };
}

// Adds the account name, empty both for no account and for an unnamed one.
std::map<std::string, std::string> Goal::summaryWithAccounts() const {
  std::map<std::string, std::string> texts = summary();
  texts["account"] = account ? account->name.value_or("") : std::string();
  return texts;
}

// The stored path, or the placeholder path, is joined to the host root; a path leading off that
// host gives the empty address.
std::string Goal::imageAbsoluteUrl(const VeskAuthCredentials& credentials) const {
  return pictureAddress(goalHostRoot(credentials.baseUrl), imageURL.value_or("/media/goals/no-image-provided.img"));
}

// Every key is optional: a missing key leaves its field absent instead of failing the decode.
Goal Goal::decode(const platform::JsonDecoder& d) {
  Goal g;
  g.id = d.optional<std::int64_t>("id");
  g.status = d.optional<std::string>("status");
  g.type = d.optional<GoalType>("type");
  g.label = d.optional<std::string>("label");
  g.imageURL = d.optional<std::string>("image_url");
  g.imageBase64 = d.optional<std::string>("image_base64");
  g.rule = d.optional<std::string>("rule");
  g.totalAmount = d.optional<double>("total_amount");
  g.deadline = d.optional<std::string>("deadline");
  g.amountPerMonth = d.optional<double>("amount_per_month");
  g.savedAmount = d.optional<double>("saved_amount");
  g.account = d.optional<Account>("account");
  g.transfers = d.optional<std::vector<Transfer>>("transfers");
  return g;
}

// Absent fields are left out of the object, which is the object toMap() sends.
void Goal::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("id", id);
  e.encodeIfPresent("status", status);
  e.encodeIfPresent("type", type);
  e.encodeIfPresent("label", label);
  e.encodeIfPresent("image_url", imageURL);
  e.encodeIfPresent("image_base64", imageBase64);
  e.encodeIfPresent("rule", rule);
  e.encodeIfPresent("total_amount", totalAmount);
  e.encodeIfPresent("deadline", deadline);
  e.encodeIfPresent("amount_per_month", amountPerMonth);
  e.encodeIfPresent("saved_amount", savedAmount);
  e.encodeIfPresent("account", account);
  e.encodeIfPresent("transfers", transfers);
}

// Copies the goal and passes every field through applyChange with its Change, in field order.
Goal Goal::with(const Changes& c) const {
  Goal g = *this;
  detail::applyChange(g.id, c.id);
  detail::applyChange(g.status, c.status);
  detail::applyChange(g.type, c.type);
  detail::applyChange(g.label, c.label);
  detail::applyChange(g.imageURL, c.imageURL);
  detail::applyChange(g.imageBase64, c.imageBase64);
  detail::applyChange(g.rule, c.rule);
  detail::applyChange(g.totalAmount, c.totalAmount);
  detail::applyChange(g.deadline, c.deadline);
  detail::applyChange(g.amountPerMonth, c.amountPerMonth);
  detail::applyChange(g.savedAmount, c.savedAmount);
  detail::applyChange(g.account, c.account);
  detail::applyChange(g.transfers, c.transfers);
  return g;
}

}  // namespace vesk

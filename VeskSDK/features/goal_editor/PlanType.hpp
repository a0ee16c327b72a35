#pragma once
// How a goal is planned, and the plan figures as its fields show them: typed amounts read with a point whatever
// the device's locale, and the deadline month that travels as "yyyy-MM".
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Clock.hpp"

namespace vesk {

enum class PlanType { date, amount };

constexpr std::string_view rawValue(PlanType plan) { return plan == PlanType::date ? "Set date" : "Set amount / month"; }
std::optional<PlanType> planType(std::string_view raw);

// "by_date" or "by_amount".
std::string_view goalRule(PlanType plan);
// The plan of a goal rule; none for no rule or any other text.
std::optional<PlanType> planForRule(const std::optional<std::string>& rule);

// A plan's amount: the whole text as an amount the kit may send (`sendableAmount`: "12." reads 12, from 0.01 up to the
// largest typed amount, at most two decimals); nothing for anything else, 0 included (a plan of 0 is no plan).
std::optional<double> amountFromText(std::string_view text);

// The deadline month as the back end reads it: Gregorian, POSIX digits, in the device's time zone (the month of
// a local midnight must not slip into the one before east of Greenwich).
std::optional<std::string> deadlineText(const std::optional<platform::Date>& month);
// The first day of a "yyyy-MM" deadline, read the same way; nothing for any other text.
std::optional<platform::Date> deadlineDate(const std::optional<std::string>& text);

}  // namespace vesk

/*
 * Converts between plan types, their picker labels and goal rules, and between typed amounts or
 * deadline months and the values sent.
 */
#include "VeskSDK/features/goal_editor/PlanType.hpp"

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Money.hpp"
#include "platform/foundation/DateFormatter.hpp"
#include "platform/foundation/DeviceSettings.hpp"

namespace vesk {

std::optional<PlanType> planType(std::string_view raw) {
    // Matches against each type's `rawValue`; for example "Set date" gives `date`, and any other
    // text gives none.
    for (PlanType plan : {PlanType::date, PlanType::amount}) {
        if (rawValue(plan) == raw) return plan;
    }
    return std::nullopt;
}

std::string_view goalRule(PlanType plan) { return plan == PlanType::date ? "by_date" : "by_amount"; }

std::optional<PlanType> planForRule(const std::optional<std::string>& rule) {
    // An absent rule equals neither string, so it falls through to none.
    if (rule == "by_amount") return PlanType::amount;
    if (rule == "by_date") return PlanType::date;
    return std::nullopt;
}

std::optional<double> amountFromText(std::string_view text) {
    const std::optional<Money> amount = sendableAmount(text);
    // Only the numeric value of the accepted amount is kept.
    return amount ? std::optional<double>(amount->value()) : std::nullopt;
}

std::optional<std::string> deadlineText(const std::optional<platform::Date>& month) {
    if (!month) return std::nullopt;
    // Formats as "yyyy-MM" in the device's time zone, so a local midnight stays in its own month.
    return platform::DateFormatter::wire("yyyy-MM", platform::DeviceSettings::current().timeZoneIdentifier())
        .string(*month);
}

std::optional<platform::Date> deadlineDate(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return date(*text, "yyyy-MM");
}

}  // namespace vesk

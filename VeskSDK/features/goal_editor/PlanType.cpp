#include "VeskSDK/features/goal_editor/PlanType.hpp"

#include <charconv>

#include "VeskSDK/core/DateHelpers.hpp"
#include "platform/foundation/DateFormatter.hpp"
#include "platform/foundation/DeviceSettings.hpp"

namespace vesk {

std::optional<PlanType> planType(std::string_view raw) {
    for (PlanType plan : {PlanType::date, PlanType::amount}) {
        if (rawValue(plan) == raw) return plan;
    }
    return std::nullopt;
}

std::string_view goalRule(PlanType plan) { return plan == PlanType::date ? "by_date" : "by_amount"; }

std::optional<PlanType> planForRule(const std::optional<std::string>& rule) {
    if (rule == "by_amount") return PlanType::amount;
    if (rule == "by_date") return PlanType::date;
    return std::nullopt;
}

std::optional<double> amountFromText(std::string_view text) {
    std::size_t digits = 0;
    std::size_t points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;
    std::string whole(text);
    if (whole.back() == '.') whole.pop_back();
    double value = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
    return value;
}

std::optional<std::string> deadlineText(const std::optional<platform::Date>& month) {
    if (!month) return std::nullopt;
    return platform::DateFormatter::wire("yyyy-MM", platform::DeviceSettings::current().timeZoneIdentifier())
        .string(*month);
}

std::optional<platform::Date> deadlineDate(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return date(*text, "yyyy-MM");
}

}  // namespace vesk

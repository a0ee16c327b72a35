#include "VeskSDK/features/goals/GoalProgress.hpp"

#include <algorithm>
#include <charconv>

namespace vesk {

double goalProgress(const Goal& goal) {
    const double saved = goal.savedAmount.value_or(0);
    const double total = goal.totalAmount.value_or(1);
    if (total == 0) return saved == 0 ? 0 : 1;
    return saved / total;
}

double goalBarFraction(const Goal& goal) { return std::min(goalProgress(goal), 1.0); }

bool canAddMoney(const Goal& goal) { return goal.status == "in_progress"; }

double typedAmount(std::string_view text) {
    const bool onlyDecimal = std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (text.empty() || !onlyDecimal || std::count(text.begin(), text.end(), '.') > 1) return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace vesk

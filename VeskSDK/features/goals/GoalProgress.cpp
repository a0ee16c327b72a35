/*
 * Computes a goal's progress ratio, the bar fraction, whether money can be added, and the amount
 * typed in a field.
 */
#include "VeskSDK/features/goals/GoalProgress.hpp"

#include <algorithm>

#include "VeskSDK/core/Money.hpp"

namespace vesk {

double goalProgress(const Goal& goal) {
    // For example, saved 50 of total 200 gives 0.25.
    return Money::ratio(Money::of(goal.savedAmount.value_or(0)), Money::of(goal.totalAmount.value_or(1)));
}

double goalBarFraction(const Goal& goal) { return std::min(goalProgress(goal), 1.0); }

bool canAddMoney(const Goal& goal) { return goal.status == "in_progress"; }

// Text that `sendableAmount` rejects yields a default Money's value.
double typedAmount(std::string_view text) { return sendableAmount(text).value_or(Money()).value(); }

}  // namespace vesk

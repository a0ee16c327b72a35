#pragma once
// The figures the goal tile and the goal detail derive from a goal.
#include <string_view>

#include "VeskSDK/model/Goal.hpp"

namespace vesk {

// Saved over total (a missing total counts as 1), both to the cent, not capped. A total of 0 (or under half a cent)
// gives 0 while nothing is saved, else 1: the ratio would be infinite or undefined.
double goalProgress(const Goal& goal);
// The progress as the bar draws it: at most 1.
double goalBarFraction(const Goal& goal);
// Money can be added to a goal in progress only.
bool canAddMoney(const Goal& goal);
// The amount typed in an amount field, 0 unless the kit may send it (`sendableAmount`: whole hundredths from 0.01
// up to the largest typed amount).
double typedAmount(std::string_view text);

}  // namespace vesk

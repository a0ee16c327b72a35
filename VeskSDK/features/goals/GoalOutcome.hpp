#pragma once
// Tells the customer how a change of the goal screens went: the host's success or error notifier when it has
// one, else the screen's toast behind `toastFlag`, raised `delay` seconds later (0: at once).
#include <string>

#include "platform/ui/State.hpp"

namespace vesk {

void announceGoalOutcome(const std::string& message, bool success, platform::State<bool> toastFlag, double delay);

}  // namespace vesk

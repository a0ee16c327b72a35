#pragma once
// The period a host hands a chart component: two optional "y-M-d" texts. Screens of the kit hand their charts the
// period itself, never a text, so what a chart shows is the screen's period in every zone.
#include <optional>
#include <string>

#include "VeskSDK/core/Period.hpp"

namespace vesk {

// Each text read as a day; an absent text leaves its end open. A text that does not read as a day leaves its end
// open too, and is told to the host's error logger as a data-validation failure.
Period hostChartPeriod(const std::optional<std::string>& startDate, const std::optional<std::string>& endDate);

}  // namespace vesk

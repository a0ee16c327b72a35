#pragma once
// A screen's period written for the charts it embeds, which read "y-M-d" texts in the wire form (Gregorian
// calendar, Latin digits): a device set to another calendar or digits still hands the chart the same period.
#include <optional>
#include <string>

#include "VeskSDK/core/Period.hpp"

namespace vesk {

struct ChartPeriodText {
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
};

// Absent ends (or no period) stay absent.
ChartPeriodText chartPeriodText(const std::optional<Period>& period);

}  // namespace vesk

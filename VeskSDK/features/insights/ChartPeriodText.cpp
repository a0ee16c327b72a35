/*
 * Turns an optional period into chart texts, writing each present end with dateText; a missing
 * period leaves both ends empty.
 */
#include "VeskSDK/features/insights/ChartPeriodText.hpp"

#include "VeskSDK/core/DateHelpers.hpp"

namespace vesk {

ChartPeriodText chartPeriodText(const std::optional<Period>& period) {
    ChartPeriodText text;
    if (!period) return text;
    if (period->from) text.startDate = dateText(*period->from);
    if (period->to) text.endDate = dateText(*period->to);
    return text;
}

}  // namespace vesk

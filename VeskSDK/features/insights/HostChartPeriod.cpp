#include "VeskSDK/features/insights/HostChartPeriod.hpp"

#include <stdexcept>

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskError.hpp"

namespace vesk {
namespace {

std::optional<platform::Date> hostDay(const std::optional<std::string>& text, const char* end) {
    if (!text) return std::nullopt;
    const std::optional<platform::Date> day = date(*text, "y-M-d");
    // Left open in silence, a mistyped date would show another period than the host asked for with nothing to say
    // why.
    if (!day) {
        reportDataValidationError(std::make_exception_ptr(
            std::invalid_argument(std::string("the chart's ") + end + " date \"" + *text + "\" is not a y-M-d date")));
    }
    return day;
}

}  // namespace

Period hostChartPeriod(const std::optional<std::string>& startDate, const std::optional<std::string>& endDate) {
    return Period{hostDay(startDate, "start"), hostDay(endDate, "end")};
}

}  // namespace vesk

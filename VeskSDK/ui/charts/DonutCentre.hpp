#pragma once
// The middle of the category and cash-flow donuts: the amount with the period under it, or a title.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "platform/ui/View.hpp"

namespace vesk::charts {

struct DonutCentreContent {
    bool sectionPresent = true;
    bool showAmount = true;
    bool showLabel = false;
    double amount = 0;
    std::optional<std::string> period{};
    std::string labelKey{};  // localization key of the title shown instead of the amount
};

// The period's display label under the centre amount; none without a period.
std::optional<std::string> periodLabel(const std::optional<Period>& period);

platform::AnyView donutCentre(const DonutCentreContent& content, const std::shared_ptr<Config>& config,
                              platform::ColorScheme scheme);

}  // namespace vesk::charts

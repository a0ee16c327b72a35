#pragma once
// The views the category and cash-flow donuts share: a segment's stroked arc (tappable on its stroke) and the
// middle of the ring, the amount with the period under it, or a title.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/charts/DonutGeometry.hpp"
#include "platform/ui/View.hpp"

namespace vesk::charts {

struct DonutCentreContent {
    bool sectionPresent = true;
    bool showAmount = true;
    bool showLabel = false;
    double amount = 0;
    std::optional<std::string> period{};
    std::string labelKey{};  // localization key of the title shown instead of the amount
    bool redacted = false;   // the amount is a placeholder's: masked
};

// The arc of a segment shortened by `offset` degrees at both ends; with `onTap`, a tap on its stroke calls it.
platform::AnyView segmentArcView(const donut::Span& span, double offset, const DonutStroke& stroke,
                                 platform::Color color, std::function<void()> onTap);

// The period's display label under the centre amount; none without a period.
std::optional<std::string> periodLabel(const std::optional<Period>& period);

// What a donut section's switches put in the middle.
template <class Section>
DonutCentreContent centreContent(const std::shared_ptr<Section>& section, double amount,
                                 std::optional<std::string> period, std::string labelKey) {
    DonutCentreContent content;
    content.sectionPresent = section != nullptr;
    content.showAmount = section && section->structure->showChartCenterAmount;
    content.showLabel = section && section->structure->showChartCenterLabel;
    content.amount = amount;
    content.period = std::move(period);
    content.labelKey = std::move(labelKey);
    return content;
}

platform::AnyView donutCentre(const DonutCentreContent& content, const std::shared_ptr<Config>& config,
                              platform::ColorScheme scheme);

}  // namespace vesk::charts

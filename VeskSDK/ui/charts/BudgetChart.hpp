#pragma once
// The budget arc: a thin ring with the share of the budget already spent at full strength and the rest faded, a
// dashed marker at the spend expected by this point of the period (with its label outside the ring), and the
// amount spent over the amount budgeted in the middle.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/ui/charts/DonutGeometry.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

// One segment of the budget ring.
struct BudgetChartData {
    double value = 0;           // used with its sign
    std::int64_t colorOpacity = 100;  // per cent
    std::string name{};         // localized; also the segment's identity

    friend bool operator==(const BudgetChartData&, const BudgetChartData&) = default;
};

class BudgetChart : public platform::View<BudgetChart> {
public:
    BudgetChart(std::shared_ptr<Config> config, BudgetSummary summary);

    // Segment geometry in radians, weights taken as they are. A budget with nothing in it (a total of zero, or
    // amounts that are not finite) has no angles: the chart then draws its empty track.
    static std::optional<double> angle(const BudgetChartData& segment, const std::vector<BudgetChartData>& data);
    static std::optional<BudgetChartData> nextSegment(const BudgetChartData& segment,
                                                      const std::vector<BudgetChartData>& data);
    static std::optional<donut::Span> span(const BudgetChartData& segment, const std::vector<BudgetChartData>& data);

    // The expected-spend marker in degrees (-90 at the top, clockwise); none for a zero budget.
    std::optional<double> markerDegrees() const;
    // The marker's label needs room above the ring when the marker points into its upper half.
    bool labelRoomAbove() const;

    platform::AnyView body() const;

    std::vector<BudgetChartData> data;
    std::shared_ptr<Config> config;
    // The figures are a placeholder's: each amount stands under a grey mask, never readable as an answer.
    bool redacted = false;
    BudgetSummary summary;
    double donutThickness = 0.9;  // inner radius over outer radius

private:
    platform::AnyView rings(platform::Size size) const;
    platform::AnyView expectedSpendLabel() const;
    platform::AnyView centre() const;

    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk

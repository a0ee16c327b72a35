#pragma once
// The cash-flow donut: a period's income against its spending as a ring of two segments, each as long as its total,
// with the net amount in the middle. A total of zero fades its segment.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/ui/charts/DonutGeometry.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class CashflowChart : public platform::View<CashflowChart> {
public:
    using OnTapSegment = std::function<void(const std::string& id)>;  // "income" or "expense"

    CashflowChart(std::optional<Cashflow> cashflow, std::shared_ptr<Config> config, std::optional<Period> dateFilters,
                  OnTapSegment onTapSegment = {});

    // Income first, expense second, values as received.
    static std::vector<NPieChartData> createCashflowChartData(const Cashflow& from, const Config& config);
    // Exactly one of the two totals is zero: that segment is empty and the other closes the ring without gaps.
    bool missingOneSegment() const;
    std::optional<std::string> periodAnnotation() const;

    // Segment geometry (radians). With both totals zero, income takes the right half and expense the left.
    static double angle(const NPieChartData& segment, const std::vector<NPieChartData>& data);
    static std::optional<NPieChartData> nextSegment(const NPieChartData& segment, const std::vector<NPieChartData>& data);
    static donut::Span span(const NPieChartData& segment, const std::vector<NPieChartData>& data);

    platform::AnyView body() const;

    std::vector<NPieChartData> data;
    std::shared_ptr<Config> config;
    double displayAmount = 0;
    // Set by the chart's owner while nothing was read (no answer yet, or a failure before any): the centre's amount
    // is a placeholder's and stands masked. An answer without figures is no placeholder.
    bool redacted = false;
    std::optional<Period> dateFilters;
    OnTapSegment onTapSegment;

private:
    platform::AnyView segmentLayer(const NPieChartData& segment) const;

    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk

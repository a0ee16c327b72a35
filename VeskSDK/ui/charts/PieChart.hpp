#pragma once
// The category donut: a period's spending as at most five ring segments (the largest categories that are wide
// enough to carry their icon, then one Other segment), each annotated outside the ring with its icon and amount,
// and the period's total in the centre. With no spending it shows five equal, faded placeholders.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/Period.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/ui/charts/DonutGeometry.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class PieChart : public platform::View<PieChart> {
public:
    // Called with the tapped segment's id and the number of segments - 1 (for Other: how many named ones precede).
    using OnTapSegment = std::function<void(const std::string& id, std::int64_t)>;

    PieChart(std::optional<AllCategorySpend> categorySpends, std::shared_ptr<Config> config,
             std::optional<Period> dateFilters, OnTapSegment onTapSegment = {});

    // Building the segments
    static std::vector<NPieChartData> createPieChartData(const AllCategorySpend& from, const Config& config,
                                                         platform::ColorScheme colorScheme);
    static std::vector<NPieChartData> placeholders();

    // Segment geometry (angles in radians; the category forms are used while building)
    static double angle(const NPieChartData& segment, const std::vector<NPieChartData>& data);
    static std::optional<NPieChartData> nextSegment(const NPieChartData& segment, const std::vector<NPieChartData>& data);
    static std::optional<double> averageAngle(const NPieChartData& segment, const std::vector<NPieChartData>& data);
    static platform::Point iconPosition(const NPieChartData& segment, const std::vector<NPieChartData>& data,
                                        platform::Size size);
    static platform::Point labelPosition(const NPieChartData& segment, const std::vector<NPieChartData>& data,
                                         platform::Size size);
    bool shouldAnnotate(const NPieChartData& segment, const std::vector<NPieChartData>& data) const;
    static double angle(const CategorySpend& category, const std::vector<CategorySpend>& categories);
    static std::optional<CategorySpend> nextCategory(const CategorySpend& category,
                                                     const std::vector<CategorySpend>& categories);
    static bool shouldAnnotateCategory(const CategorySpend& category, const std::vector<CategorySpend>& categories,
                                       double withOffset);
    static donut::Span span(const NPieChartData& segment, const std::vector<NPieChartData>& data);

    // The view
    std::optional<std::string> periodAnnotation() const;
    platform::AnyView body() const;
    platform::AnyView buildAnnotationBg() const;

    std::vector<NPieChartData> data;
    std::shared_ptr<Config> config;
    double displayAmount = 0;
    std::optional<Period> dateFilters;
    OnTapSegment onTapSegment;

private:
    platform::AnyView segmentLayer(const NPieChartData& segment, platform::Size size) const;
    platform::AnyView icon(const NPieChartData& segment) const;
    platform::AnyView centre() const;

    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
};

}  // namespace vesk

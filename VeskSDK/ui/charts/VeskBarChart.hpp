#pragma once
// The bar chart of the category and brand trends: one bar per record in a horizontally scrolling row of columns,
// each with the record's picture under it, beside a fixed axis of five compact amounts. It is passive: nothing in
// it reacts to taps, and a selected column only changes which bars are drawn at full strength.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/CategorySpend.hpp"
#include "VeskSDK/ui/charts/ChartBarGroup.hpp"
#include "VeskSDK/ui/foundation/Shapes.hpp"
#include "platform/ui/UI.hpp"

namespace vesk {

class VeskBarChart : public platform::View<VeskBarChart> {
public:
    using OnGroupSelectionChanged = std::function<void(std::int64_t)>;

    // Category records (read through the "category-trend" section) or brand records ("brand-trend").
    VeskBarChart(const std::vector<CategorySpend>& dataList, std::shared_ptr<Config> config,
                 VeskAuthCredentials credentials, std::int64_t selectedGroupIndex = -1,
                 OnGroupSelectionChanged onGroupSelectionChanged = {});
    VeskBarChart(const std::vector<BrandSpend>& dataList, std::shared_ptr<Config> config,
                 VeskAuthCredentials credentials, std::int64_t selectedGroupIndex = -1,
                 OnGroupSelectionChanged onGroupSelectionChanged = {});

    // The record of greatest magnitude (the earliest of a tie), with its sign; 0 for an empty list.
    static double scaleMaximum(const TileList& dataList);
    // Nothing to chart: no records, or every one of them zero.
    // Whether the chart shows its empty state (for the scale maximum `maximum` of its records, when known).
    bool showsEmptyState(double maximum) const;
    bool showsEmptyState() const { return showsEmptyState(scaleMaximum(dataList)); }
    bool isCategoryChart() const { return isCategoryChart_ && !dataList.empty(); }
    // Whether the columns are drawn mirrored. On the phone toolkit the scrolling row mirrors its pixels in a
    // right-to-left layout, and each column is turned half a turn back when the device language reads right to
    // left. This engine lays the row out from the trailing side without mirroring pixels, so the same picture
    // needs a mirrored column only when the two disagree.
    static bool columnsMirrored(bool rightToLeftLanguage, platform::LayoutDirection direction);
    // The edge to ask of `EdgeBorder` for the line between the axis and the bars, which belongs on the axis's
    // trailing side as laid out. The shape places a trailing band by the device language (mirrored for "ar" only),
    // not by the layout direction: where the two disagree, the line is asked on the other edge.
    static Edge axisLineEdge(bool borderMirrored, platform::LayoutDirection direction);
    // The column view for index `i`, as the row shows it.
    ChartBarGroup column(std::size_t i, double maximum) const;

    platform::AnyView body() const;
    platform::AnyView buildChart(double maximum) const;

    TileList dataList;
    OnGroupSelectionChanged onGroupSelectionChanged;
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    platform::State<std::int64_t> selectedGroupIndex;

private:
    std::shared_ptr<Config::ComponentSpecific::TrendStructure> trend() const;

    bool isCategoryChart_ = false;
    platform::Environment<platform::ColorScheme> colorScheme_{&platform::EnvironmentValues::colorScheme};
    platform::Environment<platform::LayoutDirection> layoutDirection_{&platform::EnvironmentValues::layoutDirection};
};

}  // namespace vesk

/*
 * Builds the category or brand trend bar chart. Each constructor turns its records into tiles.
 * `body` finds the scale maximum once and shows a "no data" text when there is nothing to scale.
 * Otherwise it draws the chart, wrapped in a `VeskCard` when the trend section asks for one.
 * `buildChart` sets a `YAxis` with a border line beside a horizontally scrolling row of
 * `ChartBarGroup` columns. Every column gets the same maximum and reads the shared
 * `selectedGroupIndex` to know whether it or nothing is selected.
 */
#include "VeskSDK/ui/charts/VeskBarChart.hpp"

#include <algorithm>
#include <cmath>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/charts/YAxis.hpp"
#include "VeskSDK/ui/foundation/LayoutDirection.hpp"
#include "VeskSDK/ui/foundation/Shapes.hpp"
#include "VeskSDK/ui/foundation/VeskCard.hpp"

namespace vesk {
namespace {

using platform::AnyView;

// Fixed height of the axis column; the bar row takes its height from the `ChartBarGroup` constants
// instead.
constexpr double axisHeight = 170;
// Four steps give the axis five labels, from the maximum down to 0.
constexpr std::int64_t axisSteps = 4;

// Converts records to tiles with `asTile`, in input order; an empty list gives an empty tile list.
template <class Record>
TileList tilesOf(const std::vector<Record>& records) {
    TileList tiles;
    for (const Record& record : records) tiles.push_back(asTile(record));
    return tiles;
}

}  // namespace

// Marks a category chart, though `isCategoryChart()` still answers false while the list is empty.
VeskBarChart::VeskBarChart(const std::vector<CategorySpend>& dataList, std::shared_ptr<Config> config,
                           VeskAuthCredentials credentials, std::int64_t selectedGroupIndex,
                           OnGroupSelectionChanged onGroupSelectionChanged)
    : dataList(tilesOf(dataList)), onGroupSelectionChanged(std::move(onGroupSelectionChanged)), config(std::move(config)),
      credentials(std::move(credentials)), selectedGroupIndex(selectedGroupIndex), isCategoryChart_(true) {}

VeskBarChart::VeskBarChart(const std::vector<BrandSpend>& dataList, std::shared_ptr<Config> config,
                           VeskAuthCredentials credentials, std::int64_t selectedGroupIndex,
                           OnGroupSelectionChanged onGroupSelectionChanged)
    : dataList(tilesOf(dataList)), onGroupSelectionChanged(std::move(onGroupSelectionChanged)), config(std::move(config)),
      credentials(std::move(credentials)), selectedGroupIndex(selectedGroupIndex), isCategoryChart_(false) {}

// Only a strictly greater magnitude replaces the best value. For values {-2, 4, -4}: -2 is taken
// first, 4 replaces it, and -4 does not, so the result is 4.
double VeskBarChart::scaleMaximum(const TileList& dataList) {
    if (dataList.empty()) return 0;
    double best = dataList.front()->value();
    for (const auto& record : dataList) {
        if (std::abs(record->value()) > std::abs(best)) best = record->value();
    }
    return best;
}

bool VeskBarChart::showsEmptyState(double maximum) const {
    // With every value zero the scale maximum is zero and every bar height a division by it.
    return dataList.empty() || maximum == 0 || !std::isfinite(maximum);
}

// A missing trend section yields null, which `body` treats as "draw without a card".
std::shared_ptr<Config::ComponentSpecific::TrendStructure> VeskBarChart::trend() const {
    const auto& section = isCategoryChart() ? config->componentSpecific->categoryTrend : config->componentSpecific->brandTrend;
    return section ? section->structure : nullptr;
}

// Cases: not mirrored and left-to-right gives trailing; not mirrored and right-to-left gives
// leading; mirrored and right-to-left gives trailing; mirrored and left-to-right gives leading.
Edge VeskBarChart::axisLineEdge(bool borderMirrored, platform::LayoutDirection direction) {
    return borderMirrored == (direction == platform::LayoutDirection::rightToLeft) ? Edge::trailing : Edge::leading;
}

bool VeskBarChart::columnsMirrored(bool rightToLeftLanguage, platform::LayoutDirection direction) {
    // Exclusive or: an Arabic-script language in a left-to-right layout mirrors, while a
    // right-to-left language in a right-to-left layout does not.
    return rightToLeftLanguage != (direction == platform::LayoutDirection::rightToLeft);
}

ChartBarGroup VeskBarChart::column(std::size_t i, double maximum) const {
    ChartBarGroup group;
    group.config = config;
    group.credentials = credentials;
    group.data = {dataList[i]};
    group.isCategoryChart = isCategoryChart();
    group.isSelected = selectedGroupIndex.get() == static_cast<std::int64_t>(i);
    // -1 is the "nothing selected" value, so with it no column is selected and every column is
    // told so.
    group.isNothingSelected = selectedGroupIndex.get() == -1;
    group.barVisualMaxThreshold = maximum;
    // A single column is both first and last.
    group.isFirst = i == 0;
    group.isLast = i + 1 == dataList.size();
    return group;
}

AnyView VeskBarChart::buildChart(double maximum) const {
    const auto scheme = colorScheme_.get();
    // The axis line is the palette's primary colour at 10% opacity.
    const platform::Color edge = charts::paletteColor(*config, scheme, &charts::Palette::primary).opacity(0.1);
    AnyView axis = YAxis(maximum, axisSteps, config)
                       .frame(std::nullopt, axisHeight)
                       .padding(platform::Edges::trailing, 10);
    axis = border(axis, 1, {axisLineEdge(currentLanguageCode() == "ar", layoutDirection_.get())}, edge);
    const bool mirrored = columnsMirrored(isRightToLeftLanguage(), layoutDirection_.get());
    std::vector<AnyView> columns;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        AnyView view = column(i, maximum);
        // Horizontal flip only; the vertical scale stays 1.
        if (mirrored) view = view.scaleEffect(-1, 1);
        // Each column is keyed by its index in the list.
        columns.push_back(view.id(platform::ViewID(static_cast<std::int64_t>(i))));
    }
    AnyView row = platform::ScrollView(platform::Axis::horizontal, false,
                                       platform::HStack(platform::VerticalAlignment::bottom, 0, std::move(columns)))
                      .frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                     .minHeight = ChartBarGroup::columnHeight + ChartBarGroup::columnGap,
                                                     .maxHeight = ChartBarGroup::columnHeight + ChartBarGroup::columnGap});
    // Top alignment lines the axis up with the top of the bar row.
    return platform::HStack(platform::VerticalAlignment::top, 0, {axis, row});
}

AnyView VeskBarChart::body() const {
    // Found once per rebuild and handed to every column: a scan per column made a rebuild quadratic.
    const double maximum = scaleMaximum(dataList);
    if (showsEmptyState(maximum)) {
        return platform::Text(tr("vesk_sdk_str_no_data")).padding(platform::Edges::vertical, 75).padding(8);
    }
    const auto structure = trend();
    if (structure && structure->useCardChart) {
        // The closure holds its own copy of the chart and the maximum, so the card can build the
        // chart without referring back to this view.
        const VeskBarChart chart = *this;
        return VeskCard(config, [chart, maximum] { return chart.buildChart(maximum); }, false, false, nullptr);
    }
    return buildChart(maximum);
}

}  // namespace vesk

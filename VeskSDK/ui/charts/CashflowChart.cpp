/*
 * Shows a period's income and spending as a two-segment donut. The constructor turns an optional
 * `Cashflow` into income and expense segments, and into the net `displayAmount`; with no cashflow,
 * both segments are zero and the amount stays 0. `body` stacks one arc per segment, identified by
 * its id, and then the centre content. Segment angles come from the shared donut helpers, with
 * `zeroTotalStart` as the fallback when the total is zero. A tap on an arc reports that segment's
 * id to the owner.
 */
#include "VeskSDK/ui/charts/CashflowChart.hpp"

#include <cmath>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/ChartTheme.hpp"
#include "VeskSDK/ui/charts/DonutViews.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Size;

constexpr double chartHeight = 180;
// These ids drive the tap callback, the choice between expense and income colours, and the
// fallback halves.
const std::string incomeID = "income";
const std::string expenseID = "expense";

// With nothing in or out, income takes the right half of the ring and expense the left.
double zeroTotalStart(const NPieChartData& segment) { return segment.id == incomeID ? -90.0 : 90.0; }

std::vector<NPieChartData> segmentsOf(double income, double expense) {
    return {NPieChartData{incomeID, income, std::nullopt, tr("vesk_sdk_str_income"), std::nullopt},
            NPieChartData{expenseID, expense, std::nullopt, tr("vesk_sdk_str_expenses"), std::nullopt}};
}

}  // namespace

CashflowChart::CashflowChart(std::optional<Cashflow> cashflow, std::shared_ptr<Config> config,
                             std::optional<Period> dateFilters, OnTapSegment onTapSegment)
    : config(std::move(config)), dateFilters(std::move(dateFilters)), onTapSegment(std::move(onTapSegment)) {
    if (cashflow) {
        displayAmount = cashflow->difference();
        data = createCashflowChartData(*cashflow, *this->config);
    } else {
        data = segmentsOf(0, 0);
    }
}

std::vector<NPieChartData> CashflowChart::createCashflowChartData(const Cashflow& from, const Config& /*config*/) {
    return segmentsOf(from.totalIncome, from.totalSpend);
}

bool CashflowChart::missingOneSegment() const {
    // True when exactly one of the two values is zero. Income 500 with expense 0 gives true; 0 and
    // 0, or 500 and 300, give false.
    return data.size() == 2 && ((data[0].value == 0) != (data[1].value == 0));
}

std::optional<std::string> CashflowChart::periodAnnotation() const { return charts::periodLabel(dateFilters); }

double CashflowChart::angle(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return donut::radians(donut::segmentStart(segment, data, zeroTotalStart));
}
std::optional<NPieChartData> CashflowChart::nextSegment(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return donut::nextAfter(segment, data);
}
donut::Span CashflowChart::span(const NPieChartData& segment, const std::vector<NPieChartData>& data) {
    return donut::segmentSpan(segment, data, zeroTotalStart);
}

AnyView CashflowChart::segmentLayer(const NPieChartData& segment) const {
    const charts::DonutStroke stroke = charts::cashflowDonutStroke(*config);
    // The stroke's offset normally separates the two arcs. With only one segment present, it is
    // dropped.
    const double offset = missingOneSegment() ? 0 : stroke.offset;
    const donut::Span arcSpan = span(segment, data);
    const std::string colorText = charts::cashflowColorText(*config, colorScheme_.get(), segment.id == expenseID);
    const platform::Color color =
        asColor(colorText, segment.value == 0 ? std::optional<int>(20) : std::nullopt);
    std::function<void()> tap;
    // The closure captures copies of the handler and the segment id. With no handler, the arc gets
    // an empty tap action.
    if (onTapSegment) tap = [tap = onTapSegment, id = segment.id] { tap(id); };
    return charts::segmentArcView(arcSpan, offset, stroke, color, std::move(tap));
}

AnyView CashflowChart::body() const {
    std::vector<AnyView> layers;
    for (const NPieChartData& segment : data) layers.push_back(segmentLayer(segment).id(platform::ViewID(segment.id)));
    charts::DonutCentreContent centre = charts::centreContent(config->componentSpecific->cashflow, displayAmount,
                                                              periodAnnotation(), "vesk_sdk_str_cashflow");
    centre.redacted = redacted;
    layers.push_back(charts::donutCentre(centre, config, colorScheme_.get()));
    return platform::ZStack(std::move(layers)).frame(platform::FlexibleFrame{.maxWidth = platform::infinity}).frame(
        std::nullopt, chartHeight);
}

}  // namespace vesk

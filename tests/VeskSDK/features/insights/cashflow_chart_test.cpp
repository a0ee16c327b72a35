// The cash-flow donut (segments, fading, offsets) and the cash-flow chart component against a local server: the
// period it asks for, what it shows after an answer or a failure (its loading look, told once), and that it keeps
// its view model while its parent rebuilds it with the same period.
#include <gtest/gtest.h>

#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/charts/ChartFixtures.hpp"
#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"
#include "VeskSDK/ui/charts/CashflowChart.hpp"
#include "VeskSDK/features/insights/CashflowChartImpl.hpp"
#include "support/ManualTime.hpp"
#include "support/TestServer.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using testsupport::TestAnswer;

std::pair<double, double> spanOf(const CashflowChart& chart, std::size_t i) {
    const donut::Span span = CashflowChart::span(chart.data[i], chart.data);
    return {span.start, span.end};
}

// The colours of the two arcs, income first, as drawn.
std::vector<platform::Color> arcColors(const CashflowChart& chart) {
    testing::ChartWindow window(chart, {390, 180});
    std::vector<platform::Color> colors;
    for (const auto& shape : testing::shapesIn(window)) {
        colors.push_back(*shape.color());
    }
    return colors;
}

class CashflowDonut : public testing::ChartTest {};

TEST_F(CashflowDonut, segmentsFromTheRecord) {
    struct Case {
        const char* name;
        std::optional<Cashflow> record;
        std::pair<double, double> income, expense;
        double centre;
        bool missingOne;
    };
    const std::vector<Case> cases = {
        {"spending sent negative", Cashflow{-500, 1500}, {-90, 180}, {180, 270}, 1000, false},
        {"no income", Cashflow{200, 0}, {-90, -90}, {-90, 270}, -200, true},
        {"no spending", Cashflow{0, 300}, {-90, 270}, {270, 270}, 300, true},
        {"both zero", Cashflow{0, 0}, {-90, 90}, {90, 270}, 0, false},
        {"no record", std::nullopt, {-90, 90}, {90, 270}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CashflowChart chart(c.record, config, std::nullopt);
        ASSERT_EQ(chart.data.size(), 2u);
        EXPECT_EQ(chart.data[0].id, "income");
        EXPECT_EQ(chart.data[1].id, "expense");
        EXPECT_EQ(spanOf(chart, 0), c.income);
        EXPECT_EQ(spanOf(chart, 1), c.expense);
        EXPECT_EQ(chart.displayAmount, c.centre);
        EXPECT_EQ(chart.missingOneSegment(), c.missingOne);
    }
}

TEST_F(CashflowDonut, aZeroTotalFadesItsOwnSegment) {
    const auto& colors = *config->cashflowColors(ColorScheme::light);
    EXPECT_EQ(arcColors(CashflowChart(Cashflow{-500, 1500}, config, std::nullopt)),
              (std::vector{asColor(colors.income), asColor(colors.expense)}));
    EXPECT_EQ(arcColors(CashflowChart(Cashflow{200, 0}, config, std::nullopt)),
              (std::vector{asColor(colors.income, 20), asColor(colors.expense)}));
    // No record in an answer: both faded, the centre's zero unmasked.
    EXPECT_EQ(arcColors(CashflowChart(std::nullopt, config, std::nullopt)),
              (std::vector{asColor(colors.income, 20), asColor(colors.expense, 20)}));
    // Whether the centre's figure is masked is its owner's rule (nothing read yet, or a failure before any answer):
    // the table of reads in tests/VeskSDK/components pins it on every component that shows the chart.
}

TEST_F(CashflowDonut, theOffsetOpensGapsUnlessOneSegmentIsMissing) {
    config->componentSpecific->cashflow->structure->chartStrokeOffset = 5;
    const platform::Size size{180, 180};
    const CashflowChart both(std::nullopt, config, std::nullopt);
    // Income -90...90 drawn from -85 to 85: the arc's first point is 5 degrees past the top.
    const donut::Span income = CashflowChart::span(both.data[0], both.data);
    const platform::Point first = donut::segmentArc(size, income, 5).elements().front().points[0];
    EXPECT_NEAR(first.x, 90 + 90 * std::cos(donut::radians(-85)), 1e-9);
    const CashflowChart oneMissing(Cashflow{200, 0}, config, std::nullopt);
    EXPECT_TRUE(oneMissing.missingOneSegment());
    EXPECT_TRUE(donut::segmentArc(size, donut::Span{10, 11}, 5).isEmpty());  // 1 degree under a 5 degree offset
}

TEST_F(CashflowDonut, tapsHandBackTheSegmentId) {
    std::vector<std::string> taps;
    testing::ChartWindow window(CashflowChart(Cashflow{-500, 1500}, config, std::nullopt,
                                              [&](const std::string& id) { taps.push_back(id); }),
                                {390, 180});
    const auto tapAt = [&](double degrees) {
        window.window.tap({195 + 90 * std::cos(donut::radians(degrees)), 90 + 90 * std::sin(donut::radians(degrees))});
    };
    tapAt(45);    // income runs from the top to 180 degrees
    tapAt(225);   // expense from 180 degrees back to the top
    tapAt(179);
    window.window.tap({195, 90});  // the centre: nothing
    EXPECT_EQ(taps, (std::vector<std::string>{"income", "expense", "income"}));
}

TEST_F(CashflowDonut, centreFollowsTheSwitches) {
    const Period march{date("2024-3-1"), date("2024-3-31")};
    struct Case {
        bool amount, label;
        std::size_t amountTexts, labelTexts, periodTexts;
    };
    for (const Case& c : {Case{true, false, 1, 0, 1}, Case{true, true, 1, 0, 1}, Case{false, true, 0, 1, 0},
                          Case{false, false, 0, 0, 0}}) {
        config->componentSpecific->cashflow->structure->showChartCenterAmount = c.amount;
        config->componentSpecific->cashflow->structure->showChartCenterLabel = c.label;
        testing::ChartWindow window(CashflowChart(Cashflow{-200, 500}, config, march), {390, 180});
        EXPECT_EQ(window.inspector.countText("300 AED"), c.amountTexts);
        EXPECT_EQ(window.inspector.countText("Cash flow"), c.labelTexts);
        EXPECT_EQ(window.inspector.countText(getCycleLabel(march)), c.periodTexts);
    }
}

// The component against a real local server, on the manual clock.
class CashflowComponent : public testing::ChartTest {
protected:
    CashflowComponent() {
        server.on("GET", "/v1/cashflow",
                  TestAnswer{.body = R"({"message":"ok","data":{"total_spend":-200,"total_income":500}})"});
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        VeskTokenManager::shared().setToken("token");
    }

    CashflowChartImpl component(std::optional<std::string> start, std::optional<std::string> end,
                                bool showLegend = true) {
        return CashflowChartImpl(config, VeskAuthCredentials{server.baseUrl(), "token", "c-1"}, showLegend,
                                 std::move(start), std::move(end));
    }

    static bool anythingDisabled(testing::ChartWindow& window) { return testing::anythingDisabled(window.window, window.inspector); }

    // Runs the window until `count` loads of "/cashflow" have been sent and the kit has shown the last answer.
    void waitForLoads(testing::ChartWindow& window, std::size_t count) {
        window.settleUntil([&] { return server.requestsTo("/v1/cashflow").size() >= count; });
    }

    std::vector<std::string> cashflowQueries() const {
        std::vector<std::string> queries;
        for (const auto& r : server.requestsTo("/v1/cashflow")) queries.push_back(r.query());
        return queries;
    }

    testing::CleanSharedState clean;
    testing::ManualTime time;
    testing::ErrorCapture errors;
    testsupport::TestServer server;
};

TEST_F(CashflowComponent, asksForThePeriodOfItsTexts) {
    struct Case {
        std::optional<std::string> start, end;
        std::string query;
    };
    const std::vector<Case> cases = {
        {"2024-3-1", "2024-3-31", "start_date=2024-3-1&end_date=2024-3-31"},
        {"01/03/2024", "2024-3-31", "start_date=2024-3-1&end_date=2024-3-31"},  // the start does not parse
        {std::nullopt, std::nullopt, "start_date=2024-1-1&end_date=2024-1-15"},  // the default period: today
    };
    std::size_t loads = 0;
    for (const Case& c : cases) {
        testing::ChartWindow window(component(c.start, c.end));
        waitForLoads(window, ++loads);
        EXPECT_EQ(cashflowQueries().back(), c.query);
        EXPECT_EQ(server.requestsTo("/v1/cashflow").back().header("Authorization"), "Bearer token");
    }
}

TEST_F(CashflowComponent, showsTheLoadedFiguresWithItsLegend) {
    testing::ChartWindow window(component("2024-3-1", "2024-3-31"));
    waitForLoads(window, 1);
    EXPECT_EQ(window.inspector.countText("300 AED"), 1u);  // the centre
    EXPECT_EQ(window.inspector.countText("500 AED"), 1u);  // income row
    EXPECT_EQ(window.inspector.countText("200 AED"), 1u);  // expense row, made positive
    EXPECT_EQ(window.inspector.countText("Income"), 1u);

    testing::ChartWindow bare(component("2024-3-1", "2024-3-31", false));
    waitForLoads(bare, 2);
    EXPECT_EQ(bare.inspector.countText("300 AED"), 1u);
    EXPECT_EQ(bare.inspector.countText("Income"), 0u);
}

// A failed load is no period without figures: no empty chart, the component stays in its loading look (its zeros
// under the placeholder, taking no touch), the customer is told once, and the component opened again loads again.
TEST_F(CashflowComponent, aFailedLoadKeepsTheLoadingLookAndIsToldOnce) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    server.onInTurn("GET", "/v1/cashflow",
                    std::vector<TestAnswer>{{.status = 500, .body = "upstream down"},
                                            {.body = R"({"message":"ok","data":{"total_spend":-200,"total_income":500}})"}});
    {
        testing::ChartWindow window(component("2024-3-1", "2024-3-31"));
        window.settleUntil([&] { return window.inspector.countText(failed) > 0; });
        EXPECT_EQ(window.inspector.countText("0 AED"), 3u);  // centre and both legend rows, as placeholders
        EXPECT_FALSE(testing::showsEnabled(window.inspector, "0 AED"));
        EXPECT_TRUE(anythingDisabled(window));
        EXPECT_EQ(window.inspector.countText(failed), 1u);
        EXPECT_EQ(errors.errors().size(), 1u);
    }
    testing::ChartWindow reopened(component("2024-3-1", "2024-3-31"));
    reopened.settleUntil([&] { return reopened.inspector.countText("300 AED") > 0 && !anythingDisabled(reopened); });
    EXPECT_EQ(reopened.inspector.countText(failed), 0u);
    EXPECT_EQ(server.requestsTo("/v1/cashflow").size(), 2u);
}

TEST_F(CashflowComponent, aFailedLoadIsToldOnce) {
    testing::expectFailedLoadsToldOnce<CashflowChartImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/cashflow", answer); },
        [this] { return component("2024-3-1", "2024-3-31"); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

TEST_F(CashflowComponent, keepsItsViewModelWhileThePeriodStaysTheSame) {
    testing::ChartWindow window(component("2024-3-1", "2024-3-31"));
    waitForLoads(window, 1);
    // The parent builds the component again, twice, with the same period: no new load, no placeholder.
    for (int i = 0; i < 2; ++i) {
        window.window.setRootView(platform::AnyView(component("2024-3-1", "2024-3-31")).font(platform::Font::system(10)));
        window.settle();
        EXPECT_EQ(window.inspector.countText("300 AED"), 1u);
        EXPECT_FALSE(anythingDisabled(window));
    }
    EXPECT_EQ(server.requestsTo("/v1/cashflow").size(), 1u);
    // A new period is a new load.
    window.window.setRootView(platform::AnyView(component("2024-4-1", "2024-4-30")).font(platform::Font::system(10)));
    waitForLoads(window, 2);
    EXPECT_EQ(cashflowQueries(), (std::vector<std::string>{"start_date=2024-3-1&end_date=2024-3-31",
                                                           "start_date=2024-4-1&end_date=2024-4-30"}));
}

TEST_F(CashflowComponent, whileLoadingTheContentIsDisabled) {
    server.on("GET", "/v1/cashflow", TestAnswer{.body = R"({"message":"ok","data":{"total_spend":0,"total_income":0}})"});
    server.hold("GET", "/v1/cashflow");
    testing::ChartWindow window(component("2024-3-1", "2024-3-31"));
    platform::MainQueue::shared().runUntil([&] { return anythingDisabled(window); });
    // Nothing read yet: the centre's and the legend's figures are placeholders', each under its grey mask.
    EXPECT_EQ(window.inspector.count<RedactedTextMask>(), 3u);
    server.release("GET", "/v1/cashflow");
    waitForLoads(window, 1);
    EXPECT_FALSE(anythingDisabled(window));
    EXPECT_EQ(window.inspector.count<RedactedTextMask>(), 0u);
}

TEST_F(CashflowComponent, factoriesShowTheChartWithItsLegendAfterLeadingSpace) {
    const VeskSDKManager manager(server.baseUrl(), "token", "c-1", std::nullopt);
    std::size_t loads = 0;
    for (platform::LayoutDirection direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        testing::ChartWindow window(manager.CashflowChartComponent("2024-3-1", "2024-3-31"));
        window.window.setLayoutDirection(direction);
        waitForLoads(window, ++loads);
        EXPECT_EQ(window.inspector.countText("Income"), 1u);
        const platform::Rect chart = window.inspector.find<CashflowChartImpl>().frame();
        if (direction == platform::LayoutDirection::leftToRight) {
            EXPECT_EQ(chart.minX(), 32);
            EXPECT_EQ(chart.maxX(), 390);
        } else {
            EXPECT_EQ(chart.minX(), 0);
            EXPECT_EQ(chart.maxX(), 390 - 32);
        }
    }
    EXPECT_EQ(cashflowQueries().back(), "start_date=2024-3-1&end_date=2024-3-31");

    const VeskSDKObjcManager objcManager(server.baseUrl(), "token", "c-1", std::nullopt);
    const auto controller = objcManager.CashflowChartComponent(std::nullopt, "2024-3-31");
    controller->window().layout();
    platform::Inspector inspector(controller->window());
    EXPECT_EQ(inspector.count<CashflowChartImpl>(), 1u);
}

}  // namespace
}  // namespace vesk

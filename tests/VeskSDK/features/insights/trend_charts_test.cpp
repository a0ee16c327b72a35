// The two trend chart components over a local back end: what they chart, their placeholder while loading, and a
// chart rebuilt by its host with another period.
#include <gtest/gtest.h>

#include "InsightFixtures.hpp"
#include "VeskSDK/features/insights/BrandTrendChart.hpp"
#include "VeskSDK/features/insights/CategoryTrendChart.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

// Shows a chart of either kind for the period its state holds; `nextPeriod` rebuilds it with April.
template <class Chart>
struct ChartHost : platform::View<ChartHost<Chart>> {
    // The test keeps the probe. Each build assigns `april` to it, and the test sets the probe to
    // switch this host to April.
    ChartHost(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
              std::shared_ptr<platform::State<bool>> probe)
        : config(std::move(config)), credentials(std::move(credentials)), probe(std::move(probe)) {}
    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    std::shared_ptr<platform::State<bool>> probe;
    // Starts false, so the first build charts March.
    platform::State<bool> april{false};

    platform::AnyView body() const {
        *probe = april;
        // Only the period strings differ between the two branches. The test expects a rebuild with
        // the same period to send nothing, and a rebuild with April to send one new request.
        return april.get() ? Chart(config, credentials, "2024-4-1", "2024-4-30")
                           : Chart(config, credentials, "2024-3-1", "2024-3-31");
    }
};

class TrendCharts : public testing::InsightScreens {
protected:
    // March's answer charts `marchGroups` groups, April's (`aprilAnswer`) one.
    template <class Chart>
    void rebuiltWithANewPeriodLoadsItAndShowsItsFigures(const std::string& path, std::string marchAnswer,
                                                        std::size_t marchGroups, std::string aprilAnswer) {
        // The answer is chosen by whether the request target contains April's start date
        // "2024-4-1": such a request gets `aprilAnswer`, any other gets `marchAnswer`.
        server.on("GET", path, [marchAnswer, aprilAnswer](const testsupport::RecordedRequest& r) {
            return TestAnswer{.body = r.target.find("2024-4-1") != std::string::npos ? aprilAnswer : marchAnswer};
        });
        auto april = std::make_shared<platform::State<bool>>(false);
        testing::FakeWindow window(ChartHost<Chart>(config, credentials(), april));
        // Waits for the first load to go out, then lets the answer arrive and lays the window out
        // before counting bars.
        requestsUntil(window, path, 1);
        settle();
        window.settle();
        // One bar group per charted entry in March's answer. For example, the category case has
        // Groceries and Dining, so 2.
        EXPECT_EQ(window.inspector.count<ChartBarGroup>(), marchGroups);
        EXPECT_EQ(targets(path).size(), 1u);  // a rebuild with the same period loads nothing
        // Setting the probe rebuilds the host with the April period.
        april->set(true);
        const auto asked = requestsUntil(window, path, 2);
        // `starts_with` because more parameters may follow the dates; the category spend query
        // ends with "&is_spend=true".
        EXPECT_TRUE(asked.back().starts_with(path + "?start_date=2024-4-1&end_date=2024-4-30")) << asked.back();
        settle();
        window.settle();
        // Each April answer holds a single entry, so one group replaces March's.
        EXPECT_EQ(window.inspector.count<ChartBarGroup>(), 1u);
    }
};

TEST_F(TrendCharts, aCategoryChartRebuiltWithANewPeriodLoadsIt) {
    // Both March categories have negative (spending) amounts, so both are charted; April has only
    // Fuel.
    rebuiltWithANewPeriodLoadsItAndShowsItsFigures<CategoryTrendChart>(
        "/v1/category/spend",
        testing::spendAnswer({testing::categorySpendJson("12", "Groceries", -120),
                              testing::categorySpendJson("3", "Dining", -80)}),
        2, testing::spendAnswer({testing::categorySpendJson("7", "Fuel", -40)}));
}

TEST_F(TrendCharts, aBrandChartRebuiltWithANewPeriodLoadsIt) {
    // Three "b" brands in March chart three groups; April's single "a" brand charts one.
    rebuiltWithANewPeriodLoadsItAndShowsItsFigures<BrandTrendChart>("/v1/brand/spend", testing::brandPage("b", 3), 3,
                                                                    testing::brandPage("a", 1));
}

TEST_F(TrendCharts, theyChartOnlySpendingCategoriesAndNamedBrands) {
    server.on("GET", "/v1/category/spend",
              TestAnswer{.body = testing::spendAnswer({testing::categorySpendJson("1", "A", 0),
                                                       testing::categorySpendJson("2", "B", -5)})});
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array({testing::brandJson("1", "One"),
                                                                                 testing::brandJson("2", std::nullopt),
                                                                                 testing::brandJson("3", "")}))});
    // The view models are built directly for March with no category filter, and the content views
    // are built from them, so the filtered lists are read without a window.
    auto category = CategoryTrendViewModel::make(credentials(), march, {});
    auto brand = BrandTrendViewModel::make(credentials(), march, {});
    waitIdle(category);
    waitIdle(brand);
    // Of "A" at 0 and "B" at -5, only B is spending, so one category remains.
    EXPECT_EQ(CategoryTrendChartContent(category, config, credentials(), "c").categoryList().size(), 1u);
    // Of the three brands answered, two are kept.
    EXPECT_EQ(BrandTrendChartContent(brand, config, credentials(), "b").brands().size(), 2u);
}

// A brand read in flight is no empty chart: the chart keeps its loading look until both figures are in.
TEST_F(TrendCharts, theBrandChartShimmersDisabledUntilBothFiguresAreIn) {
    testing::AnswerGate gate;
    // Only the brand read is held; the cash-flow read is answered by the fixture.
    server.on("GET", "/v1/brand/spend", gate.holding(TestAnswer{.body = testing::brandPage("b", 2)}));
    testing::FakeWindow window(BrandTrendChart(config, credentials(), "2024-3-1", "2024-3-31"));
    // Both reads must be out before the check, so the disabled chart is one waiting on an answer,
    // not one that has not started.
    requestsUntil(window, "/v1/brand/spend", 1);
    requestsUntil(window, "/v1/cashflow", 1);
    window.settle();
    // The brand page has not arrived yet, so the chart must still be disabled.
    EXPECT_FALSE(window.inspector.find<VeskBarChart>().isEnabled());
    gate.open();
    // Once the held brand page is released, the chart becomes enabled after a settle.
    waitFor([&] {
        window.settle();
        return window.inspector.find<VeskBarChart>().isEnabled();
    });
}

TEST_F(TrendCharts, theCategoryChartShimmersDisabledUntilBothFiguresAreIn) {
    testing::AnswerGate gate;
    // This is the mirror case: the cash flow is held while category spend is answered, so either
    // figure missing keeps the chart disabled.
    server.on("GET", "/v1/cashflow", gate.holding(TestAnswer{.body = testing::cashflowAnswer(-3)}));
    testing::FakeWindow window(CategoryTrendChart(config, credentials(), "2024-3-1", "2024-3-31"));
    requestsUntil(window, "/v1/category/spend", 1);
    requestsUntil(window, "/v1/cashflow", 1);
    window.settle();
    EXPECT_FALSE(window.inspector.find<VeskBarChart>().isEnabled());
    gate.open();
    waitFor([&] {
        window.settle();
        return window.inspector.find<VeskBarChart>().isEnabled();
    });
}

}  // namespace
}  // namespace vesk

// Renders every chart with a realistic month of figures, in light and dark, with real fonts, to PNG files for people
// to look at ($VESK_SCREENSHOTS_DIR, or the build directory's screenshots/), each compared with its reference
// picture. The cash-flow component loads its figures from a local server, as in the app (and keeps its loading look
// when that load fails, also right to left).
#include <gtest/gtest.h>


#include "ChartFixtures.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/BudgetChart.hpp"
#include "VeskSDK/features/insights/CashflowChartImpl.hpp"
#include "VeskSDK/ui/charts/PieChart.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledWindow.hpp"
#include "support/TestServer.hpp"
#include "support/ReferenceImage.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::ColorScheme;

const Period march{date("2024-3-1"), date("2024-3-31")};

// Remote pictures cannot load in a headless test (their hosts are fixed addresses), so the pictures use records
// without icons or logos: the charts then show the kit's own category and brand pictures.
AllCategorySpend spendingWithoutIcons() {
    AllCategorySpend spend = testing::monthOfSpending();
    for (CategorySpend& c : *spend.spend) c.category.icon = c.category.iconDark = std::nullopt;
    return spend;
}

std::vector<BrandSpend> brandTrend() {
    std::vector<BrandSpend> list;
    const std::vector<double> amounts = {-1820.5, -950, -1640.25, -380, -410.75, -265, -1210, -2380, -720, -540};
    int id = 1;
    for (double amount : amounts) list.push_back(testing::brand(std::to_string(id++), amount));
    return list;
}

// A screen-like page: the chart on the palette's background with a title above it.
AnyView page(const std::string& title, AnyView chart, const Config& config, ColorScheme scheme) {
    const auto& palette = *config.palette(scheme);
    return platform::ZStack(
        {platform::ColorView(asColor(palette.background)),
         platform::VStack(platform::HorizontalAlignment::leading, 12,
                          {platform::Text(title).font(config.h1()).foregroundColor(asColor(palette.foreground)), chart,
                           platform::Spacer()})
             .padding(20)});
}

class ChartPictures : public testing::ChartTest {
protected:
    void save(const std::string& name, AnyView root, ColorScheme scheme, platform::Size size = {390, 520}) {
        platform::Window window(root, size, 2);
        window.setColorScheme(scheme);
        window.layout();
        // Pictures by address settle on their fallbacks through the main queue.
        platform::MainQueue::shared().runUntilIdle();
        window.layout();
        const auto path = testing::screenshotsDir() / (name + (scheme == ColorScheme::dark ? "_dark.png" : "_light.png"));
        testsupport::expectMatchesReference(window, path.stem().string());
    }
    static std::vector<ColorScheme> schemes() { return {ColorScheme::light, ColorScheme::dark}; }

};

TEST_F(ChartPictures, categoryDonut) {
    for (ColorScheme scheme : schemes()) {
        save("chart_category_donut",
             page("Spending by category", PieChart(spendingWithoutIcons(), config, march), *config, scheme), scheme);
        save("chart_category_donut_empty", page("Spending by category", PieChart(std::nullopt, config, march), *config, scheme),
             scheme);
    }
}

TEST_F(ChartPictures, budgetArc) {
    for (ColorScheme scheme : schemes()) {
        save("chart_budget_arc", page("Budget", BudgetChart(config, testing::monthOfBudget()), *config, scheme), scheme);
        save("chart_budget_arc_zero", page("Budget", BudgetChart(config, BudgetSummary{}), *config, scheme), scheme);
    }
}

TEST_F(ChartPictures, barChart) {
    for (ColorScheme scheme : schemes()) {
        save("chart_bars", page("Brand trends", VeskBarChart(brandTrend(), config, {}, -1), *config, scheme), scheme,
             {390, 360});
        save("chart_bars_selected", page("Brand trends", VeskBarChart(brandTrend(), config, {}, 2), *config, scheme),
             scheme, {390, 360});
    }
}

TEST_F(ChartPictures, cashflowComponentWithLegend) {
    testing::CleanSharedState clean;
    testsupport::TestServer server;
    server.on("GET", "/v1/customers/current",
              testsupport::TestAnswer{.body = R"({"message":"ok","data":{"transactions_min_date":"2023-1-1",)"
                                              R"("transactions_max_date":"2024-3-31"}})"});
    server.on("GET", "/v1/cashflow",
              testsupport::TestAnswer{.body = R"({"message":"ok","data":{"total_spend":-10966.5,"total_income":18500}})"});
    std::size_t loads = 0;
    for (ColorScheme scheme : schemes()) {
        ++loads;
        CashflowChartImpl chart(config, VeskAuthCredentials{server.baseUrl(), "token", "c-1"}, true, "2024-3-1",
                                "2024-3-31");
        platform::Window window(page("Cash flow", chart, *config, scheme), {390, 320}, 2);
        platform::Inspector inspector(window);
        window.setColorScheme(scheme);
        // The content stays disabled until the answer, handed over from the session's thread, is shown.
        testsupport::settleUntil(
            [&] {
                return server.requestsTo("/v1/cashflow").size() == loads &&
                       !testing::anythingDisabled(window, inspector);
            },
            [&] { window.layout(); });
        const auto path = testing::screenshotsDir() /
                          (std::string("chart_cashflow") + (scheme == ColorScheme::dark ? "_dark.png" : "_light.png"));
        testsupport::expectMatchesReference(window, path.stem().string());
    }
}

// A failed load is no period without figures: the component keeps its loading look under the warning toast.
TEST_F(ChartPictures, cashflowComponentAfterAFailedLoad) {
    testing::CleanSharedState clean;
    testing::ManualTime time;  // the toast stays until the picture is taken
    testsupport::TestServer server;
    server.on("GET", "/v1/customers/current", testsupport::TestAnswer{.body = R"({"message":"ok","data":{}})"});
    server.on("GET", "/v1/cashflow", testsupport::TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    struct Look {
        const char* suffix;
        ColorScheme scheme;
        platform::LayoutDirection direction;
    };
    for (const Look& look : {Look{"", ColorScheme::light, platform::LayoutDirection::leftToRight},
                             Look{"_dark", ColorScheme::dark, platform::LayoutDirection::leftToRight},
                             Look{"_rtl", ColorScheme::light, platform::LayoutDirection::rightToLeft}}) {
        SCOPED_TRACE(look.suffix);
        CashflowChartImpl chart(config, VeskAuthCredentials{server.baseUrl(), "token", "c-1"}, true, "2024-3-1",
                                "2024-3-31");
        platform::Window window(page("Cash flow", chart, *config, look.scheme), {390, 320}, 2);
        platform::Inspector inspector(window);
        window.setColorScheme(look.scheme);
        window.setLayoutDirection(look.direction);
        testsupport::settleUntil([&] { return inspector.countText(failed) > 0; }, [&] { window.layout(); });
        testsupport::settleWindow(window);  // the toast's entrance ends
        testsupport::expectMatchesReference(window, std::string("chart_cashflow_failed_load") + look.suffix);
    }
}

}  // namespace
}  // namespace vesk

// The transaction list's trend sheet over a local back end: which brands become bars, what the trend request
// asks for, the categories handed down from the filter sheet, and the sheet's close button and events.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionTrendChart.hpp"
#include "VeskSDK/features/transactions/TransactionTrendContent.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

BrandSpend brand(std::optional<std::string> name, double amount = -10) {
    return BrandSpend{.brandID = name.value_or("x"), .brandName = std::move(name), .amount = amount};
}

TEST(TransactionTrendBars, namedBrandsBecomeBarsTheFirstTenInOrder) {
    std::vector<BrandSpend> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(brand("b" + std::to_string(i)));
    struct Case {
        const char* what;
        std::vector<BrandSpend> records;
        std::vector<std::string> bars;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"unnamed dropped, empty name kept", {brand("Cafe"), brand(std::nullopt), brand("")}, {"Cafe", ""}},
        {"first ten", twelve, {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"}},
        {"zero amounts stay", {brand("Cafe", 0), brand("Deli", 0)}, {"Cafe", "Deli"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> bars;
        for (const auto& b : TransactionTrendChart::chartBrands(c.records)) bars.push_back(*b.brandName);
        EXPECT_EQ(bars, c.bars);
    }
}

TEST(TransactionTrendBars, noOrOnlyZeroSpendDrawsTheChartsEmptyState) {
    auto config = Config::makeDefault();
    const VeskAuthCredentials credentials{"https://bank.example", "t", std::nullopt};
    struct Case {
        std::vector<BrandSpend> records;
        bool empty;
    };
    const Case cases[] = {{{}, true}, {{brand("Cafe", 0)}, true}, {{brand("Cafe", 0), brand("Deli", -3)}, false}};
    for (const Case& c : cases) EXPECT_EQ(VeskBarChart(c.records, config, credentials).showsEmptyState(), c.empty);
}

class TrendBackend : public testing::TransactionBackend {
protected:
    TrendBackend() {
        server.on("GET", "/v1/brand/spend",
                  TestAnswer{.body = envelope(Json::array({{{"brand_id", "b1"}, {"brand_name", "Cafe"},
                                                            {"txn_count", 2}, {"amount", -20}},
                                                           {{"brand_id", "b2"}, {"txn_count", 1}, {"amount", -5}}}))});
    }
    ~TrendBackend() override { settle(); }

    const Period march{date("2024-3-1"), date("2024-3-31")};
};

TEST_F(TrendBackend, asksForPage1OfThePeriodInTheStagedCategories) {
    struct Case {
        std::vector<std::string> categories;
        const char* target;
    };
    const Case cases[] = {
        {{}, "/v1/brand/spend?start_date=2024-3-1&end_date=2024-3-31&page=1"},
        {{"12", "15"}, "/v1/brand/spend?start_date=2024-3-1&end_date=2024-3-31&page=1&category_id=12&category_id=15"},
        {{"a&b"}, "/v1/brand/spend?start_date=2024-3-1&end_date=2024-3-31&page=1&category_id=a%26b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto model = TransactionTrendViewModel::make(credentials(), march, c.categories);
        waitFor([&] { return model->spendPerBrand->size() == 2 && !model->loading; });
        EXPECT_EQ(server.requestsTo("/v1/brand/spend").back().target, c.target);
    }
}

TEST_F(TrendBackend, anAnswerWithoutDataOrAFailureLeavesNoBrands) {
    for (const TestAnswer& answer : {TestAnswer{.body = envelope(nullptr)}, TestAnswer{.status = 500, .body = "oops"}}) {
        server.on("GET", "/v1/brand/spend", answer);
        auto model = TransactionTrendViewModel::make(credentials(), march, {});
        model->spendPerBrand = {brand("stale")};
        waitFor([&] { return model->spendPerBrand->empty() && !model->loading; });
    }
}

// Holds the list screen's trend flag and shows the trend sheet.
struct TrendHost : platform::View<TrendHost> {
    TrendHost(std::shared_ptr<Config> config, VeskAuthCredentials credentials, Period period,
              std::set<std::string> staged, std::shared_ptr<platform::State<bool>> probe)
        : config(std::move(config)), credentials(std::move(credentials)), period(period), staged(std::move(staged)),
          probe(std::move(probe)) {}

    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    Period period;
    std::set<std::string> staged;
    std::shared_ptr<platform::State<bool>> probe;
    platform::State<bool> showingTrends{true};

    platform::AnyView body() const {
        *probe = showingTrends;
        if (!showingTrends.get()) return platform::EmptyView();
        return TransactionTrendContent(config, credentials, period, staged, showingTrends.binding());
    }
};

TEST_F(TrendBackend, theSheetChartsTheStagedCategoriesAndClosesWithItsEvents) {
    testing::CapturedAnalytics analytics;
    auto shown = std::make_shared<platform::State<bool>>(true);
    testing::FakeWindow window(TrendHost(Config::makeDefault(), credentials(), march, {"7"}, shown));
    waitFor([&] {
        window.settle();
        return window.inspector.count<VeskBarChart>() == 1 && server.requestsTo("/v1/brand/spend").size() == 1;
    });
    EXPECT_EQ(server.requestsTo("/v1/brand/spend").back().target,
              "/v1/brand/spend?start_date=2024-3-1&end_date=2024-3-31&page=1&category_id=7");
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_FALSE(shown->get());
    const std::vector<std::string> expected = {"transaction_list_trends_modal_launched",
                                               "transaction_list_trends_modal_close_button_tapped",
                                               "transaction_list_trends_modal_closed"};
    EXPECT_EQ(analytics.names(), expected);
}

TEST_F(TrendBackend, theChartIsAShimmeringPlaceholderWhileItLoads) {
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array())});
    server.hold("GET", "/v1/brand/spend");
    testing::FakeWindow window(TransactionTrendChart(Config::makeDefault(), credentials(), march, std::nullopt));
    waitFor([&] {
        window.settle();
        return server.requestsTo("/v1/brand/spend").size() == 1;
    });
    EXPECT_FALSE(window.inspector.find<VeskBarChart>().isEnabled());
    server.release("GET", "/v1/brand/spend");
    waitFor([&] {
        window.settle();
        return window.inspector.find<VeskBarChart>().isEnabled();
    });
}

TEST(TransactionTrendContent, passesTheStagedCategoriesOrNoneAtAll) {
    auto content = [](std::set<std::string> staged) {
        return TransactionTrendContent(Config::makeDefault(), {}, std::nullopt, std::move(staged),
                                       platform::Binding<bool>::constant(true));
    };
    EXPECT_EQ(content({}).categoryIds(), std::nullopt);
    EXPECT_EQ(content({"3", "1"}).categoryIds(), (std::set<std::string>{"1", "3"}));
}

}  // namespace
}  // namespace vesk

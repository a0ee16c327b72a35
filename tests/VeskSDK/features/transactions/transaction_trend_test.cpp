// The transaction list's trend sheet over a local back end: the brand trends embedded for the list's period and
// the categories staged in its filter sheet, and the sheet's close button and events.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionTrendContent.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

// Fixture that adds canned answers for the brand spend and cashflow endpoints to the transaction
// back end's server. The single brand row, named "Cafe" with two transactions, is the text the
// test waits for on screen.
class TrendBackend : public testing::TransactionBackend {
protected:
    TrendBackend() {
        server.on("GET", "/v1/brand/spend",
                  TestAnswer{.body = envelope(Json::array({{{"brand_id", "b1"}, {"brand_name", "Cafe"},
                                                            {"txn_count", 2}, {"amount", -20}}}))});
        server.on("GET", "/v1/cashflow",
                  TestAnswer{.body = envelope(Json{{"total_spend", -20}, {"total_income", 0}})});
    }

    // The test's expected request target repeats these date texts exactly as written here, with
    // unpadded month and day.
    const Period march{date("2024-3-1"), date("2024-3-31")};
};

// Holds the list screen's trend flag and shows the trend sheet.
struct TrendHost : platform::View<TrendHost> {
    // Takes everything TransactionTrendContent needs, plus a probe that the test also holds, so
    // the test can still read the flag after the sheet has been removed.
    TrendHost(std::shared_ptr<Config> config, VeskAuthCredentials credentials, Period period,
              std::set<std::string> staged, std::shared_ptr<platform::State<bool>> probe)
        : config(std::move(config)), credentials(std::move(credentials)), period(period), staged(std::move(staged)),
          probe(std::move(probe)) {}

    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    Period period;
    std::set<std::string> staged;
    std::shared_ptr<platform::State<bool>> probe;
    // Starts true so the sheet shows on the first render; closing the sheet clears it through the
    // binding passed to the content.
    platform::State<bool> showingTrends{true};

    // Copies the flag into the probe on each render, so the test sees false after a close. A false
    // flag renders an empty view, which removes the sheet.
    platform::AnyView body() const {
        *probe = showingTrends;
        if (!showingTrends.get()) return platform::EmptyView();
        return TransactionTrendContent(config, credentials, period, staged, showingTrends.binding());
    }
};

TEST_F(TrendBackend, theSheetEmbedsTheBrandTrendsOfTheStagedCategoriesAndClosesWithItsEvents) {
    struct Case {
        std::set<std::string> staged;
        std::string piece;
    };
    // The staged set is ordered as text, so ids "7" and "12" are sent as "12" then "7", each as
    // its own category_id parameter. An empty set adds nothing to the query.
    const Case cases[] = {{{"7", "12"}, "&category_id=12&category_id=7"}, {{}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        // Capture is created inside each case, so the event list checked below holds only that
        // case's events.
        testing::CapturedAnalytics analytics;
        auto shown = std::make_shared<platform::State<bool>>(true);
        // The server is shared by both cases, so the wait below requires a request newer than this
        // count rather than any request at all.
        const std::size_t before = server.requestsTo("/v1/brand/spend").size();
        testing::FakeWindow window(TrendHost(Config::makeDefault(), credentials(), march, c.staged, shown));
        waitFor([&] {
            window.settle();
            return window.inspector.countText("Cafe") == 1 && server.requestsTo("/v1/brand/spend").size() > before;
        });
        EXPECT_EQ(window.inspector.count<BrandTrendsViewImpl>(), 1u);
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_brand_trends")), 1u);  // the sheet's title only
        // back() is the latest request. Its dates come from march, and the page is always 1 here.
        EXPECT_EQ(server.requestsTo("/v1/brand/spend").back().target,
                  "/v1/brand/spend?start_date=2024-3-1&end_date=2024-3-31&page=1" + c.piece);
        window.inspector.findAccessibilityLabel("close").tap();
        window.settle();
        EXPECT_FALSE(shown->get());
        std::vector<std::string> trends;
        // Only events with this prefix are kept, so other analytics events cannot break the exact
        // order checked below: launched, close tapped, closed.
        for (const auto& name : analytics.names())
            if (name.starts_with("transaction_list_trends")) trends.push_back(name);
        const std::vector<std::string> expected = {"transaction_list_trends_modal_launched",
                                                   "transaction_list_trends_modal_close_button_tapped",
                                                   "transaction_list_trends_modal_closed"};
        EXPECT_EQ(trends, expected);
    }
}

// Builds the content with no credentials, no period and a constant binding, so it checks only how
// the staged set is turned into category ids.
TEST(TransactionTrendContent, passesTheStagedCategoriesOrNoneAtAll) {
    auto content = [](std::set<std::string> staged) {
        return TransactionTrendContent(Config::makeDefault(), {}, std::nullopt, std::move(staged),
                                       platform::Binding<bool>::constant(true));
    };
    // An empty staged set gives no filter at all rather than an empty one.
    EXPECT_EQ(content({}).categoryIds(), std::nullopt);
    EXPECT_EQ(content({"3", "1"}).categoryIds(), (std::set<std::string>{"1", "3"}));
}

}  // namespace
}  // namespace vesk

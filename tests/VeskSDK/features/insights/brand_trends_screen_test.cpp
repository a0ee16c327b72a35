// The brand trends screen over a local back end: which brands it charts and lists, the categories it starts
// with, its filter sheet and its empty-state button, a brand's transactions in a sheet, and its analytics.
#include <gtest/gtest.h>

#include <algorithm>

#include "InsightFixtures.hpp"
#include "support/SettledRequests.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandTile.hpp"
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::brandJson;
using testing::envelope;
using testsupport::TestAnswer;

// Each test builds its screen through screen(), so all of them read the shared config and
// credentials and start on the march period, with the back end answering from this fixture's
// server.
class BrandTrendsScreen : public testing::InsightScreens {
protected:
    // ids are the categories the screen starts with: the tests below see them sent as category_id
    // parameters and counted by the badge, and embedded drops the screen's title.
    BrandTrendsViewImpl screen(std::optional<std::set<std::string>> ids = std::nullopt, bool embedded = false) const {
        return BrandTrendsViewImpl(config, credentials(), embedded, nullptr, march, std::move(ids));
    }
};

TEST_F(BrandTrendsScreen, chartsTheFirstTenNamedBrandsAndListsThemAll) {
    Json rows = Json::array();
    // Twelve named brands, b0 to b11, plus one without a name make thirteen rows in the answer.
    for (int i = 0; i < 12; ++i) rows.push_back(brandJson("b" + std::to_string(i), "Brand " + std::to_string(i)));
    rows.push_back(brandJson("nameless", std::nullopt));
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(rows)});
    // The window is tall so that all twelve tiles are laid out and can be counted at once.
    testing::FakeWindow window(screen(), {390, 3000});
    // Brand 11 is the last named row, so once it shows the whole list is in.
    showUntil(window, "Brand 11");
    EXPECT_EQ(window.inspector.count<BrandTile>(), 12u);
    EXPECT_EQ(window.inspector.count<VeskBarChart>(), 1u);
    // This second screen is not put in a window and is read directly; it still loads, as the wait
    // below shows.
    BrandTrendsViewImpl standalone = screen();
    // The view model keeps all thirteen rows, the nameless one included, so the counts of 10 and
    // 12 below come from the screen's own selection.
    waitFor([&] { return testing::shownOf(standalone.viewModel->spendPerBrand).size() == 13 && standalone.viewModel->cashflow->loaded(); });
    // Of the twelve named brands, only the first ten are charted.
    EXPECT_EQ(standalone.chartBrands().size(), 10u);
    EXPECT_EQ(standalone.brands().size(), 12u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_brand_trends")), 1u);
}

TEST_F(BrandTrendsScreen, startsWithTheGivenCategoriesStagedAppliedAndCounted) {
    testing::FakeWindow window(screen(std::set<std::string>{"3", "7"}, true));
    // The first brand request already carries both starting ids, after page=1.
    const auto brands = requestsUntil(window, "/v1/brand/spend", 1);
    EXPECT_EQ(brands.front(), "/v1/brand/spend?" + marchQuery + "&page=1&category_id=3&category_id=7");
    showUntil(window, "b0");
    // The badge shows "2", the number of starting categories.
    EXPECT_EQ(window.inspector.countText("2"), 1u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_brand_trends")), 0u);  // embedded: no title
    requestsUntil(window, "/v1/txncategory", 1);
    // The category lookup answered and applied before the sheet opens.
    testsupport::settleRequests();
    window.settle();
    tapFilterIcon(window);
    // Both starting categories come into the sheet staged, so two boxes are checked.
    EXPECT_EQ(marked(window, "checkmark.square.fill"), 2u);
    // Tapping Fuel unstages category 7, so after Apply only 3 is left.
    tapText(window, "Fuel");
    tapText(window, tr("vesk_sdk_str_apply"));
    // The second cash-flow request is the one sent after Apply.
    EXPECT_EQ(requestsUntil(window, "/v1/cashflow", 2).back(), "/v1/cashflow?" + marchQuery + "&category_id=3");
}

TEST_F(BrandTrendsScreen, nothingSpentShowsTheEmptyStateWhoseButtonOpensTheFilterSheet) {
    // A brand without a name is the only row, so there is no brand to list.
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array({brandJson("n", std::nullopt)}))});
    // The cash-flow answer is built from 0 as well; the next test shows that an empty brand list
    // alone does not bring the empty state.
    server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(0)});
    testing::FakeWindow window(screen());
    showUntil(window, tr("vesk_sdk_str_no_transactions"));
    // The empty state's button presents exactly one sheet, and that sheet is the category filter.
    tapText(window, tr("vesk_sdk_str_change_filters"));
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_filter_by_category")), 1u);
}

TEST_F(BrandTrendsScreen, spendingWithoutNamedBrandsKeepsTheFigures) {
    // There are no brands, but the fixture's cash-flow answer still comes in, so the top-brands
    // section stays and no empty state replaces it.
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array())});
    testing::FakeWindow window(screen());
    showUntil(window, tr("vesk_sdk_str_top_brands"));
    EXPECT_EQ(window.inspector.count<EmptyState>(), 0u);
}

TEST_F(BrandTrendsScreen, aBrandsTransactionsOpenForTheStagedCategoriesAndCloseWithTheirEvents) {
    server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1})});
    testing::FakeWindow window(screen(std::set<std::string>{"5", "12"}));
    showUntil(window, "b1");
    tapText(window, "b1");
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    // The set of strings orders "12" before "5", so the ids come in that order, followed by
    // is_spend and the tapped brand's id.
    EXPECT_EQ(requestsUntil(window, "/v1/transaction", 1).front(),
              "/v1/transaction?" + marchQuery + "&page=1&category_id=12&category_id=5&is_spend=true&brand_id=b1");
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());

    // This collects only this screen's events, in the order they were sent.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& e : analytics.events) {
        if (e.at("event").starts_with("brand_trends_"))
            seen.emplace_back(e.at("event"), e.at("value"));
    }
    // Every event that follows the tile tap carries the brand id b1, and initialized carries an
    // empty value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"brand_trends_initialized", ""},
        {"brand_trends_brand_tile_tapped", "b1"},
        {"brand_trends_brand_transaction_modal_launched", "b1"},
        {"brand_trends_brand_transaction_modal_close_button_tapped", "b1"},
        {"brand_trends_brand_transaction_modal_closed", "b1"},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(BrandTrendsScreen, aPickedPeriodReloadsBothFiguresOnceWithTheAppliedFilter) {
    BrandTrendsViewImpl s = screen(std::set<std::string>{"3"});
    // Both first requests have arrived (the busy flag alone may not be up yet): the last of each is then the reload's.
    waitFor([&] {
        return !s.viewModel->loading && targets("/v1/brand/spend").size() == 1 && targets("/v1/cashflow").size() == 1;
    });
    // Only the dates change, so the applied filter of 3 must ride along on both reloads.
    s.selectDates(Period{date("2024-4-2"), date("2024-4-20")});
    waitFor([&] { return targets("/v1/brand/spend").size() == 2 && targets("/v1/cashflow").size() == 2; });
    const std::string april = "start_date=2024-4-2&end_date=2024-4-20";
    EXPECT_EQ(targets("/v1/cashflow").back(), "/v1/cashflow?" + april + "&category_id=3");
    // Brand spend keeps page=1 between the dates and the category.
    EXPECT_EQ(targets("/v1/brand/spend").back(), "/v1/brand/spend?" + april + "&page=1&category_id=3");
}

TEST_F(BrandTrendsScreen, theFilterIconAndTheRowsOpenTheirSheetOnlyWhileNoneIsUp) {
    BrandTrendsViewImpl s = screen();
    // These are the three brand rows of the fixture's default answer.
    waitFor([&] { return testing::shownOf(s.viewModel->spendPerBrand).size() == 3 && s.viewModel->cashflow->loaded(); });
    // The applied filter is set directly, with no sheet, to see it copied into the staging when
    // the sheet opens.
    s.viewModel->categoryFilter = {"4"};
    s.rowTapped(1);
    ASSERT_EQ(s.brandStagedForPreview.get()->title(), "b1");
    // A preview is staged, so the filter sheet is refused.
    s.openFilters();
    // The sheet is refused too, and b1 stays staged rather than being replaced by row 2.
    s.rowTapped(2);
    EXPECT_FALSE(s.showingFilters.get());
    EXPECT_EQ(s.brandStagedForPreview.get()->title(), "b1");
    // Clearing the preview frees the screen for the filter sheet.
    s.brandStagedForPreview.set(std::nullopt);
    s.openFilters();
    EXPECT_TRUE(s.showingFilters.get());
    EXPECT_EQ(s.categoryFilters.get(), (std::set<std::string>{"4"}));  // staged from the applied filter
    // The filter sheet is still up, so this tap and the next are both refused.
    s.rowTapped(0);
    s.rowTapped(9);  // no such row
    EXPECT_FALSE(s.brandStagedForPreview.get().has_value());
}

}  // namespace
}  // namespace vesk

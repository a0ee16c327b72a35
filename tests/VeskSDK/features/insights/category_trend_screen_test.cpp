// The category trends screen over a local back end: its figures, the filter sheet (staging, Apply, Reset, close,
// badge, search and option order), one sheet at a time, a category's transactions in a sheet, its empty and
// loading looks, and its analytics.
#include <gtest/gtest.h>

#include <algorithm>

#include "InsightFixtures.hpp"
#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandTile.hpp"
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/features/insights/CategoryTrendTile.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/charts/VeskBarChart.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::categorySpendJson;
using testing::envelope;
using testing::spendAnswer;
using testsupport::TestAnswer;

// Each test builds its screen through screen() over the shared config, the credentials and the
// march period.
class CategoryTrendsScreen : public testing::InsightScreens {
protected:
    CategoryTrendViewImpl screen(bool isEmbedded = false) const {
        return CategoryTrendViewImpl(config, credentials(), isEmbedded, nullptr, march);
    }
    // The figures and the category lookup are in.
    void loaded(testing::FakeWindow& window) {
        showUntil(window, "Groceries");
        requestsUntil(window, "/v1/txncategory", 1);
        // The chart becomes enabled only once loading has ended; settling inside the check lets
        // the window lay out again between polls.
        waitFor([&] {
            window.settle();
            return window.inspector.find<VeskBarChart>().isEnabled();
        });
    }
};

TEST_F(CategoryTrendsScreen, showsTheSpendingTheChartAndTheTopCategories) {
    // Three categories come back: Dining spends -80, Rent spends 0 and Groceries spends 120.
    server.on("GET", "/v1/category/spend",
              TestAnswer{.body = spendAnswer({categorySpendJson("3", "Dining", -80), categorySpendJson("4", "Rent", 0),
                                              categorySpendJson("12", "Groceries", 120)})});
    testing::FakeWindow window(screen());
    loaded(window);
    EXPECT_EQ(window.inspector.count<CategoryTrendTile>(), 2u);  // zero spend left out
    // Groceries, at 120, is drawn above Dining, at -80.
    EXPECT_LT(window.inspector.findText("Groceries").frame().minY(), window.inspector.findText("Dining").frame().minY());
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_categories_trends")), 1u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_top_categories")), 1u);
    // With no filter applied, the first cash-flow request carries only the period.
    EXPECT_EQ(targets("/v1/cashflow").front(), "/v1/cashflow?" + marchQuery);
}

TEST_F(CategoryTrendsScreen, embeddedOrUnderTheModalHeaderItHasNoTitle) {
    for (bool embedded : {true, false}) {
        // Embedded runs with the modal header off, and not embedded runs with it on; in neither
        // case is the title shown.
        config->global->structure->useModalHeader = !embedded;
        testing::FakeWindow window(screen(embedded));
        loaded(window);
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_categories_trends")), 0u);
    }
}

TEST_F(CategoryTrendsScreen, theFilterSheetStagesAppliesResetsAndCloses) {
    testing::FakeWindow window(screen());
    loaded(window);
    tapFilterIcon(window);
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    // Ordered by the id read as a number, "x" counting as 0.
    const auto order = tops(window, {"Other", "Dining", "Fuel", "Groceries", "Misc"});
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Fuel and Dining are staged, and the requests below show them as categories 7 and 3.
    tapText(window, "Fuel");
    tapText(window, "Dining");
    EXPECT_EQ(marked(window, "checkmark.square.fill"), 2u);
    EXPECT_EQ(targets("/v1/cashflow").size(), 1u);  // staging loads nothing
    tapText(window, tr("vesk_sdk_str_apply"));
    const auto flows = requestsUntil(window, "/v1/cashflow", 2);
    // The filter goes out in set order, "3" before "7".
    EXPECT_EQ(flows.back(), "/v1/cashflow?" + marchQuery + "&category_id=3&category_id=7");
    // Category spend puts is_spend=true after the category ids.
    EXPECT_EQ(requestsUntil(window, "/v1/category/spend", 2).back(),
              "/v1/category/spend?" + marchQuery + "&category_id=3&category_id=7&is_spend=true");
    // Apply also closes the sheet.
    EXPECT_TRUE(window.inspector.presentations().empty());
    showUntil(window, "2");  // the badge counts the applied filter
    loaded(window);          // and the figures of the filter are in

    // Reset stages nothing; closing keeps the applied filter; reopening stages it again.
    tapFilterIcon(window);
    EXPECT_EQ(marked(window, "checkmark.square.fill"), 2u);
    // Reset clears every checkbox but leaves the sheet open.
    tapText(window, tr("vesk_sdk_str_reset"));
    EXPECT_EQ(marked(window, "checkmark.square.fill"), 0u);
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());
    // Closing without Apply leaves the badge at the applied count of 2.
    EXPECT_EQ(window.inspector.countText("2"), 1u);
    tapFilterIcon(window);
    // Reopening stages the applied filter again.
    EXPECT_EQ(marked(window, "checkmark.square.fill"), 2u);

    // Apply with nothing staged clears the filter and the badge.
    tapText(window, "Fuel");
    tapText(window, "Dining");
    tapText(window, tr("vesk_sdk_str_apply"));
    // The third cash-flow request carries only the period.
    EXPECT_EQ(requestsUntil(window, "/v1/cashflow", 3).back(), "/v1/cashflow?" + marchQuery);
    window.settle();
    EXPECT_EQ(window.inspector.countText("2"), 0u);
}

TEST_F(CategoryTrendsScreen, theSearchKeepsMatchingNamesInAnyCaseAndAlwaysCategory19) {
    testing::FakeWindow window(screen());
    platform::NativeInspector native(window.window);
    loaded(window);
    tapFilterIcon(window);
    // The sheet's field is not in the window's root: focus it as a person would, by a tap.
    window.inspector.find<VeskSearchField>().tap();
    window.settle();
    // Typed one key at a time, the search text becomes "GRO", which matches regardless of case.
    for (const char* key : {"G", "R", "O"}) native.type(key);
    window.settle();
    EXPECT_EQ(marked(window, "square"), 2u);  // Groceries and Misc
    native.type("z");
    window.settle();
    // "GROz" matches no name, so only Misc is left, even though its name never held "gro".
    EXPECT_EQ(marked(window, "square"), 1u);  // Misc alone
}

TEST_F(CategoryTrendsScreen, aCategorysTransactionsOpenOneSheetAtATimeAndCloseWithTheirEvents) {
    server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1})});
    testing::FakeWindow window(screen());
    loaded(window);
    tapText(window, "Dining");
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    EXPECT_EQ(window.inspector.count<TransactionListViewImpl>(), 1u);
    // Dining opens its transactions for category 3, limited to spending.
    EXPECT_EQ(requestsUntil(window, "/v1/transaction", 1).front(),
              "/v1/transaction?" + marchQuery + "&page=1&category_id=3&is_spend=true");
    // A second row tap and the filter icon do nothing while the sheet is up.
    window.inspector.findAll([](const platform::Node& n) {
        // The first category tile is found by its type's name and tapped while the sheet is up.
        return n.typeName() == platform::demangledTypeName(typeid(CategoryTrendTile));
    }).front().tap();
    window.settle();
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
    // The list's own close button asks its parent to close the sheet.
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());
    // Once the list sheet is closed, the filter icon works again.
    tapFilterIcon(window);
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
    tapText(window, "Fuel");  // a row of the sheet, not of the screen
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
    // This closes the filter sheet without Apply; the events below still record it as closed.
    ASSERT_TRUE(window.inspector.dismissTopSheet());
    window.settle();

    struct Expected {
        const char* event;
        const char* value;
    };
    // The tile tap reports the category's name, while the modal's events report its id, 3.
    const Expected expected[] = {
        {"category_trend_initialized", ""},
        {"category_trend_category_tile_tapped", "Dining"},
        {"category_trend_category_transaction_modal_launched", "3"},
        {"category_trend_category_transaction_modal_close_button_tapped", "3"},
        {"category_trend_category_transaction_modal_closed", "3"},
        {"category_trend_vesk_sdk_asset_filter_button_tapped", ""},  // the period header's own report
        {"category_trend_category_filter_modal_launched", ""},
        {"category_trend_category_filter_option_tapped", "Fuel"},
        {"category_trend_category_filter_modal_closed", ""},
    };
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& e : analytics.events) {
        const std::string& name = e.at("event");
        if (name.starts_with("category_trend_") && !name.starts_with("transaction_list"))
            seen.emplace_back(name, e.at("value"));
    }
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const Expected& e : expected) wanted.emplace_back(e.event, e.value);
    EXPECT_EQ(seen, wanted);
}

TEST_F(CategoryTrendsScreen, withoutSpendingItShowsTheEmptyStateOnceLoadingEnds) {
    // Rent, with zero spend, is the only category, so there is nothing to chart.
    server.on("GET", "/v1/category/spend", TestAnswer{.body = spendAnswer({categorySpendJson("4", "Rent", 0)})});
    testing::FakeWindow window(screen());
    showUntil(window, tr("vesk_sdk_str_no_transactions"));
    EXPECT_EQ(window.inspector.count<EmptyState>(), 1u);
    EXPECT_EQ(window.inspector.count<VeskBarChart>(), 0u);
}

TEST_F(CategoryTrendsScreen, whileLoadingTheLayoutShimmersDisabledEvenWithoutCategories) {
    testing::AnswerGate gate;
    // The cash-flow answer is held at the gate until open() is called.
    server.on("GET", "/v1/cashflow", gate.holding(TestAnswer{.body = testing::cashflowAnswer(-5)}));
    server.on("GET", "/v1/category/spend", TestAnswer{.body = spendAnswer(Json::array())});
    testing::FakeWindow window(screen());
    requestsUntil(window, "/v1/category/spend", 1);
    waitFor([&] {
        window.settle();
        // The chart is drawn but disabled, because the cash-flow load is still out.
        return window.inspector.count<VeskBarChart>() == 1 && !window.inspector.find<VeskBarChart>().isEnabled();
    });
    // The category list is already empty, yet there is no empty state while loading lasts.
    EXPECT_EQ(window.inspector.count<EmptyState>(), 0u);
    gate.open();
    // Once cash flow arrives, the empty state shows.
    showUntil(window, tr("vesk_sdk_str_no_transactions"));
}

TEST_F(CategoryTrendsScreen, theFilterIconAndTheRowsOpenTheirSheetOnlyWhileNoneIsUp) {
    CategoryTrendViewImpl s = screen();
    // These are the fixture's two category rows.
    waitFor([&] { return testing::shownOf(s.viewModel->categorySpend).size() == 2 && s.viewModel->cashflow->loaded(); });
    s.viewModel->categoryFilter = {"3", "12", "7"};
    // The badge is a string holding the count of the applied filter.
    EXPECT_EQ(s.badgeCount(), "3");
    s.categoryFilters.set({"staged"});
    EXPECT_EQ(s.badgeCount(), "3");  // the badge counts the applied filter
    // Row 1 is category 3.
    s.rowTapped(1);
    ASSERT_EQ(s.categoryStagedForPreview.get()->categoryID, "3");
    // A preview is staged, so the filter sheet is refused, and the next row tap is refused as
    // well.
    s.openFilters();
    s.rowTapped(0);
    EXPECT_FALSE(s.showingFilters.get());
    EXPECT_EQ(s.categoryStagedForPreview.get()->categoryID, "3");
    s.categoryStagedForPreview.set(std::nullopt);
    s.openFilters();
    EXPECT_TRUE(s.showingFilters.get());
    // The staging is copied from the applied filter, held in set order.
    EXPECT_EQ(s.categoryFilters.get(), (std::set<std::string>{"12", "3", "7"}));
    // Closing the sheet leaves the row tap below facing only the out-of-range check.
    s.showingFilters.set(false);
    s.rowTapped(5);  // a position the list no longer has
    EXPECT_FALSE(s.categoryStagedForPreview.get().has_value());
    s.viewModel->categoryFilter = {};
    // An empty filter shows no badge at all rather than "0".
    EXPECT_EQ(s.badgeCount(), std::nullopt);
}

TEST_F(CategoryTrendsScreen, aPickedPeriodReloadsBothFiguresOnceWithTheAppliedFilter) {
    CategoryTrendViewImpl s = screen();
    // Both first requests have arrived (the busy flag alone may not be up yet): the last of each is then the reload's.
    waitFor([&] {
        return !s.viewModel->loading && targets("/v1/category/spend").size() == 1 && targets("/v1/cashflow").size() == 1;
    });
    // The applied filter, the staged one and the search text are all set differently, to see which
    // of them the reload uses.
    s.viewModel->categoryFilter = {"3"};
    s.categoryFilters.set({"7"});  // staged only
    s.query.set("gro");
    s.selectDates(Period{date("2024-4-2"), std::nullopt});  // an open end takes the start
    waitFor([&] { return targets("/v1/category/spend").size() == 2 && targets("/v1/cashflow").size() == 2; });
    // Both requests carry the applied 3, not the staged 7.
    const std::string april = "start_date=2024-4-2&end_date=2024-4-2&category_id=3";
    EXPECT_EQ(targets("/v1/cashflow").back(), "/v1/cashflow?" + april);
    EXPECT_EQ(targets("/v1/category/spend").back(), "/v1/category/spend?" + april + "&is_spend=true");
    // The reload leaves the staging and the search text untouched.
    EXPECT_EQ(s.categoryFilters.get(), (std::set<std::string>{"7"}));
    EXPECT_EQ(s.query.get(), "gro");
}

TEST_F(CategoryTrendsScreen, bothTopListsDrawDividersBetweenRowsOnlyByTheCategoryTrendSwitch) {
    struct Case {
        bool categorySection;  // present at all
        bool categorySwitch;
        bool brandSwitch;
        bool dividers;
    };
    // Dividers follow only the category-trend switch; with that section missing there are none,
    // even on the brand screen with its own switch on.
    const Case cases[] = {{true, true, false, true}, {true, false, true, false}, {false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.categorySection) + std::to_string(c.categorySwitch));
        auto cfg = Config::makeDefault();
        auto& sections = *cfg->componentSpecific;
        sections.brandTrend->structure->useTileDivider = c.brandSwitch;
        if (c.categorySection)
            sections.categoryTrend->structure->useTileDivider = c.categorySwitch;
        else
            sections.categoryTrend = nullptr;
        const auto dividers = [](testing::FakeWindow& window) {
            return window.inspector.count<platform::Divider>();
        };
        testing::FakeWindow categories(CategoryTrendViewImpl(cfg, credentials(), false, nullptr, march), {390, 1600});
        loaded(categories);
        // Dividers sit between rows, so two rows have one.
        EXPECT_EQ(dividers(categories), c.dividers ? 1u : 0u);  // two rows
        testing::FakeWindow brands(BrandTrendsViewImpl(cfg, credentials(), false, nullptr, march, std::nullopt),
                                   {390, 1600});
        showUntil(brands, "b2");
        // Three brand rows have two dividers.
        EXPECT_EQ(dividers(brands), c.dividers ? 2u : 0u);  // three rows
    }
}

// ------------------------------------------------------------------------------------------ rows

TEST(TrendTiles, aCategoryRowIsDisabledOnlyWithoutTapOrPreviewAndABrandRowAlwaysTakesTaps) {
    auto config = Config::makeDefault();
    struct Case {
        bool withTap;
        bool previewContentOnTap;
        bool enabled;
    };
    // A category row is disabled only when it has neither a tap handler nor a preview.
    const Case cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    CategorySpend spend{.categoryID = "3", .count = 2, .amount = -80};
    spend.category.name = "Dining";
    BrandSpend brand{.brandName = "Cafe", .transactionCount = 2, .amount = -80};
    for (const bool cards : {true, false}) {
        // Each case runs both with cards and without them.
        config->global->tiles->useCards = cards;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(cards) + std::to_string(c.withTap) + std::to_string(c.previewContentOnTap));
            int taps = 0;
            std::function<void()> onTap;
            if (c.withTap) onTap = [&taps] { ++taps; };
            // Passing previewContentOnTap without onTap keeps the row enabled even though the tap
            // reaches no handler.
            testing::FakeWindow category(CategoryTrendTile(spend, config, {}, c.previewContentOnTap, onTap, {}));
            EXPECT_EQ(category.inspector.findText("Dining").isEnabled(), c.enabled);
            category.inspector.findText("Dining").tap();
            testing::FakeWindow row(BrandTile(brand, config, {}, c.previewContentOnTap, onTap, {}));
            EXPECT_TRUE(row.inspector.findText("Cafe").isEnabled());
            row.inspector.findText("Cafe").tap();
            // With a handler, the category tap and the brand tap each count once, giving 2;
            // without one, no tap counts.
            EXPECT_EQ(taps, c.withTap ? 2 : 0);
        }
    }
}

TEST(TrendTiles, aBrandsLogoFallsBackByWhetherTheBrandHasAnId) {
    auto config = Config::makeDefault();
    const BrandSpend known{.brandID = "b1", .brandName = "Cafe"};
    const BrandSpend unknown{.brandName = "Cafe", .brandLogoURL = "logos/cafe.png"};
    // The brand with an id and no logo address gets the brand logo fallback and an empty url.
    EXPECT_EQ(BrandTile(known, config, {}, false, nullptr, {}).fallbackAsset(), "vesk_sdk_asset_brand_logo_fallback");
    EXPECT_EQ(BrandTile(known, config, {}, false, nullptr, {}).url(), "");
    // The brand without an id gets the miscellaneous asset, and its relative logo path is resolved
    // under /media/.
    EXPECT_EQ(BrandTile(unknown, config, {}, false, nullptr, {}).fallbackAsset(), "vesk_sdk_asset_miscellaneous_brand");
    EXPECT_TRUE(BrandTile(unknown, config, {}, false, nullptr, {}).url().ends_with("/media/logos/cafe.png"));
}

// This runs the shared once-only failure check on this screen, failing only its category spend
// read.
TEST_F(CategoryTrendsScreen, aFailedLoadIsToldOnce) {
    testing::expectFailedLoadsToldOnce<CategoryTrendViewImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/category/spend", answer); },
        [this] { return screen(); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

}  // namespace
}  // namespace vesk

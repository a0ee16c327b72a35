// The transaction list screen over a local back end: its derived summary, title and badge, the in-place update of
// a previewed row, paging guards, and what the list shows while loading, with rows and without.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "../insights/InsightFixtures.hpp"
#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "RowsWithoutData.hpp"
#include "TransactionDetailFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::page;
using testsupport::TestAnswer;

// Options a test opens the screen with, each passed to one argument of TransactionListViewImpl in
// screen(). Left at its defaults, it opens the plain list.
struct Opening {
    std::optional<bool> forIncome = std::nullopt;
    std::optional<bool> forExpense = std::nullopt;
    bool forCashflow = false;
    std::optional<BrandSpend> brand = std::nullopt;
    std::vector<std::string> categoryIds = {};
    std::optional<std::string> header = std::nullopt;
};

// Every list request answers a three-row page, whose rows show as "SHOP 1" to "SHOP 3", unless a
// test sets another answer.
class TransactionListScreen : public testing::TransactionBackend {
protected:
    TransactionListScreen() { server.on("GET", "/v1/transaction", TestAnswer{.body = page({1, 2, 3})}); }

    // Builds a screen over March 2024; the arguments not taken from Opening stay fixed for every
    // test.
    TransactionListViewImpl screen(Opening o = {}) const {
        return TransactionListViewImpl(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, false,
                                       o.forIncome, o.forExpense, o.forCashflow, true, true, o.brand, o.categoryIds,
                                       std::nullopt, o.header, nullptr);
    }
    // Runs the window until `text` shows.
    void showUntil(testing::FakeWindow& window, const std::string& text) {
        // Settles the window on each check, so newly loaded text is laid out before it is counted.
        waitFor([&] {
            window.settle();
            return window.inspector.countText(text) > 0;
        });
    }
    // Runs the window until the server has seen `count` list requests; the last one's target.
    std::string listRequest(testing::FakeWindow& window, std::size_t count) {
        // Uses at least `count`, not exactly, so an extra request does not stall the wait.
        waitFor([&] {
            window.settle();
            return server.requestsTo("/v1/transaction").size() >= count;
        });
        return server.requestsTo("/v1/transaction").back().target;
    }
    // Taps the period header's end element: the filter icon is the last one, the trend element the one before.
    void tapEndElement(testing::FakeWindow& window, bool filters) {
        auto buttons = window.inspector.findAll(
            [](const platform::Node& n) { return n.typeName() == platform::demangledTypeName(typeid(IconButton)); });
        // The header must hold exactly two icon buttons. Sorting them by left edge makes index 1
        // the rightmost, the filter icon, in left-to-right layout.
        ASSERT_EQ(buttons.size(), 2u);
        std::sort(buttons.begin(), buttons.end(),
                  [](const auto& a, const auto& b) { return a.frame().minX() < b.frame().minX(); });
        buttons[filters ? 1 : 0].tap();
        window.settle();
    }
    // The screen's view model with its first page in.
    void loaded(const TransactionListViewImpl& s) {
        // Waits until the transactions read is no longer busy, then runs timers until idle so the
        // work that follows the first page is done.
        waitFor([&] { return !s.viewModel->transactions.busy(); });
        time.runUntilIdle();
    }

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(TransactionListScreen, aBrandShowsWithZeroFiguresUntilItsSpendArrives) {
    // An answer without a spend entry: the brand's figures fall to zero instead of keeping the
    // caller's 9 and -90.
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = "{}"});
    const BrandSpend cafe{.brandID = "b1", .brandName = "Cafe", .transactionCount = 9, .amount = -90};
    auto s = screen({.forExpense = true, .brand = cafe});
    EXPECT_EQ(s.brand(), cafe.with({.amount = 0.0, .transactionCount = 0}));
    // The view model's brand id comes from the brand's brandID.
    EXPECT_EQ(*s.viewModel->brandId, "b1");
    EXPECT_EQ(s.resolvedHeader(), tr("vesk_sdk_str_transactions"));

    auto unnamed = screen({.brand = BrandSpend{.brandName = "Corner shop"}});
    // A brand with no id passes the literal "null" as its id.
    EXPECT_EQ(*unnamed.viewModel->brandId, "null");
    settle();  // lets every load end with the test
}

TEST_F(TransactionListScreen, theSpendingSummaryWinsAndTheCallersTitleYieldsToAnySummary) {
    server.on("GET", "/v1/cashflow", TestAnswer{.body = envelope({{"total_spend", -40}, {"total_income", 90}})});
    auto s = screen({.forIncome = true, .forExpense = true, .forCashflow = true, .header = "Spending"});
    // Before the cash flow answer there is no summary, and the caller's title shows.
    EXPECT_EQ(s.cashflowHeader(), std::nullopt);
    EXPECT_EQ(s.resolvedHeader(), "Spending");
    waitFor([&] { return s.viewModel->cashflow->loaded(); });
    ASSERT_TRUE(s.cashflowHeader().has_value());
    // With income, expense and cash flow all asked, the summary is titled expenses and carries
    // total_spend (-40), not income (90).
    EXPECT_EQ(s.cashflowHeader()->title, tr("vesk_sdk_str_expenses"));
    EXPECT_EQ(s.cashflowHeader()->amount, -40);
    // Once any summary exists, the caller's "Spending" gives way to the generic transactions
    // title.
    EXPECT_EQ(s.resolvedHeader(), tr("vesk_sdk_str_transactions"));
    // The config is shared with the screen; turning on the modal header removes the resolved
    // header at once.
    config->global->structure->useModalHeader = true;
    EXPECT_EQ(s.resolvedHeader(), std::nullopt);
}

TEST_F(TransactionListScreen, theBadgeCountsAppliedFiltersOnly) {
    auto s = screen({.categoryIds = {"c1"}});
    // One category given at opening counts as one applied filter.
    EXPECT_EQ(s.badgeCount(), "1");
    s.viewModel->transactionListTagFilter = {"trip"};
    // Staged tags do not count. Applied category c1 plus applied tag trip give "2", whatever
    // tagFilters holds.
    s.tagFilters.set({"staged", "more"});
    EXPECT_EQ(s.badgeCount(), "2");
    s.viewModel->transactionListCategoryFilter = {};
    s.viewModel->transactionListTagFilter = {};
    // With nothing applied the badge is absent rather than "0".
    EXPECT_EQ(s.badgeCount(), std::nullopt);
    settle();
}

TEST_F(TransactionListScreen, anEditedRowReturnsToItsPlaceWhileItIsStillThere) {
    testing::ConsoleCapture console;
    auto s = screen();
    loaded(s);
    s.applyStagedUpdate(0);  // nothing staged: nothing happens
    EXPECT_TRUE(console.lines().empty());

    // Row 1 (id 2) with a note is the edit to put back.
    VeskTransaction edited = s.viewModel->transactions.rows()[1];
    edited.userNote = "gift";
    struct Case {
        std::int64_t index;
        std::int64_t id;
        const char* line;
        bool replaced;
    };
    // An update applies only when the list has the index and the row there still has the staged
    // id. Index 1 holding id 2 replaces. Index 0 holds id 1, so it is refused. Index 7 is past the
    // three rows.
    const Case cases[] = {
        {1, 2, "viewModelHasEnoughTx:true; txInSamePosition: true; qualifiesForUpdate: true", true},
        {0, 2, "viewModelHasEnoughTx:true; txInSamePosition: false; qualifiesForUpdate: false", false},
        {7, 2, "viewModelHasEnoughTx:false; txInSamePosition: false; qualifiesForUpdate: false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Clears row 1's note before each case, so `replaced` reflects this case alone.
        s.viewModel->transactions.edit([](auto& rows) { rows[1].userNote.reset(); });
        edited.id = c.id;
        s.transactionUpdateIndex.set(c.index);
        s.stagedTransactionUpdate.set(edited);
        s.applyStagedUpdate(0);
        EXPECT_EQ(console.lines().back(), c.line);
        EXPECT_EQ(s.viewModel->transactions.rows()[1].userNote.has_value(), c.replaced);
        // The staged index and row are cleared whether or not the update applied.
        EXPECT_EQ(s.transactionUpdateIndex.get(), std::nullopt);
        EXPECT_EQ(s.stagedTransactionUpdate.get(), std::nullopt);
    }

    // Once the preview went, a list read again since keeps what it read.
    s.rowTapped(1);
    // The stamp taken when row 1's preview opened; the later update is judged against it.
    const std::uint64_t showing = s.transactionStagedForPreview.get()->showing;
    s.transactionStagedForPreview.set(std::nullopt);
    // The preview closes and the list is read again after it. The position still matches, yet
    // qualifiesForUpdate turns false and the note stays out.
    s.previewDismissed();
    platform::runUntilDone(s.viewModel->getTransactions(false));
    s.transactionUpdateIndex.set(1);
    s.stagedTransactionUpdate.set(edited);
    s.applyStagedUpdate(showing);
    EXPECT_EQ(console.lines().back(), "viewModelHasEnoughTx:true; txInSamePosition: true; qualifiesForUpdate: false");
    EXPECT_FALSE(s.viewModel->transactions.rows()[1].userNote.has_value());
    waitFor([&] { return server.requestsTo("/v1/txntag").size() == 5; });  // the lookup, then one per update
}

TEST_F(TransactionListScreen, moreDataIsAskedForOnlyWhenNoLoadRuns) {
    // Page 1 names a next page "p2", so loadMoreData has something to ask for once loading ends.
    server.on("GET", "/v1/transaction", TestAnswer{.body = page({1}, "p2")});
    server.hold("GET", "/v1/transaction");
    auto s = screen();
    platform::runUntilDone(s.loadMoreData());  // the first page is still loading
    server.release("GET", "/v1/transaction");
    loaded(s);
    platform::runUntilDone(s.loadMoreData());
    time.runUntilIdle();
    // Two list requests in all: page 1, then page 2. The call made during loading sent nothing.
    ASSERT_EQ(server.requestsTo("/v1/transaction").size(), 2u);
    // The base lookups go on requests of their own and may come last.
    EXPECT_EQ(server.requestsTo("/v1/transaction").back().target,
              "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=2");
}

TEST_F(TransactionListScreen, theListShowsPlaceholdersThenRowsOrTheEmptyState) {
    server.on("GET", "/v1/transaction", TestAnswer{.body = page({1, 2, 3})});
    server.hold("GET", "/v1/transaction");
    testing::FakeWindow window(screen());
    window.settle();
    EXPECT_EQ(window.inspector.count<TransactionTile>(), 2u);  // the loading placeholders
    server.release("GET", "/v1/transaction");
    waitFor([&] {
        window.settle();
        return window.inspector.countText("SHOP 3") == 1;
    });
    EXPECT_EQ(window.inspector.count<TransactionTile>(), 3u);
    // Dividers sit only between rows: three rows, two dividers.
    EXPECT_EQ(window.inspector.count<platform::Divider>(), 2u);

    // A page with no rows gives the empty-state text and no tiles, not the placeholders.
    server.on("GET", "/v1/transaction", TestAnswer{.body = page({})});
    testing::FakeWindow empty(screen());
    waitFor([&] {
        empty.settle();
        return empty.inspector.countText(tr("vesk_sdk_str_no_transactions")) == 1;
    });
    EXPECT_EQ(empty.inspector.count<TransactionTile>(), 0u);
}

TEST_F(TransactionListScreen, theScreenAndItsRowsReportToAnalytics) {
    testing::CapturedAnalytics analytics;
    testing::FakeWindow window(screen());
    waitFor([&] {
        window.settle();
        return window.inspector.countText("SHOP 2") == 1;
    });
    window.inspector.findText("SHOP 2").tap();
    window.settle();
    ASSERT_FALSE(analytics.events.empty());
    // The screen's initialization event comes before anything the tap sends.
    EXPECT_EQ(analytics.events.front().at("event"), "transaction_list_initialized");
    // The row's tap, then its preview, named by the row's position.
    const auto value = [&](const std::string& event) {
        const auto found = std::find_if(analytics.events.begin(), analytics.events.end(),
                                        [&](const AnalyticsEvent& e) { return e.at("event") == event; });
        return found == analytics.events.end() ? std::string("(not sent)") : found->at("value");
    };
    EXPECT_EQ(value("transaction_list_transaction_tile_tapped"), "SHOP 2");
    // The tile event carries the row's title, while the preview event carries its index: SHOP 2 is
    // index 1.
    EXPECT_EQ(value("transaction_list_transaction_detail_modal_launched"), "1");
}

TEST_F(TransactionListScreen, eachFactoryCallGivesAnIndependentList) {
    // Two windows from one manager each load their own list, so two list requests reach the
    // server.
    VeskSDKManager manager(server.baseUrl(), "token", "c-1", "Host");
    testing::FakeWindow first(manager.TransactionListComponent());
    testing::FakeWindow second(manager.TransactionListComponent());
    waitFor([&] {
        first.settle();
        second.settle();
        return first.inspector.countText("SHOP 3") == 1 && second.inspector.countText("SHOP 3") == 1;
    });
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 2u);
}

TEST_F(TransactionListScreen, theLastRowComingIntoViewAsksForTheNextPage) {
    const std::string first = "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=1";
    // Page 1 points to page 2, which has no next page. Once page 2's last row shows, no third
    // request follows.
    server.on("GET", first, TestAnswer{.body = page({1, 2}, "p2")});
    server.on("GET", "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=2", TestAnswer{.body = page({3})});
    testing::FakeWindow window(screen());
    waitFor([&] {
        window.settle();
        return window.inspector.countText("SHOP 3") == 1;
    });
    settle();
    window.settle();
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 2u);  // no next page after page 2

    // A long first page whose end is out of view asks for nothing more.
    Json rows = Json::array();
    // Forty rows in a 300-point-tall window keep the last row out of view. Only page 1 is asked,
    // making three requests with the two before.
    for (int id = 1; id <= 40; ++id) rows.push_back(testing::transactionJson(id));
    server.on("GET", first, TestAnswer{.body = envelope(rows, "p2")});
    testing::FakeWindow tall(screen(), {390, 300});
    waitFor([&] {
        tall.settle();
        return tall.inspector.countText("SHOP 1") == 1;
    });
    settle();
    tall.settle();
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 3u);
}

TEST_F(TransactionListScreen, aSheetOpensOnlyWhileNoneIsUpAndTheFilterIconStagesTheAppliedFilters) {
    auto s = screen({.categoryIds = {"c1"}});
    loaded(s);
    s.viewModel->transactionListTagFilter = {"trip"};
    s.tagFilters.set({"staged"});
    // Opening filters replaces the staged sets with the applied ones. The stray "staged" tag gives
    // way to trip, and the opening category c1 is staged.
    s.openFilters();
    EXPECT_TRUE(s.showingFilters.get());
    EXPECT_EQ(s.categoryFilters.get(), std::set<std::string>{"c1"});
    EXPECT_EQ(s.tagFilters.get(), std::set<std::string>{"trip"});

    // With the filter sheet up, no opener does anything.
    s.openTrends();
    s.rowTapped(0);
    EXPECT_FALSE(s.showingTrends.get());
    EXPECT_FALSE(s.transactionStagedForPreview->has_value());
    s.showingFilters.set(false);
    // With the filter sheet down, the first opener wins. The row's preview opens, and the filter
    // and trend openers that follow do nothing.
    s.rowTapped(0);
    s.openFilters();
    s.openTrends();
    EXPECT_EQ(s.transactionStagedForPreview->value().transaction.id, 1);
    EXPECT_FALSE(s.showingFilters.get());
    EXPECT_FALSE(s.showingTrends.get());
}

TEST_F(TransactionListScreen, aChosenPeriodReloadsPageOneWithIt) {
    auto s = screen();
    loaded(s);
    // Choosing dates reloads from page 1 with the new period in the target.
    s.selectDates(Period{date("2024-1-1"), date("2024-1-31")});
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == 2; });
    EXPECT_EQ(server.requestsTo("/v1/transaction").back().target,
              "/v1/transaction?start_date=2024-1-1&end_date=2024-1-31&page=1");
    settle();
}

// A new period is a new query: while its figures are on their way, the header shows the loading look (or no
// figure), never the figure of the period before under the new dates; the new one comes in with its answer.
TEST_F(TransactionListScreen, aNewPeriodInFlightShowsNoFigureOfTheOldOne) {
    // Each scope runs the same steps. It loads an old answer showing 345.67, holds April's answer
    // of 987.25, and checks what shows in between.
    struct Scope {
        const char* name;
        Opening opening;
        std::string path;
        std::string oldAnswer, newAnswer;
    };
    const BrandSpend cafe{.brandID = "b1", .brandName = "Cafe", .transactionCount = 9, .amount = -90};
    const Scope scopes[] = {
        {"category", {.categoryIds = {"c1"}}, "/v1/category/spend",
         testing::spendAnswer({testing::categorySpendJson("c1", "Groceries", -345.67)}),
         testing::spendAnswer({testing::categorySpendJson("c1", "Groceries", -987.25)})},
        {"brand", {.forExpense = true, .brand = cafe}, "/v1/brand/spend",
         envelope(Json::array({testing::brandJson("b1", "Cafe", -345.67, 3)})),
         envelope(Json::array({testing::brandJson("b1", "Cafe", -987.25, 1)}))},
        {"cash flow", {.forExpense = true, .forCashflow = true}, "/v1/cashflow", testing::cashflowAnswer(-345.67),
         testing::cashflowAnswer(-987.25)},
    };
    for (const Scope& scope : scopes) {
        SCOPED_TRACE(scope.name);
        server.on("GET", scope.path, TestAnswer{.body = scope.oldAnswer});
        // BoundScreen keeps the screen the window draws in `live`, so selectDates acts on the
        // drawn instance.
        auto live = std::make_shared<std::optional<TransactionListViewImpl>>();
        testing::FakeWindow window(testing::BoundScreen<TransactionListViewImpl>(screen(scope.opening), live));
        const auto shows = [&](const std::string& figure) {
            return !window.inspector.findAll([&](const platform::Node& n) {
                                        return n.typeName() == "Text" && n.text().find(figure) != std::string::npos;
                                    }).empty();
        };
        waitFor([&] {
            window.settle();
            return shows("345");
        });
        // Once loaded, no redaction mask covers the figure.
        ASSERT_EQ(window.inspector.count<RedactedTextMask>(), 0u);

        // The gate holds April's answer until opened, keeping the new period in flight.
        testing::AnswerGate gate;
        server.on("GET", scope.path, gate.holding(TestAnswer{.body = scope.newAnswer}));
        const std::size_t before = server.requestsTo(scope.path).size();
        (*live)->selectDates(Period{date("2024-4-1"), date("2024-4-30")});
        waitFor([&] {
            window.settle();
            return server.requestsTo(scope.path).size() > before;
        });
        window.settle();
        const auto summary = (*live)->summary();
        // While held, the summary is absent or pending, and the old figure is not drawn.
        EXPECT_TRUE(!summary || summary->pending());
        if (summary) EXPECT_GT(window.inspector.count<RedactedTextMask>(), 0u);  // the figure under the loading look
        EXPECT_FALSE(shows("345"));
        gate.open();
        waitFor([&] {
            window.settle();
            return shows("987");
        });
        EXPECT_FALSE(shows("345"));
        settle();
    }
}

// The first page and the brand's figure failed with nothing to show: the list's sample rows and the period header's
// figure stand still (the same picture two frames apart), where their loading look shimmers.
TEST_F(TransactionListScreen, theFailedLookStandsStill) {
    testing::CapturedNotices notices(false, true);  // told to the host: no toast moves over the look
    server.on("GET", "/v1/transaction", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    server.on("GET", "/v1/brand/spend", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    const BrandSpend cafe{.brandID = "b1", .brandName = "Cafe", .transactionCount = 9, .amount = -90};
    auto live = std::make_shared<std::optional<TransactionListViewImpl>>();
    testing::FakeWindow window(testing::BoundScreen<TransactionListViewImpl>(screen({.brand = cafe}), live));
    waitFor([&] {
        window.settle();
        // Waits until both the list and the brand reads have reached their failed look.
        return live->has_value() && failedLook(*(*live)->viewModel->transactions) &&
               failedLook(*(*live)->viewModel->brandSpend);
    });
    settle();
    window.settle();
    // The brand's summary stays pending after its failure rather than showing a figure.
    ASSERT_TRUE((*live)->summary() && (*live)->summary()->pending());
    // Over 0.7 of the fake time the drawing must stay the same, where a shimmer would change it.
    EXPECT_TRUE(testing::drawsTheSameAfter(window, time, 0.7));
}

TEST_F(TransactionListScreen, scrollingThroughAYearAsksForEachMonthlyPageOnce) {
    constexpr int months = 12;
    constexpr int rowsPerMonth = 15;
    for (int month = 1; month <= months; ++month) {
        Json rows = Json::array();
        // Ids run on across months: month m holds ids 15(m−1)+1 to 15m, so the last row is SHOP
        // 180.
        for (int row = 1; row <= rowsPerMonth; ++row) rows.push_back(testing::transactionJson((month - 1) * rowsPerMonth + row));
        // All twelve paths keep March's dates, so only the page number tells them apart. Each page
        // but the twelfth names a next one.
        server.on("GET", "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=" + std::to_string(month),
                  TestAnswer{.body = envelope(rows, month < months ? std::optional<std::string>("more") : std::nullopt)});
    }
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 1");
    const std::string last = "SHOP " + std::to_string(months * rowsPerMonth);
    // Bounded by scrolls, not by time: under a sanitizer on a busy machine each step's layout can take a second.
    for (int step = 0; step < 400 && window.inspector.countText(last) == 0; ++step) {
        // Each step scrolls 300 points, at most 400 times.
        window.window.scroll({195, 600}, {0, 300});
        settle();  // the page this scroll asked for has arrived
        window.settle();
    }
    ASSERT_EQ(window.inspector.countText(last), 1u);
    settle();
    const auto requests = server.requestsTo("/v1/transaction");
    // Exactly twelve requests, one per page, in page order.
    ASSERT_EQ(requests.size(), std::size_t(months));
    for (int month = 1; month <= months; ++month)
        EXPECT_TRUE(requests[std::size_t(month - 1)].target.ends_with("&page=" + std::to_string(month)));
}

// A new ordering whose first page fails: no row of the old ordering stays (nor the empty state), the list keeps its
// loading look with the failure told once, and redraws ask for nothing; a scroll at the end asks for the new
// ordering's first page again, and its pages follow in order.
TEST_F(TransactionListScreen, aFailedFirstPageOfANewOrderingLeavesNoOldRowAndAScrollAtTheEndAsksItAgain) {
    const auto at = [](int page, const std::string& ordering) {
        return "/v1/transaction?start_date=2024-3-1&end_date=2024-3-31&page=" + std::to_string(page) + ordering;
    };
    const std::string byDate = "&ordering=transaction_date";
    server.on("GET", at(1, ""), TestAnswer{.body = page({1, 2}, "p2")});
    server.on("GET", at(2, ""), TestAnswer{.body = page({3})});
    // The date ordering's first page fails on its first asking, then answers rows 4 and 5 on the
    // next.
    server.onInTurn("GET", at(1, byDate),
                    {TestAnswer{.status = 500, .body = R"({"message":"down"})"}, TestAnswer{.body = page({4, 5}, "p2")}});
    server.on("GET", at(2, byDate), TestAnswer{.body = page({6})});
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 3");

    // Tapping the date sort starts the new ordering and sends its page 1, which fails.
    window.inspector.findText(tr("vesk_sdk_str_date")).tap();
    // Three redraws, none of which may ask for the failed page again.
    for (int redraw = 0; redraw < 3; ++redraw) {
        settle();
        window.settle();
    }
    const auto shownRows = [&] {
        std::size_t shown = 0;
        for (int id = 1; id <= 6; ++id) shown += window.inspector.countText("SHOP " + std::to_string(id));
        return shown;
    };
    EXPECT_EQ(shownRows(), 0u);
    EXPECT_EQ(window.inspector.count<TransactionTile>(), 2u);  // the loading placeholders
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_no_transactions")), 0u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_network_request_failed")), 1u);
    const auto asked = [&] {
        std::vector<std::string> targets;
        for (const auto& request : server.requestsTo("/v1/transaction")) targets.push_back(request.target);
        return targets;
    };
    // Old pages 1 and 2, then the new ordering's page 1, asked once.
    EXPECT_EQ(asked(), (std::vector<std::string>{at(1, ""), at(2, ""), at(1, byDate)}));

    // A scroll at the end asks the new ordering's page 1 again, which now answers, then its page
    // 2.
    window.window.scroll({195, 600}, {0, 300});
    showUntil(window, "SHOP 6");
    // Rows 4, 5 and 6 only; none of the old ordering's rows remain.
    EXPECT_EQ(shownRows(), 3u);
    EXPECT_EQ(asked(), (std::vector<std::string>{at(1, ""), at(2, ""), at(1, byDate), at(1, byDate), at(2, byDate)}));
}

TEST_F(TransactionListScreen, aPageAnsweredWithoutRowsKeepsTheRowsShownAndIsToldOnce) {
    testing::expectRowsWithoutDataFailTheRead<TransactionListViewImpl>(
        server, capturedErrors, [this] { settle(); },
        {.make = [this] { return screen(); },
         .reload = [](const TransactionListViewImpl& s) {
             platform::runUntilDone(s.viewModel.wrappedValue()->getTransactionData(false));
         },
         .read = [](const TransactionListViewImpl& s) -> const Read<std::vector<VeskTransaction>>& {
             return *s.viewModel->transactions;
         },
         .emptyState = tr("vesk_sdk_str_no_transactions")});
}

TEST_F(TransactionListScreen, theSortButtonsCycleOneOrderingAtATime) {
    testing::CapturedAnalytics analytics;
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 3");
    struct Case {
        const char* button;
        const char* ordering;
        const char* reported;
    };
    // Date toggles between ascending and descending, and amount starts ascending. Date after
    // amount starts ascending again, since one ordering is kept at a time.
    const Case taps[] = {
        {"vesk_sdk_str_date", "&ordering=transaction_date", "ascending"},
        {"vesk_sdk_str_date", "&ordering=-transaction_date", "descending"},
        {"vesk_sdk_str_date", "&ordering=transaction_date", "ascending"},
        {"vesk_sdk_str_amount", "&ordering=amount", "ascending"},
        {"vesk_sdk_str_date", "&ordering=transaction_date", "ascending"},  // the amount order took its place
    };
    // Counts the first page's request, already sent.
    std::size_t requests = 1;
    for (const Case& c : taps) {
        SCOPED_TRACE(c.ordering);
        window.inspector.findText(tr(c.button)).tap();
        const std::string target = listRequest(window, ++requests);
        EXPECT_TRUE(target.ends_with(c.ordering)) << target;
        EXPECT_EQ(analytics.events.back().at("value"), c.reported);
        // Waits for the rows before the next tap, so each tap acts on a loaded list.
        showUntil(window, "SHOP 3");
    }
    EXPECT_EQ(analytics.events.back().at("event"), "transaction_list_date_sort_button_tapped");
}

TEST_F(TransactionListScreen, theReportedSwitchReloadsWithOrWithoutReportedRowsOnly) {
    testing::CapturedAnalytics analytics;
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 3");
    std::size_t requests = 1;
    for (bool on : {true, false}) {
        const platform::Rect toggle = window.inspector.find<VeskToggle>().frame();
        // Taps 10 points in from the toggle's right end.
        window.window.tap({toggle.maxX() - 10, toggle.midY()});
        const std::string target = listRequest(window, ++requests);
        // The reported parameter is present only while the switch is on.
        EXPECT_EQ(target.ends_with("&report_status=reported"), on) << target;
        EXPECT_EQ(analytics.events.back().at("event"), "transaction_list_reported_switch_tapped");
        EXPECT_EQ(analytics.events.back().at("value"), on ? "true" : "false");
        showUntil(window, "SHOP 3");
    }
}

TEST_F(TransactionListScreen, aRowTapOpensItsPreviewAndClosingItUnchangedPutsNothingBack) {
    testing::ConsoleCapture console;
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 2");
    window.inspector.findText("SHOP 2").tap();
    window.settle();
    // The single presentation is the row's preview.
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    EXPECT_TRUE(window.inspector.dismissTopSheet());
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());
    EXPECT_TRUE(console.lines().empty());  // nothing was edited: nothing to put back
    // Another row still opens its preview after the first closed.
    window.inspector.findText("SHOP 3").tap();
    window.settle();
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
}

TEST_F(TransactionListScreen, filtersStagedInTheSheetApplyToTheListAndTheBadge) {
    server.on("GET", "/v1/txncategory",
              TestAnswer{.body = envelope(Json::array({{{"categ_id", "10"}, {"name", "Travel"}},
                                                       {{"categ_id", "2"}, {"name", "Food"}}}))});
    server.on("GET", "/v1/txntag", TestAnswer{.body = envelope(Json::array({"trip", "gift"}))});
    // One category chosen: its spending figure is asked for too.
    server.on("GET", "/v1/category/spend", TestAnswer{.body = envelope(Json{{"spend", Json::array()}})});
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 3");
    settle();  // the category and tag lookups
    // Opens the filter sheet through the rightmost header icon.
    tapEndElement(window, true);
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    for (const char* tap : {"vesk_sdk_str_filter_by_category", "Food", "vesk_sdk_str_filter_by_tag", "trip",
                            "vesk_sdk_str_apply"}) {
        SCOPED_TRACE(tap);
        // Keys starting with "vesk" are localized; the others are row and tag texts.
        window.inspector.findText(std::string(tap).starts_with("vesk") ? tr(tap) : tap).tap();
        window.settle();
    }
    // Food's id 2 and trip reach the reload's target.
    EXPECT_TRUE(listRequest(window, 2).ends_with("&category_id=2&tags=trip"));
    showUntil(window, "SHOP 3");
    EXPECT_TRUE(window.inspector.presentations().empty());
    EXPECT_EQ(window.inspector.countText("2"), 1u);  // the badge

    // With the filter sheet gone, the trend element opens its sheet.
    tapEndElement(window, false);
    EXPECT_EQ(window.inspector.presentations().size(), 1u);
}

TEST_F(TransactionListScreen, typedSearchTextReloadsOnceTheTypingPauses) {
    testing::FakeWindow window(screen());
    platform::NativeInspector native(window.window);
    showUntil(window, "SHOP 3");
    ASSERT_TRUE(native.focus(*native.nativeViews().front()));
    for (const char* key : {"c", "a", "f", "e"}) {
        native.type(key);
        time.advance(0.3);  // shorter than the pause that searches
    }
    settle();
    // Four keys 0.3 apart, with 0.3 since the last, have not reached the pause; only the first
    // page was asked.
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 1u);
    // A further 0.3, 0.6 since the last key, reaches the pause and searches "cafe".
    time.advance(0.3);
    EXPECT_TRUE(listRequest(window, 2).ends_with("&search=cafe"));
    for (int key = 0; key < 4; ++key) native.backspace();
    // Emptying the field and waiting 0.6 reloads once more.
    time.advance(0.6);
    EXPECT_TRUE(listRequest(window, 3).ends_with("&page=1"));  // the emptied search reloads without it
}

TEST_F(TransactionListScreen, anEditInThePreviewReachesItsRowAtOnce) {
    // Row 2 starts reported; the preview's cancelled report answers with the closed review and
    // brand Cafe.
    const Json reported = testing::transactionJson(2, {{"review", {{"status", "reported"}}}});
    server.on("GET", "/v1/transaction",
              TestAnswer{.body = envelope(Json::array({testing::transactionJson(1), reported,
                                                       testing::transactionJson(3)}))});
    server.on("GET", "/v1/transaction/2/", TestAnswer{.body = envelope(reported)});
    server.on("PUT", "/v1/transaction/2/",
              TestAnswer{.body = envelope(testing::transactionJson(
                             2, {{"brand_name", "Cafe"}, {"review", {{"status", "closed"}}}}))});
    testing::ConsoleCapture console;
    testing::FakeWindow window(screen());
    showUntil(window, "SHOP 2");
    window.inspector.findText("SHOP 2").tap();
    // Cancelling the row's report in its preview: the back end's copy goes into the row at once, not at the
    // preview's dismissal (a sheet closed while its write ran has no later dismissal).
    testing::cancelReport(window);
    // Two requests reached the row's path: the preview's read and its write.
    EXPECT_EQ(server.requestsTo("/v1/transaction/2/").size(), 2u);
    window.settle();
    // The row shows the brand name from the write's answer while the preview is still up.
    EXPECT_EQ(testing::rowTitles(window), (std::vector<std::string>{"SHOP 1", "Cafe", "SHOP 3"}));
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"viewModelHasEnoughTx:true; txInSamePosition: true; qualifiesForUpdate: true"});
    ASSERT_TRUE(window.inspector.dismissTopSheet());
    window.settle();
    EXPECT_EQ(testing::rowTitles(window), (std::vector<std::string>{"SHOP 1", "Cafe", "SHOP 3"}));
    EXPECT_EQ(console.lines().size(), 1u);  // nothing was left to apply at the dismissal
    waitFor([&] { return server.requestsTo("/v1/txntag").size() == 2; });  // tags made in the preview
}

// A change from a preview is judged by when that preview went, not by the previews opened since: row 1's preview
// gone while its write is on its way and row 2's opened, row 1's late change lands in its row unless the list was
// read again after row 1's preview went.
TEST_F(TransactionListScreen, aLatePreviewChangeIsJudgedByWhenItsOwnPreviewWent) {
    testing::answerForLateChange(server);
    for (const bool readAgain : {false, true}) {
        SCOPED_TRACE(readAgain ? "the list read again since" : "not read again");
        // Holds row 1's write so its answer lands after row 1's preview has gone and row 2's has
        // opened.
        server.hold("PUT", "/v1/transaction/1/");
        auto live = std::make_shared<std::optional<TransactionListViewImpl>>();
        testing::FakeWindow window(testing::BoundScreen<TransactionListViewImpl>(screen(), live));
        showUntil(window, "SHOP 1");
        const auto titles = testing::lateChangeAfterAnotherPreview(
            window,
            [&] {
                if (readAgain) platform::runUntilDone((*live)->viewModel->getTransactions(false));
            },
            [&] { server.release("PUT", "/v1/transaction/1/"); });
        // Without a re-read, row 1 takes the late change and shows Cafe. After a re-read it keeps
        // SHOP 1, as read.
        EXPECT_EQ(titles, (std::vector<std::string>{readAgain ? "SHOP 1" : "Cafe", "SHOP 2", "SHOP 3"}));
        ASSERT_TRUE(window.inspector.dismissTopSheet());
        window.settle();
    }
}

TEST_F(TransactionListScreen, aFailedLoadIsToldOnce) {
    // Each failure answer is set on the list path, and the main queue runs until the helper's
    // condition holds.
    testing::expectFailedLoadsToldOnce<TransactionListViewImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/transaction", answer); }, [this] { return screen(); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

}  // namespace
}  // namespace vesk

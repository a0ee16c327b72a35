// The insight view models over a local back end: what each request asks for, the order of what they publish,
// the brand list's paging (also when a later page fails), the order of the loading flags, and overlapping loads
// where only the newest answer may stand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InsightFixtures.hpp"
#include "VeskSDK/features/insights/BrandListViewModel.hpp"
#include "VeskSDK/features/insights/BrandTrendViewModel.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewModel.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::brandPage;
using testing::shownOf;
using testing::categorySpendJson;
using testing::envelope;
using testing::spendAnswer;
using testsupport::TestAnswer;

// Adds nothing of its own to `InsightBackend`; the tests use its server, clock and request
// targets.
class TrendModels : public testing::InsightBackend {};

// ------------------------------------------------------------------------------------------ queries

struct FilterCase {
    // The category ids handed to the model as its filter.
    std::vector<std::string> ids;
    // The query text those ids must add, empty when there are none.
    std::string piece;
};
// Three cases. No ids add nothing. Repeated ids keep their order and repeats. Reserved characters
// are percent-encoded: "&" becomes %26, space %20, "é" its UTF-8 bytes %C3%A9, "/" %2F and "?"
// %3F.
const FilterCase filterCases[] = {
    {{}, ""},
    {{"12", "7", "12"}, "&category_id=12&category_id=7&category_id=12"},  // in order, repeats kept
    {{"a&b", "c d", "é/?"}, "&category_id=a%26b&category_id=c%20d&category_id=%C3%A9%2F%3F"},
};

TEST_F(TrendModels, categoryTrendsAskForTheCashflowAndSpendOfThePeriodAndCategories) {
    for (const FilterCase& c : filterCases) {
        SCOPED_TRACE(c.piece);
        // Resetting per case makes `front()` and the size checks see only this case's requests;
        // the category-list answer is registered again after it.
        server.reset();
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(Json::array())});
        auto model = CategoryTrendViewModel::make(credentials(), march, c.ids);
        waitIdle(model);
        // On the cash flow the filter follows the period query directly.
        EXPECT_EQ(targets("/v1/cashflow").front(), "/v1/cashflow?" + marchQuery + c.piece);
        // On the spend read "&is_spend=true" comes after the filter.
        EXPECT_EQ(targets("/v1/category/spend").front(),
                  "/v1/category/spend?" + marchQuery + c.piece + "&is_spend=true");
        // Exactly one category-list read is made, and no tag read.
        EXPECT_EQ(targets("/v1/txncategory").size(), 1u);
        EXPECT_TRUE(targets("/v1/txntag").empty());
    }
}

TEST_F(TrendModels, brandTrendsAskForTheCashflowAndFirstBrandPageOfThePeriodAndCategories) {
    for (const FilterCase& c : filterCases) {
        SCOPED_TRACE(c.piece);
        server.reset();
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(Json::array())});
        auto model = BrandTrendViewModel::make(credentials(), march, c.ids);
        waitIdle(model);
        EXPECT_EQ(targets("/v1/cashflow").front(), "/v1/cashflow?" + marchQuery + c.piece);
        // Unlike the category spend read, "&page=1" sits between the period and the filter.
        EXPECT_EQ(targets("/v1/brand/spend").front(), "/v1/brand/spend?" + marchQuery + "&page=1" + c.piece);
        EXPECT_EQ(targets("/v1/txncategory").size(), 1u);
    }
}

// A model with filter "5" loads page 1, then page 2 is answered with two "p" rows.
TEST_F(TrendModels, aBrandTrendPageOtherThanOneReplacesTheList) {
    auto model = BrandTrendViewModel::make(credentials(), march, {"5"});
    waitIdle(model);
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = brandPage("p", 2)});
    // Detached so the load runs on its own; `waitIdle` then waits for it to finish.
    model->getBrands(2).detach();
    waitIdle(model);
    EXPECT_EQ(targets("/v1/brand/spend").back(), "/v1/brand/spend?" + marchQuery + "&page=2&category_id=5");
    // The list starts at p0 and holds 2 rows: page 2's rows replace page 1's rather than following
    // them.
    EXPECT_EQ(*shownOf(model->spendPerBrand).front().brandName, "p0");
    EXPECT_EQ(shownOf(model->spendPerBrand).size(), 2u);
    EXPECT_TRUE(model->spendPerBrand->loaded());
}

// ------------------------------------------------------------------------------------------ what they publish

TEST(TrendOrder, categorySpendSortsByMagnitudeKeepingTiesAndZeros) {
    // Builds a record from just an id and an amount.
    const auto record = [](const char* id, double amount) { return CategorySpend{.categoryID = id, .amount = amount}; };
    std::vector<std::string> order;
    // Sorted by absolute amount, largest first. b (-20) and c (20) tie at 20 and keep their input
    // order, then a (5); d (0) stays, last.
    for (const auto& r : CategoryTrendViewModel::sortedByMagnitude(
             {record("a", 5), record("b", -20), record("c", 20), record("d", 0)}))
        order.push_back(r.categoryID);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "d"}));
    std::vector<std::string> drawn;
    // Zero (z) and NaN (n) are dropped; a positive (a) and a negative (b) amount both count as
    // spending.
    for (const auto& r : CategoryTrendViewModel::withSpending(
             {record("a", 5), record("z", 0), record("n", std::nan("")), record("b", -1)}))
        drawn.push_back(r.categoryID);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b"}));
}

// An empty answer clears the figures; a failed load (refused, undecodable, unanswered) of the same period keeps what
// was shown.
TEST_F(TrendModels, emptyAnswersClearTheFiguresAndFailedLoadsKeepThem) {
    // Each case answers both the spend and the cash-flow reload the same way.
    struct Case {
        TestAnswer answer;
        bool cashflowCleared;  // an answer without data clears the figures
        bool cashflowFailed;   // no answer for the cash flow: {} is no cash-flow record
    };
    // An envelope holding null clears both reads. An envelope holding an empty object clears the
    // spend list, but keeps the cash flow and marks it failed. A 500, with or without a JSON body,
    // and a dropped connection keep both reads and mark both failed.
    const Case cases[] = {{{.body = envelope(nullptr)}, true, false},
                          {{.body = envelope(Json::object())}, false, true},
                          {{.status = 500, .body = R"({"message":"down"})"}, false, true},
                          {{.status = 500, .body = "oops"}, false, true},
                          {{.dropConnection = true}, false, true}};
    for (const Case& c : cases) {
        // First the period's figures, then a reload of the same period answered as the case says.
        server.on("GET", "/v1/category/spend",
                  TestAnswer{.body = testing::spendAnswer({testing::categorySpendJson("c1", "Food", 5)})});
        server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(40)});
        auto model = CategoryTrendViewModel::make(credentials(), march, {});
        waitIdle(model);
        // The first load must have filled both reads, or the checks below could not tell keeping
        // from clearing.
        ASSERT_FALSE(shownOf(model->categorySpend).empty());
        ASSERT_TRUE(shownOf(model->cashflow).has_value());
        server.on("GET", "/v1/category/spend", c.answer);
        server.on("GET", "/v1/cashflow", c.answer);
        // Reloads the same period under the case's answer, then drains any remaining work.
        platform::runUntilDone(model->getData());
        waitIdle(model);
        // Relies on a `TestAnswer` status of 200 unless set; a dropped connection is a failure
        // whatever its status.
        const bool failed = c.answer.status != 200 || c.answer.dropConnection;
        // The spend list is emptied only by a successful answer.
        EXPECT_EQ(shownOf(model->categorySpend).empty(), !failed);
        EXPECT_EQ(shownOf(model->cashflow).has_value(), failed || !c.cashflowCleared);
        // A failure is no answer: the reads say so, and keep what was shown.
        EXPECT_EQ(model->categorySpend->failed(), failed);
        EXPECT_EQ(model->cashflow->failed(), c.cashflowFailed);
        // No case leaves either read loading.
        EXPECT_FALSE(model->categorySpend->loading() || model->cashflow->loading());
    }
}

// ------------------------------------------------------------------------------------------ brand list paging

class BrandPaging : public testing::InsightBackend {
protected:
    // Page 1 with two "a" rows. `next` goes to `brandPage` as the page's next-page mark, and
    // leaving it out in a later page ends the paging.
    std::shared_ptr<BrandListViewModel> firstPage(std::optional<std::string> next = "more") {
        server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=1", TestAnswer{.body = brandPage("a", 2, next)});
        auto model = BrandListViewModel::make(credentials(), march);
        waitIdle(model);
        return model;
    }
    void nextPage(const std::shared_ptr<BrandListViewModel>& model) {
        // Asks for the next page and waits until the load is done.
        model->getBrands(true).detach();
        waitIdle(model);
    }
    std::vector<std::string> names(const std::shared_ptr<BrandListViewModel>& model) {
        std::vector<std::string> out;
        // Row titles in list order, for comparing whole pages.
        for (const auto& b : model->spendPerBrand.rows()) out.push_back(b.title());
        return out;
    }
};

TEST_F(BrandPaging, pagesOneToThreeAppendInOrder) {
    auto model = firstPage();
    // Page 2 announces a further page; page 3 announces none.
    server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=2", TestAnswer{.body = brandPage("b", 1, "more")});
    server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=3", TestAnswer{.body = brandPage("a", 1)});
    nextPage(model);
    nextPage(model);
    const std::vector<std::string> expected = {"/v1/brand/spend?" + marchQuery + "&page=1",
                                               "/v1/brand/spend?" + marchQuery + "&page=2",
                                               "/v1/brand/spend?" + marchQuery + "&page=3"};
    EXPECT_EQ(targets("/v1/brand/spend"), expected);
    EXPECT_EQ(names(model), (std::vector<std::string>{"a0", "a1", "b0", "a0"}));  // duplicates stay
    // Page 3 named no next page.
    EXPECT_EQ(model->spendPerBrand.hasMorePages(), false);
    nextPage(model);  // no further page announced: nothing is sent
    EXPECT_EQ(targets("/v1/brand/spend").size(), 3u);
}

TEST_F(BrandPaging, aLaterPageThatFailsIsAskedForAgainAndEndsNothing) {
    const TestAnswer failures[] = {TestAnswer{.dropConnection = true}, TestAnswer{.status = 500, .body = "down"}};
    for (const TestAnswer& failure : failures) {
        // Each failure kind starts from an empty server.
        server.reset();
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(Json::object())});
        auto model = firstPage();
        server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=2", failure);
        nextPage(model);
        // The failed page leaves the list as it was and paging still open, so the next call asks
        // page 2 again, not page 3.
        EXPECT_EQ(names(model), (std::vector<std::string>{"a0", "a1"}));
        EXPECT_EQ(model->spendPerBrand.hasMorePages(), true);
        server.on("GET", "/v1/brand/spend?" + marchQuery + "&page=2", TestAnswer{.body = brandPage("b", 1)});
        nextPage(model);
        EXPECT_EQ(targets("/v1/brand/spend").back(), "/v1/brand/spend?" + marchQuery + "&page=2");
        EXPECT_EQ(names(model), (std::vector<std::string>{"a0", "a1", "b0"}));
        // The retried page 2 named no next page, so the list is complete.
        EXPECT_EQ(model->spendPerBrand.hasMorePages(), false);
    }
}

TEST_F(BrandPaging, nothingIsAskedForBeforeTheFirstAnswerOrAfterALastPage) {
    testing::AnswerGate gate;
    server.on("GET", "/v1/brand/spend", gate.holding(TestAnswer{.body = brandPage("a", 1)}));
    auto model = BrandListViewModel::make(credentials(), march);
    // Waits until the held first request is out and the read reports loading.
    waitFor([&] { return targets("/v1/brand/spend").size() == 1 && model->spendPerBrand->loading(); });
    model->getBrands(true).detach();  // no first page yet
    gate.open();
    waitIdle(model);
    // The single first page held one row and no next mark, which ends the paging.
    EXPECT_EQ(model->spendPerBrand.rows().size(), 1u);
    EXPECT_EQ(model->spendPerBrand.hasMorePages(), false);
    model->getBrands(true).detach();
    waitIdle(model);
    EXPECT_EQ(targets("/v1/brand/spend").size(), 1u);
}

TEST_F(BrandPaging, aFirstPageWithoutDataOrThatFailsIsAnEmptyLastPage) {
    struct Case {
        TestAnswer answer;
        std::size_t reports;  // the pipeline's own, never a second one here
    };
    // Null data is an empty answer with no report. A 500 or a dropped connection each produce
    // exactly one captured error.
    const Case cases[] = {{TestAnswer{.body = envelope(nullptr)}, 0},
                          {TestAnswer{.status = 500, .body = R"({"message":"down"})"}, 1},
                          {TestAnswer{.dropConnection = true}, 1}};
    for (const Case& c : cases) {
        // Cleared so each case counts only its own reports.
        capturedErrors.clear();
        server.on("GET", "/v1/brand/spend", c.answer);
        // Built and then started explicitly with `start()`.
        auto model = std::make_shared<BrandListViewModel>(credentials(), march);
        model->start();
        waitIdle(model);
        EXPECT_TRUE(model->spendPerBrand.rows().empty());
        EXPECT_EQ(model->spendPerBrand.hasMorePages(), false);
        // A failure is told apart from an empty answer: the screen does not show "no brands" for it.
        EXPECT_EQ(model->spendPerBrand->failed(), c.reports == 1);
        EXPECT_EQ(capturedErrors.errors().size(), c.reports);
    }
}

// A page without rows ends the paging, whatever it announces: a back end that kept naming a next page after empty
// ones would otherwise be asked without end.
TEST_F(BrandPaging, aPageWithoutRowsEndsThePaging) {
    auto model = firstPage();
    // From now on every brand read gets zero "b" rows while still announcing "more".
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = brandPage("b", 0, "more")});
    nextPage(model);
    // Drains outstanding requests and the clock, so any follow-up request would already have been
    // recorded.
    testsupport::settleRequests();
    time.runUntilIdle();
    EXPECT_EQ(names(model), (std::vector<std::string>{"a0", "a1"}));
    EXPECT_EQ(model->spendPerBrand.hasMorePages(), false);
    nextPage(model);  // the end of the list reached again: nothing is sent
    // Exactly pages 1 and 2 were asked; the empty page 2 ended the paging.
    EXPECT_EQ(targets("/v1/brand/spend"), (std::vector<std::string>{"/v1/brand/spend?" + marchQuery + "&page=1",
                                                                    "/v1/brand/spend?" + marchQuery + "&page=2"}));
}

// ------------------------------------------------------------------------------------------ overlapping loads

TEST_F(TrendModels, anOlderAnswerNeverStandsUnderANewerFilter) {
    testing::AnswerGate gate;
    // Only the request carrying "category_id=1" is held; any other filter is answered at once with
    // the "New" row.
    server.on("GET", "/v1/category/spend", [&](const testsupport::RecordedRequest& request) {
        if (request.target.find("category_id=1") != std::string::npos)
            return gate.holding(TestAnswer{.body = spendAnswer({categorySpendJson("1", "Old", -5)})})(request);
        return TestAnswer{.body = spendAnswer({categorySpendJson("2", "New", -9)})};
    });
    auto model = CategoryTrendViewModel::make(credentials(), march, {"1"});
    // Waits until the old filter's request is out and held.
    waitFor([&] { return targets("/v1/category/spend").size() == 1 && model->categorySpend->loading(); });
    // The filter changes to "2" and a second load sends its own request while the first is still
    // held.
    model->categoryFilter = {"2"};
    model->getCategorySpend().detach();
    // Waits for both requests and for the newer answer's single row.
    waitFor([&] { return targets("/v1/category/spend").size() == 2 && shownOf(model->categorySpend).size() == 1; });
    EXPECT_EQ(shownOf(model->categorySpend).front().categoryID, "2");
    // The newest load ended, so the read is loaded although the older one still runs.
    EXPECT_TRUE(model->categorySpend->loaded());
    // Releasing the older answer must not replace the newer row or raise the flag again.
    gate.open();
    waitIdle(model);
    EXPECT_EQ(shownOf(model->categorySpend).front().categoryID, "2");
    EXPECT_TRUE(model->categorySpend->loaded());
}

TEST_F(TrendModels, theNewestLoadLowersTheFlagAndItsAnswerStands) {
    testing::AnswerGate gate;
    // The initial load makes the first cash-flow request, so the counts below start at 2.
    auto model = BrandTrendViewModel::make(credentials(), march, {});
    waitIdle(model);
    // This reload is held with -99, and a second reload is answered with -7.
    server.on("GET", "/v1/cashflow", gate.holding(TestAnswer{.body = testing::cashflowAnswer(-99)}));
    model->getCashflow().detach();
    waitFor([&] { return targets("/v1/cashflow").size() == 2 && model->cashflow->loading(); });
    server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(-7)});
    model->getCashflow().detach();
    waitFor([&] { return targets("/v1/cashflow").size() == 3 && model->cashflow->loaded(); });
    // The newest load's -7 is shown and the read is loaded while the older reload still waits.
    EXPECT_EQ(shownOf(model->cashflow)->totalSpend, -7);
    gate.open();
    waitIdle(model);
    // After the held -99 arrives, -7 still stands.
    EXPECT_EQ(shownOf(model->cashflow)->totalSpend, -7);
    EXPECT_TRUE(model->cashflow->loaded());
}

}  // namespace
}  // namespace vesk

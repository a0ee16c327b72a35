// The three budget view models against a local server: each call as sent, what every answer to a write means,
// the order of the published writes, the two loads side by side, the reload after a save, a new period, and an
// overtaken answer that is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "../../ui/foundation/ReadOutcomeChecks.hpp"
#include "BudgetFixtures.hpp"
#include "support/HeldWorkers.hpp"
#include "VeskSDK/features/budgets/BudgetFormViewModel.hpp"
#include "VeskSDK/features/budgets/BudgetSummaryViewModel.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewModel.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::shownOf;
using testing::summaryJson;
using testing::TestAnswer;

// The dates carry no zero padding, and the tests compare request targets as exact strings, so the
// models must send this same form.
const std::string marchQuery = "start_date=2024-3-1&end_date=2024-3-31";
const std::string aprilQuery = "start_date=2024-4-1&end_date=2024-4-30";

class BudgetModels : public testing::BudgetBackend {
protected:
    // Waits first for one recorded request to /v1/budget and then for the loaded state, so the
    // model is returned only after its first load has been answered.
    std::shared_ptr<BudgetSummaryViewModel> summaryModel(Period period = march()) {
        auto model = BudgetSummaryViewModel::make(credentials(), period);
        waitForRequests("/v1/budget", 1);
        runUntil([&] { return model->budgetSummary->loaded(); });
        return model;
    }
    // Waits until both of the list's reads, summary and categories, are loaded; the two can finish
    // in either order.
    std::shared_ptr<CategorySpendListViewModel> listModel(Period period = march()) {
        auto model = CategorySpendListViewModel::make(credentials(), period);
        runUntil([&] { return model->budgetSummary->loaded() && model->categoryBudgetSpend->loaded(); });
        return model;
    }
    // The unset second field of the row is left out of the sent body: the category-budgets case
    // expects only category_id and budgeted_amount, with 350 sent as 350.0.
    static BudgetUpdate coffeeTo(double amount) { return BudgetUpdate{{CategoryBudget{"3", std::nullopt, amount}}}; }
};

TEST_F(BudgetModels, eachCallAsSent) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string method, target;
        Json body;
    };
    // Each case builds its own model, so a list case sends both reads; each read is checked by its
    // own case. A null body means the request must carry an empty body.
    const std::vector<Case> cases = {
        {"the summary card's summary", [&] { summaryModel(); }, "GET", "/v1/budget?" + marchQuery, nullptr},
        {"the list's summary", [&] { listModel(); }, "GET", "/v1/budget?" + marchQuery, nullptr},
        {"the list's categories", [&] { listModel(); }, "GET", "/v1/budget/category?" + marchQuery + "&is_spend=true",
         nullptr},
        {"the monthly budget",
         [&] {
             // Made with no existing budget, the form's setBudget posts only {"amount": 12.5} and
             // must finish as done.
             EXPECT_EQ(platform::runUntilDone(BudgetFormViewModel::make(credentials(), std::nullopt)->setBudget(12.5)).outcome,
                       WriteOutcome::done);
         },
         "POST", "/v1/budget", Json{{"amount", 12.5}}},
        {"the category budgets", [&] { EXPECT_EQ(platform::runUntilDone(listModel()->updateBudget(coffeeTo(350))).outcome, WriteOutcome::done); },
         "PUT", "/v1/budget", Json{{"budget", Json::array({Json{{"category_id", "3"}, {"budgeted_amount", 350.0}}})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded requests must be cleared here, since the two list cases expect the same summary
        // target exactly once each.
        server.reset();
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(summaryJson(1000, 700, 500))});
        server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(threeRows())});
        server.on("POST", "/v1/budget", TestAnswer{.body = envelope("[]")});
        server.on("PUT", "/v1/budget", TestAnswer{.body = envelope("[]")});
        c.call();
        std::vector<testsupport::RecordedRequest> matching;
        // A request matches only on its method and its full target, query string included, so
        // reordered parameters would not count.
        for (const auto& r : server.requests())
            if (r.method == c.method && r.target == c.target) matching.push_back(r);
        // Exactly one: a repeated request fails the case just as a missing one does.
        ASSERT_EQ(matching.size(), 1u);
        if (c.body.is_null()) {
            EXPECT_EQ(matching[0].body, "");
        } else {
            EXPECT_EQ(Json::parse(matching[0].body), c.body);
        }
    }
    // Every case has a good answer, so not one error may reach the logger across all of them.
    EXPECT_TRUE(errors.errors().empty());
}

TEST_F(BudgetModels, whatAnAnswerToAWriteMeans) {
    struct Case {
        const char* name;
        TestAnswer answer;
        bool saved;
        std::size_t reported;  // to the error logger: a refused write as a missing answer
    };
    const std::vector<Case> cases = {
        {"the stored budgets",
         TestAnswer{.body = envelope(testing::listOf({R"({"category_id":"3","budgeted_amount":350})"}))}, true, 0},
        {"an empty list", TestAnswer{.body = envelope("[]")}, true, 0},
        {"an error envelope", TestAnswer{.status = 400, .body = R"({"message":"amount must be positive"})"}, false, 1},
        {"no answer", TestAnswer{.status = 502, .body = "bad gateway", .contentType = "text/plain"}, false, 1},
    };
    // One list and one form serve all cases; each pass registers new answers for both write
    // routes, replacing the last pass's.
    auto list = listModel();
    auto form = BudgetFormViewModel::make(credentials(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", "/v1/budget", c.answer);
        server.on("PUT", "/v1/budget", c.answer);
        // Errors and category reads are counted before the writes, so each case is checked by its
        // own difference.
        const std::size_t before = errors.errors().size();
        const std::size_t reloads = server.requestsTo("/v1/budget/category").size();
        // The form's result is compared through its outcome, the list's through done(); a refused
        // write and a gateway page both count as not saved.
        EXPECT_EQ(platform::runUntilDone(form->setBudget(100)).outcome == WriteOutcome::done, c.saved);
        EXPECT_EQ(platform::runUntilDone(list->updateBudget(coffeeTo(50))).done(), c.saved);
        // Draining the main queue lets the reloads started by the writes go out before they are
        // counted.
        platform::MainQueue::shared().runUntilIdle();
        // The category figures are read again after every answer, also a failed one; first, to settle the save, after
        // a gateway's page (which is not the back end's refusal).
        EXPECT_EQ(server.requestsTo("/v1/budget/category").size(), reloads + (c.answer.status == 502 ? 2 : 1));
        EXPECT_FALSE(form->loading.get());
        EXPECT_TRUE(list->categoryBudgetSpend->loaded());
        // Two writes per case, each reported once when refused: the error envelope and the gateway
        // page each add 2, the two good answers add none.
        EXPECT_EQ(errors.errors().size() - before, 2 * c.reported);
    }
}

TEST_F(BudgetModels, nothingToSaveSendsNothing) {
    auto list = listModel();
    std::vector<bool> loading;
    // Every state published for the rows is recorded, so a loading state shown even briefly would
    // be seen.
    auto subscription =
        list->categoryBudgetSpend.state.publisher().sink([&](const auto& rows) { loading.push_back(rows.loading()); });
    const std::size_t before = server.requestCount();
    // An update with no categories is done at once, without a request.
    EXPECT_EQ(platform::runUntilDone(list->updateBudget(BudgetUpdate{})).outcome, WriteOutcome::done);
    platform::MainQueue::shared().runUntilIdle();
    EXPECT_EQ(server.requestCount(), before);
    // The rows are left alone.
    EXPECT_EQ(std::count(loading.begin(), loading.end(), true), 0);
    EXPECT_TRUE(list->categoryBudgetSpend->loaded());
}

TEST_F(BudgetModels, theReadIsLoadingFromTheAskNotFromTheWorker) {
    // Begun only once a worker took the load up, an older load could begin after a newer one and drop its answer.
    auto model = CategorySpendListViewModel::make(credentials(), march());
    runUntil([&] { return model->categoryBudgetSpend->loaded(); });
    std::optional<platform::Task<void>> load;
    {
        // While the workers are held, the load has been asked for but no worker has taken it up,
        // yet the rows must already show loading. Leaving the scope releases the workers.
        testsupport::HeldWorkers held;
        load.emplace(model->getCategoryBudgetSpend());
        platform::MainQueue::shared().runUntilIdle();
        EXPECT_TRUE(model->categoryBudgetSpend->loading());
    }
    // After release the held load runs to its end and the rows settle as loaded.
    platform::runUntilDone(*load);
    runUntil([&] { return model->categoryBudgetSpend->loaded(); });
}

TEST_F(BudgetModels, theTwoReadsRunSideBySideAndEachEndsOnlyItsOwnLoading) {
    // Each gate holds one route's answer until it is opened, so the order of answers is set by the
    // test.
    auto summaryGate = gate();
    auto categoryGate = gate();
    server.on("GET", "/v1/budget",
              testing::held(summaryGate, TestAnswer{.body = envelope(summaryJson(1000, 700, 500))}));
    server.on("GET", "/v1/budget/category", testing::held(categoryGate, TestAnswer{.body = envelope(threeRows())}));
    auto model = CategorySpendListViewModel::make(credentials(), march());
    // Both requests are out while neither has an answer.
    waitForRequests("/v1/budget/category", 1);
    waitForRequests("/v1/budget", 1);
    EXPECT_TRUE(model->categoryBudgetSpend->loading() && model->budgetSummary->loading());
    // The category answer is let through first so that its arrival can be seen to leave the
    // summary's loading untouched.
    categoryGate->open();
    // The rows' answer ends their loading alone: the summary is still out.
    runUntil([&] { return model->categoryBudgetSpend->loaded(); });
    EXPECT_EQ(shownOf(model->categoryBudgetSpend).size(), 3u);
    EXPECT_TRUE(model->budgetSummary->loading());
    summaryGate->open();
    runUntil([&] { return model->budgetSummary->loaded(); });
    EXPECT_TRUE(shownOf(model->budgetSummary).has_value());
    EXPECT_TRUE(model->categoryBudgetSpend->loaded());
}

TEST_F(BudgetModels, aNewPeriodLoadsBothFiguresForIt) {
    auto summary = summaryModel();
    auto list = listModel();
    // Both models move to April; the last recorded request to each path must carry April's dates.
    platform::runUntilDone(summary->reload(april()));
    platform::runUntilDone(list->reload(april()));
    platform::MainQueue::shared().runUntilIdle();
    // back() is the newest request to the path; /v1/budget here does not take in the category
    // path, which is why the count below is 4.
    EXPECT_EQ(server.requestsTo("/v1/budget").back().query(), aprilQuery);
    EXPECT_EQ(server.requestsTo("/v1/budget/category").back().query(), aprilQuery + "&is_spend=true");
    EXPECT_EQ(server.requestsTo("/v1/budget").size(), 4u);  // two first loads, two reloads
    // Without a period (a newly set budget) the same period is read again.
    platform::runUntilDone(summary->reload(std::nullopt));
    EXPECT_EQ(server.requestsTo("/v1/budget").back().query(), aprilQuery);
}

TEST_F(BudgetModels, onlyTheLatestAnswerIsApplied) {
    auto late = gate();
    // One gate holds both March answers, so one open() releases them together after April has been
    // applied.
    server.on("GET", "/v1/budget?" + marchQuery,
              testing::held(late, TestAnswer{.body = envelope(summaryJson(1000, 700, 500))}));
    server.on("GET", "/v1/budget/category?" + marchQuery + "&is_spend=true",
              testing::held(late, TestAnswer{.body = envelope(threeRows())}));
    // Routes given with their full query answer March and April differently, so the shown figures
    // tell which answer was applied.
    server.on("GET", "/v1/budget?" + aprilQuery, TestAnswer{.body = envelope(summaryJson(2000, 100, 900))});
    server.on("GET", "/v1/budget/category?" + aprilQuery + "&is_spend=true",
              TestAnswer{.body = envelope(testing::listOf({testing::rowJson("9", "Travel", 300, 0)}))});
    // The first loads are for April, whose routes are not held.
    auto summary = summaryModel(april());
    auto list = listModel(april());
    // March is asked for first and answers last.
    platform::Task<void> staleSummary = summary->reload(march());
    platform::Task<void> staleList = list->reload(march());
    platform::runUntilDone(summary->reload(april()));
    platform::runUntilDone(list->reload(april()));
    late->open();
    platform::runUntilDone(staleSummary);
    platform::runUntilDone(staleList);
    platform::MainQueue::shared().runUntilIdle();
    // Six summary reads: the two first loads, the two March reloads and the two April ones; the
    // March answers do arrive but are dropped.
    EXPECT_EQ(server.requestsTo("/v1/budget").size(), 6u);
    ASSERT_TRUE(shownOf(summary->budgetSummary).has_value());
    // The April budgeted amount of 2000 stays shown, not March's 1000.
    EXPECT_EQ(shownOf(summary->budgetSummary)->budgetedAmount, 2000);
    ASSERT_TRUE(shownOf(list->budgetSummary).has_value());
    EXPECT_EQ(shownOf(list->budgetSummary)->budgetedAmount, 2000);
    ASSERT_EQ(shownOf(list->categoryBudgetSpend).size(), 1u);
    // Only April's single row, with category "9", is shown, not March's three.
    EXPECT_EQ(shownOf(list->categoryBudgetSpend)[0].categoryID, "9");
    EXPECT_TRUE(summary->budgetSummary->loaded());
    EXPECT_TRUE(list->budgetSummary->loaded() && list->categoryBudgetSpend->loaded());
}

TEST_F(BudgetModels, answersWithoutDataClearWhatWasShown) {
    auto summary = summaryModel();
    auto list = listModel();
    // These replace the earlier answers: the summary's envelope has no data field, the categories'
    // data is null.
    server.on("GET", "/v1/budget", TestAnswer{.body = R"({"message":"ok"})"});
    server.on("GET", "/v1/budget/category", TestAnswer{.body = R"({"message":"ok","data":null})"});
    platform::runUntilDone(summary->getBudgetSummary());
    platform::runUntilDone(list->getBudgetData());
    platform::MainQueue::shared().runUntilIdle();
    // Both reads end as loaded with nothing shown, and, as the check below shows, nothing is
    // logged as an error.
    EXPECT_TRUE(summary->budgetSummary->loaded() && list->budgetSummary->loaded());
    EXPECT_FALSE(shownOf(summary->budgetSummary).has_value());
    EXPECT_FALSE(shownOf(list->budgetSummary).has_value());
    EXPECT_TRUE(list->categoryBudgetSpend->loaded());
    EXPECT_TRUE(shownOf(list->categoryBudgetSpend).empty());
    EXPECT_TRUE(errors.errors().empty());
}

// Each kind of answer to the category list's read (testing::expectReadOutcomes).
TEST_F(BudgetModels, eachKindOfAnswerToTheCategoryRead) {
    std::shared_ptr<CategorySpendListViewModel> list;
    // The family tells the shared checks which route to answer, the bodies for data and for an
    // empty list, how to open and reload the list, and how to put what it shows into words.
    testing::ReadFamily family{
        .path = "/v1/budget/category",
        .withData = envelope(threeRows()),
        .empty = envelope("[]"),
        .open =
            [&] {
                list = CategorySpendListViewModel::make(credentials(), march());
                // settle() is called after opening and after each reload, so the shared checks
                // read the state only once it has settled.
                settle();
            },
        .reload =
            [&] {
                platform::runUntilDone(list->getCategoryBudgetSpend());
                settle();
            },
        .shown =
            [&] {
                return testing::readInWords(list->categoryBudgetSpend, [](const auto& shown) {
                    std::string rows;
                    // Row names are joined with ", " in their order, so the three fixture rows
                    // read as in shownWithData.
                    for (const CategoryBudgetSpend& row : shown) rows += (rows.empty() ? "" : ", ") + row.categoryDesc;
                    // An empty shown list reads as "no rows", matching shownEmpty.
                    return rows.empty() ? std::string("no rows") : rows;
                });
            },
        .failedLoads = [&] { return list->failedLoads.get(); },
        .shownWithData = "Groceries, Dining, Coffee",
        .shownEmpty = "no rows",
        .shownUnanswered = "failed",
    };
    testing::expectReadOutcomes(server, errors, family);
}

}  // namespace
}  // namespace vesk

// The goals screen's requests against a local back end: the goal-list query, paging past a failed page, only the
// latest first page applied, the type map, savings and deletion by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoalFixtures.hpp"
#include "VeskSDK/features/goals/GoalsViewModel.hpp"
#include "support/SettledRequests.hpp"

namespace vesk {
namespace {

using platform::Json;
using platform::runUntilDone;
using testing::goalEnvelope;
using testing::goalIds;
using testing::goalJson;
using testing::goalPage;
using testsupport::TestAnswer;

const std::string period = "start_date=2024-3-1&end_date=2024-3-31";

class Goals : public testing::GoalBackend {
protected:
    // Made, with its first load applied.
    std::shared_ptr<GoalsViewModel> loadedModel() {
        auto model = GoalsViewModel::make(credentials(), march());
        // The list and savings each have their own flag, so both are waited on; the request counts
        // the tests check would be off if either load were still running.
        waitFor([&] { return !model->goals.busy() && model->savings->loaded(); });
        // The type lookup raises no flag of the list's: it is done once nothing is in flight.
        testsupport::settleRequests();
        time.runUntilIdle();
        return model;
    }
};

// A fresh model sends exactly one request to each of the three paths, and the default page names
// no next page, so paging is already at its end.
TEST_F(Goals, aFreshModelLoadsTheFirstPageInProgressTypesAndSavings) {
    auto model = loadedModel();
    EXPECT_EQ(targetsTo("/v1/goal"), std::vector<std::string>{"/v1/goal?" + period + "&page=1&status=in_progress"});
    EXPECT_EQ(targetsTo("/v1/goal/type"), std::vector<std::string>{"/v1/goal/type"});
    EXPECT_EQ(targetsTo("/v1/savings"), std::vector<std::string>{"/v1/savings?" + period});
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ((*model->savings->shown())->values->savings, 500.0);
    EXPECT_EQ(model->goals.hasMorePages(), false);
}

TEST_F(Goals, theListQueryCarriesStatusAndOrdering) {
    struct Case {
        bool completed;
        const char* sortVariable;
        const char* sortDirection;
        const char* tail;
    };
    // An empty sortVariable drops ordering even with direction "-", and "-" is put before the
    // variable, so {true, "amount", "-"} gives "&status=completed&ordering=-amount".
    const Case cases[] = {
        {false, "", "-", "&status=in_progress"},
        {false, "transaction_date", "", "&status=in_progress&ordering=transaction_date"},
        {true, "amount", "-", "&status=completed&ordering=-amount"},
        {true, "", "", "&status=completed"},
    };
    auto model = loadedModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        // Each case counts the goal requests already sent, so targetsTo(path, before) looks only
        // at the request this case causes.
        const std::size_t before = server.requestsTo("/v1/goal").size();
        model->sortVariable = c.sortVariable;
        model->sortDirection = c.sortDirection;
        // Assigning the filter already reloads, so calling getGoals as well would send a second
        // request; when the filter holds the wanted value, the case asks directly instead.
        if (*model->closedFilterState != c.completed) {
            model->closedFilterState = c.completed;  // reloads by itself
        } else {
            runUntilDone(model->getGoals(false));
        }
        // A new request alone is not enough: the list must also stop being busy before the next
        // case changes the sort fields.
        waitFor([&] { return server.requestsTo("/v1/goal").size() > before && !model->goals.busy(); });
        EXPECT_EQ(targetsTo("/v1/goal", before),
                  std::vector<std::string>{"/v1/goal?" + period + "&page=1" + c.tail});
    }
}

TEST_F(Goals, assigningTheFilterItAlreadyHoldsReloads) {
    auto model = loadedModel();
    // The filter already holds false, yet the assignment still sends a second first-page request.
    model->closedFilterState = false;
    waitFor([&] { return server.requestsTo("/v1/goal").size() == 2; });
    EXPECT_EQ(targetsTo("/v1/goal", 1), std::vector<std::string>{"/v1/goal?" + period + "&page=1&status=in_progress"});
}

TEST_F(Goals, aFailedPageIsAskedForAgainAndAppendedOnceItArrives) {
    server.on("GET", "/v1/goal?" + period + "&page=1&status=in_progress", TestAnswer{.body = goalPage({1, 2}, "p2")});
    // Page 2 answers in turn: a 500 without an envelope, then a 400 whose envelope carries a
    // message, then goals {3} with a next link.
    server.onInTurn("GET", "/v1/goal?" + period + "&page=2&status=in_progress",
                    {TestAnswer{.status = 500, .body = "down"},
                     TestAnswer{.status = 400, .body = R"({"message":"busy"})"},
                     TestAnswer{.body = goalPage({3}, "p3")}});
    auto model = loadedModel();
    ASSERT_EQ(model->goals.hasMorePages(), true);

    runUntilDone(model->getGoals(true));  // no envelope
    time.runUntilIdle();
    // A failed page leaves the page number at 1 and paging open, so the next call asks for page 2
    // again rather than skipping it.
    EXPECT_EQ(model->goals.page(), 1);
    EXPECT_EQ(model->goals.hasMorePages(), true);
    // Only one error is captured here, for the answer without an envelope.
    EXPECT_EQ(capturedErrors.errors().size(), 1u);

    runUntilDone(model->getGoals(true));  // refused with an envelope
    time.runUntilIdle();
    EXPECT_EQ(model->goals.page(), 1);
    EXPECT_EQ(model->goals.hasMorePages(), true);
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));

    runUntilDone(model->getGoals(true));
    time.runUntilIdle();
    EXPECT_EQ(model->goals.page(), 2);
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{1, 2, 3}));
    // Skipping the first-page request, page 2 was asked for exactly three times with the same
    // target, one request per failure plus the success.
    EXPECT_EQ(targetsTo("/v1/goal", 1), std::vector<std::string>(3, "/v1/goal?" + period + "&page=2&status=in_progress"));
    EXPECT_FALSE(model->goals.busy());
    EXPECT_FALSE(*model->goals.loadingMore);
}

TEST_F(Goals, aNextPageWithoutMorePagesSendsNothing) {
    auto model = GoalsViewModel::make(credentials(), march());
    runUntilDone(model->getGoals(true));  // before any page arrived
    waitFor([&] { return !model->goals.busy(); });
    runUntilDone(model->getGoals(true));  // the page said there is no next
    EXPECT_EQ(server.requestsTo("/v1/goal").size(), 1u);
    EXPECT_EQ(model->goals.page(), 1);
}

TEST_F(Goals, onlyTheLatestFirstPageAndItsFollowersApply) {
    server.on("GET", "/v1/goal?" + period + "&page=1&status=in_progress",
              gate.holding(TestAnswer{.body = goalPage({1, 2}, "p2")}));
    server.on("GET", "/v1/goal?" + period + "&page=1&status=completed", TestAnswer{.body = goalPage({7}, "p2")});
    server.on("GET", "/v1/goal?" + period + "&page=2&status=completed", TestAnswer{.body = goalPage({8})});
    auto model = GoalsViewModel::make(credentials(), march());
    // The first load's in-progress page is held by the gate, so this waits only until it has been
    // sent.
    waitFor([&] { return server.requestsTo("/v1/goal").size() == 1; });
    // A second in-progress first page, held like the first; it is kept to be run after the filter
    // has changed.
    auto older = model->getGoals(false);  // in progress, held like the first
    model->closedFilterState = true;
    // The completed first page answers at once with {7} and a next link, so the list moves on
    // while both in-progress answers are still held.
    waitFor([&] { return goalIds(model->goals.rows()) == std::vector<std::int64_t>{7}; });
    runUntilDone(model->getGoals(true));
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{7, 8}));
    // Opening the gate lets both stale in-progress pages ({1, 2} with a next link) arrive; they
    // must neither replace the rows, reopen paging nor reset the page number.
    gate.open();
    runUntilDone(older);
    time.runUntilIdle();
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{7, 8}));
    EXPECT_EQ(model->goals.hasMorePages(), false);
    EXPECT_EQ(model->goals.page(), 2);
}

// The filter changes and the new filter's first page fails: the end of the list asks for that first page again,
// never for a later page of the old filter, and the pages of the new filter follow in order.
TEST_F(Goals, aFailedFirstPageOfANewFilterEndsTheOldListsPaging) {
    const std::string completed = "/v1/goal?" + period + "&page=";
    server.on("GET", "/v1/goal?" + period + "&page=1&status=in_progress", TestAnswer{.body = goalPage({1, 2}, "p2")});
    server.on("GET", "/v1/goal?" + period + "&page=2&status=in_progress", TestAnswer{.body = goalPage({3})});
    // The completed first page fails once with an envelope, then arrives with {7} and a next link.
    server.onInTurn("GET", completed + "1&status=completed",
                    {TestAnswer{.status = 500, .body = R"({"message":"down"})"}, TestAnswer{.body = goalPage({7}, "p2")}});
    server.on("GET", completed + "2&status=completed", TestAnswer{.body = goalPage({8})});
    auto model = loadedModel();
    ASSERT_EQ(model->goals.hasMorePages(), true);

    model->closedFilterState = true;
    // Two goal requests: the first load's in-progress page and the failed completed page.
    waitFor([&] { return server.requestsTo("/v1/goal").size() == 2 && !model->goals.busy(); });
    testsupport::settleRequests();
    time.runUntilIdle();
    EXPECT_TRUE(model->goals->failed());
    EXPECT_EQ(*model->failedLoads, 1);
    EXPECT_TRUE(model->goals.rows().empty());  // the goals in progress are no answer for the completed filter

    runUntilDone(model->getGoals(true));  // the end of the list reached
    time.runUntilIdle();
    // After a failed first page, asking for the next page sends page 1 of the new filter again,
    // and its rows replace the empty list.
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{7}));
    EXPECT_TRUE(model->goals->loaded());
    runUntilDone(model->getGoals(true));
    time.runUntilIdle();
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{7, 8}));
    // Page 2 of the in-progress list was never asked for, although its first page named a next
    // one.
    EXPECT_EQ(targetsTo("/v1/goal", 1), (std::vector<std::string>{completed + "1&status=completed",
                                                                  completed + "1&status=completed",
                                                                  completed + "2&status=completed"}));
    EXPECT_FALSE(model->goals.busy());
    EXPECT_FALSE(*model->goals.loadingMore);
}

TEST_F(Goals, theTypeMapKeepsTheLaterTypeOfAnIdAndLeavesOutTypesWithoutOne) {
    // Id 3 appears twice with labels "a" then "c", and the last entry has no id.
    server.on("GET", "/v1/goal/type",
              TestAnswer{.body = goalEnvelope(Json::array({{{"id", 3}, {"label", "a"}},
                                                           {{"id", 5}, {"label", "b"}},
                                                           {{"id", 3}, {"label", "c"}},
                                                           {{"label", "d"}}}))});
    auto model = GoalsViewModel::make(credentials(), march());
    waitFor([&] { return model->goalTypes->loaded(); });
    // All four entries are still shown, while the map keyed by id keeps two: "c" replaces "a" for
    // id 3, and "d" has no key.
    EXPECT_EQ(model->shownTypes().size(), 4u);
    ASSERT_EQ(model->goalTypeMap->size(), 2u);
    EXPECT_EQ(model->goalTypeMap->at(3).label, "c");
    EXPECT_EQ(model->goalTypeMap->at(5).label, "b");
}

TEST_F(Goals, aFailedSavingsLoadKeepsTheFiguresShown) {
    auto model = loadedModel();
    // From here on, savings requests fail, after one load that succeeded.
    server.on("GET", "/v1/savings", TestAnswer{.status = 500, .body = "down"});
    runUntilDone(model->getSavings());
    time.runUntilIdle();
    // shown() still holds the last figures that arrived, while failed() reports the newer load.
    EXPECT_EQ((*model->savings->shown())->values->savings, 500.0);
    EXPECT_TRUE(model->savings->failed());
}

TEST_F(Goals, deletionFindsTheGoalByIdAfterAReorder) {
    server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({1, 2, 3})});
    auto model = loadedModel();
    server.on("DELETE", "/v1/goal/3", TestAnswer{.body = goalEnvelope(goalJson(3))});
    // The deletion's answer is held until it is released below, so the list can be reordered while
    // it is on its way.
    server.hold("DELETE", "/v1/goal/3");
    platform::Task<WriteOutcome> deletion = model->deleteGoal(3);
    settle();
    // The list is reordered while the deletion is on its way.
    server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({2, 3, 1})});
    model->sortVariable = "amount";
    runUntilDone(model->getGoals(false));
    settle();
    ASSERT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{2, 3, 1}));
    server.release("DELETE", "/v1/goal/3");
    EXPECT_EQ(runUntilDone(deletion), WriteOutcome::done);
    settle();
    // Goal 3 is removed from where it now stands, and goals 2 and 1 keep the new order.
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{2, 1}));
    // The goal's own requests: the first load's type lookup may still be arriving.
    const auto deletions = server.requestsTo("/v1/goal/3");
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0].method, "DELETE");
    // The delete names the goal only in its path and sends an empty body.
    EXPECT_EQ(deletions[0].body, "");
    EXPECT_FALSE(model->goals.busy());
    EXPECT_EQ(model->goals.hasMorePages(), false);
}

TEST_F(Goals, aDeletionThatFailsOrFindsNoGoalRemovesNothing) {
    auto model = loadedModel();
    const std::size_t before = server.requestCount();
    // Id 99 is not among the listed goals, so deleteGoal refuses without sending a request.
    EXPECT_EQ(runUntilDone(model->deleteGoal(99)), WriteOutcome::refused);  // not listed: no request
    EXPECT_EQ(server.requestCount(), before);
    server.on("DELETE", "/v1/goal/1", TestAnswer{.status = 404, .body = R"({"message":"gone"})"});
    // A 404 with an envelope is also a refusal, and the listed goals stay as they were.
    EXPECT_EQ(runUntilDone(model->deleteGoal(1)), WriteOutcome::refused);
    time.runUntilIdle();
    EXPECT_EQ(goalIds(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_FALSE(model->goals.busy());
}

}  // namespace
}  // namespace vesk

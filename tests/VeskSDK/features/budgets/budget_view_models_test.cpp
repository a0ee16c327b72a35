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
using testing::summaryJson;
using testing::TestAnswer;

const std::string marchQuery = "start_date=2024-3-1&end_date=2024-3-31";
const std::string aprilQuery = "start_date=2024-4-1&end_date=2024-4-30";

class BudgetModels : public testing::BudgetBackend {
protected:
    std::shared_ptr<BudgetSummaryViewModel> summaryModel(Period period = march()) {
        auto model = BudgetSummaryViewModel::make(credentials(), period);
        waitForRequests("/v1/budget", 1);
        runUntil([&] { return model->budgetSummary->has_value() && !model->loading.get(); });
        return model;
    }
    std::shared_ptr<CategorySpendListViewModel> listModel(Period period = march()) {
        auto model = CategorySpendListViewModel::make(credentials(), period);
        runUntil([&] {
            return model->budgetSummary->has_value() && !model->categoryBudgetSpend->empty() && !model->loading.get();
        });
        return model;
    }
    static BudgetUpdate coffeeTo(double amount) { return BudgetUpdate{{CategoryBudget{"3", std::nullopt, amount}}}; }
};

TEST_F(BudgetModels, eachCallAsSent) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string method, target;
        Json body;
    };
    const std::vector<Case> cases = {
        {"the summary card's summary", [&] { summaryModel(); }, "GET", "/v1/budget?" + marchQuery, nullptr},
        {"the list's summary", [&] { listModel(); }, "GET", "/v1/budget?" + marchQuery, nullptr},
        {"the list's categories", [&] { listModel(); }, "GET", "/v1/budget/category?" + marchQuery + "&is_spend=true",
         nullptr},
        {"the monthly budget",
         [&] {
             EXPECT_TRUE(
                 platform::runUntilDone(BudgetFormViewModel::make(credentials(), std::nullopt)->setBudget(12.5)));
         },
         "POST", "/v1/budget", Json{{"amount", 12.5}}},
        {"the category budgets", [&] { EXPECT_TRUE(platform::runUntilDone(listModel()->updateBudget(coffeeTo(350)))); },
         "PUT", "/v1/budget", Json{{"budget", Json::array({Json{{"category_id", "3"}, {"budgeted_amount", 350.0}}})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(summaryJson(1000, 700, 500))});
        server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(threeRows())});
        server.on("POST", "/v1/budget", TestAnswer{.body = envelope("[]")});
        server.on("PUT", "/v1/budget", TestAnswer{.body = envelope("[]")});
        c.call();
        std::vector<testsupport::RecordedRequest> matching;
        for (const auto& r : server.requests())
            if (r.method == c.method && r.target == c.target) matching.push_back(r);
        ASSERT_EQ(matching.size(), 1u);
        if (c.body.is_null()) {
            EXPECT_EQ(matching[0].body, "");
        } else {
            EXPECT_EQ(Json::parse(matching[0].body), c.body);
        }
    }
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
    auto list = listModel();
    auto form = BudgetFormViewModel::make(credentials(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", "/v1/budget", c.answer);
        server.on("PUT", "/v1/budget", c.answer);
        const std::size_t before = errors.errors().size();
        const std::size_t reloads = server.requestsTo("/v1/budget/category").size();
        EXPECT_EQ(platform::runUntilDone(form->setBudget(100)), c.saved);
        EXPECT_EQ(platform::runUntilDone(list->updateBudget(coffeeTo(50))), c.saved);
        platform::MainQueue::shared().runUntilIdle();
        // The category figures are read again after every answer, also a failed one.
        EXPECT_EQ(server.requestsTo("/v1/budget/category").size(), reloads + 1);
        EXPECT_FALSE(form->loading.get());
        EXPECT_FALSE(list->loading.get());
        EXPECT_EQ(errors.errors().size() - before, 2 * c.reported);
    }
}

TEST_F(BudgetModels, nothingToSaveSendsNothing) {
    auto list = listModel();
    std::vector<bool> flags;
    auto subscription = list->loading.publisher().sink([&](bool on) { flags.push_back(on); });
    const std::size_t before = server.requestCount();
    EXPECT_TRUE(platform::runUntilDone(list->updateBudget(BudgetUpdate{})));
    platform::MainQueue::shared().runUntilIdle();
    EXPECT_EQ(server.requestCount(), before);
    // The flag is left alone: a load of another period may own it.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 0);
    EXPECT_FALSE(list->loading.get());
}

TEST_F(BudgetModels, theFlagGoesUpWhenALoadIsAskedFor) {
    // Raised only once a worker took the load up, an older load could raise it after a newer one had lowered it.
    auto model = CategorySpendListViewModel::make(credentials(), march());
    runUntil([&] { return !model->categoryBudgetSpend->empty() && !model->loading.get(); });
    std::optional<platform::Task<void>> load;
    {
        testsupport::HeldWorkers held;
        load.emplace(model->getCategoryBudgetSpend());
        platform::MainQueue::shared().runUntilIdle();
        EXPECT_TRUE(model->loading.get());
    }
    platform::runUntilDone(*load);
    runUntil([&] { return !model->loading.get(); });
}

TEST_F(BudgetModels, theTwoLoadsRunSideBySideAndEachLowersTheFlag) {
    auto summaryGate = gate();
    auto categoryGate = gate();
    server.on("GET", "/v1/budget",
              testing::held(summaryGate, TestAnswer{.body = envelope(summaryJson(1000, 700, 500))}));
    server.on("GET", "/v1/budget/category", testing::held(categoryGate, TestAnswer{.body = envelope(threeRows())}));
    auto model = CategorySpendListViewModel::make(credentials(), march());
    std::vector<std::string> log;
    auto a = model->loading.publisher().sink([&](bool on) { log.push_back(on ? "loading" : "idle"); });
    auto b = model->budgetSummary.publisher().sink([&](const auto& s) { log.push_back(s ? "summary" : "no summary"); });
    auto c = model->categoryBudgetSpend.publisher().sink(
        [&](const auto& rows) { log.push_back(std::to_string(rows.size()) + " rows"); });
    // Both requests are out while neither has an answer.
    waitForRequests("/v1/budget/category", 1);
    waitForRequests("/v1/budget", 1);
    categoryGate->open();
    // The faster answer lowers the shared flag while the summary is still out.
    runUntil([&] { return !model->categoryBudgetSpend->empty() && !model->loading.get(); });
    EXPECT_FALSE(model->budgetSummary->has_value());
    summaryGate->open();
    // Every write is announced, also a flag lowered again.
    runUntil([&] { return log.size() >= 9; });
    EXPECT_EQ(log, (std::vector<std::string>{"idle", "no summary", "0 rows", "loading", "loading", "3 rows", "idle",
                                             "summary", "idle"}));
}

TEST_F(BudgetModels, aNewPeriodLoadsBothFiguresForIt) {
    auto summary = summaryModel();
    auto list = listModel();
    platform::runUntilDone(summary->reload(april()));
    platform::runUntilDone(list->reload(april()));
    platform::MainQueue::shared().runUntilIdle();
    EXPECT_EQ(server.requestsTo("/v1/budget").back().query(), aprilQuery);
    EXPECT_EQ(server.requestsTo("/v1/budget/category").back().query(), aprilQuery + "&is_spend=true");
    EXPECT_EQ(server.requestsTo("/v1/budget").size(), 4u);  // two first loads, two reloads
    // Without a period (a newly set budget) the same period is read again.
    platform::runUntilDone(summary->reload(std::nullopt));
    EXPECT_EQ(server.requestsTo("/v1/budget").back().query(), aprilQuery);
}

TEST_F(BudgetModels, onlyTheLatestAnswerIsApplied) {
    auto late = gate();
    server.on("GET", "/v1/budget?" + marchQuery,
              testing::held(late, TestAnswer{.body = envelope(summaryJson(1000, 700, 500))}));
    server.on("GET", "/v1/budget/category?" + marchQuery + "&is_spend=true",
              testing::held(late, TestAnswer{.body = envelope(threeRows())}));
    server.on("GET", "/v1/budget?" + aprilQuery, TestAnswer{.body = envelope(summaryJson(2000, 100, 900))});
    server.on("GET", "/v1/budget/category?" + aprilQuery + "&is_spend=true",
              TestAnswer{.body = envelope(testing::listOf({testing::rowJson("9", "Travel", 300, 0)}))});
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
    EXPECT_EQ(server.requestsTo("/v1/budget").size(), 6u);
    ASSERT_TRUE(summary->budgetSummary->has_value());
    EXPECT_EQ(summary->budgetSummary.get()->budgetedAmount, 2000);
    ASSERT_TRUE(list->budgetSummary->has_value());
    EXPECT_EQ(list->budgetSummary.get()->budgetedAmount, 2000);
    ASSERT_EQ(list->categoryBudgetSpend->size(), 1u);
    EXPECT_EQ(list->categoryBudgetSpend.get()[0].categoryID, "9");
    EXPECT_FALSE(summary->loading.get());
    EXPECT_FALSE(list->loading.get());
}

TEST_F(BudgetModels, answersWithoutDataClearWhatWasShown) {
    auto summary = summaryModel();
    auto list = listModel();
    server.on("GET", "/v1/budget", TestAnswer{.body = R"({"message":"ok"})"});
    server.on("GET", "/v1/budget/category", TestAnswer{.body = R"({"message":"ok","data":null})"});
    platform::runUntilDone(summary->getBudgetSummary());
    platform::runUntilDone(list->getBudgetData());
    platform::MainQueue::shared().runUntilIdle();
    EXPECT_FALSE(summary->budgetSummary->has_value());
    EXPECT_FALSE(list->budgetSummary->has_value());
    EXPECT_TRUE(list->categoryBudgetSpend->empty());
    EXPECT_TRUE(errors.errors().empty());
}

// Each kind of answer to the category list's read (testing::expectReadOutcomes).
TEST_F(BudgetModels, eachKindOfAnswerToTheCategoryRead) {
    std::shared_ptr<CategorySpendListViewModel> list;
    testing::ReadFamily family{
        .path = "/v1/budget/category",
        .withData = envelope(threeRows()),
        .empty = envelope("[]"),
        .open =
            [&] {
                list = CategorySpendListViewModel::make(credentials(), march());
                settle();
            },
        .reload =
            [&] {
                platform::runUntilDone(list->getCategoryBudgetSpend());
                settle();
            },
        .shown =
            [&] {
                std::string rows;
                for (const CategoryBudgetSpend& row : *list->categoryBudgetSpend)
                    rows += (rows.empty() ? "" : ", ") + row.categoryDesc;
                return rows.empty() ? std::string("no rows") : rows;
            },
        .failedLoads = [&] { return list->failedLoads.get(); },
        .shownWithData = "Groceries, Dining, Coffee",
        .shownEmpty = "no rows",
        .shownUnanswered = "no rows",
    };
    testing::expectReadOutcomes(server, errors, family);
}

}  // namespace
}  // namespace vesk

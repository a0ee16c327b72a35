// The allocation's loads and writes against a local back end: goal pages counted, failed and overtaken by a
// first-page reload, goal types, and the allocation bodies with what each kind of answer returns.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "SavingsFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/features/savings/AllocateSavingsViewModel.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::goalPage;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;

const std::string period = "start_date=2024-3-1&end_date=2024-3-31";

std::vector<std::int64_t> idsOf(const std::vector<Goal>& goals) {
    std::vector<std::int64_t> ids;
    for (const auto& goal : goals) ids.push_back(goal.id.value_or(-1));
    return ids;
}

class AllocationData : public testing::SavingsBackend {
protected:
    AllocationData() {
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(Json::array())});
        server.on("GET", "/v1/goal", [](const RecordedRequest& r) {
            if (r.target.ends_with("&page=1")) return TestAnswer{.body = goalPage({1, 2}, true, 6)};
            if (r.target.ends_with("&page=2")) return TestAnswer{.body = goalPage({3, 4}, true, 6)};
            return TestAnswer{.body = goalPage({5, 6}, false, 6)};
        });
        server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.body = envelope(Json::array())});
    }
    std::shared_ptr<AllocateSavingsViewModel> loadedModel() {
        auto model = AllocateSavingsViewModel::make(credentials(), Period{date("2024-3-1"), date("2024-3-31")});
        waitFor([&] { return !model->goals.busy() && model->savings->loaded() &&
                             model->goalTypes->loaded() && server.requestsTo("/v1/goal/type").size() == 1; });
        time.runUntilIdle();
        return model;
    }
    void nextPage(const std::shared_ptr<AllocateSavingsViewModel>& model, std::size_t requests) {
        model->getGoals(true).detach();
        waitFor([&] { return pageRequests().size() == requests && !*model->goals.loadingMore; });
        time.runUntilIdle();
    }
    std::vector<std::string> pageRequests() const {
        std::vector<std::string> targets;
        for (const auto& r : server.requestsTo("/v1/goal"))
            if (r.path() == "/v1/goal") targets.push_back(r.target);
        return targets;
    }
    bool allocate(const std::shared_ptr<AllocateSavingsViewModel>& model, std::optional<std::map<std::int64_t, double>> shares) {
        auto result = std::make_shared<std::optional<bool>>();
        runAllocate(model, std::move(shares), result).detach();
        waitFor([&] { return result->has_value(); });
        time.runUntilIdle();
        return **result;
    }
    static platform::Task<void> runAllocate(std::shared_ptr<AllocateSavingsViewModel> model,
                                            std::optional<std::map<std::int64_t, double>> shares,
                                            std::shared_ptr<std::optional<bool>> result) {
        if (shares) {
            const WriteOutcome done = (co_await model->addSavingsToGoalByPercentage(*shares)).outcome;
            *result = done == WriteOutcome::done;
        } else {
            const WriteOutcome done = (co_await model->addSavingsToGoalEqually()).outcome;
            *result = done == WriteOutcome::done;
        }
    }
};

TEST_F(AllocationData, pagesAreCountedAndAppendedUntilTheLastOne) {
    auto model = loadedModel();
    EXPECT_EQ(server.requestsTo("/v1/savings").at(0).target, "/v1/savings?" + period);
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(*model->totalGoalCount, 6);
    nextPage(model, 2);
    nextPage(model, 3);
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(model->goals.page(), 3);
    EXPECT_EQ(model->goals.hasMorePages(), false);
    model->getGoals(true).detach();  // no page after the last one
    time.runUntilIdle();
    const std::string base = "/v1/goal?" + period + "&status=in_progress&page=";
    EXPECT_EQ(pageRequests(), (std::vector<std::string>{base + "1", base + "2", base + "3"}));
}

TEST_F(AllocationData, aFailedPageCanBeAskedForAgain) {
    auto model = loadedModel();
    server.onInTurn("GET", "/v1/goal",
                    {TestAnswer{.body = goalPage({3}, true, 6), .dropConnection = true},
                     TestAnswer{.body = goalPage({3, 4}, true, 6)}});
    nextPage(model, 2);
    EXPECT_EQ(model->goals.page(), 1);
    EXPECT_EQ(model->goals.hasMorePages(), true);
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(capturedErrors.errors().size(), 1u);
    nextPage(model, 3);
    EXPECT_TRUE(pageRequests().back().ends_with("&page=2"));
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(model->goals.page(), 2);
}

TEST_F(AllocationData, aFirstPageReloadDropsAnOlderPageStillRunning) {
    auto model = loadedModel();
    server.on("GET", "/v1/goal", [](const RecordedRequest& r) {
        if (r.target.ends_with("&page=2")) return TestAnswer{.body = goalPage({3, 4}, true, 6)};
        return TestAnswer{.body = goalPage({1, 2}, true, 6)};
    });
    const std::string secondPage = "/v1/goal?" + period + "&status=in_progress&page=2";
    server.hold("GET", secondPage);
    model->getGoals(true).detach();
    settle();
    EXPECT_TRUE(allocate(model, std::map<std::int64_t, double>{{1, 0.5}}));
    EXPECT_EQ(pageRequests().size(), 3u);
    server.release("GET", secondPage);
    settle();
    time.runUntilIdle();
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(model->goals.page(), 1);
    EXPECT_FALSE(*model->loading);
    EXPECT_FALSE(model->goals.busy());
}

// An older query's page that answers while the newer query's next page loads is dropped, and lowers nothing: the
// newer page's flag stays up until its own answer.
TEST_F(AllocationData, aDroppedOlderPageLeavesTheNewerPagesFlagUp) {
    auto model = loadedModel();
    testsupport::AnswerGate olderPage, newerPage;
    auto secondPages = std::make_shared<std::atomic<int>>(0);
    server.on("GET", "/v1/goal", [&, secondPages](const RecordedRequest& r) {
        if (!r.target.ends_with("&page=2")) return TestAnswer{.body = goalPage({1, 2}, true, 6)};
        (++*secondPages == 1 ? olderPage : newerPage).wait();
        return TestAnswer{.body = goalPage({3, 4}, true, 6)};
    });
    model->getGoals(true).detach();  // page 2 of the first query, held
    waitFor([&] { return pageRequests().size() == 2; });
    platform::runUntilDone(model->getGoals(false));  // a new query's first page
    model->getGoals(true).detach();                  // and its page 2, held
    waitFor([&] { return pageRequests().size() == 4; });
    ASSERT_TRUE(*model->goals.loadingMore);
    olderPage.open();
    settle();
    time.runUntilIdle();
    EXPECT_TRUE(*model->goals.loadingMore);
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2}));
    newerPage.open();
    waitFor([&] { return !*model->goals.loadingMore; });
    EXPECT_EQ(idsOf(model->goals.rows()), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(AllocationData, allocationBodiesAndWhatTheirAnswersReturn) {
    struct Case {
        const char* name;
        std::optional<std::map<std::int64_t, double>> shares;  // none: even
        TestAnswer answer;
        const char* body;  // none: nothing sent
        bool allocated;
    };
    const Case cases[] = {
        {"even", std::nullopt, {.body = envelope(Json::array())}, R"({"method":"even","source":"savings"})", true},
        {"shares", std::map<std::int64_t, double>{{7, 0.75}, {12, 0.25}}, {.body = envelope(Json::array())},
         R"({"goals":[{"id":7,"perc":0.75},{"id":12,"perc":0.25}],"method":"perc","source":"savings"})", true},
        {"no shares", std::map<std::int64_t, double>{}, {.body = envelope(Json::array())},
         R"({"goals":[],"method":"perc","source":"savings"})", true},
        {"whole share", std::map<std::int64_t, double>{{3, 1.0}}, {.body = envelope(Json::array())},
         R"({"goals":[{"id":3,"perc":1.0}],"method":"perc","source":"savings"})", true},
        {"no data", std::nullopt, {.body = envelope(nullptr)}, R"({"method":"even","source":"savings"})", false},
        {"error body", std::map<std::int64_t, double>{{3, 0.5}},
         {.status = 400, .body = R"({"message":"There are no savings left to allocate."})"},
         R"({"goals":[{"id":3,"perc":0.5}],"method":"perc","source":"savings"})", false},
        {"dropped", std::nullopt, {.body = envelope(Json::array()), .dropConnection = true},
         R"({"method":"even","source":"savings"})", false},
        {"share not a number", std::map<std::int64_t, double>{{3, std::nan("")}}, {}, nullptr, false},
    };
    auto model = loadedModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each write its own: the one before, left unknown, is no concern of this one.
        WriteRecord::shared().reset();
        server.on("POST", "/v1/goal/funds/allocate", c.answer);
        const std::size_t before = server.requestsTo("/v1/goal/funds/allocate").size();
        const std::size_t pages = pageRequests().size();
        EXPECT_EQ(allocate(model, c.shares), c.allocated);
        EXPECT_FALSE(*model->loading);
        const auto sent = server.requestsTo("/v1/goal/funds/allocate");
        if (!c.body) {
            EXPECT_EQ(sent.size(), before);
            continue;
        }
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().body, c.body);
        // By share, the first page is read again whatever the answer; evenly, the list stays.
        EXPECT_EQ(pageRequests().size(), pages + (c.shares ? 1 : 0));
    }
}

// An allocation whose answer was lost is recognised by the transfers it leaves on the goals it was sent for, read for
// it just before it was sent, whatever their amounts: the back end decides the split, and may share out savings other
// than the sheet read. Goals 1 and 2 hold 1000 each then, goal 1 with an older transfer of 500, for shares of 50 % and
// 25 % of savings of 1000. A new transfer on any of them shows it made; none on any, each read, shows nothing yet,
// which after a lost answer proves nothing: unconfirmed, its kept read saying "not made"; a goal that cannot be read
// again, and nothing new on the others, cannot tell.
TEST_F(AllocationData, aLostAllocationIsSettledByTheTransfersItLeaves) {
    struct Case {
        const char* name;
        std::map<std::int64_t, std::vector<double>> added;  // the transfers each goal holds beyond those it held
        WriteOutcome expected;
        std::optional<WriteVerdict> kept = std::nullopt;  // what the read kept for an unconfirmed one says
        std::set<std::int64_t> unread = {};              // goals whose read fails after the allocation
    };
    const Case cases[] = {
        {"each goal a new transfer of its part", {{1, {500}}, {2, {250}}}, WriteOutcome::done},
        {"each part a cent off, as the back end rounds", {{1, {499.99}}, {2, {250.01}}}, WriteOutcome::done},
        {"each its part, and money by another road", {{1, {500, 100}}, {2, {250}}}, WriteOutcome::done},
        {"split 80/20 by the back end, not as the shares", {{1, {600}}, {2, {150}}}, WriteOutcome::done},
        {"savings that changed since: other parts", {{1, {650}}, {2, {325}}}, WriteOutcome::done},
        {"all of it to goal 1, none to goal 2", {{1, {750}}}, WriteOutcome::done},
        {"new on goal 1, goal 2 unread", {{1, {500}}}, WriteOutcome::done, std::nullopt, {2}},
        {"the part of goal 1 there before, nothing new", {}, WriteOutcome::unconfirmed, WriteVerdict::notMade},
        {"another goal gained meanwhile, these did not", {{3, {800}}}, WriteOutcome::unconfirmed,
         WriteVerdict::notMade},
        {"nothing new on goal 1, goal 2 unread", {}, WriteOutcome::unconfirmed, WriteVerdict::cannotTell, {2}},
    };
    const auto transfers = [](const std::vector<double>& amounts) {
        Json list = Json::array();
        for (double amount : amounts) list.push_back({{"type", "savings"}, {"amount", amount}});
        return list;
    };
    const std::map<std::int64_t, std::vector<double>> held = {{1, {500}}, {2, {}}, {3, {}}};
    const auto goal = [&](std::int64_t id, const std::vector<double>& added) {
        std::vector<double> all = held.at(id);
        double saved = 1000;
        for (double amount : added) {
            all.push_back(amount);
            saved += amount;
        }
        Json record = testing::goalJson(id, 5000, saved);
        record["transfers"] = transfers(all);
        return envelope(record);
    };
    auto model = loadedModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::int64_t id : {1, 2, 3})
            server.on("GET", "/v1/goal/" + std::to_string(id), TestAnswer{.body = goal(id, {})});
        const auto added = c.added;
        const auto unread = c.unread;
        server.on("POST", "/v1/goal/funds/allocate", [this, added, unread, goal](const testsupport::RecordedRequest&) {
            for (const auto& [id, amounts] : added)
                server.on("GET", "/v1/goal/" + std::to_string(id), TestAnswer{.body = goal(id, amounts)});
            for (const std::int64_t id : unread)
                server.on("GET", "/v1/goal/" + std::to_string(id), TestAnswer{.status = 503, .body = "{}"});
            return TestAnswer{.body = envelope(Json::array()), .dropConnection = true};
        });
        const Written<std::vector<Goal>> written =
            platform::runUntilDone(model->addSavingsToGoalByPercentage({{1, 0.5}, {2, 0.25}}));
        EXPECT_EQ(written.outcome, c.expected);
        if (c.kept) {
            ASSERT_TRUE(written.settle);
            EXPECT_EQ(platform::runUntilDone(readAndJudge(written.settle)), *c.kept);
        }
        time.runUntilIdle();
    }
}

// The goals that are to receive money are read for the allocation just before it is sent: when one of those reads
// fails, nothing is sent.
TEST_F(AllocationData, anAllocationWhoseGoalsCannotBeReadFirstIsNotSent) {
    auto model = loadedModel();
    server.on("GET", "/v1/goal/1", TestAnswer{.body = envelope(testing::goalJson(1, 5000, 1000))});
    server.on("GET", "/v1/goal/2", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.body = envelope(Json::array())});
    const Written<std::vector<Goal>> written =
        platform::runUntilDone(model->addSavingsToGoalByPercentage({{1, 0.5}, {2, 0.25}}));
    EXPECT_TRUE(written.refused());
    EXPECT_TRUE(server.requestsTo("/v1/goal/funds/allocate").empty());
    time.runUntilIdle();
    EXPECT_FALSE(*model->loading);
}

TEST_F(AllocationData, goalTypesAreKeyedByIdTheLaterWinning) {
    server.on("GET", "/v1/goal/type",
              TestAnswer{.body = envelope(Json::array({Json{{"id", 1}, {"label", "Car"}}, Json{{"label", "Loose"}},
                                                      Json{{"id", 1}, {"label", "Home"}}}))});
    auto model = loadedModel();
    EXPECT_EQ(model->shownTypes().size(), 3u);
    ASSERT_EQ(model->goalTypeMap->size(), 1u);
    EXPECT_EQ(model->goalTypeMap->at(1).label, "Home");
}

TEST_F(AllocationData, aSavingsAnswerWithoutDataClearsTheFigures) {
    auto model = loadedModel();
    ASSERT_TRUE(testing::shownOf(model->savings).has_value());
    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(nullptr)});
    model->getSavings().detach();
    waitFor([&] { return server.requestsTo("/v1/savings").size() == 2 && model->savings->loaded(); });
    time.runUntilIdle();
    EXPECT_FALSE(testing::shownOf(model->savings).has_value());
}

}  // namespace
}  // namespace vesk

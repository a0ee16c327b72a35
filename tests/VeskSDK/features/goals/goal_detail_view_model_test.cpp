// The goal detail's requests against a local back end: the goal and its types, and adding money with data,
// without data and without an answer.
#include <gtest/gtest.h>

#include "../../ui/foundation/ReadOutcomeChecks.hpp"
#include "GoalFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "support/SettledRequests.hpp"

namespace vesk {
namespace {

using platform::Json;
using platform::runUntilDone;
using testing::goalEnvelope;
using testing::goalJson;
using testsupport::TestAnswer;

class GoalDetail : public testing::GoalBackend {
protected:
    GoalDetail() { server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42))}); }

    std::shared_ptr<GoalDetailViewModel> loadedModel() {
        auto model = GoalDetailViewModel::make(42, credentials());
        waitFor([&] { return model->goal->loaded() && model->shownGoal() && !model->loading && model->goalTypes->loaded(); });
        // The base loads (the customer lookup) may still be on their way; a test counting requests starts after them.
        testsupport::settleRequests();
        time.runUntilIdle();
        return model;
    }
    // The addition's requests so far, as "METHOD target body".
    std::vector<std::string> trafficAfter(std::size_t from) const {
        std::vector<std::string> lines;
        auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            lines.push_back(requests[i].method + " " + requests[i].target + " " + requests[i].body);
        return lines;
    }
};

TEST_F(GoalDetail, loadsTheGoalAndTheTypesWithoutBodies) {
    auto model = loadedModel();
    EXPECT_EQ(targetsTo("/v1/goal/42"), std::vector<std::string>{"/v1/goal/42"});
    EXPECT_EQ(targetsTo("/v1/goal/type"), std::vector<std::string>{"/v1/goal/type"});
    EXPECT_EQ(server.requestsTo("/v1/goal/42").front().body, "");
    EXPECT_EQ(model->shownGoal()->label, "Goal 42");
}

TEST_F(GoalDetail, aGoalAnswerWithoutDataLeavesTheGoalAbsent) {
    server.on("GET", "/v1/goal/42", TestAnswer{.body = R"({"message":"no such goal"})"});
    auto model = GoalDetailViewModel::make(42, credentials());
    waitFor([&] { return server.requestsTo("/v1/goal/42").size() == 1 && model->goal->loaded() && model->goalTypes->loaded(); });
    runUntilDone(model->getGoal());
    settle();
    EXPECT_TRUE(model->goal->loaded());
    EXPECT_FALSE(model->shownGoal().has_value());
    EXPECT_TRUE(capturedErrors.errors().empty());
}

// Each kind of answer to the goal's read (testing::expectReadOutcomes); an answer without a goal keeps the one shown.
TEST_F(GoalDetail, eachKindOfAnswerToTheRead) {
    std::shared_ptr<GoalDetailViewModel> model;
    testing::ReadFamily family{
        .path = "/v1/goal/42",
        .withData = goalEnvelope(goalJson(42)),
        .empty = R"({"message":"no such goal"})",
        .open =
            [&] {
                model = GoalDetailViewModel::make(42, credentials());
                settle();
            },
        .reload =
            [&] {
                runUntilDone(model->getGoal());
                settle();
            },
        .shown =
            [&] {
                return testing::readInWords(model->goal, [](const std::optional<Goal>& goal) {
                    return goal ? goal->label.value_or("?") : std::string("no goal");
                });
            },
        .failedLoads = [&] { return model->failedLoads.get(); },
        .shownWithData = "Goal 42",
        .shownEmpty = "no goal",
        .shownUnanswered = "failed",
        .shownEmptyOverRecord = "Goal 42",
    };
    testing::expectReadOutcomes(server, capturedErrors, family);
}

// The goal is read for the addition just before it is sent (what a lost answer is told against), then the amount
// goes, then the goal is read again.
TEST_F(GoalDetail, addingMoneyReadsTheGoalSendsTheAmountThenReadsTheGoalAgain) {
    auto model = loadedModel();
    server.on("POST", "/v1/goal/funds/add/42",
              TestAnswer{.body = goalEnvelope(goalJson(42, {{"saved_amount", 400.5}}))});
    server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"saved_amount", 401}}))});
    const std::size_t before = server.requestCount();
    std::vector<bool> loadingWrites;
    model->loading.onSet([&](bool, bool now) { loadingWrites.push_back(now); });
    const Written<Goal> added = runUntilDone(model->addFundsToGoal(150.5));
    ASSERT_TRUE(added.done() && added.data);
    EXPECT_EQ(added.data->savedAmount, 400.5);
    EXPECT_EQ(Json::parse(server.requestsTo("/v1/goal/funds/add/42").front().body),
              (Json{{"source", "balance"}, {"amount", 150.5}}));
    EXPECT_EQ(trafficAfter(before), (std::vector<std::string>{
                                        "GET /v1/goal/42 ",
                                        "POST /v1/goal/funds/add/42 " + server.requestsTo("/v1/goal/funds/add/42").front().body,
                                        "GET /v1/goal/42 ",
                                    }));
    time.runUntilIdle();
    EXPECT_EQ(model->shownGoal()->savedAmount, 401.0);
    // The addition's flag, raised around both; the read of the goal moves its own state.
    EXPECT_EQ(loadingWrites, (std::vector<bool>{true, false}));
    EXPECT_TRUE(model->goal->loaded());
    EXPECT_FALSE(model->addFundError->has_value());
}

TEST_F(GoalDetail, aFailedAdditionKeepsTheBackEndsMessageOrClearsItWithoutAnAnswer) {
    auto model = loadedModel();
    server.on("POST", "/v1/goal/funds/add/42", TestAnswer{.status = 400, .body = R"({"message":"Not enough balance"})"});
    EXPECT_TRUE(runUntilDone(model->addFundsToGoal(10)).refused());
    EXPECT_EQ(*model->addFundError, std::optional<std::string>("Not enough balance"));
    EXPECT_EQ(server.requestsTo("/v1/goal/42").size(), 3u);  // read before it, and still read again

    // A gateway's page is no answer of the back end's: the read after it, which does not show the money (yet), leaves
    // the addition unknown, told in the kit's words, never the back end's message of before.
    server.on("POST", "/v1/goal/funds/add/42", TestAnswer{.status = 502, .body = "gateway"});
    const Written<Goal> paged = runUntilDone(model->addFundsToGoal(10));
    EXPECT_TRUE(paged.unconfirmed());
    EXPECT_EQ(*model->addFundError, std::optional<std::string>(tr("vesk_sdk_str_outcome_unconfirmed")));
    // Read before it, the gateway's page settled by a read, and read again.
    EXPECT_EQ(server.requestsTo("/v1/goal/42").size(), 6u);
    ASSERT_TRUE(paged.settle);
    EXPECT_EQ(runUntilDone(readAndJudge(paged.settle)), WriteVerdict::notMade);

    // Refused without a message of the back end's: none is kept.
    server.on("POST", "/v1/goal/funds/add/42", TestAnswer{.status = 400, .body = "{}"});
    EXPECT_TRUE(runUntilDone(model->addFundsToGoal(10)).refused());
    EXPECT_FALSE(model->addFundError->has_value());
    time.runUntilIdle();
    EXPECT_FALSE(*model->loading);
}

// An addition whose answer was lost is recognised by the goal read again against the goal read for it just before it
// was sent: made when a transfer of its amount is there that was not there then (the same record twice counts twice: a
// transfer has no identity of its own), and done. Money that reached the goal by another road meanwhile (an
// allocation, another device) is a transfer of its own amount: it is not this addition, however much it raised the
// saved amount. A read that does not show it may only be early: the addition stays unknown, and the read it keeps says
// it is not made.
TEST_F(GoalDetail, aLostAdditionIsSettledByANewTransferOfItsAmount) {
    struct Case {
        const char* name;
        Json before;  // the goal read just before the addition was sent (saved 250 with these transfers)
        Json after;   // the goal read again
        WriteVerdict expected;
    };
    const auto transfers = [](std::initializer_list<std::pair<double, const char*>> made) {
        Json list = Json::array();
        for (const auto& [amount, at] : made) list.push_back({{"type", "goals"}, {"amount", amount}, {"timestamp", at}});
        return list;
    };
    const char* t1 = "2024-05-01T09:00:00.000000Z";
    const char* t2 = "2024-05-02T09:00:00.000000Z";
    const char* t3 = "2024-05-03T09:00:00.000000Z";
    const Case cases[] = {
        {"a new transfer of the amount", transfers({{50, t1}}),
         {{"saved_amount", 400}, {"transfers", transfers({{50, t1}, {150, t2}})}}, WriteVerdict::made},
        {"money added elsewhere meanwhile, this not", transfers({{50, t1}}),
         {{"saved_amount", 300}, {"transfers", transfers({{50, t1}, {50, t2}})}}, WriteVerdict::notMade},
        {"this and money added elsewhere", transfers({{50, t1}}),
         {{"saved_amount", 450}, {"transfers", transfers({{50, t1}, {50, t2}, {150, t3}})}}, WriteVerdict::made},
        {"raised past the amount by an allocation, this not", transfers({{50, t1}}),
         {{"saved_amount", 500}, {"transfers", transfers({{50, t1}, {250, t2}})}}, WriteVerdict::notMade},
        {"a transfer of the amount that was there before", transfers({{150, t1}}),
         {{"saved_amount", 400}, {"transfers", transfers({{150, t1}})}}, WriteVerdict::notMade},
        {"the same record once more", transfers({{150, t1}}),
         {{"saved_amount", 550}, {"transfers", transfers({{150, t1}, {150, t1}})}}, WriteVerdict::made},
        {"unchanged", transfers({}), Json::object(), WriteVerdict::notMade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each addition its own: the one before, left unknown, is no concern of this one.
        WriteRecord::shared().reset();
        const Json before = goalJson(42, {{"transfers", c.before}});
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(before)});
        auto model = loadedModel();
        Json after = before;
        after.merge_patch(c.after);
        server.on("POST", "/v1/goal/funds/add/42", [this, after](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(after)});
            return TestAnswer{.body = goalEnvelope(goalJson(42)), .dropConnection = true};
        });
        const Written<Goal> added = runUntilDone(model->addFundsToGoal(150));
        if (c.expected == WriteVerdict::made) {
            EXPECT_TRUE(added.done());
        } else {
            EXPECT_TRUE(added.unconfirmed());
            ASSERT_TRUE(added.settle);
            EXPECT_EQ(runUntilDone(readAndJudge(added.settle)), c.expected);
        }
        time.runUntilIdle();
    }
}

// What a lost addition is told against is read for it, never the goal the screen shows: when that read fails,
// nothing is sent, and the addition is refused without a message of the back end's.
TEST_F(GoalDetail, anAdditionWhoseGoalCannotBeReadFirstIsNotSent) {
    auto model = loadedModel();
    server.on("GET", "/v1/goal/42", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    server.on("POST", "/v1/goal/funds/add/42", TestAnswer{.body = goalEnvelope(goalJson(42))});
    const Written<Goal> added = runUntilDone(model->addFundsToGoal(150));
    EXPECT_TRUE(added.refused());
    EXPECT_FALSE(model->addFundError->has_value());
    EXPECT_TRUE(server.requestsTo("/v1/goal/funds/add/42").empty());
    time.runUntilIdle();
    EXPECT_FALSE(*model->loading);
}

// The addition's own answer is the goal shown at once: a read after it that fails does not take it back.
TEST_F(GoalDetail, theAdditionsAnswerIsShownEvenWhenTheReadAfterItFails) {
    auto model = loadedModel();
    server.on("POST", "/v1/goal/funds/add/42", [this](const testsupport::RecordedRequest&) {
        server.on("GET", "/v1/goal/42", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
        return TestAnswer{.body = goalEnvelope(goalJson(42, {{"saved_amount", 400.5}}))};
    });
    EXPECT_TRUE(runUntilDone(model->addFundsToGoal(150.5)).done());
    time.runUntilIdle();
    EXPECT_EQ(model->shownGoal()->savedAmount, 400.5);
}

// The connection breaks after the back end took the request: the goal read again shows whether the money arrived.
// Only money there decides; a read that does not show it (yet), or that fails, leaves the addition unknown, and the
// read it keeps tells which it was.
TEST_F(GoalDetail, aLostAnswerIsSettledByTheGoalReadAgain) {
    struct Case {
        const char* name;
        TestAnswer read;
        WriteOutcome expected;
        std::optional<std::string> error;
        WriteVerdict kept;  // what the read the addition keeps finds, when it is unknown
    };
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const Case cases[] = {
        {"the money is there",
         {.body = goalEnvelope(goalJson(42, {{"saved_amount", 400.5}, {"transfers", Json::array({{{"amount", 150.5}}})}}))},
         WriteOutcome::done, std::nullopt, WriteVerdict::made},
        {"the money is not there", {.body = goalEnvelope(goalJson(42, {{"saved_amount", 250}}))},
         WriteOutcome::unconfirmed, unconfirmed, WriteVerdict::notMade},
        {"the read fails too", {.status = 500, .body = R"({"message":"down"})"}, WriteOutcome::unconfirmed,
         unconfirmed, WriteVerdict::cannotTell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = loadedModel();  // saved 250
        const TestAnswer read = c.read;
        server.on("POST", "/v1/goal/funds/add/42", [this, read](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/42", read);
            return TestAnswer{.body = goalEnvelope(goalJson(42)), .dropConnection = true};
        });
        const std::size_t before = server.requestsTo("/v1/goal/funds/add/42").size();
        const Written<Goal> added = runUntilDone(model->addFundsToGoal(150.5));
        EXPECT_EQ(added.outcome, c.expected);
        EXPECT_EQ(*model->addFundError, c.error);
        EXPECT_EQ(server.requestsTo("/v1/goal/funds/add/42").size() - before, 1u);
        if (added.unconfirmed()) {
            ASSERT_TRUE(added.settle);
            EXPECT_EQ(runUntilDone(readAndJudge(added.settle)), c.kept);
        }
        time.runUntilIdle();
        EXPECT_FALSE(*model->loading);
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42))});
    }
}

}  // namespace
}  // namespace vesk

// The plan setup's load and save against a local back end: the bodies and methods written for each kind of plan
// and typed amount, what counts as a save that went through, and that nothing is written before a load answered.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/ReadOutcomeChecks.hpp"
#include "SavingsFixtures.hpp"
#include "VeskSDK/features/savings/SetupSavingsViewModel.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::planJson;
using testsupport::TestAnswer;

// The sample plan with `changes` merged over it, as a record.
Savings plan(const Json& changes) { return platform::decodeJson<Savings>(platform::dumpJson(planJson(changes))); }

class SetupData : public testing::SavingsBackend {
protected:
    SetupData() {
        server.on("POST", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        server.on("PATCH", "/v1/savings", TestAnswer{.body = envelope(planJson())});
    }

    std::shared_ptr<SetupSavingsViewModel> loadedModel() {
        auto model = SetupSavingsViewModel::make(credentials());
        waitFor([&] { return server.requestsTo("/v1/savings").size() == 1 && !model->loading; });
        time.runUntilIdle();
        return model;
    }
    // Saves and waits for the result.
    bool save(const std::shared_ptr<SetupSavingsViewModel>& model) {
        auto result = std::make_shared<std::optional<bool>>();
        runSave(model, result).detach();
        waitFor([&] { return result->has_value(); });
        time.runUntilIdle();
        return **result;
    }
    static platform::Task<void> runSave(std::shared_ptr<SetupSavingsViewModel> model,
                                        std::shared_ptr<std::optional<bool>> result) {
        const WriteOutcome saved = (co_await model->updateSavings()).outcome;
        *result = saved == WriteOutcome::done;
    }
    std::vector<testsupport::RecordedRequest> writes() const {
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& r : server.requestsTo("/v1/savings"))
            if (r.method != "GET") found.push_back(r);
        return found;
    }
};

// The amount is filled with its shortest text, a whole number keeping one zero after the point, as the field holds a
// typed amount: what the field cannot hold is not filled in.
TEST_F(SetupData, aLoadedPlanFillsTheCopyTheAmountTextAndTheSwitches) {
    const std::pair<Json, const char*> amounts[] = {
        {250.0, "250.0"}, {12.5, "12.5"}, {0.1, "0.1"}, {12.345, ""}, {-5.0, ""}, {nullptr, ""},
    };
    for (const auto& [answered, filled] : amounts) {
        SCOPED_TRACE(platform::dumpJson(answered));
        server.on("GET", "/v1/savings",
                  TestAnswer{.body = envelope(planJson({{"config", {{"fixed_amount", {{"amount", answered}}}}}}))});
        auto model = SetupSavingsViewModel::make(credentials());
        waitFor([&] { return model->savings->loaded(); });
        settle();
        ASSERT_TRUE(model->shownPlan().has_value());
        EXPECT_EQ(*model->dirtySavings, *model->shownPlan());
        EXPECT_EQ(*model->amount, filled);
        EXPECT_TRUE(*model->leftover);
        EXPECT_FALSE(*model->budgetAlert);
    }
}

TEST_F(SetupData, eachPlanAndAmountWritesItsBody) {
    struct Case {
        const char* name;
        std::optional<Json> loaded;  // the plan the back end holds; none for a customer without one
        std::function<void(SetupSavingsViewModel&)> edit;
        const char* method;
        const char* body;
    };
    const auto typed = [](const char* text) {
        return [text](SetupSavingsViewModel& m) { m.amount = std::string(text); };
    };
    const Case cases[] = {
        {"no plan", std::nullopt, [](SetupSavingsViewModel&) {}, "POST",
         R"({"config":{"budget_alert":false,"leftover":false}})"},
        {"plan", planJson(), [](SetupSavingsViewModel&) {}, "PATCH",
         R"({"config":{"budget_alert":false,"fixed_amount":{"amount":250.0,"frequency":"monthly"},"leftover":true,"round_up":{"factor":5.0}}})"},
        {"plan without settings", Json{{"values", {{"savings", 10.0}}}}, [](SetupSavingsViewModel&) {}, "POST",
         R"({"config":{"budget_alert":false,"leftover":false}})"},
        {"frequency cleared", planJson(),
         [](SetupSavingsViewModel& m) {
             m.dirtySavings = plan({{"config", {{"fixed_amount", {{"frequency", nullptr}}}}}});
             m.amount = std::string();
         },
         "PATCH", R"({"config":{"budget_alert":false,"leftover":true,"round_up":{"factor":5.0}}})"},
        {"round-up removed", planJson(),
         [](SetupSavingsViewModel& m) { m.dirtySavings = plan({{"config", {{"round_up", nullptr}}}}); },
         "PATCH",
         R"({"config":{"budget_alert":false,"fixed_amount":{"amount":250.0,"frequency":"monthly"},"leftover":true}})"},
        {"amount 12.5", planJson(), typed("12.5"), "PATCH",
         R"({"config":{"budget_alert":false,"fixed_amount":{"amount":12.5,"frequency":"monthly"},"leftover":true,"round_up":{"factor":5.0}}})"},
        {"amount 1.2.3", planJson(), typed("1.2.3"), "PATCH",
         R"({"config":{"budget_alert":false,"fixed_amount":{"amount":0.0,"frequency":"monthly"},"leftover":true,"round_up":{"factor":5.0}}})"},
        {"amount empty", planJson(), typed(""), "PATCH",
         R"({"config":{"budget_alert":false,"fixed_amount":{"amount":0.0,"frequency":"monthly"},"leftover":true,"round_up":{"factor":5.0}}})"},
        {"amount five million", planJson(), typed("5000000"), "PATCH",
         R"({"config":{"budget_alert":false,"fixed_amount":{"amount":5000000.0,"frequency":"monthly"},"leftover":true,"round_up":{"factor":5.0}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = c.loaded ? envelope(*c.loaded) : envelope(nullptr);
        server.on("GET", "/v1/savings", TestAnswer{.body = answer});
        server.on("PATCH", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        const std::size_t before = writes().size();
        auto model = SetupSavingsViewModel::make(credentials());
        waitFor([&] { return model->savings->loaded() && !model->loading; });
        time.runUntilIdle();
        c.edit(*model);
        EXPECT_TRUE(save(model));
        ASSERT_EQ(writes().size(), before + 1);
        EXPECT_EQ(writes().back().method, c.method);
        EXPECT_EQ(writes().back().target, "/v1/savings");
        EXPECT_EQ(Json::parse(writes().back().body), Json::parse(c.body));
        EXPECT_EQ(writes().back().body, platform::dumpJson(Json::parse(c.body)));
    }
}

// After a lost answer or a yes without the plan, the plan read again settles the save only when it shows it: one that
// does not may be early, so the save is unconfirmed, its kept read saying "not made".
TEST_F(SetupData, onlyAnAnswerWithThePlanOrThePlanReadAgainIsASave) {
    struct Case {
        const char* name;
        TestAnswer answer;
        std::optional<Json> readAfter;  // the plan the back end holds once the write was sent
        WriteOutcome outcome;
        std::optional<WriteVerdict> kept;  // what the read kept for an unconfirmed one says
        std::size_t reads;                 // of the plan after the write
    };
    const Json other = planJson({{"config", {{"fixed_amount", {{"amount", 90.0}}}}}});
    const Case cases[] = {
        {"plan", {.body = envelope(planJson())}, std::nullopt, WriteOutcome::done, std::nullopt, 1},
        // A yes without the plan: the plan read again settles it, as for a lost answer.
        {"no data, the plan stored", {.body = envelope(nullptr)}, planJson(), WriteOutcome::done, std::nullopt, 2},
        {"no data, another plan", {.body = envelope(nullptr)}, other, WriteOutcome::unconfirmed, WriteVerdict::notMade,
         2},
        {"error body", {.status = 400, .body = R"({"message":"Amount must be positive."})"}, std::nullopt,
         WriteOutcome::refused, std::nullopt, 0},
        // The answer is lost: the plan read again settles it (and is shown when it holds the plan sent).
        {"dropped connection, the plan stored", {.body = envelope(planJson()), .dropConnection = true}, planJson(),
         WriteOutcome::done, std::nullopt, 2},
        {"dropped connection, another plan", {.body = envelope(planJson()), .dropConnection = true}, other,
         WriteOutcome::unconfirmed, WriteVerdict::notMade, 2},
        // The plan's figures are the back end's own: the settings the customer set settle it, whatever they read.
        {"dropped connection, the plan stored under new figures",
         {.body = envelope(planJson()), .dropConnection = true},
         planJson({{"values", {{"savings", 1234.5}, {"change_factor", -2.0}, {"leftover", 0.0}}}}), WriteOutcome::done,
         std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each write its own: the one before, left unknown, is no concern of this one.
        WriteRecord::shared().reset();
        // Each over the plan as first read: a save not known done reads the back end's plan into the form.
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        auto model = SetupSavingsViewModel::make(credentials());
        waitFor([&] { return model->savings->loaded() && !model->loading; });
        time.runUntilIdle();
        server.on("PATCH", "/v1/savings", c.answer);
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(c.readAfter.value_or(planJson()))});
        const std::size_t loads = server.requestsTo("/v1/savings").size();
        const Written<Savings> written = platform::runUntilDone(model->updateSavings());
        time.runUntilIdle();
        EXPECT_EQ(written.outcome, c.outcome);
        EXPECT_FALSE(*model->loading);
        // A save not refused reads the plan back; the method stays PATCH for a plan that exists.
        const std::size_t reads = server.requestsTo("/v1/savings").size() - loads - 1;
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(writes().back().method, "PATCH");
        if (c.kept) {
            ASSERT_TRUE(written.settle);
            EXPECT_EQ(platform::runUntilDone(readAndJudge(written.settle)), *c.kept);
        }
    }
}

TEST_F(SetupData, nothingIsWrittenUntilALoadHasAnswered) {
    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson()), .dropConnection = true});
    auto model = SetupSavingsViewModel::make(credentials());
    waitFor([&] { return server.requestsTo("/v1/savings").size() == 1 && !model->loading && !capturedErrors.errors().empty(); });
    time.runUntilIdle();
    EXPECT_FALSE(model->savings->loaded());
    EXPECT_FALSE(model->shownPlan().has_value());
    EXPECT_FALSE(save(model));
    EXPECT_TRUE(writes().empty());

    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson())});
    model->getSavings().detach();
    waitFor([&] { return model->savings->loaded() && !model->loading; });
    EXPECT_TRUE(save(model));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0].method, "PATCH");
}

TEST_F(SetupData, aSaveRaisesLoadingAroundTheWriteAndTheReadBack) {
    auto model = loadedModel();
    std::vector<bool> flags;
    model->loading.onSet([&](bool, bool now) { flags.push_back(now); });
    const auto loweredYet = [&] { return std::find(flags.begin(), flags.end(), false) != flags.end(); };
    // The write and then the read back are held: while each runs the flag is up and has not come down once.
    server.hold("PATCH", "/v1/savings");
    server.hold("GET", "/v1/savings");
    auto result = std::make_shared<std::optional<bool>>();
    runSave(model, result).detach();
    waitFor([&] { return writes().size() == 1; });
    EXPECT_TRUE(*model->loading);
    EXPECT_FALSE(loweredYet());
    server.release("PATCH", "/v1/savings");
    waitFor([&] { return server.requestsTo("/v1/savings").size() == 3; });
    EXPECT_EQ(server.requestsTo("/v1/savings").back().method, "GET");
    EXPECT_TRUE(*model->loading);
    EXPECT_FALSE(loweredYet());
    EXPECT_FALSE(result->has_value());
    server.release("GET", "/v1/savings");
    waitFor([&] { return result->has_value(); });
    EXPECT_TRUE(**result);
    EXPECT_FALSE(*model->loading);
    ASSERT_FALSE(flags.empty());
    EXPECT_TRUE(flags.front());
}

// Each kind of answer to the plan's read (testing::expectReadOutcomes), and what a save sends after it: the plan's
// change, a new plan, or nothing over a plan that could not be read.
TEST_F(SetupData, eachKindOfAnswerToTheReadAndWhatASaveSendsAfterIt) {
    std::shared_ptr<SetupSavingsViewModel> model;
    testing::ReadFamily family{
        .path = "/v1/savings",
        .withData = envelope(planJson()),
        .empty = envelope(nullptr),
        .open =
            [&] {
                model = SetupSavingsViewModel::make(credentials());
                settle();
            },
        .reload =
            [&] {
                platform::runUntilDone(model->getSavings());
                settle();
            },
        .shown =
            [&] {
                return testing::readInWords(model->savings, [&](const std::optional<Savings>& plan) {
                    return plan ? "plan of " + *model->amount : std::string("no plan");
                });
            },
        .failedLoads = [&] { return model->failedLoads.get(); },
        .shownWithData = "plan of 250.0",
        .shownEmpty = "no plan",
        .shownUnanswered = "failed",
        .actNext =
            [&] {
                const std::size_t before = server.requestsTo("/v1/savings").size();
                save(model);
                const auto sent = server.requestsTo("/v1/savings");
                return sent.size() > before ? sent[before].method + " " + sent[before].path() : std::string();
            },
        .sentNextWithData = "PATCH /v1/savings",
        .sentNextEmpty = "POST /v1/savings",
        .sentNextFailed = "",
    };
    testing::expectReadOutcomes(server, capturedErrors, family);
}

}  // namespace
}  // namespace vesk

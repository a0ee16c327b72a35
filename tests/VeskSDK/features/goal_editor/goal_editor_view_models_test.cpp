// The goal editor's requests against a local back end: the target query and what its answer fills in, the goal
// creation's body, the edit screen's three loads and its PATCH, answers without data, error pages and dropped
// connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/foundation/ReadOutcomeChecks.hpp"
#include "GoalEditorFixtures.hpp"
#include "VeskSDK/features/goal_editor/EditGoalViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalPlanStageViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeStageViewModel.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

Goal planned(std::optional<std::string> rule, std::optional<double> total, std::optional<double> perMonth,
             std::optional<std::string> deadline) {
    Goal goal;
    goal.rule = std::move(rule);
    goal.totalAmount = total;
    goal.amountPerMonth = perMonth;
    goal.deadline = std::move(deadline);
    return goal;
}

// The ways an answer can fail to bring data, and whether the host's error logger hears of it when it answers a
// read (a write's always is).
struct Failure {
    const char* name;
    TestAnswer answer;
    bool reported;
};
const std::vector<Failure> failures = {
    {"answer without data", TestAnswer{.body = R"({"message":"ok"})"}, false},
    // A status outside 2xx is a failure whatever the body holds: the back end's message is reported.
    {"error envelope", TestAnswer{.status = 500, .body = R"({"message":"broken"})"}, true},
    {"error page", TestAnswer{.status = 500, .body = "down"}, true},
    {"dropped connection", TestAnswer{.body = envelope(Json::object()), .dropConnection = true}, true},
};

class GoalEditorRequests : public testing::GoalBackend {
protected:
    template <class T>
    T run(platform::Task<T> task) {
        waitFor([&] { return task.isDone(); });
        time.runUntilIdle();
        return task.result();
    }
    void run(platform::Task<void> task) {
        waitFor([&] { return task.isDone(); });
        time.runUntilIdle();
    }
    // A read's answer, or a write that was done.
    template <class T>
    static bool answered(const std::optional<T>& read) { return read.has_value(); }
    template <class T>
    static bool answered(const Written<T>& write) { return write.done(); }
    // A write whose answer was lost, as its read recognised it: made, it is done; else it is unknown, and the read it
    // keeps finds it `verdict`.
    void expectRecognised(const Written<Goal>& written, WriteVerdict verdict) {
        if (verdict == WriteVerdict::made) {
            EXPECT_TRUE(written.done());
            return;
        }
        EXPECT_TRUE(written.unconfirmed());
        ASSERT_TRUE(written.settle);
        EXPECT_EQ(run(readAndJudge(written.settle)), verdict);
    }

    // Each failing answer of `route` makes `call` return nothing with `loading` lowered, and reaches the host's
    // error logger as the table says (every time for a write).
    template <class Call>
    void expectNothingFromFailures(const std::string& method, const std::string& route, bool isWrite, Call call,
                                   const VeskViewModel& model) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(f.name);
            const std::size_t reportsBefore = capturedErrors.errors().size();
            server.on(method, route, f.answer);
            EXPECT_FALSE(answered(run(call())));
            EXPECT_FALSE(*model.loading);
            EXPECT_EQ(capturedErrors.errors().size() - reportsBefore, isWrite || f.reported ? 1u : 0u);
        }
    }
};

TEST_F(GoalEditorRequests, theTargetQueryFollowsThePlan) {
    struct Case {
        const char* name;
        Goal goal;
        std::string query;
    };
    const std::vector<Case> cases = {
        {"by amount", planned("by_amount", 5000, 250, std::nullopt), "total_amount=5000.0&amount_per_month=250.0"},
        {"by date", planned("by_date", 1200.5, std::nullopt, "2027-01"), "total_amount=1200.5&deadline=2027-01"},
        {"five million", planned("by_date", 5e6, std::nullopt, "2027-01"), "total_amount=5000000.0&deadline=2027-01"},
        {"no rule, no deadline", planned(std::nullopt, 5000, 250, std::nullopt), "total_amount=5000.0&deadline="},
        {"another rule", planned("weekly", std::nullopt, 250, "2027-01"), "total_amount=0.0&deadline=2027-01"},
    };
    server.on("GET", "/v1/goal/target", TestAnswer{.body = envelope(Json::object())});
    auto model = GoalPlanStageViewModel::make(credentials(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(model->getGoalTarget(c.goal));
        const auto sent = server.requestsTo("/v1/goal/target");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().method, "GET");
        EXPECT_EQ(sent.back().query(), c.query);
        EXPECT_FALSE(*model->loading);
    }
}

TEST_F(GoalEditorRequests, theTargetReplacesThePlanFiguresOnly) {
    Goal goal = planned("by_amount", 5000, 250, "2020-01");
    goal.label = "Trip";
    goal.type = GoalType{.id = 3, .label = "Travel"};
    goal.imageBase64 = "data:image/jpeg;base64,AAAA";
    goal.account = Account{.id = 101, .name = "Main"};
    auto model = GoalPlanStageViewModel::make(credentials(), std::nullopt);

    server.on("GET", "/v1/goal/target",
              TestAnswer{.body = envelope({{"total_amount", 5000}, {"deadline", "2026-11"}, {"amount_per_month", 250}})});
    std::optional<Goal> result = run(model->getGoalTarget(goal));
    ASSERT_TRUE(result);
    Goal expected = goal;
    expected.deadline = "2026-11";
    EXPECT_EQ(*result, expected);

    // A figure the target lacks is cleared, not kept.
    server.on("GET", "/v1/goal/target", TestAnswer{.body = envelope({{"total_amount", 5000}, {"amount_per_month", 250}})});
    result = run(model->getGoalTarget(goal));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->deadline);

    expectNothingFromFailures("GET", "/v1/goal/target", false, [&] { return model->getGoalTarget(goal); }, *model);
}

TEST_F(GoalEditorRequests, creatingPostsTheSetFieldsAndReturnsTheCreatedGoal) {
    Goal goal = planned("by_date", 1200.5, 100, "2027-01");
    goal.label = "Car";
    goal.type = GoalType{.id = 2, .label = "Car"};
    goal.imageBase64 = "data:image/jpeg;base64,/9j/4AAQ";
    goal.account = Account{.id = 101, .name = "Account 1"};
    server.on("POST", "/v1/goal", TestAnswer{.body = envelope(testing::storedGoalJson())});
    // The goals in progress, read before the creation is sent (and again after a lost answer): none holds the goal.
    server.on("GET", "/v1/goal", TestAnswer{.body = R"({"data":[],"message":"ok"})"});
    auto model = GoalSummaryViewModel::make(credentials(), std::nullopt);
    waitFor([&] { return shownRows(*model->accounts).size() == 2 && model->accounts->loaded(); });

    const Written<Goal> created = run(model->createGoal(goal));
    ASSERT_TRUE(created.done() && created.data);
    EXPECT_EQ(created.data->id, 42);
    const auto posts = requests("POST", "/v1/goal");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(platform::parseJson(posts[0].body),
              (Json{{"type", {{"id", 2}, {"label", "Car"}}},
                    {"label", "Car"},
                    {"image_base64", "data:image/jpeg;base64,/9j/4AAQ"},
                    {"rule", "by_date"},
                    {"total_amount", 1200.5},
                    {"deadline", "2027-01"},
                    {"amount_per_month", 100},
                    {"account", {{"id", 101}, {"name", "Account 1"}}}}));

    expectNothingFromFailures("POST", "/v1/goal", true, [&] { return model->createGoal(goal); }, *model);
}

TEST_F(GoalEditorRequests, theGoalTypesAreKeptInOrderAndById) {
    server.on("GET", "/v1/goal/type",
              TestAnswer{.body = envelope(Json::array({testing::goalTypeJson(2, "A"), {{"label", "No id"}},
                                                       testing::goalTypeJson(2, "B"), testing::goalTypeJson(5, "C")}))});
    auto model = GoalTypeStageViewModel::make(credentials(), std::nullopt);
    EXPECT_TRUE(model->typesUnread());
    waitFor([&] { return model->goalTypes->loaded(); });
    EXPECT_FALSE(model->typesUnread());
    EXPECT_EQ(model->shownTypes().size(), 4u);
    ASSERT_EQ(model->goalTypeMap->size(), 2u);
    EXPECT_EQ(model->goalTypeMap->at(2).label, "B");
    EXPECT_EQ(model->shownTypes().at(1).label, "No id");
    EXPECT_EQ(requests("GET", "/v1/goal/type").size(), 1u);
}

TEST_F(GoalEditorRequests, theEditModelReadsThreeThingsEachOnItsOwn) {
    // The goal answers at once; the types are held, so the goal's read ends first.
    testing::AnswerGate gate;
    server.on("GET", "/v1/goal/type", gate.holding(TestAnswer{.body = envelope(testing::goalTypesJson(3))}));
    auto model = EditGoalViewModel::make(42, credentials());
    platform::Task<void> load = model->getGoalData();
    waitFor([&] { return model->goal->loaded() && model->shownGoal() && shownRows(*model->accounts).size() == 2; });
    EXPECT_FALSE(load.isDone());
    EXPECT_TRUE(model->goalTypes->loading());
    gate.open();
    run(load);
    EXPECT_EQ(model->shownTypes().size(), 3u);
    EXPECT_TRUE(model->goal->loaded() && model->goalTypes->loaded() && model->accounts->loaded());
    EXPECT_EQ(requests("GET", "/v1/goal/42").size(), 1u);
}

// Whoever awaits the goal's load reads its answer the moment it resumes, before any other turn of the main queue: the
// edit screen fills its form from it right then (a load that queued its answer and returned let that first fill run
// before the answer was applied, and the form stayed empty about one run in sixteen).
platform::Task<bool> goalReadOnResumption(std::shared_ptr<EditGoalViewModel> model) {
    co_await model->getGoal();
    co_return model->goal->loaded() && model->shownGoal().has_value();
}

TEST_F(GoalEditorRequests, theGoalsAnswerIsAppliedWhenItsLoadReturns) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(run(goalReadOnResumption(EditGoalViewModel::make(42, credentials()))));
    }
}

TEST_F(GoalEditorRequests, theSaveGoesToTheLoadedGoalsPathAndNothingIsSentBeforeTheLoad) {
    server.on("PATCH", "/v1/goal/42", TestAnswer{.body = envelope(testing::storedGoalJson())});
    auto model = EditGoalViewModel::make(42, credentials());
    Goal edited = platform::decodeJson<Goal>(platform::dumpJson(testing::storedGoalJson()));
    edited.id = 7;
    edited.label = "Holiday";

    EXPECT_TRUE(run(model->updateGoal(edited)).refused());
    EXPECT_TRUE(requests("PATCH", "/v1/goal/42").empty());
    EXPECT_FALSE(*model->loading);

    run(model->getGoalData());
    const Written<Goal> saved = run(model->updateGoal(edited));
    ASSERT_TRUE(saved.done() && saved.data);
    EXPECT_EQ(saved.data->label, "Trip");
    EXPECT_EQ(model->shownGoal()->label, "Trip");  // the loaded goal stays as loaded
    const auto patches = requests("PATCH", "/v1/goal/42");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].target, "/v1/goal/42");
    EXPECT_EQ(platform::parseJson(patches[0].body).at("label"), "Holiday");
    EXPECT_EQ(platform::parseJson(patches[0].body).at("id"), 7);

    expectNothingFromFailures("PATCH", "/v1/goal/42", true, [&] { return model->updateGoal(edited); }, *model);
}

// A write whose answer was lost is recognised by what this write did. An edit holds when the fields the customer set
// are read back, whatever the back end owns or works out (saved amount, transfers, the other half of the plan), and a
// picture it sent when the goal's picture is at another address than the goal read just before the save had (the
// back end files a picture under an address of its own); a creation holds when a goal with those fields is there that
// was not there before it. Found made, the write is done; else (the read may only be early) it stays unknown, and the
// read it keeps finds it not made.
TEST_F(GoalEditorRequests, aLostAnswerIsSettledByWhatThisWriteDid) {
    const TestAnswer cut{.body = envelope(testing::storedGoalJson()), .dropConnection = true};
    const auto goalWith = [](const Json& changes) {
        Json goal = testing::storedGoalJson();
        goal.merge_patch(changes);
        return goal;
    };
    struct EditCase {
        const char* name;
        Json edit;      // what the customer changed
        Json readBack;  // the goal read again, over the stored one
        WriteVerdict expected;
    };
    const EditCase edits[] = {
        {"a plan by date, the monthly amount worked out anew", {{"label", "Holiday"}, {"deadline", "2028-01"}},
         {{"label", "Holiday"}, {"deadline", "2028-01"}, {"amount_per_month", 22.73}}, WriteVerdict::made},
        {"a plan by amount, the deadline worked out anew",
         {{"label", "Holiday"}, {"rule", "by_amount"}, {"amount_per_month", 100}},
         {{"label", "Holiday"}, {"rule", "by_amount"}, {"amount_per_month", 100}, {"deadline", "2026-08"}},
         WriteVerdict::made},
        {"money added meanwhile, the edit made", {{"label", "Holiday"}},
         {{"label", "Holiday"}, {"saved_amount", 70}, {"transfers", Json::array({{{"amount", 50}}})}},
         WriteVerdict::made},
        {"money added meanwhile, the edit not made", {{"label", "Holiday"}}, {{"saved_amount", 70}},
         WriteVerdict::notMade},
        {"a picture alone, filed under a new address", {{"image_base64", "data:image/png;base64,iVBORw0KGgo="}},
         {{"image_url", "/media/goals/upload-42-9.png"}}, WriteVerdict::made},
        {"a picture alone, not filed", {{"image_base64", "data:image/png;base64,iVBORw0KGgo="}}, Json::object(),
         WriteVerdict::notMade},
    };
    for (const EditCase& c : edits) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/goal/42",
                  TestAnswer{.body = envelope(goalWith({{"image_url", "/media/goals/upload-42-3.png"}}))});
        auto model = EditGoalViewModel::make(42, credentials());
        run(model->getGoalData());
        const Goal edited = platform::decodeJson<Goal>(platform::dumpJson(goalWith(c.edit)));
        const Json after = goalWith(c.readBack);
        server.on("PATCH", "/v1/goal/42", [this, after, cut](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(after)});
            return cut;
        });
        expectRecognised(run(model->updateGoal(edited)), c.expected);
    }

    struct CreationCase {
        const char* name;
        std::vector<Json> before;  // the goals in progress before the creation
        std::vector<Json> after;   // and after it
        WriteVerdict expected;
    };
    Goal asked = planned("by_amount", 500, 41.5, std::nullopt);
    asked.label = "Trip";
    asked.type = GoalType{.id = 3, .label = "Type 3"};
    asked.account = Account{.id = 101, .name = "Account 1"};
    const Json older = goalWith({{"id", 7}, {"rule", "by_amount"}});
    // The back end works out the deadline of a plan by amount.
    const Json created = goalWith({{"id", 43}, {"rule", "by_amount"}, {"deadline", "2027-11"}});
    const CreationCase creations[] = {
        {"an older goal of the same name, total and plan; not created", {older}, {older}, WriteVerdict::notMade},
        {"created beside an older goal of the same name", {older}, {older, created}, WriteVerdict::made},
        {"created, its deadline worked out by the back end", {}, {created}, WriteVerdict::made},
        {"not created", {}, {}, WriteVerdict::notMade},
    };
    auto model = GoalSummaryViewModel::make(credentials(), std::nullopt);
    for (const CreationCase& c : creations) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json(c.before))});
        const Json after = Json(c.after);
        server.on("POST", "/v1/goal", [this, after, cut](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal", TestAnswer{.body = envelope(after)});
            return cut;
        });
        expectRecognised(run(model->createGoal(asked)), c.expected);
    }
}

// What a lost write is told against is read for it just before it is sent: when that read fails, neither a save nor
// a creation is sent.
TEST_F(GoalEditorRequests, aWriteWhoseRecordCannotBeReadFirstIsNotSent) {
    server.on("PATCH", "/v1/goal/42", TestAnswer{.body = envelope(testing::storedGoalJson())});
    server.on("POST", "/v1/goal", TestAnswer{.body = envelope(testing::storedGoalJson())});
    auto editor = EditGoalViewModel::make(42, credentials());
    run(editor->getGoalData());
    server.on("GET", "/v1/goal/42", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
    const Goal edited = platform::decodeJson<Goal>(platform::dumpJson(testing::storedGoalJson()));
    EXPECT_TRUE(run(editor->updateGoal(edited)).refused());
    EXPECT_FALSE(*editor->loading);

    Goal asked = planned("by_amount", 500, 41.5, std::nullopt);
    asked.label = "Trip";
    asked.account = Account{.id = 101, .name = "Account 1"};
    auto summary = GoalSummaryViewModel::make(credentials(), std::nullopt);
    for (const TestAnswer& goals : {TestAnswer{.status = 503, .body = R"({"message":"busy"})"},
                                    // More pages than a creation reads: a list cut short proves no goal absent.
                                    TestAnswer{.body = R"({"data":[{"id":9,"label":"Other"}],"message":"ok","next":"more"})"}}) {
        server.on("GET", "/v1/goal", goals);
        EXPECT_TRUE(run(summary->createGoal(asked)).refused());
        EXPECT_FALSE(*summary->loading);
    }
    EXPECT_TRUE(requests("PATCH", "/v1/goal/42").empty());
    EXPECT_TRUE(requests("POST", "/v1/goal").empty());
}

TEST_F(GoalEditorRequests, failedLoadsLeaveThePreviousValuesAndLowerEveryFlag) {
    auto model = EditGoalViewModel::make(42, credentials());
    run(model->getGoalData());
    ASSERT_EQ(model->shownTypes().size(), 8u);
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        for (const char* path : {"/v1/goal/42", "/v1/goal/type", "/v1/account"}) server.on("GET", path, f.answer);
        run(model->getGoalData());
        EXPECT_EQ(model->shownGoal()->id, 42);
        EXPECT_EQ(model->shownTypes().size(), 8u);
        // An answer without accounts has none; a failure keeps those shown.
        EXPECT_EQ(shownRows(*model->accounts).size(), f.reported ? 2u : 0u);
        EXPECT_FALSE(model->goal->loading() || model->goalTypes->loading() || model->accounts->loading());
        // An answer without data is an answer; every other one is no answer at all.
        for (bool failed : {model->goal->failed(), model->goalTypes->failed(), model->accounts->failed()})
            EXPECT_EQ(failed, f.reported);
        server.on("GET", "/v1/account", TestAnswer{.body = envelope(testing::accountsJson(2))});
        run(model->getAccounts());
    }
    // An empty list is data: it empties the published one.
    server.on("GET", "/v1/account", TestAnswer{.body = envelope(Json::array())});
    run(model->getGoalData());
    EXPECT_TRUE(shownRows(*model->accounts).empty());
}

// Each kind of answer to the edited goal's read (testing::expectReadOutcomes); an answer without a goal keeps the
// one shown.
TEST_F(GoalEditorRequests, eachKindOfAnswerToTheEditedGoalsRead) {
    std::shared_ptr<EditGoalViewModel> model;
    testing::ReadFamily family{
        .path = "/v1/goal/42",
        .withData = envelope(testing::storedGoalJson()),
        .empty = R"({"message":"ok"})",
        .open =
            [&] {
                model = EditGoalViewModel::make(42, credentials());
                run(model->getGoalData());
                settle();
            },
        .reload =
            [&] {
                run(model->getGoalData());
                settle();
            },
        .shown =
            [&] {
                return testing::readInWords(model->goal, [](const std::optional<Goal>& goal) {
                    return goal ? goal->label.value_or("?") : std::string("no goal");
                });
            },
        .failedLoads = [&] { return model->failedLoads.get(); },
        .shownWithData = "Trip",
        .shownEmpty = "no goal",
        .shownUnanswered = "failed",
        .shownEmptyOverRecord = "Trip",
    };
    testing::expectReadOutcomes(server, capturedErrors, family);
}

}  // namespace
}  // namespace vesk

// The goal writes as a host reaches them: the goals screen of the manager's factory, and the detail of goal 2 it
// opens. Every act goes through the window, as the customer's taps and typing do.
#include <algorithm>

#include "VeskSDK/entry/WriteRows.hpp"
#include "VeskSDK/features/goals/GoalsOnScreen.hpp"

namespace vesk::testing {

std::vector<WriteRow> goalWriteRows() {
    // Within the function: the entry program is a unity build, and its other row files have envelopes of their own.
    using namespace goalsOnScreen;
    // The goals screen over a goal write's record, saying `done` and `refused`: after the write the list reads its goals
    // as `after` (goal 2 renamed, or gone), which it shows by `shows`.
    const auto goalsScreen = [](std::string done, std::string refused, Json after,
                                std::function<bool(FakeWindow&)> shows) {
        return OverScreen{
            .name = "the goals screen",
            .show = [](const VeskSDKManager& manager) { return manager.GoalsComponent(); },
            .toldDone = std::move(done),
            .toldRefused = std::move(refused),
            .changed = [after](testsupport::TestServer& server) {
                server.on("GET", "/v1/goal", TestAnswer{.body = envelope(after)});
            },
            .showsChanged = std::move(shows),
        };
    };
    const Json renamed = [] {
        Json goal = goalRecord(2);
        goal["label"] = "Goal 2 read again";
        return Json::array({goalRecord(1), goal});
    }();
    const auto showsRenamed = [](FakeWindow& window) { return shows(window, "Goal 2 read again"); };
    const std::string notSaved = tr("vesk_sdk_str_network_request_failed");
    const Json created = [] {
        Json goal = goalRecord(7);
        goal["label"] = "Lisbon";
        return goal;
    }();
    // Goal `id` as the back end holds it once `change` is made to it, answered for its own read.
    const auto goalRead = [](std::int64_t id, const Json& change) {
        return [id, change](testsupport::TestServer& server, const testsupport::RecordedRequest&) {
            Json goal = goalRecord(id);
            goal.merge_patch(change);
            server.on("GET", "/v1/goal/" + std::to_string(id), TestAnswer{.body = envelope(goal)});
        };
    };
    const auto fieldHolds = [](std::string text) {
        return [text](FakeWindow& window) {
            const std::vector<platform::TextInputControl*> shown = fields(window);
            return std::any_of(shown.begin(), shown.end(), [&](auto* field) { return field->text() == text; });
        };
    };
    return {
        WriteRow{
            .name = "creation of a goal from the goals screen",
            .serve = goalsBackEnd("POST", "/v1/goal", created),
            .method = "POST",
            .path = "/v1/goal",
            .settlingPath = "/v1/goal",
            // The goal as it was asked for, in progress; the screen's own list, read for a period, as before.
            .made =
                [](testsupport::TestServer& server, const testsupport::RecordedRequest& sent) {
                    Json goal = Json::parse(sent.body);
                    goal["id"] = 7;
                    goal["status"] = "in_progress";
                    const Json listed = Json::array({goalRecord(1), goalRecord(2)});
                    const Json inProgress = Json::array({goalRecord(1), goalRecord(2), goal});
                    server.on("GET", "/v1/goal", [listed, inProgress](const testsupport::RecordedRequest& read) {
                        const bool forPeriod = read.query().find("start_date") != std::string::npos;
                        return TestAnswer{.body = envelope(forPeriod ? listed : inProgress)};
                    });
                },
            .show = [](const VeskSDKManager& manager) { return manager.GoalsComponent(); },
            .send = create,
            .showsOnItsWay =
                [](FakeWindow& window) {
                    toSummary(window);
                    return !showsLive(window, tr("vesk_sdk_str_create_goal"));
                },
            // The flow goes on to its last stage.
            .showsDone = [](FakeWindow& window) { return shows(window, tr("vesk_sdk_str_goal_is_set")); },
            // The flow's summary of the plan asked for.
            .showsEntered =
                [](FakeWindow& window) {
                    return shows(window, tr("vesk_sdk_str_create_goal")) && shows(window, "5,000 AED") &&
                           shows(window, "250 AED");
                },
            .over = {goalsScreen("Lisbon was created", notSaved, Json::array({goalRecord(1), goalRecord(2), created}),
                                 [](FakeWindow& window) { return shows(window, "Lisbon"); })},
        },
        WriteRow{
            .name = "allocation of the savings from the goals screen",
            .serve = goalsBackEnd("POST", "/v1/goal/funds/allocate", Json::array({goalRecord(1), goalRecord(2)})),
            .method = "POST",
            .path = "/v1/goal/funds/allocate",
            // The allocation is settled by its goals read again, goal 1 first.
            .settlingPath = "/v1/goal/1",
            // The back end shares the savings its own way: all of them to goal 1, none to goal 2.
            .made = goalRead(1, {{"saved_amount", 750}, {"transfers", Json::array({{{"type", "savings"}, {"amount", 500}}})}}),
            .show = [](const VeskSDKManager& manager) { return manager.GoalsComponent(); },
            .send = allocate,
            .showsOnItsWay =
                [](FakeWindow& window) {
                    toAllocation(window);
                    return shows(window, tr("vesk_sdk_str_save")) && !showsLive(window, tr("vesk_sdk_str_save"));
                },
            // The sheet up, its shares as the customer left them.
            .showsEntered = [](FakeWindow& window) { return shows(window, tr("vesk_sdk_str_save")); },
            .over = {goalsScreen(tr("vesk_sdk_str_money_allocated_successfully"), notSaved, renamed, showsRenamed)},
        },
        WriteRow{
            .name = "money added to goal 2 in its detail from the goals screen",
            .serve = goalsBackEnd("POST", "/v1/goal/funds/add/2", goalRecord(2)),
            .method = "POST",
            .path = "/v1/goal/funds/add/2",
            .settlingPath = "/v1/goal/2",
            .made = goalRead(2, {{"saved_amount", 280}, {"transfers", Json::array({{{"type", "goals"}, {"amount", 30}}})}}),
            .show = [](const VeskSDKManager& manager) { return manager.GoalsComponent(); },
            .send = [](FakeWindow& window) { addMoney(window, "30"); },
            // With an amount typed: for none the button is held as well.
            .showsOnItsWay =
                [](FakeWindow& window) {
                    toAddition(window, "30");
                    return shows(window, tr("vesk_sdk_str_add_money")) &&
                           !showsLive(window, tr("vesk_sdk_str_add_money"));
                },
            .showsEntered = fieldHolds("30"),
            // A refused addition is told in the back end's words.
            .over = {goalsScreen(tr("vesk_sdk_str_money_added_successfully"), "no", renamed, showsRenamed)},
        },
        WriteRow{
            .name = "goal 2 edited in its detail from the goals screen",
            .serve = goalsBackEnd("PATCH", "/v1/goal/2", goalRecord(2)),
            .method = "PATCH",
            .path = "/v1/goal/2",
            .settlingPath = "/v1/goal/2",
            // Goal 2 holding every field the save set.
            .made =
                [](testsupport::TestServer& server, const testsupport::RecordedRequest& sent) {
                    Json goal = goalRecord(2);
                    goal.merge_patch(Json::parse(sent.body));
                    server.on("GET", "/v1/goal/2", TestAnswer{.body = envelope(goal)});
                },
            .show = [](const VeskSDKManager& manager) { return manager.GoalsComponent(); },
            .send = saveEdit,
            .showsOnItsWay =
                [](FakeWindow& window) {
                    toEditor(window);
                    return shows(window, tr("vesk_sdk_str_save_changes")) &&
                           !showsLive(window, tr("vesk_sdk_str_save_changes"));
                },
            .showsEntered = fieldHolds("Goal 2 trip"),
            .over = {goalsScreen(tr("vesk_sdk_str_goal_updated_successfully"), notSaved, renamed, showsRenamed)},
        },
        WriteRow{
            .name = "goal 2 deleted from its editor on the goals screen",
            .serve = goalsBackEnd("DELETE", "/v1/goal/2", goalRecord(2)),
            .method = "DELETE",
            .path = "/v1/goal/2",
            .settlingPath = "/v1/goal/2",
            .made =
                [](testsupport::TestServer& server, const testsupport::RecordedRequest&) {
                    server.on("GET", "/v1/goal/2", TestAnswer{.status = 404, .body = R"({"message":"no such goal"})"});
                    server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array({goalRecord(1)}))});
                },
            .show = [](const VeskSDKManager& manager) { return manager.GoalsComponent(); },
            .send = deleteGoal,
            // The list, goal 2 among its goals, keeps its loading look: no tile opens.
            .showsOnItsWay =
                [](FakeWindow& window) { return shows(window, "Goal 2") && !showsLive(window, "Goal 2"); },
            // Its detail and editor, each reading the goal, and the confirmation they open.
            .backToControl =
                [](FakeWindow& window) {
                    toDetail(window);
                    tapText(window, tr("vesk_sdk_str_edit_goal"));
                    scrollToShow(window, tr("vesk_sdk_str_delete_goal"));
                    tapText(window, tr("vesk_sdk_str_delete_goal"));
                },
            .tapAgain = [](FakeWindow& window) { tapText(window, tr("vesk_sdk_str_yes_delete")); },
            .over = {goalsScreen(tr("vesk_sdk_str_goal_deleted_successfully"), tr("vesk_sdk_str_goal_not_deleted"),
                                 Json::array({goalRecord(1)}),
                                 [](FakeWindow& window) { return shows(window, "Goal 1") && !shows(window, "Goal 2"); })},
        },
    };
}

}  // namespace vesk::testing

// What a write did is read from the back end, never guessed, as a host reaches the writes through the manager's
// factories. A write whose answer is lost is told by what only it leaves behind, against a read made for it just before
// it was sent (an addition: a new transfer of its amount; a creation: a new goal holding what was set; an edit: what it
// set, its picture by the address the back end files it under); a write whose read before sending fails is not sent;
// and an outcome nobody can decide is sent again only once a read of its record shows it not made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../features/goals/GoalsOnScreen.hpp"
#include "../ui/controls/PickedImages.hpp"
#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "support/InstalledPhotoPicker.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {
namespace {

// Named apart: the entry program is a unity build, and the other row files have envelopes of their own.
using goalsOnScreen::goalRecord;
using goalsOnScreen::goalsBackEnd;
using goalsOnScreen::Json;
using goalsOnScreen::TestAnswer;

class WriteSettling : public WriteRowHost {
protected:
    std::size_t sent(const std::string& method, const std::string& path) const {
        const auto all = server.requestsTo(path);
        return std::size_t(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.method == method; }));
    }
    // The window settled, and a toast's or a sheet's way out waited for.
    void settleAll(FakeWindow& window) {
        window.settle();
        time.advance(0.3);
        window.settle();
    }

    // The goals screen of the manager's factory shown twice, each window settled: `window`, where the customer acts,
    // and `over`, beside it, drawn and listening.
    void showGoalsTwice(std::unique_ptr<FakeWindow>& window, std::unique_ptr<FakeWindow>& over) {
        manager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
        window = std::make_unique<FakeWindow>(manager->GoalsComponent());
        window->settle();
        over = std::make_unique<FakeWindow>(manager->GoalsComponent());
        over->settle();
    }
    // The back end takes `method path` and loses its answer, and goal 2 cannot be read from then on: the write is told
    // as not confirmed. It arrived as `arrived` holds.
    std::shared_ptr<std::optional<testsupport::RecordedRequest>> losesAnswerOverGoalUnread(const std::string& method,
                                                                                        const std::string& path) {
        auto arrived = std::make_shared<std::optional<testsupport::RecordedRequest>>();
        server.on(method, path, [this, arrived](const testsupport::RecordedRequest& request) {
            *arrived = request;
            server.on("GET", "/v1/goal/2", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            return TestAnswer{.dropConnection = true};
        });
        return arrived;
    }
    // The host starts the entry object the row goes through, and shows the row's screen made by its factory.
    void show(std::optional<FakeWindow>& window, const WriteRow& row) {
        start(row);
        if (row.showObjc) {
            window.emplace(row.showObjc(*objcManager));
        } else {
            window.emplace(row.show(*manager));
        }
    }
};

// How many times `notices` heard `message`, as a success or a failure.
std::size_t heard(const CapturedNotices& notices, const std::string& message) {
    const std::vector<std::string> all = notices.all();
    return std::size_t(std::count(all.begin(), all.end(), message));
}

// The goals screen's own list, and the sheets' pages of it, are read for a period; the reads a creation makes of the
// goals in progress are not.
bool periodRead(const testsupport::RecordedRequest& request) { return request.query().find("start_date") != std::string::npos; }

// A goal of the goals list, as the back end holds it.
std::string goalList(const Json& goals) { return goalsOnScreen::envelope(goals); }

// The goal writes of the goals screen, each its answer lost (or the read before it failing), and what is told.
TEST_F(WriteSettling, AGoalWriteIsToldByWhatOnlyItLeftBehindAndNeverSentOverARecordNotRead) {
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const std::string notAdded = tr("vesk_sdk_str_money_not_added");
    const std::string added = tr("vesk_sdk_str_money_added_successfully");
    const std::string notSent = tr("vesk_sdk_str_network_request_failed");
    const std::string updated = tr("vesk_sdk_str_goal_updated_successfully");
    const TestAnswer lost{.body = "{}", .dropConnection = true};
    const TestAnswer busy{.status = 503, .body = R"({"message":"busy"})"};
    struct Case {
        std::string name;
        std::string method;
        std::string path;
        // The back end over goalsBackEnd's (which answers the write as done).
        std::function<void()> backEnd;
        // The customer's acts, each settled.
        std::vector<std::function<void(FakeWindow&)>> acts;
        std::size_t sent;
        // What is told, and how many times each: once per write that ends so.
        std::vector<std::pair<std::string, std::size_t>> told;
        std::vector<std::string> neverTold;
        // What else the screen shows at the end, when anything.
        std::function<bool(FakeWindow&)> shows = nullptr;
    };
    // The goals a creation reads (none holding its goal until `holding` is set), failing while `failing`.
    struct GoalsInProgress {
        bool failing = false;
        Json holding = Json::array();
    };
    auto inProgress = std::make_shared<GoalsInProgress>();
    const auto serveGoalsInProgress = [this, inProgress, busy] {
        server.on("GET", "/v1/goal", [inProgress, busy](const testsupport::RecordedRequest& request) {
            if (periodRead(request)) return TestAnswer{.body = goalList(Json::array({goalRecord(1), goalRecord(2)}))};
            if (inProgress->failing) return busy;
            return TestAnswer{.body = goalList(inProgress->holding)};
        });
    };
    const std::vector<Case> cases = {
        {
            "money added again after an unsettled addition, both answers lost, nothing added",
            "POST",
            "/v1/goal/funds/add/2",
            [&, this] {
                auto additions = std::make_shared<int>(0);
                server.on("POST", "/v1/goal/funds/add/2", [this, additions, lost, busy](const testsupport::RecordedRequest&) {
                    // The first addition's goal cannot be read again; the second's can, unchanged.
                    if (++*additions == 1) server.on("GET", "/v1/goal/2", busy);
                    return lost;
                });
            },
            {[](FakeWindow& w) { goalsOnScreen::addMoney(w, "30"); },
             [this](FakeWindow& w) {
                 server.on("GET", "/v1/goal/2", TestAnswer{.body = goalsOnScreen::envelope(goalRecord(2))});
                 goalsOnScreen::addMoney(w, "30");
             }},
            // Each addition unknown: the second's read does not show it, which may only be early.
            2,
            {{unconfirmed, 2}},
            {added, notAdded},
        },
        {
            "money added by an allocation meanwhile, the addition's answer lost",
            "POST",
            "/v1/goal/funds/add/2",
            [&, this] {
                auto additions = std::make_shared<int>(0);
                server.on("POST", "/v1/goal/funds/add/2", [this, additions, lost](const testsupport::RecordedRequest&) {
                    Json goal = goalRecord(2);
                    goal["saved_amount"] = 350;
                    goal["transfers"] = Json::array({{{"type", "savings"}, {"amount", 100}}});
                    if (++*additions > 1) {
                        goal["saved_amount"] = 380;
                        goal["transfers"].push_back({{"type", "goals"}, {"amount", 30}});
                    }
                    server.on("GET", "/v1/goal/2", TestAnswer{.body = goalsOnScreen::envelope(goal)});
                    return *additions > 1 ? TestAnswer{.body = goalsOnScreen::envelope(goal)} : lost;
                });
            },
            // Told unknown (another transfer proves nothing of this one); the next tap reads the goal, which shows the
            // addition not made, and sends it.
            {[](FakeWindow& w) { goalsOnScreen::addMoney(w, "30"); },
             [](FakeWindow& w) { goalsOnScreen::addMoney(w, "30"); }},
            2,
            {{unconfirmed, 1}, {added, 1}},
            {notAdded},
        },
        {
            "a creation whose goals cannot be read before it",
            "POST",
            "/v1/goal",
            [&] {
                inProgress->failing = true;
                serveGoalsInProgress();
            },
            {goalsOnScreen::create},
            0,
            {{notSent, 1}},
            {unconfirmed},
            [](FakeWindow& w) { return goalsOnScreen::showsLive(w, tr("vesk_sdk_str_create_goal")); },
        },
        {
            "a creation nobody could settle, then another goal",
            "POST",
            "/v1/goal",
            [&, this] {
                serveGoalsInProgress();
                auto creations = std::make_shared<int>(0);
                server.on("POST", "/v1/goal", [inProgress, creations, lost](const testsupport::RecordedRequest& request) {
                    if (++*creations > 1) {
                        Json made = platform::parseJson(request.body);
                        made["id"] = 8;
                        return TestAnswer{.body = goalsOnScreen::envelope(made)};
                    }
                    // The back end made the goal; the answer and the read after it are lost.
                    Json made = platform::parseJson(request.body);
                    made["id"] = 7;
                    inProgress->holding = Json::array({made});
                    inProgress->failing = true;
                    return lost;
                });
            },
            {goalsOnScreen::create,
             [&](FakeWindow& w) {
                 inProgress->failing = false;
                 w.inspector.dismissTopSheet();
                 w.settle();
                 goalsOnScreen::toSummary(w, "Paris");
                 goalsOnScreen::tapText(w, tr("vesk_sdk_str_create_goal"));
             }},
            2,
            {{unconfirmed, 1}},
            {"Lisbon was created"},
            [this](FakeWindow&) {
                const auto all = server.requestsTo("/v1/goal");
                const auto last = std::find_if(all.rbegin(), all.rend(), [](const auto& r) { return r.method == "POST"; });
                return last != all.rend() && platform::parseJson(last->body).value("label", "") == "Paris";
            },
        },
        {
            "a new picture alone, the save's answer lost and the picture not filed",
            "PATCH",
            "/v1/goal/2",
            [&, this] { server.on("PATCH", "/v1/goal/2", lost); },
            {[](FakeWindow& w) {
                 goalsOnScreen::toDetail(w);
                 goalsOnScreen::tapText(w, tr("vesk_sdk_str_edit_goal"));
                 goalsOnScreen::tapText(w, tr("vesk_sdk_str_tap_to_upload"));
                 const auto fake = std::dynamic_pointer_cast<platform::FakePhotoPicker>(platform::PhotoPicker::current());
                 if (fake) fake->pick(flatPicture(8, 8));
                 w.settle();
                 goalsOnScreen::tapText(w, tr("vesk_sdk_str_save_changes"));
             }},
            // The picture not found filed may only be early: unknown.
            1,
            {{unconfirmed, 1}},
            {updated, notSent},
            [this](FakeWindow&) {
                const auto saves = server.requestsTo("/v1/goal/2");
                return std::ranges::any_of(saves, [](const auto& r) {
                    return r.method == "PATCH" && platform::parseJson(r.body).contains("image_base64");
                });
            },
        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        *inProgress = GoalsInProgress{};
        goalsBackEnd(c.method, c.path, goalRecord(7))(server);
        c.backEnd();
        const testsupport::InstalledPhotoPicker photos;
        CapturedNotices notices(true, true);
        manager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
        {
            FakeWindow window(manager->GoalsComponent());
            window.settle();
            for (const auto& act : c.acts) {
                act(window);
                settleAll(window);
            }
            EXPECT_EQ(sent(c.method, c.path), c.sent);
            for (const auto& [message, times] : c.told) EXPECT_EQ(heard(notices, message), times) << message;
            for (const std::string& message : c.neverTold) EXPECT_EQ(heard(notices, message), 0u) << message;
            if (c.shows) EXPECT_TRUE(c.shows(window));
            time.advance(3);
            window.settle();
        }
        testsupport::endAtRest();
        manager.reset();
    }
}

// Every write of the table: its answer lost and the read of its record after it failing, it is told once that its
// outcome could not be confirmed. The customer's next tap reads the record first; when that read fails too, nothing is
// sent, and the tap says again that it could not be confirmed. The tap after reads the record as it was before the write
// (not made): the write is sent, once, after that read.
TEST_F(WriteSettling, AnOutcomeNobodyCanDecideIsSentAgainOnlyOnceARecordReadShowsItNotMade) {
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const std::vector<WriteRow> rows = everyWriteRow();
    const auto writesSent = [&](const WriteRow& row) {
        const auto all = server.requestsTo(row.path);
        return std::size_t(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.method == row.method; }));
    };
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        server.reset();
        row.serve(server);
        CapturedNotices notices(true, true);
        // The next read of the record fails; the back end answers as before after it.
        const auto failOnce = [this, &row] {
            server.on("GET", row.settlingPath, [this, &row](const testsupport::RecordedRequest&) {
                row.serve(server);
                return TestAnswer{.status = 503, .body = R"({"message":"busy"})"};
            });
        };
        {
            std::optional<FakeWindow> shown;
            show(shown, row);
            FakeWindow& window = *shown;
            window.settle();
            if (row.open) row.open(window);
            server.on(row.method, row.path, [&failOnce](const testsupport::RecordedRequest&) {
                failOnce();
                return TestAnswer{.dropConnection = true};
            });
            row.send(window);
            settleAll(window);
            EXPECT_EQ(writesSent(row), 1u);
            EXPECT_EQ(heard(notices, unconfirmed), 1u) << "not told once that it could not be confirmed";

            // The customer goes back to the control, and the read it makes first fails: nothing is sent.
            tapAgainAfter(row, window, failOnce);
            settleAll(window);
            EXPECT_EQ(writesSent(row), 1u) << "sent over a read that failed";
            EXPECT_EQ(heard(notices, unconfirmed), 2u) << "the tap did not say it could not be confirmed";

            // Again, and the record reads as before the write: it is sent, after that read.
            std::size_t before = 0;
            tapAgainAfter(row, window, [&] { before = server.requestCount(); });
            settleAll(window);
            EXPECT_EQ(writesSent(row), 2u) << "the tap after a read that shows it not made did not send";
            const std::vector<testsupport::RecordedRequest> all = server.requests();
            const auto since = all.begin() + std::ptrdiff_t(std::min(before, all.size()));
            const auto read = std::find_if(since, all.end(), [&](const auto& r) {
                return r.method == "GET" && r.path() == row.settlingPath;
            });
            const auto write = std::find_if(since, all.end(), [&](const auto& r) {
                return r.method == row.method && r.path() == row.path;
            });
            EXPECT_LT(read - since, write - since) << "sent again before the record was read";
            EXPECT_EQ(heard(notices, unconfirmed), 2u) << "told again that it could not be confirmed";
            time.advance(3);
            window.settle();
        }
        testsupport::endAtRest();
        manager.reset();
        objcManager.reset();
    }
}

// A deletion whose answer was lost and whose goal could not be read again is told as not confirmed. At the customer's
// second confirmation the goal reads as still there: that is no news to the goals screens over it (a second one drawn
// and listening beside the one the deletion is sent from), which keep listing the goal while the deletion is sent once
// more; the goal leaves both lists only once that one is done, told once.
TEST_F(WriteSettling, ADeletionFoundNotMadeAtTheSecondConfirmationIsSentAgainAndItsGoalStaysListedUntilItIsGone) {
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const std::string deleted = tr("vesk_sdk_str_goal_deleted_successfully");
    goalsBackEnd("DELETE", "/v1/goal/2", goalRecord(2))(server);
    losesAnswerOverGoalUnread("DELETE", "/v1/goal/2");
    CapturedNotices notices(true, true);
    {
        std::unique_ptr<FakeWindow> shown, beside;
        showGoalsTwice(shown, beside);
        FakeWindow& window = *shown;
        FakeWindow& over = *beside;
        goalsOnScreen::deleteGoal(window);
        settleBoth(window, over);
        ASSERT_EQ(sent("DELETE", "/v1/goal/2"), 1u);
        EXPECT_EQ(heard(notices, unconfirmed), 1u);

        // Back at the confirmation, the goal reading as it was; the deletion sent again is held on its way.
        server.on("GET", "/v1/goal/2", TestAnswer{.body = goalsOnScreen::envelope(goalRecord(2))});
        goalsOnScreen::toDetail(window);
        goalsOnScreen::tapText(window, tr("vesk_sdk_str_edit_goal"));
        goalsOnScreen::scrollToShow(window, tr("vesk_sdk_str_delete_goal"));
        goalsOnScreen::tapText(window, tr("vesk_sdk_str_delete_goal"));
        server.on("DELETE", "/v1/goal/2", [this](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/2", TestAnswer{.status = 404, .body = R"({"message":"no such goal"})"});
            server.on("GET", "/v1/goal", TestAnswer{.body = goalList(Json::array({goalRecord(1)}))});
            return TestAnswer{.body = goalsOnScreen::envelope(goalRecord(2))};
        });
        server.hold("DELETE", "/v1/goal/2");
        goalsOnScreen::tapText(window, tr("vesk_sdk_str_yes_delete"));
        settleBoth(window, over);
        EXPECT_EQ(sent("DELETE", "/v1/goal/2"), 2u) << "the deletion was not sent again";
        EXPECT_EQ(countOnScreen(window, "Goal 2"), 1u) << "the goal left the list before it was gone";
        EXPECT_EQ(countOnScreen(over, "Goal 2"), 1u) << "the goal left the list beside before it was gone";
        EXPECT_EQ(heard(notices, deleted), 0u);

        server.release("DELETE", "/v1/goal/2");
        settleBoth(window, over);
        EXPECT_EQ(sent("DELETE", "/v1/goal/2"), 2u);
        EXPECT_EQ(countOnScreen(window, "Goal 2"), 0u);
        EXPECT_EQ(countOnScreen(over, "Goal 2"), 0u);
        EXPECT_EQ(countOnScreen(over, "Goal 1"), 1u);
        EXPECT_EQ(heard(notices, deleted), 1u);
        EXPECT_EQ(heard(notices, unconfirmed), 1u);
        time.advance(3);
        settleBoth(window, over);
    }
    testsupport::endAtRest();
    manager.reset();
}

// An addition or an edit nobody could decide, whose customer has changed what they entered since: at their next tap
// the goal cannot be read, so nothing is sent, the tap says it could not be confirmed, and what they entered stays. At
// the tap after, the goal read shows the earlier write made: nothing is sent; the customer is told once what was added
// or saved, in the words for an earlier write, and what they entered since stays on screen for the tap after that. A
// second goals screen over the goal is drawn and listening.
TEST_F(WriteSettling, AnEarlierGoalWriteFoundMadeAfterAFailedReadIsToldOnceAndNotSentAgain) {
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const TestAnswer busy{.status = 503, .body = R"({"message":"busy"})"};
    struct Case {
        std::string name;
        std::string method;
        std::string path;
        // The customer's act that sends the write, what they enter before their next tap, which it makes, and the tap
        // alone.
        std::function<void(FakeWindow&)> send;
        std::function<void(FakeWindow&)> changeAndTap;
        std::function<void(FakeWindow&)> tap;
        // Goal 2 as the back end holds it once the write `sent` is made.
        std::function<Json(const Json& sent)> made;
        std::string told;
        std::vector<std::string> neverTold;
        // What the customer entered since, still on screen.
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"money added, another amount typed since", "POST", "/v1/goal/funds/add/2",
         [](FakeWindow& w) { goalsOnScreen::addMoney(w, "30"); },
         [](FakeWindow& w) { goalsOnScreen::addMoney(w, "50"); },
         [](FakeWindow& w) { goalsOnScreen::tapText(w, tr("vesk_sdk_str_add_money")); },
         [](const Json&) {
             Json goal = goalRecord(2);
             goal["saved_amount"] = 280;
             goal["transfers"] = Json::array({{{"type", "goals"}, {"amount", 30}}});
             return goal;
         },
         laidOutMoney(asMoney(30, "AED")) + " was added to your goal",
         {tr("vesk_sdk_str_money_added_successfully")}, "50"},
        {"goal edited, its name changed again since", "PATCH", "/v1/goal/2", goalsOnScreen::saveEdit,
         [](FakeWindow& w) {
             for (platform::TextInputControl* field : goalsOnScreen::fields(w)) {
                 if (field->text() != "Goal 2 trip") continue;
                 goalsOnScreen::typeInto(w, field, " beach");
                 break;
             }
             goalsOnScreen::tapText(w, tr("vesk_sdk_str_save_changes"));
         },
         [](FakeWindow& w) { goalsOnScreen::tapText(w, tr("vesk_sdk_str_save_changes")); },
         [](const Json& sent) {
             Json goal = goalRecord(2);
             goal.merge_patch(sent);
             return goal;
         },
         "Your earlier changes to Goal 2 trip were saved. Save again to keep the changes you made since.",
         {tr("vesk_sdk_str_goal_updated_successfully")}, "Goal 2 trip beach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        goalsBackEnd(c.method, c.path, goalRecord(2))(server);
        const auto write = losesAnswerOverGoalUnread(c.method, c.path);
        CapturedNotices notices(true, true);
        {
            std::unique_ptr<FakeWindow> shown, beside;
            showGoalsTwice(shown, beside);
            FakeWindow& window = *shown;
            FakeWindow& over = *beside;
            c.send(window);
            settleBoth(window, over);
            ASSERT_EQ(sent(c.method, c.path), 1u);
            ASSERT_TRUE(*write);
            EXPECT_EQ(heard(notices, unconfirmed), 1u);

            // The back end shows the write made, but for the tap's own read of the goal, which fails.
            const Json made = c.made(platform::parseJson((*write)->body));
            server.on("GET", "/v1/goal/2", [this, made, busy](const testsupport::RecordedRequest&) {
                server.on("GET", "/v1/goal/2", TestAnswer{.body = goalsOnScreen::envelope(made)});
                return busy;
            });
            const auto kept = [&] {
                const std::vector<platform::TextInputControl*> fields = goalsOnScreen::fields(window);
                return std::ranges::any_of(fields, [&](auto* field) { return field->text() == c.kept; });
            };
            c.changeAndTap(window);
            settleBoth(window, over);
            EXPECT_EQ(sent(c.method, c.path), 1u) << "sent over a read that failed";
            EXPECT_EQ(heard(notices, unconfirmed), 2u) << "the tap did not say it could not be confirmed";
            EXPECT_TRUE(kept()) << "what the customer entered since is gone";

            c.tap(window);
            settleBoth(window, over);
            EXPECT_EQ(sent(c.method, c.path), 1u) << "sent again";
            EXPECT_EQ(heard(notices, c.told), 1u) << ::testing::PrintToString(notices.all());
            for (const std::string& message : c.neverTold) EXPECT_EQ(heard(notices, message), 0u) << message;
            EXPECT_EQ(heard(notices, unconfirmed), 2u);
            EXPECT_TRUE(kept()) << "what the customer entered since is gone";
            time.advance(3);
            settleBoth(window, over);
        }
        testsupport::endAtRest();
        manager.reset();
    }
}

// A creation nobody could decide, found made by the customer's next "Create goal" (or, that tap's read failing and
// sending nothing, by the one after) while the flow that tapped goes: the customer closes it, or the host closes the
// goals screen it was opened from. It is not sent again, and it is told once where the customer is: by the newest goals
// screen over the creation (a second one drawn beside), else by the host's notifier; never by the flow's closed
// feedback stage.
TEST_F(WriteSettling, ACreationFoundMadeAfterItsFlowWentIsToldByTheGoalsScreenElseByTheHost) {
    const std::string created = "Lisbon was created";
    const std::string goalsInProgress = "/v1/goal?status=in_progress&page=1";
    const TestAnswer busy{.status = 503, .body = R"({"message":"busy"})"};
    struct InProgress {
        Json holding = Json::array();
        int failing = 0;  // reads of the goals in progress that fail from now on
    };
    for (const bool afterAFailedRead : {false, true}) {
        for (const bool screensGone : {false, true}) {
            SCOPED_TRACE(std::string(afterAFailedRead ? "found by the tap after one whose read failed"
                                                      : "found by the tap's read") +
                         (screensGone ? ", the goals screens closed" : ", the flow closed"));
            server.reset();
            goalsBackEnd("POST", "/v1/goal", goalRecord(7))(server);
            auto goals = std::make_shared<InProgress>();
            const Json listed = Json::array({goalRecord(1), goalRecord(2)});
            const auto readGoals = [goals, busy, listed](const testsupport::RecordedRequest& read) {
                if (periodRead(read)) return TestAnswer{.body = goalList(listed)};
                if (goals->failing > 0) {
                    --goals->failing;
                    return busy;
                }
                return TestAnswer{.body = goalList(goals->holding)};
            };
            server.on("GET", "/v1/goal", readGoals);
            // The back end makes the goal; the answer and the read after it are lost.
            server.on("POST", "/v1/goal", [goals](const testsupport::RecordedRequest& request) {
                Json made = platform::parseJson(request.body);
                made["id"] = 7;
                made["status"] = "in_progress";
                goals->holding = Json::array({made});
                goals->failing = 1;
                return TestAnswer{.dropConnection = true};
            });
            std::optional<CapturedNotices> host;
            if (screensGone) host.emplace(true, true);
            std::unique_ptr<FakeWindow> window, over;
            showGoalsTwice(window, over);
            goalsOnScreen::create(*window);
            settleBoth(*window, *over);
            ASSERT_EQ(sent("POST", "/v1/goal"), 1u);

            // A tap whose read fails sends nothing, and the flow stays where it is.
            if (afterAFailedRead) {
                goals->failing = 1;
                goalsOnScreen::tapText(*window, tr("vesk_sdk_str_create_goal"));
                settleBoth(*window, *over);
                ASSERT_EQ(sent("POST", "/v1/goal"), 1u) << "sent over a read that failed";
            }
            // The tap's read is held; meanwhile the flow goes.
            server.hold("GET", goalsInProgress);
            goalsOnScreen::tapText(*window, tr("vesk_sdk_str_create_goal"));
            window->settle();
            ASSERT_EQ(server.heldCount(), 1u);
            if (screensGone) {
                window.reset();
                over.reset();
            } else {
                window->inspector.dismissTopSheet();
                settleBoth(*window, *over);
            }
            server.release("GET", goalsInProgress);
            testsupport::settleRequests();
            if (window) settleBoth(*window, *over);
            EXPECT_EQ(sent("POST", "/v1/goal"), 1u) << "sent again";
            if (screensGone) {
                EXPECT_EQ(host->successes, std::vector<std::string>{created});
            } else {
                EXPECT_EQ(countOnScreen(*window, created) + countOnScreen(*over, created), 1u)
                    << "not told once by a goals screen";
                time.advance(3);
                settleBoth(*window, *over);
            }
            window.reset();
            over.reset();
            host.reset();
            testsupport::endAtRest();
            manager.reset();
        }
    }
}

}  // namespace
}  // namespace vesk::testing

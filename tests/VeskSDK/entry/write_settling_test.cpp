// What a write did is read from the back end, never guessed, as a host reaches the writes through the manager's
// factories. A write whose answer is lost is told by what only it leaves behind, against a read made for it just before
// it was sent (an addition: a new transfer of its amount; a creation: a new goal holding what was set; an edit: what it
// set, its picture by the address the back end files it under); a write whose read before sending fails is not sent;
// and an outcome nobody can decide is told once, after which the customer's next tap sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../features/goals/GoalsOnScreen.hpp"
#include "../ui/controls/PickedImages.hpp"
#include "VeskSDK/core/CoreFixtures.hpp"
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
        std::vector<std::string> toldOnce;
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
            2,
            {unconfirmed, notAdded},
            {added},
        },
        {
            "money added by an allocation meanwhile, the addition's answer lost",
            "POST",
            "/v1/goal/funds/add/2",
            [&, this] {
                server.on("POST", "/v1/goal/funds/add/2", [this, lost](const testsupport::RecordedRequest&) {
                    Json goal = goalRecord(2);
                    goal["saved_amount"] = 350;
                    goal["transfers"] = Json::array({{{"type", "savings"}, {"amount", 100}}});
                    server.on("GET", "/v1/goal/2", TestAnswer{.body = goalsOnScreen::envelope(goal)});
                    return lost;
                });
            },
            {[](FakeWindow& w) { goalsOnScreen::addMoney(w, "30"); }},
            1,
            {notAdded},
            {added, unconfirmed},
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
            {notSent},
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
            {unconfirmed},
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
            1,
            {notSent},
            {updated},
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
            for (const std::string& message : c.toldOnce) EXPECT_EQ(heard(notices, message), 1u) << message;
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
// outcome could not be confirmed. The customer's next tap reads the record first; when that read cannot decide either,
// the customer, who has been told, is not held: the write is sent, and nothing more is told as unconfirmed.
TEST_F(WriteSettling, AnOutcomeNobodyCanDecideIsToldOnceAndTheNextTapSends) {
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    std::vector<WriteRow> rows;
    for (auto&& part : {budgetWriteRows(), goalWriteRows(), savingsWriteRows(), transactionWriteRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    // Where the customer stands before the tap that sends again: where the row's act leaves its control, or, for the
    // deletion, whose act opens the goal's detail and editor (each reading the goal), at its confirmation.
    const std::map<std::string, std::pair<std::function<void(FakeWindow&)>, std::function<void(FakeWindow&)>>> acts = {
        {"goal 2 deleted from its editor on the goals screen",
         {[](FakeWindow& w) {
              goalsOnScreen::toDetail(w);
              goalsOnScreen::tapText(w, tr("vesk_sdk_str_edit_goal"));
              goalsOnScreen::scrollToShow(w, tr("vesk_sdk_str_delete_goal"));
              goalsOnScreen::tapText(w, tr("vesk_sdk_str_delete_goal"));
          },
          [](FakeWindow& w) { goalsOnScreen::tapText(w, tr("vesk_sdk_str_yes_delete")); }}},
    };
    const auto writesSent = [&](const WriteRow& row) {
        const auto all = server.requestsTo(row.path);
        return std::size_t(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.method == row.method; }));
    };
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        server.reset();
        row.serve(server);
        WriteRecord::shared().reset();  // each row's write from a clean record, whatever the row before left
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

            // The customer goes back to the control, and the read it makes first fails.
            const auto act = acts.find(row.name);
            if (act != acts.end())
                act->second.first(window);
            else
                row.showsOnItsWay(window);
            window.settle();
            failOnce();
            const std::size_t before = server.requestCount();
            if (act != acts.end())
                act->second.second(window);
            else
                row.send(window);
            settleAll(window);
            EXPECT_EQ(writesSent(row), 2u) << "the next tap did not send";
            const std::vector<testsupport::RecordedRequest> all = server.requests();
            const auto since = all.begin() + std::ptrdiff_t(std::min(before, all.size()));
            const auto read = std::find_if(since, all.end(), [&](const auto& r) {
                return r.method == "GET" && r.path() == row.settlingPath;
            });
            const auto write = std::find_if(since, all.end(), [&](const auto& r) {
                return r.method == row.method && r.path() == row.path;
            });
            EXPECT_LT(read - since, write - since) << "sent again before the record was read";
            EXPECT_EQ(heard(notices, unconfirmed), 1u) << "told again that it could not be confirmed";
            time.advance(3);
            window.settle();
        }
        testsupport::endAtRest();
        manager.reset();
        objcManager.reset();
    }
}

}  // namespace
}  // namespace vesk::testing

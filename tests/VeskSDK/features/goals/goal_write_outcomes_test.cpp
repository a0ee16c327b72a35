// Where the outcome of each goal write is told once its sheet has gone: by the goals screen showing the record now
// (a second one opened beside the first, which stays quiet), or, with no screen left, by the host's notifier. Each
// outcome is told once.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GoalsOnScreen.hpp"
#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {
namespace {

using namespace goalsOnScreen;

struct GoalWriteCase {
    std::string name;
    std::string method;
    std::string path;
    Json done;  // the write's answer when the back end did it
    std::function<void(FakeWindow&)> send;
    std::string toldDone;
    std::string toldRefused;  // refused with the back end's message "No"
};

std::vector<GoalWriteCase> goalWrites() {
    Json created = goalRecord(7);
    created["label"] = "Lisbon";
    const std::string notSaved = tr("vesk_sdk_str_network_request_failed");
    return {
        {"creation", "POST", "/v1/goal", created, create, "Lisbon was created", notSaved},
        {"allocation", "POST", "/v1/goal/funds/allocate", Json::array({goalRecord(1), goalRecord(2)}), allocate,
         tr("vesk_sdk_str_money_allocated_successfully"), notSaved},
        {"addition", "POST", "/v1/goal/funds/add/2", goalRecord(2), [](FakeWindow& w) { addMoney(w, "30"); },
         tr("vesk_sdk_str_money_added_successfully"), "No"},
        {"edit", "PATCH", "/v1/goal/2", goalRecord(2), saveEdit, tr("vesk_sdk_str_goal_updated_successfully"),
         notSaved},
        {"deletion", "DELETE", "/v1/goal/2", goalRecord(2), deleteGoal, tr("vesk_sdk_str_goal_deleted_successfully"),
         tr("vesk_sdk_str_goal_not_deleted")},
    };
}

class GoalWriteOutcomes : public testsupport::KitTest {
protected:
    ~GoalWriteOutcomes() override {
        VeskDelegates::shared().successNotifier.set({});
        VeskDelegates::shared().errorNotifier.set({});
    }
    // The host's notifiers, each telling into `notified`.
    void notifiers() {
        VeskDelegates::shared().successNotifier.set(VeskNotifier([this](const std::string& m) { notified.push_back("done: " + m); }));
        VeskDelegates::shared().errorNotifier.set(
            VeskNotifier([this](const std::string& m) { notified.push_back("not done: " + m); }));
    }

    CleanSharedState cleanState;
    PinnedDeviceSettings settings;
    ManualTime time;
    testsupport::TestServer server;
    std::optional<VeskSDKManager> manager;
    std::vector<std::string> notified;
};

// The write is sent from the goals screen and, while it is on its way, the sheets it was sent from go. Beside: they are
// dragged away and a second goals screen is opened beside the first. Shown again: the host closes the screen, sheets
// and all, and shows it again. The screen opened last shows the record now: it tells the outcome, in its own toast
// (there is no notifier), and the first tells nothing. With the screen closed by the host and none shown, the host's
// notifier tells it. Each time once.
TEST_F(GoalWriteOutcomes, aWriteWhoseSheetWentIsToldByTheScreenShowingItsRecordElseByTheHost) {
    enum class After { beside, shownAgain, noScreen };
    for (const GoalWriteCase& write : goalWrites()) {
        for (const bool done : {true, false}) {
            for (const After after : {After::beside, After::shownAgain, After::noScreen}) {
                const char* afters[] = {"a screen beside", "closed and shown again", "no screen"};
                SCOPED_TRACE(write.name + (done ? ", done, " : ", refused, ") + afters[int(after)]);
                notified.clear();
                server.reset();
                goalsBackEnd(write.method, write.path, write.done)(server);
                if (!done) server.on(write.method, write.path, TestAnswer{.status = 400, .body = R"({"message":"No"})"});
                server.hold(write.method, write.path);
                manager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
                std::optional<FakeWindow> first(std::in_place, manager->GoalsComponent());
                first->settle();
                write.send(*first);
                first->settleUntil([&] { return server.heldCount() == 1; });
                std::optional<FakeWindow> second;
                if (after == After::beside) {
                    // Every sheet the write was sent from is dragged away: the new-goal flow, the allocation, the
                    // goal's detail with its popup and its editor.
                    while (first->inspector.dismissTopSheet()) first->settle();
                } else {
                    first.reset();  // the host closed the screen
                }
                if (after == After::noScreen) {
                    notifiers();
                } else {
                    second.emplace(manager->GoalsComponent());
                    second->settle();
                }
                server.release(write.method, write.path);
                const auto settleAll = [&] {
                    testsupport::settleRequests();
                    if (first) first->settle();
                    if (second) second->settle();
                };
                settleAll();
                time.advance(0.3);  // a toast that waits for a sheet's way out
                settleAll();
                const std::string told = done ? write.toldDone : write.toldRefused;
                if (second) {
                    EXPECT_TRUE(notified.empty());
                    EXPECT_EQ(second->inspector.countText(told), 1u) << "not told on the screen showing the record";
                    if (first) {
                        EXPECT_EQ(first->inspector.countText(told), 0u) << "told on the screen it was sent from";
                    }
                } else {
                    EXPECT_EQ(notified, std::vector<std::string>{(done ? "done: " : "not done: ") + told});
                }
                time.advance(3);
                settleAll();
                first.reset();
                second.reset();
                VeskDelegates::shared().successNotifier.set({});
                VeskDelegates::shared().errorNotifier.set({});
                testsupport::endAtRest();
                manager.reset();
            }
        }
    }
}

}  // namespace
}  // namespace vesk::testing

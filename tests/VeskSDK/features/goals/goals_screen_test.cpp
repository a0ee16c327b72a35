// The goals screen over a local back end: intro or list, chips and the sort cycle with their events, paging on the
// last row, the detail of the tapped goal and its changes, the new-goal flow, and the outcomes of deletions and
// allocations with and without the host's notifiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/WriteOutcomeChecks.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalFixtures.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/features/goal_editor/CreateGoalImpl.hpp"
#include "VeskSDK/features/goals/GoalDetailImpl.hpp"
#include "VeskSDK/features/goals/GoalTile.hpp"
#include "VeskSDK/features/goals/GoalsImpl.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"
#include "VeskSDK/ui/controls/SortButton.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::goalEnvelope;
using testing::goalIds;
using testing::goalJson;
using testing::goalPage;
using testsupport::TestAnswer;

const std::string period = "start_date=2024-3-1&end_date=2024-3-31";

class GoalsScreen : public testing::GoalBackend {
protected:
    // The notifiers `notifiers()` installs write into `notified`: they go with it.
    ~GoalsScreen() override {
        VeskDelegates::shared().successNotifier.set({});
        VeskDelegates::shared().errorNotifier.set({});
    }
    GoalsImpl screen() const { return GoalsImpl(config, credentials(), march()); }
    void loaded(const GoalsImpl& s) {
        waitFor([&] { return !s.viewModel->goals.busy() && s.viewModel->savings->loaded(); });
        time.runUntilIdle();
    }
    void showUntil(testing::FakeWindow& window, const std::function<bool()>& done) {
        waitFor([&] {
            window.settle();
            return done();
        });
    }
    void notifiers(bool withThem) {
        const auto record = [this](const char* kind) {
            return VeskNotifier([this, kind](const std::string& m) { notified.push_back(std::string(kind) + m); });
        };
        VeskDelegates::shared().successNotifier.set(withThem ? record("success: ") : VeskNotifier());
        VeskDelegates::shared().errorNotifier.set(withThem ? record("error: ") : VeskNotifier());
    }
    // Each goal tile's label and progress, in the order of the window's tree.
    static std::vector<std::string> progress(const testing::FakeWindow& window) {
        std::vector<std::string> out;
        for (const auto& tile : window.inspector.findAll(
                 [](const platform::Node& n) { return n.typeName() == platform::demangledTypeName(typeid(GoalTile)); })) {
            const auto percent = window.inspector.findAll([&](const platform::Node& n) {
                return n.text().find(" %") != std::string::npos && isWithin(n, tile.node());
            });
            out.push_back(tile.text() + ": " + (percent.empty() ? std::string() : percent.front().text()));
        }
        return out;
    }
    static bool isWithin(const platform::Node& node, const platform::Node& ancestor) {
        for (const platform::Node* n = &node; n; n = n->parent())
            if (n == &ancestor) return true;
        return false;
    }
    // The tapped events of the list's controls, with their values.
    static std::vector<std::string> taps(const testing::CapturedAnalytics& analytics) {
        std::vector<std::string> out;
        for (const auto& e : analytics.events)
            if (e.at("event").ends_with("_tapped")) out.push_back(e.at("event") + "=" + e.at("value"));
        return out;
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    std::vector<std::string> notified;
};

TEST_F(GoalsScreen, showsTheIntroWithoutGoalsInProgressElseTheList) {
    testing::CapturedAnalytics analytics;
    server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({})});
    testing::FakeWindow introWindow(screen());
    showUntil(introWindow, [&] { return introWindow.inspector.countText(tr("vesk_sdk_str_unlock_savings_potential")) == 1; });
    EXPECT_EQ(introWindow.inspector.count<GoalTile>(), 0u);
    introWindow.inspector.findText(tr("vesk_sdk_str_create_your_goals")).tap();
    introWindow.settle();
    const auto names = analytics.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "goals_create_goal_modal_launched"), names.end());

    server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({1, 2})});
    testing::FakeWindow list(screen());
    showUntil(list, [&] { return list.inspector.countText("Goal 2") == 1; });
    EXPECT_EQ(list.inspector.count<GoalTile>(), 2u);
    EXPECT_EQ(list.inspector.countText(tr("vesk_sdk_str_unlock_savings_potential")), 0u);
}

TEST_F(GoalsScreen, chipsAndSortButtonsReloadTheFirstPageAndReport) {
    testing::CapturedAnalytics analytics;
    testing::FakeWindow window(screen());
    showUntil(window, [&] { return window.inspector.countText("Goal 2") == 1; });
    std::size_t sent = 1;
    const auto tapText = [&](const std::string& text) {
        window.inspector.findText(text).tap();
        ++sent;
        showUntil(window, [&] { return server.requestsTo("/v1/goal").size() == sent; });
    };
    const std::string date = tr("vesk_sdk_str_date");
    tapText(date);
    tapText(date);
    tapText(date);
    tapText(tr("vesk_sdk_str_amount"));
    // No achieved goal: the empty state under the header, which stays.
    server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({})});
    tapText(tr("vesk_sdk_str_achieved"));
    std::vector<std::string> targets;
    for (const auto& r : server.requestsTo("/v1/goal")) targets.push_back(r.query().substr(period.size()));
    EXPECT_EQ(targets, (std::vector<std::string>{"&page=1&status=in_progress",
                                                 "&page=1&status=in_progress&ordering=transaction_date",
                                                 "&page=1&status=in_progress&ordering=-transaction_date",
                                                 "&page=1&status=in_progress&ordering=transaction_date",
                                                 "&page=1&status=in_progress&ordering=amount",
                                                 "&page=1&status=completed&ordering=amount"}));
    EXPECT_EQ(taps(analytics), (std::vector<std::string>{"goals_date_sort_button_tapped=ascending",
                                                         "goals_date_sort_button_tapped=descending",
                                                         "goals_date_sort_button_tapped=ascending",
                                                         "goals_amount_sort_button_tapped=ascending",
                                                         "goals_chip_tapped=achieved"}));
    showUntil(window, [&] { return window.inspector.countText(tr("vesk_sdk_str_no_achieved_goals")) == 1; });
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_your_goals")), 1u);
    EXPECT_EQ(window.inspector.count<GoalTile>(), 0u);
}

TEST_F(GoalsScreen, eachSortButtonCyclesAndTheOtherGoesInactive) {
    testing::FakeWindow window(screen());
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, "Goal 2"); });
    // A button still sorting ascending would ask for descending: a button that went inactive asks for ascending.
    struct Case {
        const char* button;
        const char* ordering;
    };
    const Case taps[] = {
        {"vesk_sdk_str_date", "&ordering=transaction_date"},
        {"vesk_sdk_str_amount", "&ordering=amount"},
        {"vesk_sdk_str_date", "&ordering=transaction_date"},  // the amount order took its place
        {"vesk_sdk_str_date", "&ordering=-transaction_date"},
        {"vesk_sdk_str_amount", "&ordering=amount"},
        {"vesk_sdk_str_amount", "&ordering=-amount"},
    };
    std::size_t sent = 1;
    for (const Case& c : taps) {
        SCOPED_TRACE(c.ordering);
        window.inspector.findText(tr(c.button)).tap();
        showUntil(window, [&] { return server.requestsTo("/v1/goal").size() == sent + 1; });
        ++sent;
        EXPECT_EQ(server.requestsTo("/v1/goal").back().query(), period + "&page=1&status=in_progress" + c.ordering);
    }
}

TEST_F(GoalsScreen, theLastRowComingIntoViewAsksForTheNextPage) {
    server.on("GET", "/v1/goal?" + period + "&page=1&status=in_progress", TestAnswer{.body = goalPage({1, 2}, "p2")});
    server.on("GET", "/v1/goal?" + period + "&page=2&status=in_progress", TestAnswer{.body = goalPage({3})});
    testing::FakeWindow window(screen(), {390, 2400});
    showUntil(window, [&] { return window.inspector.countText("Goal 3") == 1; });
    EXPECT_EQ(window.inspector.count<GoalTile>(), 3u);
    EXPECT_EQ(server.requestsTo("/v1/goal").size(), 2u);
}

// The filter changes and the new filter's first page fails: no goal of the old filter stays under the new chip, the
// list keeps its loading look with the failure told once, and redraws ask for nothing; a scroll at the end asks for
// the new filter's first page again, and its pages follow in order.
TEST_F(GoalsScreen, aFailedFirstPageOfANewFilterLeavesNoOldGoalAndAScrollAtTheEndAsksItAgain) {
    const auto at = [](const char* status, int page) {
        return "/v1/goal?" + period + "&page=" + std::to_string(page) + "&status=" + status;
    };
    server.on("GET", at("in_progress", 1), TestAnswer{.body = goalPage({1, 2}, "p2")});
    server.on("GET", at("in_progress", 2), TestAnswer{.body = goalPage({3})});
    server.onInTurn("GET", at("completed", 1),
                    {TestAnswer{.status = 500, .body = R"({"message":"server down"})"},
                     TestAnswer{.body = goalPage({7, 8}, "p2")}});
    server.on("GET", at("completed", 2), TestAnswer{.body = goalPage({9})});
    auto live = std::make_shared<std::optional<GoalsImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live), {390, 2400});
    showUntil(window, [&] { return window.inspector.countText("Goal 3") == 1; });

    window.inspector.findText(tr("vesk_sdk_str_achieved")).tap();
    showUntil(window, [&] { return (*live)->viewModel->goals->failed(); });
    for (int redraw = 0; redraw < 3; ++redraw) {
        time.runUntilIdle();
        window.settle();
    }
    const auto shownGoals = [&] {
        std::size_t shown = 0;
        for (int id : {1, 2, 3, 7, 8, 9}) shown += window.inspector.countText("Goal " + std::to_string(id));
        return shown;
    };
    EXPECT_EQ(shownGoals(), 0u);
    EXPECT_TRUE((*live)->loadingLook());
    // Not a blank list: the failed look, the sample goals standing still under the mask.
    const auto tiles = window.inspector.findAll(
        [](const platform::Node& n) { return n.typeName() == platform::demangledTypeName(typeid(GoalTile)); });
    EXPECT_FALSE(tiles.empty());
    EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_no_achieved_goals")), 0u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_network_request_failed")), 1u);
    EXPECT_EQ(targetsTo("/v1/goal", 2), std::vector<std::string>{at("completed", 1)});

    window.window.scroll({195, 600}, {0, 400});
    showUntil(window, [&] { return window.inspector.countText("Goal 9") == 1; });
    EXPECT_EQ(goalIds((*live)->viewModel->goals.rows()), (std::vector<std::int64_t>{7, 8, 9}));
    EXPECT_EQ(shownGoals(), 3u);
    EXPECT_EQ(targetsTo("/v1/goal"),
              (std::vector<std::string>{at("in_progress", 1), at("in_progress", 2), at("completed", 1),
                                        at("completed", 1), at("completed", 2)}));
}

// A later page that fails leaves the goals shown; with the last goal still on screen, each scroll or drag at the end
// asks for that page once more, and nothing else does.
TEST_F(GoalsScreen, aFailedLaterPageIsAskedOnceMoreForEachScrollAtTheEnd) {
    const std::string second = "/v1/goal?" + period + "&page=2&status=in_progress";
    server.on("GET", "/v1/goal?" + period + "&page=1&status=in_progress", TestAnswer{.body = goalPage({1, 2}, "p2")});
    const TestAnswer down{.status = 500, .body = R"({"message":"server down"})"};
    server.onInTurn("GET", second, {down, down, TestAnswer{.body = goalPage({3})}});
    auto live = std::make_shared<std::optional<GoalsImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live), {390, 2400});
    showUntil(window, [&] { return *(*live)->viewModel->failedLoads == 1 && !*(*live)->viewModel->goals.loadingMore; });
    const auto asked = [&] {
        for (int redraw = 0; redraw < 3; ++redraw) {
            time.runUntilIdle();
            window.settle();
        }
        const auto asked = targetsTo("/v1/goal");
        return std::size_t(std::count(asked.begin(), asked.end(), second));
    };
    EXPECT_EQ(asked(), 1u);
    EXPECT_EQ(window.inspector.countText("Goal 2"), 1u);

    window.window.scroll({195, 600}, {0, 40});
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(window.inspector.countText("Goal 2"), 1u);
    EXPECT_EQ(*(*live)->viewModel->failedLoads, 2);
    window.window.scroll({195, 600}, {0, -40});  // towards the start: no ask
    EXPECT_EQ(asked(), 2u);
    window.window.drag({195, 600}, {195, 500});
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(window.inspector.countText("Goal 3"), 1u);
    window.window.scroll({195, 600}, {0, 40});  // no page after the last one
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(server.requestsTo("/v1/goal").size(), 4u);
}

TEST_F(GoalsScreen, aTileOpensTheDetailOfItsOwnGoalOnce) {
    server.on("GET", "/v1/goal/2", TestAnswer{.body = goalEnvelope(goalJson(2))});
    testing::CapturedAnalytics analytics;
    testing::FakeWindow window(screen());
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, "Goal 2"); });
    window.inspector.findText("Goal 2").tap();
    showUntil(window, [&] { return server.requestsTo("/v1/goal/2").size() == 1; });
    EXPECT_EQ(window.inspector.count<GoalDetailImpl>(), 1u);
    const auto launched = std::find_if(analytics.events.begin(), analytics.events.end(), [](const AnalyticsEvent& e) {
        return e.at("event") == "goals_goal_detail_modal_launched";
    });
    ASSERT_NE(launched, analytics.events.end());
    EXPECT_EQ(launched->at("value"), "1");

}

// A deletion that ends while another filter's first page is on its way leaves the list in its loading look: the old
// filter's goals never stand live under the new chip before its own page arrives.
TEST_F(GoalsScreen, aDeletionEndingDuringAnotherFiltersLoadLeavesTheListLoading) {
    const auto at = [](const char* status) { return "/v1/goal?" + period + "&page=1&status=" + status; };
    server.on("GET", at("in_progress"), TestAnswer{.body = goalPage({1, 2})});
    server.on("GET", at("completed"), TestAnswer{.body = goalPage({7})});
    server.on("DELETE", "/v1/goal/2", TestAnswer{.body = goalEnvelope(goalJson(2))});
    auto live = std::make_shared<std::optional<GoalsImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, "Goal 2"); });
    server.hold("DELETE", "/v1/goal/2");
    server.hold("GET", at("completed"));
    (*live)->deleteRequested(2);
    (*live)->viewModel->closedFilterState = true;
    settle();
    server.release("DELETE", "/v1/goal/2");
    settle();
    time.runUntilIdle();
    window.settle();
    EXPECT_FALSE(testing::showsEnabled(window.inspector, "Goal 1"));
    server.release("GET", at("completed"));
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, "Goal 7"); });
    EXPECT_EQ(window.inspector.countText("Goal 1"), 0u);
}

// The tile stages the goal it shows, also when the list changed just before the tap.
// A tapped tile stages the goal it shows; a second tap while one is staged changes nothing. (The window lays out
// before it hit-tests, so a tap cannot land between the list changing and the tiles being rebuilt: the tile hands on
// the goal it drew all the same.)
TEST_F(GoalsScreen, aTappedTileStagesItsGoalAndASecondTapWaits) {
    auto live = std::make_shared<std::optional<GoalsImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, "Goal 2"); });
    window.inspector.findText("Goal 2").tap();
    EXPECT_EQ((*live)->goalIndexStagedForPreview.get(), (GoalPreviewMeta{2, "1", 1}));
    window.inspector.findText("Goal 1").tap();  // a second tap while one is staged
    EXPECT_EQ((*live)->goalIndexStagedForPreview.get(), (GoalPreviewMeta{2, "1", 1}));
}

// Savings of an older period that answer after a newer period's never stand under the newer period.
TEST_F(GoalsScreen, anOlderPeriodsSavingsAnsweringLateAreDropped) {
    const std::string april = "start_date=2024-4-1&end_date=2024-4-30";
    server.on("GET", "/v1/savings?" + april, TestAnswer{.body = goalEnvelope({{"values", {{"savings", 0}}}})});
    server.hold("GET", "/v1/savings?" + period);
    auto live = std::make_shared<std::optional<GoalsImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
    settle();
    (*live)->selectDates(Period{date("2024-4-1"), date("2024-4-30")});
    settle();
    server.release("GET", "/v1/savings?" + period);
    settle();
    window.settle();
    EXPECT_EQ(server.requestsTo("/v1/savings").size(), 2u);
    EXPECT_FALSE((*live)->hasSavings());
    EXPECT_FALSE((*live)->viewModel->savings->loading());
    EXPECT_FALSE(testing::showsEnabled(window.inspector, "Allocate your savings"));
}

TEST_F(GoalsScreen, theCreateControlOpensTheNewGoalFlow) {
    server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({1, 2})});
    testing::FakeWindow window(screen());
    showUntil(window, [&] { return window.inspector.countText("Goal 2") == 1; });
    window.inspector.findText(tr("vesk_sdk_str_create_new_goal")).tap();
    showUntil(window, [&] { return window.inspector.count<CreateGoalImpl>() == 1; });
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_let’s_create_your_goal!")), 1u);
}

// A goal changed in its detail goes into the row with its id at once: also when the customer closed the sheet while
// the change was on its way, nothing waits for a later dismissal. A list read again after the sheet went keeps what
// it read: it was asked for after the change was sent.
TEST_F(GoalsScreen, aGoalChangedInItsDetailReplacesItsRowAtOnceUnlessTheListWasReadSinceTheSheetWent) {
    struct Case {
        const char* name;
        bool listReadAgain;  // the first page is read again (saved 250 → 260) while the addition is on its way
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"list only reordered", false, {"Goal 2: " + percentText(0.28), "Goal 1: " + percentText(0.25)}},
        {"list read again", true, {"Goal 1: " + percentText(0.25), "Goal 2: " + percentText(0.26)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({1, 2})});
        server.on("GET", "/v1/goal/2", TestAnswer{.body = goalEnvelope(goalJson(2))});
        auto live = std::make_shared<std::optional<GoalsImpl>>();
        testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
        showUntil(window, [&] { return window.inspector.countText("Goal 2") == 1; });
        settle();
        const std::size_t savingsLoads = server.requestsTo("/v1/savings").size();

        // Money added in the goal's detail: the detail hands back the goal of the answer and of its read again.
        window.inspector.findText("Goal 2").tap();
        showUntil(window, [&] { return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_add")); });
        server.on("POST", "/v1/goal/funds/add/2",
                  TestAnswer{.body = goalEnvelope(goalJson(2, {{"saved_amount", 280}}))});
        server.on("GET", "/v1/goal/2", TestAnswer{.body = goalEnvelope(goalJson(2, {{"saved_amount", 280}}))});
        server.hold("POST", "/v1/goal/funds/add/2");
        window.inspector.findText(tr("vesk_sdk_str_add")).tap();
        window.settle();
        platform::NativeInspector native(window.window);
        ASSERT_EQ(native.nativeViews().size(), 1u);
        ASSERT_TRUE(native.focus(*native.nativeViews().front()));
        native.type("30");
        native.resign();
        window.settle();
        window.inspector.findText(tr("vesk_sdk_str_add_money")).tap();
        ASSERT_TRUE(server.waitForRequests(1));
        // The sheet goes while the addition is on its way.
        ASSERT_TRUE(window.inspector.dismissTopSheet());
        if (c.listReadAgain) {
            Json rows = Json::array({goalJson(1), goalJson(2, {{"saved_amount", 260}})});
            server.on("GET", "/v1/goal", TestAnswer{.body = goalEnvelope(rows)});
            (*live)->sortTapped("amount", true);
            showUntil(window, [&] { return !(*live)->viewModel->goals.busy(); });
        } else {
            (*live)->viewModel->goals.edit([](std::vector<Goal>& goals) { std::reverse(goals.begin(), goals.end()); });
        }
        window.settle();
        server.release("POST", "/v1/goal/funds/add/2");
        settle();
        time.runUntilIdle();
        window.settle();
        EXPECT_EQ(progress(window), c.after);
        if (!c.listReadAgain) waitFor([&] { return server.requestsTo("/v1/savings").size() > savingsLoads; });

        // A goal no longer listed changes nothing.
        const GoalsImpl& s = **live;
        Goal changed = s.viewModel->goals.rows()[0];
        changed.id = 77;
        const std::vector<std::int64_t> ids = goalIds(s.viewModel->goals.rows());
        s.detailChanged(changed, 1);
        EXPECT_EQ(goalIds(s.viewModel->goals.rows()), ids);
        settle();
    }
}

TEST_F(GoalsScreen, aDeletionClosesTheSheetAndTellsItsOutcome) {
    struct Case {
        bool succeeds;
        bool withNotifiers;
        std::vector<std::string> notified;
        bool deletedToast;
        bool failedToast;
    };
    const Case cases[] = {
        {true, true, {"success: " + tr("vesk_sdk_str_goal_deleted_successfully")}, false, false},
        {true, false, {}, true, false},
        {false, true, {"error: " + tr("vesk_sdk_str_goal_not_deleted")}, false, false},
        {false, false, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.succeeds) + std::to_string(c.withNotifiers));
        notified.clear();
        notifiers(c.withNotifiers);
        server.on("DELETE", "/v1/goal/2",
                  c.succeeds ? TestAnswer{.body = goalEnvelope(goalJson(2))}
                             : TestAnswer{.status = 400, .body = R"({"message":"no"})"});
        // On screen: the screen showing the goals tells the outcome.
        auto live = std::make_shared<std::optional<GoalsImpl>>();
        testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
        showUntil(window, [&] { return testing::showsEnabled(window.inspector, "Goal 2"); });
        settle();
        const GoalsImpl& s = **live;
        const std::size_t savingsLoads = server.requestsTo("/v1/savings").size();
        s.goalIndexStagedForPreview.set(GoalPreviewMeta{2, "1"});
        s.deleteRequested(2);
        EXPECT_EQ(s.goalIndexStagedForPreview.get(), std::nullopt);  // at once, before the answer
        showUntil(window,
                  [&] { return !notified.empty() || s.goalDeletionSuccessful.get() || s.goalDeletionFailed.get(); });
        EXPECT_EQ(notified, c.notified);
        EXPECT_EQ(s.goalDeletionSuccessful.get(), c.deletedToast);
        EXPECT_EQ(s.goalDeletionFailed.get(), c.failedToast);
        const std::vector<std::int64_t> left = c.succeeds ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{1, 2};
        EXPECT_EQ(goalIds(s.viewModel->goals.rows()), left);
        if (c.succeeds) waitFor([&] { return server.requestsTo("/v1/savings").size() == savingsLoads + 1; });
        time.advance(3);
        window.settle();
    }
}

// A deletion whose answer was lost and whose goal could not be read again is unsettled, and held by the goals screen:
// the next "Yes, delete" (the detail asking to delete) reads the goal again first. Gone: told deleted, nothing sent.
// Still there: the deletion goes, once; a 404 to it says the first one went through since: told deleted. The read
// failing again: nothing is sent, the customer is told again that it could not be confirmed, and the goal stays listed
// with its deletion unsettled, for the next "Yes, delete" to read again.
TEST_F(GoalsScreen, aDeletionNobodyCouldDecideIsReadAgainBeforeItIsSentAgain) {
    const std::string deleted = "success: " + tr("vesk_sdk_str_goal_deleted_successfully");
    const std::string unconfirmed = "error: " + tr("vesk_sdk_str_outcome_unconfirmed");
    const TestAnswer gone{.status = 404, .body = R"({"message":"not found"})"};
    struct Case {
        const char* name;
        TestAnswer reread;
        TestAnswer deletion;
        std::size_t sentAgain;
        std::string told;
        std::vector<std::int64_t> left;
        bool unsettled;
    };
    const Case cases[] = {
        {"gone", gone, {.body = goalEnvelope(goalJson(2))}, 0, deleted, {1}, false},
        {"still there", {.body = goalEnvelope(goalJson(2))}, {.body = goalEnvelope(goalJson(2))}, 1, deleted, {1}, false},
        {"still there, then the deletion meets a 404", {.body = goalEnvelope(goalJson(2))}, gone, 1, deleted, {1}, false},
        {"the read fails again", {.status = 503, .body = R"({"message":"busy"})"}, {.body = goalEnvelope(goalJson(2))},
         0, unconfirmed, {1, 2}, true},
    };
    const auto deletions = [&] {
        std::size_t n = 0;
        for (const auto& r : server.requestsTo("/v1/goal/2")) n += r.method == "DELETE";
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRecord::shared().reset();
        notified.clear();
        notifiers(true);
        server.on("GET", "/v1/goal/2", TestAnswer{.body = goalEnvelope(goalJson(2))});
        server.on("DELETE", "/v1/goal/2", [this](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/2", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            return TestAnswer{.body = goalEnvelope(goalJson(2)), .dropConnection = true};
        });
        GoalsImpl s = screen();
        loaded(s);
        s.deleteRequested(2);
        waitFor([&] { return !notified.empty() && !s.viewModel->deletion(2)->onItsWay(); });
        ASSERT_EQ(notified, std::vector<std::string>{unconfirmed});
        ASSERT_TRUE(s.viewModel->deletion(2)->unsettled());
        EXPECT_EQ(goalIds(s.viewModel->goals.rows()), (std::vector<std::int64_t>{1, 2}));

        server.on("GET", "/v1/goal/2", c.reread);
        server.on("DELETE", "/v1/goal/2", c.deletion);
        const std::size_t sent = deletions();
        const std::size_t reads = server.requestsTo("/v1/goal/2").size();
        s.goalIndexStagedForPreview.set(GoalPreviewMeta{2, "1"});
        s.deleteRequested(2);
        EXPECT_EQ(s.goalIndexStagedForPreview.get(), std::nullopt);  // the sheet closes at once
        waitFor([&] { return notified.size() == 2 && !s.viewModel->deletion(2)->onItsWay(); });
        time.runUntilIdle();
        const auto after = server.requestsTo("/v1/goal/2");
        ASSERT_GT(after.size(), reads);
        EXPECT_EQ(after[reads].method, "GET") << "the goal is read again first";
        EXPECT_EQ(deletions() - sent, c.sentAgain);
        EXPECT_EQ(notified.back(), c.told);
        EXPECT_EQ(goalIds(s.viewModel->goals.rows()), c.left);
        EXPECT_EQ(s.viewModel->deletion(2)->unsettled(), c.unsettled);
        settle();
    }
}

TEST_F(GoalsScreen, anAllocationIsToldAndTheGoalsReload) {
    GoalsImpl s = screen();
    loaded(s);
    EXPECT_TRUE(s.hasSavings());
    s.allocationSheetIsVisible.set(true);
    s.allocationSucceeded();
    s.allocationDismissed();
    EXPECT_FALSE(s.allocationSheetIsVisible.get());
    EXPECT_FALSE(s.allocationSuccessful.get());
    time.advance(0.25);
    EXPECT_TRUE(s.allocationSuccessful.get());
    waitFor([&] { return server.requestsTo("/v1/goal").size() == 2 && server.requestsTo("/v1/savings").size() == 2; });

    notifiers(true);
    s.allocationSucceeded();
    EXPECT_EQ(notified, std::vector<std::string>{"success: " + tr("vesk_sdk_str_money_allocated_successfully")});
}

TEST_F(GoalsScreen, theAllocationNeedsSavingsAboveZero) {
    struct Case {
        Json savings;
        bool enabled;
    };
    const Case cases[] = {
        {Json::object(), false},
        {{{"values", Json::object()}}, false},
        {{{"values", {{"savings", 0}}}}, false},
        {{{"values", {{"savings", -3}}}}, false},
        {{{"values", {{"savings", 0.01}}}}, true},
    };
    for (const Case& c : cases) {
        server.on("GET", "/v1/savings", TestAnswer{.body = goalEnvelope(c.savings)});
        GoalsImpl s = screen();
        loaded(s);
        EXPECT_EQ(s.hasSavings(), c.enabled) << c.savings.dump();
    }
}

TEST_F(GoalsScreen, theFactoryGivesTheGoalListOfTheDefaultPeriod) {
    VeskSDKManager manager(server.baseUrl(), "token", "c-1", "Host");
    testing::FakeWindow window(manager.GoalsComponent());
    showUntil(window, [&] { return window.inspector.countText("Goal 2") == 1; });
    // The month so far on the manual clock.
    EXPECT_EQ(server.requestsTo("/v1/goal").front().query(),
              "start_date=2024-1-1&end_date=2024-1-15&page=1&status=in_progress");
}

// The new-goal flow's requests are the list's: a goal created after its sheet was dragged away (no close control,
// no close event) still reaches the list, which reads its goals again.
TEST_F(GoalsScreen, aGoalCreatedAfterTheNewGoalSheetWentReachesTheList) {
    auto live = std::make_shared<std::optional<GoalsImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
    showUntil(window, [&] { return window.inspector.countText("Goal 2") == 1; });
    settle();
    (*live)->newGoalSheetIsVisible.set(true);
    window.settle();
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    ASSERT_TRUE((*live)->newGoalRequests->onCreated);
    ASSERT_TRUE(window.inspector.dismissTopSheet());
    window.settle();
    EXPECT_FALSE((*live)->newGoalSheetIsVisible.get());
    const std::size_t loads = server.requestsTo("/v1/goal").size();
    (*live)->newGoalRequests->onCreated();  // what the creation does once its goal exists
    waitFor([&] { return server.requestsTo("/v1/goal").size() == loads + 1; });
    settle();
}

// Every goal write through every answer (testing::expectEveryWriteOutcomeTold). Nothing shows as saved unless it
// was done: the money stays to add, the goal stays listed, and an allocation neither tells of allocated money nor
// closes its sheet, keeping the customer's shares. After an outcome that could not be confirmed the typed amount is
// gone, so the same addition is not one tap from being sent again.
TEST_F(GoalsScreen, everyGoalWriteIsToldAsTheBackEndDidIt) {
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    // The goals as the back end holds them before any write.
    const auto storedGoals = [&] {
        for (const std::int64_t id : {1, 2})
            server.on("GET", "/v1/goal/" + std::to_string(id), TestAnswer{.body = goalEnvelope(goalJson(id))});
    };
    // A transfer of `amount` into a goal that held none.
    const auto transferOf = [](double amount) {
        return platform::Json::array({{{"type", "goals"}, {"amount", amount}}});
    };
    // The back end moved money into the goals.
    const auto raised = [&](const testsupport::RecordedRequest&) {
        for (const std::int64_t id : {1, 2})
            server.on("GET", "/v1/goal/" + std::to_string(id),
                      TestAnswer{.body = goalEnvelope(goalJson(id, {{"saved_amount", 262.5},
                                                                    {"transfers", transferOf(12.5)}}))});
    };
    // The back end shared the savings of 500 out as the allocation sent asks: evenly over goals 1 and 2, or to each
    // goal its share.
    const auto allocated = [&](const testsupport::RecordedRequest& write) {
        const platform::Json body = platform::parseJson(write.body);
        std::map<std::int64_t, double> parts;
        if (body.at("method") == "even") {
            parts = {{1, 250.0}, {2, 250.0}};
        } else {
            for (const platform::Json& goal : body.at("goals"))
                parts[goal.at("id").get<std::int64_t>()] = 500 * goal.at("perc").get<double>();
        }
        for (const auto& [id, part] : parts)
            server.on("GET", "/v1/goal/" + std::to_string(id),
                      TestAnswer{.body = goalEnvelope(
                                     goalJson(id, {{"saved_amount", 250 + part}, {"transfers", transferOf(part)}}))});
    };
    // The allocation sheet as the goals screen opens it, saved in `mode` once the goals and savings are in.
    const auto allocation = [&](SavingAllocationType mode) {
        return [&, mode](const testing::CapturedNotices& notices, bool twice) {
            storedGoals();
            GoalsImpl s = screen();
            loaded(s);
            // The screen's own list, of its period (the sheet reads its goals for the default one).
            const auto goalLoads = [&] {
                std::size_t n = 0;
                for (const auto& r : server.requestsTo("/v1/goal"))
                    n += r.path() == "/v1/goal" && r.query().starts_with(period);
                return n;
            };
            const std::size_t before = goalLoads();
            s.allocationSheetIsVisible.set(true);
            AllocateSavingsImpl sheet(config, credentials(), true, [s] { s.allocationDismissed(); },
                                      [s] { s.allocationSucceeded(); }, std::nullopt, PageMeta{"goals", credentials()});
            // Until the sheet could save: its goals and its savings are both read.
            waitFor([&] { return !sheet.viewModel->goals.busy() && sheet.canSave(); });
            sheet.allocationType.set(mode);
            if (mode == SavingAllocationType::percentage) sheet.edit(sheet.viewModel->goals.rows().front(), true);
            const std::map<std::int64_t, double> shares = sheet.percentDistribution.get();
            sheet.save();
            if (twice) sheet.save();
            waitFor([&] { return notices.heardAny() && !sheet.allocation->onItsWay(); });
            time.advance(0.25);
            settle();
            return s.allocationSuccessful.get() || !s.allocationSheetIsVisible.get() ||
                   sheet.percentDistribution.get() != shares || sheet.allocationType.get() != mode ||
                   goalLoads() != before;
        };
    };
    // The allocation sheet's save after an outcome nobody could decide: it reads the goals again first.
    const auto allocationAgain = [&](SavingAllocationType mode) {
        return [&, mode](const testing::CapturedNotices& notices, const std::function<void()>& between) {
            storedGoals();
            GoalsImpl s = screen();
            loaded(s);
            s.allocationSheetIsVisible.set(true);
            AllocateSavingsImpl sheet(config, credentials(), true, [s] { s.allocationDismissed(); },
                                      [s] { s.allocationSucceeded(); }, std::nullopt, PageMeta{"goals", credentials()});
            waitFor([&] { return !sheet.viewModel->goals.busy() && sheet.canSave(); });
            sheet.allocationType.set(mode);
            if (mode == SavingAllocationType::percentage) sheet.edit(sheet.viewModel->goals.rows().front(), true);
            sheet.save();
            waitFor([&] { return notices.heardAny() && !sheet.allocation->onItsWay(); });
            EXPECT_TRUE(sheet.allocation->unsettled());
            between();
            // The savings and goals read again after the unknown outcome come in first.
            waitFor([&] { return !sheet.viewModel->goals.busy() && sheet.canSave(); });
            sheet.save();
            waitFor([&] { return !sheet.allocation->onItsWay() && !sheet.allocation->unsettled(); });
            time.advance(0.25);
            settle();
            return s.allocationSuccessful.get() || !s.allocationSheetIsVisible.get();
        };
    };
    const std::vector<testing::WriteRow> writes = {
        {"add money", "POST", "/v1/goal/funds/add/2", goalEnvelope(goalJson(2, {{"saved_amount", 262.5}})),
         std::nullopt, {"/v1/goal/2"}, raised,
         [&](const testing::CapturedNotices& notices, bool twice) {
             storedGoals();
             std::vector<Goal> updates;
             GoalDetailImpl d(2, config, credentials(), true, nullptr, [&](Goal goal) { updates.push_back(goal); },
                              []() -> platform::Task<void> { co_return; });
             waitFor([&] { return d.viewModel->goal->loaded() && d.viewModel->shownGoal() && !d.viewModel->loading; });
             time.runUntilIdle();
             d.addTapped();
             d.amountString.set("12.5");
             d.addMoneyTapped();
             if (twice) d.addMoneyTapped();
             waitFor([&] { return !d.viewModel->addition->onItsWay(); });
             time.advance(0.25);
             time.runUntilIdle();
             if (notices.failureHeard(unconfirmed)) {
                 EXPECT_EQ(d.amountString.get(), "");
                 return d.fundAdditionSuccessful.get() || !d.addFundsSheetIsVisible.get() || !updates.empty();
             }
             // Done, the goal the host hears of holds the money.
             if (!updates.empty()) {
                 EXPECT_EQ(updates.back().savedAmount, 262.5);
             }
             return d.fundAdditionSuccessful.get() || !d.addFundsSheetIsVisible.get() ||
                    d.amountString.get() != "12.5" || !updates.empty();
         },
         [&](const testing::CapturedNotices& notices, const std::function<void()>& between) {
             storedGoals();
             GoalDetailImpl d(2, config, credentials(), true, nullptr, [](Goal) {},
                              []() -> platform::Task<void> { co_return; });
             waitFor([&] { return d.viewModel->goal->loaded() && d.viewModel->shownGoal() && !d.viewModel->loading; });
             time.runUntilIdle();
             d.addTapped();
             d.amountString.set("12.5");
             d.addMoneyTapped();
             waitFor([&] { return notices.heardAny() && !d.viewModel->addition->onItsWay(); });
             EXPECT_TRUE(d.viewModel->addition->unsettled());
             between();
             // Nothing typed: the button reads the goal again.
             d.addMoneyTapped();
             waitFor([&] {
                 return !d.viewModel->addition->onItsWay() && !d.viewModel->addition->unsettled() &&
                        d.viewModel->shownGoal()->savedAmount == 262.5;
             });
             time.advance(0.25);
             time.runUntilIdle();
             return !d.addFundsSheetIsVisible.get() && d.viewModel->goal->loaded();
         }},
        {"delete", "DELETE", "/v1/goal/2", goalEnvelope(goalJson(2)), tr("vesk_sdk_str_goal_not_deleted"),
         {"/v1/goal/2"},
         [&](const testsupport::RecordedRequest&) {
             server.on("GET", "/v1/goal/2", TestAnswer{.status = 404, .body = R"({"message":"Goal 2 was not found."})"});
         },
         [&](const testing::CapturedNotices& notices, bool twice) {
             storedGoals();
             GoalsImpl s = screen();
             loaded(s);
             s.deleteRequested(2);
             if (twice) s.deleteRequested(2);
             waitFor([&] { return notices.heardAny() || s.goalDeletionSuccessful.get() || s.goalDeletionFailed.get(); });
             time.runUntilIdle();
             return s.goalDeletionSuccessful.get() || goalIds(s.viewModel->goals.rows()) != std::vector<std::int64_t>{1, 2};
         },
         // "Yes, delete" again after an outcome nobody could decide: the goal is read again first, and is gone.
         [&](const testing::CapturedNotices& notices, const std::function<void()>& between) {
             storedGoals();
             GoalsImpl s = screen();
             loaded(s);
             s.deleteRequested(2);
             waitFor([&] { return notices.heardAny() && !s.viewModel->deletion(2)->onItsWay(); });
             EXPECT_TRUE(s.viewModel->deletion(2)->unsettled());
             between();
             s.deleteRequested(2);
             waitFor([&] { return !s.viewModel->deletion(2)->onItsWay() && !s.viewModel->deletion(2)->unsettled(); });
             time.runUntilIdle();
             return goalIds(s.viewModel->goals.rows()) == std::vector<std::int64_t>{1};
         }},
        {"allocation, even split", "POST", "/v1/goal/funds/allocate", goalPage({1, 2}),
         tr("vesk_sdk_str_network_request_failed"), {"/v1/goal/1", "/v1/goal/2"}, allocated,
         allocation(SavingAllocationType::equal), allocationAgain(SavingAllocationType::equal)},
        {"allocation by shares", "POST", "/v1/goal/funds/allocate", goalPage({1, 2}),
         tr("vesk_sdk_str_network_request_failed"), {"/v1/goal/1", "/v1/goal/2"}, allocated,
         allocation(SavingAllocationType::percentage), allocationAgain(SavingAllocationType::percentage)},
    };
    testing::expectEveryWriteOutcomeTold(server, capturedErrors, writes, [&] { time.advance(2.5); });
}

// The allocation is the customer's, not its sheet's. The sheet dragged away while its allocation is on its way and
// opened again shows it on its way (Save held) and sends nothing; the late answer closes no sheet (the one opened again
// stays up), and its outcome is told once, on the goals screen (its toast: the host has no notifier), not in the sheet
// opened again.
TEST_F(GoalsScreen, anAllocationOutlivesItsSheet) {
    const std::string allocate = tr("vesk_sdk_str_allocate_your_savings");
    const std::string save = tr("vesk_sdk_str_save");
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "done" : "refused");
        server.on("POST", "/v1/goal/funds/allocate",
                  done ? TestAnswer{.body = goalPage({1, 2})}
                       : TestAnswer{.status = 400, .body = R"({"message":"No savings left"})"});
        server.hold("POST", "/v1/goal/funds/allocate");
        const std::size_t before = server.requestsTo("/v1/goal/funds/allocate").size();
        auto live = std::make_shared<std::optional<GoalsImpl>>();
        testing::FakeWindow window(testing::BoundScreen<GoalsImpl>(screen(), live));
        showUntil(window, [&] { return testing::showsEnabled(window.inspector, allocate); });
        window.inspector.findText(allocate).tap();
        showUntil(window, [&] { return testing::showsEnabled(window.inspector, save); });
        window.inspector.findText(save).tap();
        showUntil(window, [&] { return server.heldCount() == 1; });
        ASSERT_TRUE(window.inspector.dismissTopSheet());
        window.settle();
        window.inspector.findText(allocate).tap();
        // The sheet opened again reads its goals and savings; its Save stays held by the allocation on its way.
        showUntil(window, [&] { return window.inspector.countText("Goal 1") >= 1 && window.inspector.countText(save) == 1; });
        EXPECT_FALSE(testing::showsEnabled(window.inspector, save));
        window.inspector.findText(save).tap();
        window.settle();
        server.release("POST", "/v1/goal/funds/allocate");
        showUntil(window, [&] { return !(*live)->allocation->onItsWay(); });
        time.advance(0.25);  // the screen's toast waits for a sheet's way out
        window.settle();
        EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").size() - before, 1u);
        EXPECT_TRUE((*live)->allocationSheetIsVisible.get()) << "the sheet opened again was closed";
        EXPECT_TRUE(done ? (*live)->allocationSuccessful.get() : (*live)->writeRefused.get())
            << "not told on the goals screen";
        const std::string told =
            tr(done ? "vesk_sdk_str_money_allocated_successfully" : "vesk_sdk_str_network_request_failed");
        EXPECT_EQ(window.inspector.countText(told), 1u) << "not told once";
        time.advance(3);
        window.settle();
        settle();
    }
}

}  // namespace
}  // namespace vesk

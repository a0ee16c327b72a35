// The allocation screen over a local back end: the even split, the 5 % steps and their bounds, modes keeping the
// shares, paging by scrolling to the last goal, a failed load told once, saving in each mode with the callbacks in
// order, and one allocation per burst of taps.
#include <gtest/gtest.h>

#include <atomic>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../config/ConfigFixtures.hpp"
#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "SavingsFixtures.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::goalPage;
using testing::planJson;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;

Goal goal(std::optional<std::int64_t> id, std::optional<double> total, std::optional<double> saved) {
    Goal g;
    g.id = id;
    g.label = "Goal";
    g.totalAmount = total;
    g.savedAmount = saved;
    return g;
}

class AllocationScreen : public testing::SavingsBackend {
protected:
    AllocationScreen() {
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(Json::array())});
        server.on("GET", "/v1/goal", [](const RecordedRequest& r) {
            if (r.target.ends_with("&page=1")) return TestAnswer{.body = goalPage({1, 2, 3, 4, 5, 6}, true, 9)};
            return TestAnswer{.body = goalPage({7, 8, 9}, false, 9)};
        });
        server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.body = envelope(Json::array())});
    }
    AllocateSavingsImpl screen() {
        return AllocateSavingsImpl(config, credentials(), true, [this] { calls.push_back("dismiss"); },
                                   [this] { calls.push_back("success"); }, std::nullopt,
                                   PageMeta{"goals", credentials()});
    }
    void loaded(const AllocateSavingsImpl& s) {
        waitFor([&] {
            return !s.viewModel->goals.busy() && s.viewModel->savings->loaded();
        });
        time.runUntilIdle();
    }
    // Run until the first page shows outside its placeholders: the save button takes taps.
    void settledOn(testing::FakeWindow& window) {
        SavingsBackend::settledOn(window, "vesk_sdk_str_save");
        ASSERT_EQ(window.inspector.countText("Goal 1"), 1u);
    }
    // Taps minus or plus beside the first goal's share, or beside the first share that reads `share`.
    void tapStep(testing::FakeWindow& window, bool up, const std::string& share = "") {
        auto shares = window.inspector.findAll([&](const platform::Node& n) {
            if (n.typeName() != "Text") return false;
            return share.empty() ? n.text().find(" %") != std::string::npos : n.text() == share;
        });
        ASSERT_FALSE(shares.empty());
        const auto first = *std::min_element(shares.begin(), shares.end(), [](const auto& a, const auto& b) {
            return a.frame().minY() < b.frame().minY();
        });
        const platform::Rect frame = first.frame();
        window.window.tap({up ? frame.maxX() + 13 : frame.minX() - 13, frame.midY()});
        window.settle();
    }
    std::size_t pageRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.requestsTo("/v1/goal")) n += r.path() == "/v1/goal";
        return n;
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    testing::CapturedAnalytics analytics;
    std::vector<std::string> calls;
};

TEST_F(AllocationScreen, theEvenSplitIsTheShareCappedAtEachGoalsNeed) {
    struct Case {
        const char* name;
        std::optional<double> savings;
        std::optional<std::int64_t> count;
        Goal goal;
        std::optional<double> shown;
    };
    const Case cases[] = {
        {"a quarter of 1000", 1000, 4, goal(1, 5000, 0), 250},
        {"no count: all of it, capped", 1000, std::nullopt, goal(1, 5000, 4800), 200},
        {"no count: all of it", 1000, std::nullopt, goal(1, 5000, 0), 1000},
        {"need below the share", 250, std::nullopt, goal(1, 5000, 4900), 100},
        {"need equal to the share", 250, std::nullopt, goal(1, 5000, 4750), 250},
        // 100.3 - 100.2 is 0.09999999999999432 as doubles.
        {"a need in cents", 1000, 4, goal(1, 100.3, 100.2), 0.1},
        {"no target, nothing saved", 1000, 4, goal(1, std::nullopt, std::nullopt), 0},
        {"saved past its target", 1000, 4, goal(1, 5000, 5600), 0},
        {"a count of 0", 1000, 0, goal(1, 5000, 4000), 1000},
        {"no savings", 0, 4, goal(1, 5000, 0), std::nullopt},
        {"negative savings", -20, 4, goal(1, 5000, 0), std::nullopt},
        {"no identifier", 1000, 4, goal(std::nullopt, 5000, 0), std::nullopt},
    };
    auto s = screen();
    loaded(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.viewModel->savings.state = Read<std::optional<Savings>>::answered(Savings{std::nullopt, SavingsValues{.savings = c.savings}});
        s.viewModel->totalGoalCount = c.count;
        EXPECT_EQ(AllocateSavingsImpl::equalAmount(c.goal, s.equalShare()), c.shown);
        EXPECT_EQ(s.editValue(c.goal, s.equalShare()), c.shown);
    }
    s.viewModel->savings.state = Read<std::optional<Savings>>::answered(Savings{std::nullopt, SavingsValues{.savings = 900.0}});
    s.viewModel->totalGoalCount = 9;
    const auto even = s.equalDistribution();
    EXPECT_EQ(even.size(), 6u);  // the loaded goals only
    EXPECT_EQ(even.at(1), 100.0);
}

// The close mark is the kit's own, whatever the host ships under its name.
TEST_F(AllocationScreen, theCloseMarkIsTheKitsOwn) {
    testing::TemporaryBundles bundles;
    testing::TemporaryBundles::write(bundles.host() / "vesk_sdk_asset_close.svg", testing::svgOfHeight(71));
    testing::FakeWindow window(screen());
    settledOn(window);
    EXPECT_EQ(testing::picturesOfHeight(window.inspector, 71), 0u);
    EXPECT_EQ(window.inspector.findAccessibilityLabel("close").frame().height(), 24 + 2 * 8);
}

TEST_F(AllocationScreen, sharesMoveInStepsOfFivePercentWithinTheirBounds) {
    auto s = screen();
    loaded(s);
    const Goal first = goal(1, 5000, 0);
    const Goal second = goal(2, 5000, 0);
    const auto share = [&](std::int64_t id) {
        const auto& shares = s.percentDistribution.get();
        return shares.contains(id) ? shares.at(id) : 0.0;
    };
    s.edit(first, false);  // nothing to take back
    EXPECT_EQ(share(1), 0.0);
    EXPECT_EQ(s.percentLeft.get(), 1.0);
    s.edit(first, true);
    EXPECT_EQ(share(1), 0.05);
    EXPECT_EQ(s.percentLeft.get(), 0.95);
    s.edit(second, true);
    EXPECT_EQ(s.percentLeft.get(), 0.9);  // 0.95 - 0.05 re-rounded
    s.edit(first, false);
    EXPECT_EQ(share(1), 0.0);
    EXPECT_EQ(s.percentLeft.get(), 0.95);
    s.edit(second, false);
    EXPECT_EQ(s.percentLeft.get(), 1.0);

    for (int i = 0; i < 21; ++i) s.edit(first, true);  // the last one is refused
    EXPECT_EQ(share(1), 1.0);
    EXPECT_EQ(s.percentLeft.get(), 0.0);
    s.edit(second, true);
    EXPECT_EQ(share(2), 0.0);
    s.edit(first, false);
    EXPECT_EQ(share(1), 0.95);
    EXPECT_EQ(s.percentLeft.get(), 0.05);
    for (int i = 0; i < 19; ++i) s.edit(first, false);
    EXPECT_EQ(share(1), 0.0);
    EXPECT_EQ(s.percentLeft.get(), 1.0);

    s.edit(goal(std::nullopt, 5000, 0), true);  // a goal without identifier takes no share
    EXPECT_EQ(s.percentLeft.get(), 1.0);
}

TEST_F(AllocationScreen, switchingModesKeepsTheShares) {
    testing::FakeWindow window(screen(), platform::Size{390, 1600});
    settledOn(window);
    EXPECT_EQ(window.inspector.countText(percentText(0.0)), 0u);  // equal mode: amounts, no shares
    window.inspector.findText(tr("vesk_sdk_str_percentages")).tap();
    window.settle();
    EXPECT_EQ(analytics.names().back(), "goals_goal_allocate_savings_percentage_tapped");
    EXPECT_EQ(window.inspector.countText(percentText(0.0)), 6u);
    tapStep(window, true);
    EXPECT_EQ(window.inspector.countText(percentText(0.05)), 1u);
    EXPECT_EQ(analytics.names().back(), "goal_allocate_savings_goal_plus_button_tapped");
    window.inspector.findText(tr("vesk_sdk_str_add_equally")).tap();
    window.settle();
    EXPECT_EQ(window.inspector.countText(percentText(0.05)), 0u);
    window.inspector.findText(tr("vesk_sdk_str_add_equally")).tap();  // already chosen: nothing changes
    window.settle();
    EXPECT_EQ(analytics.names().back(), "goals_goal_allocate_savings_add_equally_tapped");
    window.inspector.findText(tr("vesk_sdk_str_percentages")).tap();
    window.settle();
    EXPECT_EQ(window.inspector.countText(percentText(0.05)), 1u);  // the share came back with the mode
    tapStep(window, false);
    tapStep(window, false);  // nothing left to take back
    EXPECT_EQ(window.inspector.countText(percentText(0.0)), 6u);
}

// While the shares are sent the rows show placeholders whose ids are real goals': they take no step, and a failed
// save leaves the shares the customer chose.
TEST_F(AllocationScreen, whileTheSharesAreSavedNoRowTakesAStep) {
    server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.status = 400, .body = R"({"message":"Nothing left."})"});
    testing::FakeWindow window(screen(), platform::Size{390, 1600});
    settledOn(window);
    window.inspector.findText(tr("vesk_sdk_str_percentages")).tap();
    window.settle();
    tapStep(window, true);
    ASSERT_EQ(window.inspector.countText(percentText(0.05)), 1u);
    server.hold("POST", "/v1/goal/funds/allocate");
    window.inspector.findText(tr("vesk_sdk_str_save")).tap();
    settle();
    window.settle();
    // The list is in its loading look: masked placeholders, no share to step.
    EXPECT_EQ(window.inspector.countText(percentText(0.05)), 0u);
    EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_save")));
    server.release("POST", "/v1/goal/funds/allocate");
    settle();
    window.settle();
    EXPECT_EQ(window.inspector.countText(percentText(0.05)), 1u);
    EXPECT_EQ(window.inspector.countText(percentText(0.10)), 0u);
    EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").at(0).body,
              R"({"goals":[{"id":1,"perc":0.05}],"method":"perc","source":"savings"})");
}

TEST_F(AllocationScreen, scrollingToTheLastGoalAsksForTheNextPage) {
    testing::FakeWindow window(screen());
    settledOn(window);
    time.advance(0.3);
    EXPECT_EQ(pageRequests(), 1u);  // the last loaded goal is not in view yet
    // A scroll, and whatever page it asked for arrived and shown: the count is the screen's, not the network's.
    const auto scroll = [&] {
        window.window.scroll({195, 600}, {0, 300});
        window.settle();
        settle();
        window.settle();
    };
    for (int i = 0; i < 20 && pageRequests() < 2; ++i) {
        scroll();
        time.advance(0.3);
    }
    ASSERT_EQ(pageRequests(), 2u);
    EXPECT_TRUE(server.requestsTo("/v1/goal").back().target.ends_with("&page=2"));
    // The next page's goals join the list below the ones shown.
    for (int i = 0; i < 20 && window.inspector.countText("Goal 9") == 0; ++i) scroll();
    EXPECT_EQ(window.inspector.countText("Goal 9"), 1u);
    time.advance(0.3);
    settle();
    EXPECT_EQ(pageRequests(), 2u);  // the last page announced no further one
}

// The reload after an allocation by share fails: no goal of the list before stays on show (its saved amounts may be
// stale), the list keeps its loading look and redraws ask for nothing; a scroll at the end asks for the first page
// again, and the pages follow in order.
TEST_F(AllocationScreen, aFailedReloadLeavesNoOldGoalAndAScrollAtTheEndAsksItAgain) {
    auto firstPages = std::make_shared<std::atomic<int>>(0);
    server.on("GET", "/v1/goal", [firstPages](const RecordedRequest& r) {
        if (!r.target.ends_with("&page=1")) return TestAnswer{.body = goalPage({7, 8, 9}, false, 9)};
        if (++*firstPages == 2) return TestAnswer{.status = 500, .body = R"({"message":"down"})"};
        return TestAnswer{.body = goalPage({1, 2, 3, 4, 5, 6}, true, 9)};
    });
    server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.status = 400, .body = R"({"message":"Nothing left."})"});
    testing::FakeWindow window(screen(), platform::Size{390, 1600});
    settledOn(window);
    const auto redraws = [&] {
        for (int redraw = 0; redraw < 3; ++redraw) {
            time.advance(0.3);
            settle();
            window.settle();
        }
    };
    redraws();
    ASSERT_EQ(window.inspector.countText("Goal 9"), 1u);
    window.inspector.findText(tr("vesk_sdk_str_percentages")).tap();
    window.settle();
    tapStep(window, true);
    window.inspector.findText(tr("vesk_sdk_str_save")).tap();
    redraws();
    ASSERT_EQ(*firstPages, 2);
    const auto shownGoals = [&] {
        std::size_t shown = 0;
        for (int id = 1; id <= 9; ++id) shown += window.inspector.countText("Goal " + std::to_string(id));
        return shown;
    };
    EXPECT_EQ(shownGoals(), 0u);
    EXPECT_EQ(pageRequests(), 3u);

    // Towards the end until the list moves no more: only that last scroll, made with the end in view, asks.
    for (int scroll = 0; scroll < 10 && window.window.scroll({195, 900}, {0, 5000}); ++scroll) redraws();
    redraws();
    EXPECT_GE(shownGoals(), 6u);
    // The first page's goals came into view; its last one asks for the next page, and a scroll brings it in.
    window.window.scroll({195, 900}, {0, 40});
    redraws();
    EXPECT_EQ(shownGoals(), 9u);
    std::vector<std::string> pages;
    for (const auto& r : server.requestsTo("/v1/goal"))
        if (r.path() == "/v1/goal") pages.push_back(r.target.substr(r.target.rfind('&') + 1));
    EXPECT_EQ(pages, (std::vector<std::string>{"page=1", "page=2", "page=1", "page=1", "page=2"}));
}

TEST_F(AllocationScreen, aFailedLoadIsToldOnce) {
    testing::expectFailedLoadsToldOnce<AllocateSavingsImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/goal", answer); }, [this] { return screen(); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

// Nothing is allocated over goals or savings the customer never saw: after a failed first page of goals, or failed
// savings, the figures keep their loading look (no "0" total, no sample goal with a share), and Save, or the failed
// look, tapped, reads what failed again and sends nothing. Once that read has loaded them, Save allocates.
TEST_F(AllocationScreen, aFailedReadLeavesNothingToSaveUntilItLoads) {
    for (const char* path : {"/v1/goal", "/v1/savings"}) {
        for (const bool tapTheLook : {false, true}) {
            SCOPED_TRACE(std::string(path) + (tapTheLook ? ", the failed look tapped" : ", Save tapped"));
            server.reset();
            server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(Json::array())});
            server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson())});
            server.on("GET", "/v1/goal", TestAnswer{.body = goalPage({1, 2, 3}, false, 3)});
            server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.body = envelope(Json::array())});
            server.onInTurn("GET", path,
                            {TestAnswer{.status = 500, .body = R"({"message":"down"})"},
                             std::string(path) == "/v1/goal" ? TestAnswer{.body = goalPage({1, 2, 3}, false, 3)}
                                                              : TestAnswer{.body = envelope(planJson())}});
            const auto live = std::make_shared<std::optional<AllocateSavingsImpl>>();
            auto window =
                std::make_unique<testing::FakeWindow>(testing::BoundScreen<AllocateSavingsImpl>(screen(), live));
            waitFor([&] {
                window->settle();
                return server.requestsTo(path).size() == 1;
            });
            settle();
            window->settle();
            for (int id = 1; id <= 3 && std::string(path) == "/v1/goal"; ++id)
                EXPECT_EQ(window->inspector.countText("Goal " + std::to_string(id)), 0u);
            ASSERT_TRUE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_save")));
            if (tapTheLook) {
                // The failure's toast goes first: it would take the tap.
                time.advance(3);
                window->settle();
                ASSERT_GT(window->inspector.count<RedactedMask>(), 0u);
                window->inspector.find<RedactedMask>().tap();
            } else {
                window->inspector.findText(tr("vesk_sdk_str_save")).tap();
            }
            settledOn(*window);
            EXPECT_EQ(server.requestsTo(path).size(), 2u) << "read again";
            EXPECT_TRUE(server.requestsTo("/v1/goal/funds/allocate").empty());
            window->inspector.findText(tr("vesk_sdk_str_save")).tap();
            settle();
            EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").size(), 1u);
            time.advance(3);
            settle();
        }
    }
}

TEST_F(AllocationScreen, savesInEachModeAndTellsTheOpenerInOrder) {
    auto s = screen();
    loaded(s);
    s.save();
    waitFor([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "dismiss"}));
    EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").back().body, R"({"method":"even","source":"savings"})");

    s.allocationType.set(SavingAllocationType::percentage);
    s.edit(goal(2, 5000, 0), true);
    s.edit(goal(2, 5000, 0), true);
    s.edit(goal(42, 5000, 0), true);  // a goal no longer listed keeps its share, and it is sent
    s.save();
    waitFor([&] { return calls.size() == 4; });
    EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").back().body,
              R"({"goals":[{"id":2,"perc":0.1},{"id":42,"perc":0.05}],"method":"perc","source":"savings"})");

    server.on("POST", "/v1/goal/funds/allocate", TestAnswer{.status = 400, .body = R"({"message":"Nothing left."})"});
    s.save();
    waitFor([&] { return !s.allocation->onItsWay() && server.requestsTo("/v1/goal/funds/allocate").size() == 3; });
    waitFor([&] { return !s.allocation->onItsWay(); });
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(s.saveFailed.get());
    EXPECT_EQ(s.allocationType.get(), SavingAllocationType::percentage);
    EXPECT_EQ(s.percentLeft.get(), 0.85);
}

TEST_F(AllocationScreen, aBurstOfTapsAllocatesOnce) {
    auto held = gate();
    server.on("POST", "/v1/goal/funds/allocate", [held](const RecordedRequest&) {
        held->wait();
        return TestAnswer{.body = envelope(Json::array())};
    });
    auto s = screen();
    loaded(s);
    s.save();
    s.save();
    waitFor([&] { return server.requestsTo("/v1/goal/funds/allocate").size() == 1; });
    s.save();
    held->open();
    waitFor([&] { return calls.size() == 2; });
    EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").size(), 1u);
}

}  // namespace
}  // namespace vesk

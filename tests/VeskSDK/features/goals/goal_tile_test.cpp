// The goal tile's states: what the end of its top row shows outside and inside the allocation edit mode, the minus
// and plus controls with their reports, and which taps reach the caller.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalFixtures.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/features/goals/GoalTile.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"

namespace vesk {
namespace {

using platform::Json;

class GoalTileTest : public testing::GoalBackend {
protected:
    // Decodes goalJson(7, changes) from its dumped text, so the tile gets a Goal decoded the way
    // an answer would be. Minus and plus steps are recorded as the goal's id with up false or
    // true. Taps on the card only bump the counter.
    GoalTile tile(const Json& changes, bool editMode, std::optional<double> editValue,
                  std::optional<SavingAllocationType> type) {
        return GoalTile(platform::decodeJson<Goal>(testing::goalJson(7, changes).dump()), config, credentials(),
                        editMode, editValue, type, [this](Goal goal, bool up) { steps.emplace_back(*goal.id, up); },
                        nullptr, [this] { ++taps; }, "goal_tile", testing::pageMeta("goals"));
    }
    // Only a Text with a blank before the percent sign counts, so amount texts are never picked
    // up.
    static std::vector<platform::InspectedView> percentTexts(testing::FakeWindow& window) {
        return window.inspector.findAll(
            [](const platform::Node& n) { return n.typeName() == "Text" && n.text().find(" %") != std::string::npos; });
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    // Steps in the order the tile reported them, across every tile a test builds.
    std::vector<std::pair<std::int64_t, bool>> steps;
    int taps = 0;
};

TEST_F(GoalTileTest, theTopRowEndsWithProgressShareOrAllocatedAmount) {
    struct Case {
        const char* name;
        Json changes;
        bool editMode;
        std::optional<double> editValue;
        std::optional<SavingAllocationType> type;
        const char* percent;  // the one "… %" text, or none
        std::size_t amounts;  // saved and target, and the allocated amount in edit mode
    };
    // The fixture goal saves 250, and 25 % puts its total at 1000. Without a total, the total
    // counts as 1: 250 / 1 gives 25000 %. In edit mode, a percentage share of 0.05 shows as 5 %,
    // and no share shows as 0 %. Any other edit mode shows the allocated amount as a third
    // AmountView instead of a percent text.
    const Case cases[] = {
        {"progress", Json::object(), false, std::nullopt, std::nullopt, "25 %", 2},
        {"no total", {{"total_amount", nullptr}}, false, std::nullopt, std::nullopt, "25000 %", 2},
        {"beyond the total", {{"saved_amount", 300}, {"total_amount", 200}}, false, std::nullopt, std::nullopt, "150 %", 2},
        {"nothing towards nothing", {{"saved_amount", 0}, {"total_amount", 0}}, false, std::nullopt, std::nullopt, "0 %", 2},
        {"something towards nothing", {{"saved_amount", 20}, {"total_amount", 0}}, false, std::nullopt, std::nullopt,
         "100 %", 2},
        {"share", Json::object(), true, 0.05, SavingAllocationType::percentage, "5 %", 2},
        {"no share yet", Json::object(), true, std::nullopt, SavingAllocationType::percentage, "0 %", 2},
        {"equal amount", Json::object(), true, 125.5, SavingAllocationType::equal, nullptr, 3},
        {"saved amount", Json::object(), true, std::nullopt, std::nullopt, nullptr, 3},
        {"no amount", {{"saved_amount", nullptr}}, true, std::nullopt, SavingAllocationType::equal, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeWindow window(tile(c.changes, c.editMode, c.editValue, c.type));
        // The tile is inspected only after the window has laid it out.
        window.settle();
        const auto percents = percentTexts(window);
        if (c.percent) {
            ASSERT_EQ(percents.size(), 1u);
            // The case's text goes through percentText, so it is compared in the tile's own
            // formatting.
            EXPECT_EQ(percents.front().text(), percentText(std::string_view(c.percent)));
        } else {
            EXPECT_TRUE(percents.empty());
        }
        EXPECT_EQ(window.inspector.count<AmountView>(), c.amounts);
    }
}

TEST_F(GoalTileTest, stepsReachTheCallerWithTheGoalAndTheCardOnlyOutsideEditMode) {
    testing::CapturedAnalytics analytics;
    // An unlabelled goal shows what the reports carry when there is no label.
    for (const bool labelled : {true, false}) {
        testing::FakeWindow window(
            tile(labelled ? Json::object() : Json{{"label", nullptr}}, true, 0.1, SavingAllocationType::percentage));
        window.settle();
        const platform::Rect share = percentTexts(window).front().frame();
        // A tap 13 points left of the share reaches the minus control and gives a step down, then
        // one the same distance right gives a step up.
        window.window.tap({share.minX() - 13, share.midY()});
        window.window.tap({share.maxX() + 13, share.midY()});
        window.settle();
        // The card is found by its label text, so it can only be tapped when labelled.
        if (labelled) window.inspector.findText("Goal 7").tap();
        window.settle();
    }
    // Both rounds give minus then plus, and the id is 7 even without a label.
    EXPECT_EQ(steps, (std::vector<std::pair<std::int64_t, bool>>{{7, false}, {7, true}, {7, false}, {7, true}}));
    EXPECT_EQ(taps, 0);  // the card does not react in edit mode
    std::vector<std::string> reported;
    for (const auto& e : analytics.events)
        if (e.at("event").ends_with("_button_tapped")) reported.push_back(e.at("event") + "=" + e.at("value"));
    // The value is the goal's label, and empty when there is none.
    EXPECT_EQ(reported, (std::vector<std::string>{"goals_goal_minus_button_tapped=Goal 7",
                                                  "goals_goal_plus_button_tapped=Goal 7",
                                                  "goals_goal_minus_button_tapped=",
                                                  "goals_goal_plus_button_tapped="}));

    // Outside edit mode, the same tap on the label reaches the caller.
    testing::FakeWindow window(tile(Json::object(), false, std::nullopt, std::nullopt));
    window.settle();
    window.inspector.findText("Goal 7").tap();
    window.settle();
    // Exactly one, since the edit-mode taps above added none.
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace vesk

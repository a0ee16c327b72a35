// Renders the goal screens with real fonts over the local back end, to PNG files for people to look at: the list
// (placeholders, loaded, no achieved goal, intro), the detail (loaded, add-money popup, transfers sheet) and the
// tile's states, each light, dark and right to left. Files go to $VESK_SCREENSHOTS_DIR (or a temporary
// directory); the test checks only that each file was written.
#include <gtest/gtest.h>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goals/GoalDetailImpl.hpp"
#include "VeskSDK/features/goals/GoalTile.hpp"
#include "VeskSDK/features/goals/GoalsImpl.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::goalEnvelope;
using testing::goalJson;
using testsupport::TestAnswer;

Json transfers() {
    return Json::array({{{"type", "goals"}, {"amount", 1500}, {"timestamp", "2024-03-01T09:00:00.5Z"}},
                        {{"type", "savings"}, {"amount", 320.75}, {"timestamp", "2024-02-14T18:30:00.123456Z"}},
                        {{"type", "goals"}, {"amount", 2000}, {"timestamp", "2024-01-31T12:00:00Z"}}});
}

Json goals() {
    return Json::array({goalJson(1, {{"label", "Summer in Japan"}, {"total_amount", 15000}, {"saved_amount", 6200}}),
                        goalJson(2, {{"label", "Emergency fund"}, {"total_amount", 30000}, {"saved_amount", 12000},
                                     {"deadline", "2026-01"}}),
                        goalJson(3, {{"label", "Car down payment"}, {"total_amount", 40000}, {"saved_amount", 0}}),
                        goalJson(4, {{"label", "Nothing planned"}, {"total_amount", 0}, {"saved_amount", 0}})});
}

struct Look {
    const char* suffix;
    platform::ColorScheme scheme;
    platform::LayoutDirection direction;
};
const Look looks[] = {{"", platform::ColorScheme::light, platform::LayoutDirection::leftToRight},
                      {"_dark", platform::ColorScheme::dark, platform::LayoutDirection::leftToRight},
                      {"_rtl", platform::ColorScheme::light, platform::LayoutDirection::rightToLeft}};

platform::Task<void> noDeletion() { co_return; }

class GoalsGallery : public testing::GoalBackend {
protected:
    GoalsGallery() {
        server.on("GET", "/v1/goal", TestAnswer{.body = goalEnvelope(goals())});
        server.on("GET", "/v1/goal/1", TestAnswer{.body = goalEnvelope(goalJson(
                                                      1, {{"label", "Summer in Japan"}, {"transfers", transfers()},
                                                          {"account", {{"name", "Savings Account 8830"}}}}))});
    }
    platform::AnyView onBackground(platform::AnyView view, platform::ColorScheme scheme) const {
        return view.frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
            .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)).ignoresSafeArea());
    }
    // Renders the view in each look once `ready` holds for what the window shows, after `prepare` (taps).
    using Probe = std::function<bool(platform::Inspector&)>;
    void render(const std::string& name, const std::function<platform::AnyView()>& make, const Probe& ready,
                const std::function<void(platform::Window&, platform::Inspector&)>& prepare = nullptr) {
        for (const Look& look : looks) {
            SCOPED_TRACE(name + look.suffix);
            platform::Window window(onBackground(make(), look.scheme), {390, 844}, 2);
            platform::Inspector inspector(window);
            window.setColorScheme(look.scheme);
            window.setLayoutDirection(look.direction);
            window.setSafeAreaInsets({47, 0, 34, 0});
            waitFor([&] {
                window.layout();
                return ready(inspector);
            });
            if (prepare) prepare(window, inspector);
            for (int pass = 0; pass < 3; ++pass) {
                time.runUntilIdle();
                window.layout();
            }
            const auto file = testing::screenshotsDir() / (name + look.suffix + ".png");
            ASSERT_TRUE(window.savePng(file.string())) << file;
        }
    }

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(GoalsGallery, rendersTheGoalListStates) {
    const auto make = [&] { return platform::AnyView(GoalsImpl(config, credentials(), march())); };
    const auto shows = [](std::string text) {
        return [text](platform::Inspector& inspector) { return inspector.countText(text) > 0; };
    };
    render("goals_loaded", make, shows("Car down payment"));
    render("goals_no_achieved", make, shows("Car down payment"), [&](platform::Window& window, platform::Inspector& inspector) {
        server.on("GET", "/v1/goal", TestAnswer{.body = goalEnvelope(Json::array())});
        inspector.findText(tr("vesk_sdk_str_achieved")).tap();
        waitFor([&] {
            window.layout();
            return inspector.countText(tr("vesk_sdk_str_no_achieved_goals")) > 0;
        });
        server.on("GET", "/v1/goal", TestAnswer{.body = goalEnvelope(goals())});
    });
    server.on("GET", "/v1/goal", TestAnswer{.body = goalEnvelope(Json::array())});
    render("goals_intro", make, shows(tr("vesk_sdk_str_unlock_savings_potential")));
    // The first page held back: the placeholder goals shimmer under the header.
    server.on("GET", "/v1/goal", gate.holding(TestAnswer{.body = goalEnvelope(goals())}));
    render("goals_placeholders", make, shows(tr("vesk_sdk_str_your_goals")));
    gate.release();
}

TEST_F(GoalsGallery, rendersTheGoalDetail) {
    const auto make = [&] {
        return platform::AnyView(
            GoalDetailImpl(1, config, credentials(), true, nullptr, nullptr, [] { return noDeletion(); }));
    };
    const auto loaded = [](platform::Inspector& inspector) { return inspector.countText("Summer in Japan") > 0; };
    const auto tapping = [&](std::string text) {
        return [&, text](platform::Window& window, platform::Inspector& inspector) {
            inspector.findText(text).tap();
            window.layout();
        };
    };
    render("goal_detail", make, loaded);
    render("goal_detail_add_money", make, loaded, tapping(tr("vesk_sdk_str_add")));
    render("goal_detail_transfers", make, loaded, tapping(tr("vesk_sdk_str_view_all")));
}

TEST_F(GoalsGallery, rendersTheTileStates) {
    const auto tile = [&](const Json& json, bool editMode, std::optional<double> value,
                          std::optional<SavingAllocationType> type) {
        return platform::AnyView(GoalTile(platform::decodeJson<Goal>(json.dump()), config, credentials(), editMode, value,
                                          type, [](Goal, bool) {}, nullptr, nullptr, "goal_tile",
                                          testing::pageMeta("gallery")))
            .padding(platform::Edges::horizontal, 16);
    };
    render("goal_tiles",
           [&] {
               return platform::AnyView(platform::VStack(
                   platform::HorizontalAlignment::center, 12,
                   {tile(goalJson(1), false, std::nullopt, std::nullopt),
                    tile(goalJson(2, {{"saved_amount", 300}, {"total_amount", 200}, {"label", "Beyond the target"}}),
                         false, std::nullopt, std::nullopt),
                    tile(goalJson(3, {{"type", nullptr}, {"deadline", nullptr}, {"label", "No type, no deadline"}}),
                         false, std::nullopt, std::nullopt),
                    tile(goalJson(4, {{"total_amount", 0}, {"saved_amount", 0}, {"label", "Nothing to save"}}), false,
                         std::nullopt, std::nullopt),
                    tile(goalJson(5, {{"label", "Allocated equally"}}), true, 125.5, SavingAllocationType::equal),
                    tile(goalJson(6, {{"label", "Allocated by share"}}), true, 0.35,
                         SavingAllocationType::percentage)}));
           },
           [](platform::Inspector&) { return true; });
}

}  // namespace
}  // namespace vesk

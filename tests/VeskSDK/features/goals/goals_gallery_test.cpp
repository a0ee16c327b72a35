// Renders the goal screens with real fonts over the local back end and compares each picture with its reference:
// the list (placeholders, loaded, no achieved goal, intro, failed first load), the detail (loaded, add-money popup,
// transfers sheet, failed load), the transfers list after a failed load and the tile's states, each light, dark and
// right to left.
#include <gtest/gtest.h>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goals/GoalDetailImpl.hpp"
#include "VeskSDK/features/goals/GoalTile.hpp"
#include "VeskSDK/features/goals/GoalTransactionListView.hpp"
#include "VeskSDK/features/goals/GoalsImpl.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Stack.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::goalEnvelope;
using testing::goalJson;
using testsupport::TestAnswer;

// What went into the first goal: its saved amount, 6,200, as the goal list and its detail show it.
Json transfers() {
    return Json::array({{{"type", "goals"}, {"amount", 1500}, {"timestamp", "2024-03-01T09:00:00.5Z"}},
                        {{"type", "savings"}, {"amount", 320.75}, {"timestamp", "2024-02-14T18:30:00.123456Z"}},
                        {{"type", "goals"}, {"amount", 4379.25}, {"timestamp", "2024-01-31T12:00:00Z"}}});
}

// A goal whose type has its picture for each scheme, both served by the local back end.
Json goal(std::int64_t id, const Json& changes = Json::object()) {
    Json record = goalJson(id, changes);
    if (record.contains("type") && record["type"].is_object()) record["type"]["icon_dark"] = "/media/travel_dark.png";
    return record;
}

// A suitcase-blue badge where the type's picture goes.
std::string travelBadge(const std::string& colour) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" rx="14" fill=")" +
           colour + R"("/><rect x="18" y="24" width="28" height="22" rx="4" fill="white"/><rect x="26" y="17" )"
                    R"(width="12" height="9" rx="3" fill="none" stroke="white" stroke-width="3"/></svg>)";
}

Json goals() {
    return Json::array({goal(1, {{"label", "Summer in Japan"}, {"total_amount", 15000}, {"saved_amount", 6200}}),
                        goal(2, {{"label", "Emergency fund"}, {"total_amount", 30000}, {"saved_amount", 12000},
                                 {"deadline", "2026-01"}}),
                        goal(3, {{"label", "Car down payment"}, {"total_amount", 40000}, {"saved_amount", 0}}),
                        goal(4, {{"label", "Nothing planned"}, {"total_amount", 0}, {"saved_amount", 0}})});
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
        server.on("GET", "/media/travel.png", TestAnswer{.body = travelBadge("#2E86DE"), .contentType = "image/svg+xml"});
        server.on("GET", "/media/travel_dark.png",
                  TestAnswer{.body = travelBadge("#5FA8EE"), .contentType = "image/svg+xml"});
        // The sample goals of the list's loading look have types without an icon, whose address is then the host's
        // root: a picture there too, so the placeholder tiles show the shape of their type's icon.
        server.on("GET", "/", TestAnswer{.body = travelBadge("#2E86DE"), .contentType = "image/svg+xml"});
        // The detail takes its title's picture from the catalogue of types, by whole address.
        server.on("GET", "/v1/goal/type",
                  TestAnswer{.body = goalEnvelope(Json::array({{{"id", 1},
                                                                {"label", "Travel"},
                                                                {"icon", server.url("/media/travel.png")},
                                                                {"icon_dark", server.url("/media/travel_dark.png")}}}))});
        server.on("GET", "/v1/goal/1", TestAnswer{.body = goalEnvelope(goal(
                                                      1, {{"label", "Summer in Japan"}, {"transfers", transfers()},
                                                          {"total_amount", 15000}, {"saved_amount", 6200},
                                                          {"account", {{"name", "Savings Account 8830"}}}}))});
    }
    platform::AnyView onBackground(platform::AnyView view, platform::ColorScheme scheme) const {
        return view.frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
            .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)).ignoresSafeArea());
    }
    // Renders the view in each look once `ready` holds for what the window shows, after `prepare` (taps).
    using Probe = std::function<bool(platform::Inspector&)>;
    // `rtlLanguage`: the right-to-left look also on a device in a right-to-left language, which the kit's sheets
    // follow (the host's direction alone leaves them left to right).
    void render(const std::string& name, const std::function<platform::AnyView()>& make, const Probe& ready,
                const std::function<void(platform::Window&, platform::Inspector&)>& prepare = nullptr,
                platform::Size size = {390, 844}, bool rtlLanguage = false) {
        for (std::size_t at = 0; at < std::size(looks); ++at) {
            if (!testsupport::drawsLook(name, at, std::size(looks))) continue;
            const Look& look = looks[at];
            SCOPED_TRACE(name + look.suffix);
            const bool arabic = rtlLanguage && look.direction == platform::LayoutDirection::rightToLeft;
            platform::DeviceSettings::setCurrent(platform::DeviceSettings(arabic ? "ar_AE" : "en_US", "gregorian",
                                                                          "UTC", {"en"}));
            platform::Window window(onBackground(make(), look.scheme), size, 2);
            platform::Inspector inspector(window);
            window.setColorScheme(look.scheme);
            window.setLayoutDirection(look.direction);
            window.setSafeAreaInsets({47, 0, 34, 0});
            waitFor([&] {
                window.layout();
                return ready(inspector);
            });
            if (prepare) prepare(window, inspector);
            testsupport::settleWindow(window);
            testsupport::expectMatchesReference(window, name + look.suffix);
        }
    }
    // How many requests the test holds back on purpose (a loading screen's), when it does.
    std::function<std::size_t()> held;

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(GoalsGallery, goalListStatesMatchTheirReferences) {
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
    // A failed first page is no answer: no intro, the placeholder goals under the header and the warning toast.
    server.on("GET", "/v1/goal", TestAnswer{.status = 500, .body = R"({"message":"broken"})"});
    render("goals_failed_load", make, shows(tr("vesk_sdk_str_network_request_failed")));
    // The first page held back: the placeholder goals shimmer under the header.
    const std::size_t answered = server.requestsTo("/v1/goal").size();
    server.on("GET", "/v1/goal", gate.holding(TestAnswer{.body = goalEnvelope(goals())}));
    held = [&] { return server.requestsTo("/v1/goal").size() - answered; };
    std::size_t shown = 0;
    render("goals_placeholders", make, [&](platform::Inspector& inspector) {
        return inspector.countText(tr("vesk_sdk_str_your_goals")) > 0 && held() > shown;
    }, [&](platform::Window&, platform::Inspector&) { shown = held(); });
    held = nullptr;
    gate.open();
}

TEST_F(GoalsGallery, goalDetailMatchesItsReferences) {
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
    render("goal_detail_transfers", make, loaded, tapping(tr("vesk_sdk_str_view_all")), {390, 844}, true);
    // A goal that cannot be read is no empty goal: the loading look under the warning toast.
    server.on("GET", "/v1/goal/1", TestAnswer{.status = 500, .body = R"({"message":"broken"})"});
    const auto told = [](platform::Inspector& inspector) {
        return inspector.countText(tr("vesk_sdk_str_network_request_failed")) > 0;
    };
    render("goal_detail_failed_load", make, told);
    // The transfers list that cannot read its goal: placeholder rows under the warning toast.
    render("goal_transfers_failed_load",
           [&] {
               return platform::AnyView(GoalTransactionListView(1, config, credentials(), true, [] {},
                                                                testing::pageMeta("goal_detail")));
           },
           told);
}

TEST_F(GoalsGallery, tileStatesMatchTheirReferences) {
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
                   {tile(goal(1), false, std::nullopt, std::nullopt),
                    tile(goal(2, {{"saved_amount", 300}, {"total_amount", 200}, {"label", "Beyond the target"}}),
                         false, std::nullopt, std::nullopt),
                    tile(goal(3, {{"type", nullptr}, {"deadline", nullptr}, {"label", "No type, no deadline"}}),
                         false, std::nullopt, std::nullopt),
                    tile(goal(4, {{"total_amount", 0}, {"saved_amount", 0}, {"label", "Nothing to save"}}), false,
                         std::nullopt, std::nullopt),
                    tile(goal(5, {{"label", "Allocated equally"}}), true, 125.5, SavingAllocationType::equal),
                    tile(goal(6, {{"label", "Allocated by share"}}), true, 0.35,
                         SavingAllocationType::percentage)}));
           },
           [](platform::Inspector&) { return true; }, nullptr, {390, 960});
}

}  // namespace
}  // namespace vesk

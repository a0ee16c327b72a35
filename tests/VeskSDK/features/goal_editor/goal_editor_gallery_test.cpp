// Renders the goal editor with real fonts over the local back end and compares each picture with its reference:
// every stage of the new-goal flow, the plan stage busy and after a refused lookup, the type and summary stages after
// a failed lookup, the type picker, the deadline popup, and the edit-goal screen loading, loaded, with its errors,
// with the delete confirmation and after a failed load; each light, dark and right to left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GoalEditorScreens.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/ImageLoader.hpp"
#include "VeskSDK/features/goal_editor/CreateGoalImpl.hpp"
#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

using testing::badgeSvg;

struct Variant {
    const char* suffix;
    platform::ColorScheme scheme;
    platform::LayoutDirection direction;
};
const Variant variants[] = {
    {"", platform::ColorScheme::light, platform::LayoutDirection::leftToRight},
    {"_dark", platform::ColorScheme::dark, platform::LayoutDirection::leftToRight},
    {"_rtl", platform::ColorScheme::light, platform::LayoutDirection::rightToLeft},
};

class GoalEditorGallery : public testing::GoalBackend {
protected:
    GoalEditorGallery() {
        const char* labels[] = {"Travel", "Car", "Home", "Wedding", "Education", "Emergency", "Gadget", "Other"};
        const char* colours[] = {"#2E86DE", "#10AC84", "#EE5253", "#FF9F43", "#5F27CD", "#C8D6E5", "#222F3E", "#01A3A4"};
        Json types = Json::array();
        for (int i = 0; i < 8; ++i) {
            const std::string path = "/icons/" + std::to_string(i + 1) + ".svg";
            server.on("GET", path, TestAnswer{.body = badgeSvg(colours[i]), .contentType = "image/svg+xml"});
            types.push_back({{"id", i + 1}, {"label", labels[i]}, {"icon", server.url(path)},
                             {"icon_dark", server.url(path)}});
        }
        typesAnswer = TestAnswer{.body = envelope(types)};
        server.on("GET", "/v1/goal/type", typesAnswer);
        server.on("GET", "/v1/account", accountsAnswer);
        Json stored = testing::storedGoalJson();
        stored["type"] = types[0];
        stored["label"] = "Summer in Lisbon";
        stored["account"] = {{"id", 101}, {"name", "Everyday account"}};
        server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(stored)});
        server.on("GET", "/media/goals/no-image-provided.img",
                  TestAnswer{.body = badgeSvg("#CBD5E1"), .contentType = "image/svg+xml"});
    }

    // Shows `root` in each variant, lets `ready` say when it has settled, runs `act`, and writes the picture.
    void render(const std::string& name, const std::function<platform::AnyView()>& root,
                const std::function<bool()>& ready, const std::function<void(platform::Window&)>& act,
                platform::Size size = {390, 844}) {
        for (std::size_t at = 0; at < std::size(variants); ++at) {
            if (!testsupport::drawsLook(name, at, std::size(variants))) continue;
            const Variant& variant = variants[at];
            SCOPED_TRACE(name + variant.suffix);
            // Each picture fetches its pictures afresh: the waits below count their requests.
            ImageLoader::forgetDecoded();
            platform::Window window(root(), size, 2);
            window.setColorScheme(variant.scheme);
            window.setLayoutDirection(variant.direction);
            direction = variant.direction;
            window.setSafeAreaInsets({47, 0, 34, 0});
            platform::MainQueue::shared().runUntil(
                [&] {
                    window.layout();
                    return ready();
                },
                platform::Seconds(60));
            if (act) act(window);
            // Sheets size themselves from a measurement taken after a layout; pictures arrive on the main queue.
            testsupport::settleWindow(window);
            testsupport::expectMatchesReference(window, name + variant.suffix);
        }
    }
    // How many requests the test holds back on purpose (a loading screen's), when it does.
    std::function<std::size_t()> held;
    // The layout direction of the picture being drawn.
    platform::LayoutDirection direction = platform::LayoutDirection::leftToRight;
    // Waits until `count` more pictures were asked for and every answer is drawn.
    void waitForPictures(platform::Window& window, std::size_t count) {
        platform::MainQueue::shared().runUntil([&] {
            window.layout();
            return pictureRequests() >= picturesSeen + count;
        });
        picturesSeen = pictureRequests();
        testsupport::settleWindow(window);
    }
    std::size_t pictureRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path().starts_with("/icons/") || r.path().starts_with("/media/");
        return n;
    }
    std::size_t picturesSeen = 0;
    static void tapText(platform::Window& window, const std::string& text) {
        platform::Inspector(window).findAll([&](const platform::Node& n) { return n.text() == text; }).back().tap();
        window.layout();
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    TestAnswer typesAnswer;
    const TestAnswer accountsAnswer{.body = envelope(Json::array({{{"id", 101}, {"name", "Everyday account"}},
                                                                  {{"id", 102}, {"name", "Savings account"}}}))};
};

Goal plannedGoal() {
    Goal goal;
    goal.type = GoalType{.id = 1, .label = "Travel"};
    goal.label = "Summer in Lisbon";
    goal.rule = "by_date";
    goal.totalAmount = 12000;
    goal.deadline = "2027-06";
    goal.amountPerMonth = 666.67;
    return goal;
}

TEST_F(GoalEditorGallery, rendersTheNewGoalFlow) {
    auto live = std::make_shared<std::optional<CreateGoalImpl>>();
    auto flowRoot = [&] {
        return platform::AnyView(testing::BoundScreen<CreateGoalImpl>(
            CreateGoalImpl(config, credentials(), true, nullptr, std::nullopt, testing::pageMeta("goals")), live));
    };
    const auto atStage = [&](GoalSettingStage stage, Goal goal) {
        return [&, stage, goal](platform::Window& window) {
            (*live)->goal.set(goal);
            (*live)->goalSettingStage.set(stage);
            for (int pass = 0; pass < 3; ++pass) {
                time.runUntilIdle();
                window.layout();
            }
        };
    };
    const auto loaded = [&] { return live->has_value(); };

    render("new_goal_type", flowRoot, loaded, [&](platform::Window& window) {
        waitForPictures(window, 5);
        tapText(window, "Car");
    });
    render("new_goal_type_errors", flowRoot, loaded, [&](platform::Window& window) {
        tapText(window, tr("vesk_sdk_str_next_choose_plan"));
        // Scrolled to the form's foot, so the label's error shows whole.
        EXPECT_TRUE(testsupport::scrollToFoot(window, {195, 600})) << "the form did not stay scrolled";
    });
    render("new_goal_type_picker", flowRoot, loaded, [&](platform::Window& window) {
        waitForPictures(window, 5);
        // The picker's sheet lays out in the direction of the customer's language: the right-to-left picture is
        // taken with an Arabic locale while the sheet opens.
        struct Locale {
            explicit Locale(bool arabic) {
                if (arabic) platform::DeviceSettings::setCurrent(platform::DeviceSettings("ar_AE", "gregorian", "UTC", {"ar"}));
            }
            ~Locale() { platform::DeviceSettings::setCurrent(platform::DeviceSettings("en_US", "gregorian", "UTC", {"en"})); }
        } locale(direction == platform::LayoutDirection::rightToLeft);
        ImageLoader::forgetDecoded();  // the sheet's pictures are counted as they are asked for
        tapText(window, tr("vesk_sdk_str_new"));
        // The last type lies under the picker's add button until the list is scrolled up.
        window.scroll({195, 500}, {0, 200});
        window.layout();
        tapText(window, "Gadget");
        waitForPictures(window, 8);
    });
    render("new_goal_plan", flowRoot, loaded, atStage(GoalSettingStage::plan, plannedGoal()));
    {
        // The target looked up and held back: the plan's fields are busy under the step indicator.
        testing::AnswerGate gate;
        server.on("GET", "/v1/goal/target", gate.holding(TestAnswer{.body = envelope(Json::object())}));
        const std::size_t before = server.requestsTo("/v1/goal/target").size();
        held = [&] { return server.requestsTo("/v1/goal/target").size() - before; };
        render("new_goal_plan_busy", flowRoot, loaded, [&](platform::Window& window) {
            atStage(GoalSettingStage::plan, plannedGoal())(window);
            const std::size_t asked = held();
            tapText(window, tr("vesk_sdk_str_calc_duration"));
            platform::MainQueue::shared().runUntil([&] { return held() > asked; });
        });
        held = nullptr;
    }
    // A refused lookup: the stage stays, under the warning toast.
    server.on("GET", "/v1/goal/target", TestAnswer{.status = 400, .body = R"({"message":"amount too small"})"});
    render("new_goal_plan_lookup_failed", flowRoot, loaded, [&](platform::Window& window) {
        atStage(GoalSettingStage::plan, plannedGoal())(window);
        tapText(window, tr("vesk_sdk_str_calc_duration"));
        platform::MainQueue::shared().runUntil([&] {
            window.layout();
            return platform::Inspector(window).countText(tr("vesk_sdk_str_network_request_failed")) > 0;
        });
    });
    render("new_goal_deadline_popup", flowRoot, loaded, [&](platform::Window& window) {
        atStage(GoalSettingStage::plan, plannedGoal())(window);
        tapText(window, "2027-06");
    });
    render("new_goal_summary", flowRoot, loaded, [&](platform::Window& window) {
        atStage(GoalSettingStage::summary, plannedGoal())(window);
        // The accounts are in once the dropdown has left its loading look.
        waitFor([&] {
            window.layout();
            const platform::Inspector inspector(window);
            return inspector.countText(tr("vesk_sdk_str_no_options")) == 0 && inspector.count<RedactedMask>() == 0;
        });
        tapText(window, tr("vesk_sdk_str_choose_account"));
    });
    Goal created = plannedGoal();
    created.account = Account{.id = 101, .name = "Everyday account"};
    render("new_goal_feedback", flowRoot, loaded, atStage(GoalSettingStage::feedback, created));
    // Lookups that brought no answer: the types' grid and the accounts' dropdown keep their loading look under the
    // warning toast.
    const auto told = [&](platform::Window& window) {
        platform::MainQueue::shared().runUntil([&] {
            window.layout();
            return platform::Inspector(window).countText(tr("vesk_sdk_str_network_request_failed")) > 0;
        });
    };
    const TestAnswer refused{.status = 500, .body = R"({"message":"down"})"};
    server.on("GET", "/v1/goal/type", refused);
    render("new_goal_type_failed_load", flowRoot, loaded, told);
    server.on("GET", "/v1/goal/type", typesAnswer);
    server.on("GET", "/v1/account", refused);
    render("new_goal_summary_failed_load", flowRoot, loaded, [&](platform::Window& window) {
        atStage(GoalSettingStage::summary, plannedGoal())(window);
        told(window);
    });
    server.on("GET", "/v1/account", accountsAnswer);
}

TEST_F(GoalEditorGallery, rendersTheEditGoalScreen) {
    auto live = std::make_shared<std::optional<EditGoalImpl>>();
    auto root = [&] {
        return platform::AnyView(testing::BoundScreen<EditGoalImpl>(
            EditGoalImpl(42, config, credentials(), false, nullptr, nullptr, std::nullopt), live));
    };
    const auto loaded = [&] { return live->has_value() && (*live)->goal->id.has_value() && (*live)->viewModel->goal->loaded(); };
    {
        testing::AnswerGate gate;
        const TestAnswer stored = TestAnswer{.body = envelope(platform::parseJson(
                                                 std::string(R"({"id":42,"label":"Summer in Lisbon"})")))};
        server.on("GET", "/v1/goal/42", gate.holding(stored));
        // Every window's load stays held until the gate opens.
        held = [&] { return server.requestsTo("/v1/goal/42").size(); };
        std::size_t shown = 0;
        render("edit_goal_loading", root, [&] {
            return live->has_value() && (*live)->viewModel->goal->loading() && held() > shown;
        }, [&](platform::Window&) { shown = held(); });
        held = nullptr;
    }
    Json stored = testing::storedGoalJson();
    stored["type"] = {{"id", 1}, {"label", "Travel"}};
    stored["label"] = "Summer in Lisbon";
    stored["account"] = {{"id", 101}, {"name", "Everyday account"}};
    server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(stored)});
    // Tall enough for the delete control and the account's error line below the dropdown.
    const platform::Size tall{390, 1700};
    const auto pictures = [&](platform::Window& window) { waitForPictures(window, 6); };
    render("edit_goal", root, loaded, pictures, tall);
    render("edit_goal_errors", root, loaded, [&](platform::Window& window) {
        pictures(window);
        const EditGoalImpl& screen = **live;
        screen.goal.modify([](Goal& g) {
            g.label = "";
            g.account = std::nullopt;
            g.totalAmount = std::nullopt;
        });
        screen.label.set("");
        screen.totalAmount.set("");
        screen.account.set(std::nullopt);
        screen.showErrors.set(true);
    }, tall);
    render("edit_goal_delete_confirmation", root, loaded, [&](platform::Window& window) {
        pictures(window);
        (*live)->deleteConfirmationIsVisible.set(true);
    });
    // The goal could not be read: the form stays in its loading look under the warning toast, with no save.
    server.on("GET", "/v1/goal/42", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    render("edit_goal_failed_load", root, [&] { return live->has_value(); }, [&](platform::Window& window) {
        platform::MainQueue::shared().runUntil([&] {
            window.layout();
            return platform::Inspector(window).countText(tr("vesk_sdk_str_network_request_failed")) > 0;
        });
    });
}

}  // namespace
}  // namespace vesk

// The goal detail screen over a local back end: the type icon of each scheme, adding money with and without the
// host's notifiers (a double tap adding once), the edit screen it opens, a saved edit, a deletion, the
// transfers sheet's events, and failed reads (the loading look, told once).
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalFixtures.hpp"
#include "../../ui/input/TypedAmounts.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"
#include "VeskSDK/features/goals/GoalDetailImpl.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/features/goals/GoalTxTile.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextInputControl.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::goalEnvelope;
using testing::goalJson;
using testsupport::TestAnswer;

platform::Task<void> noDeletion() { co_return; }

class GoalDetailScreen : public testing::GoalBackend {
protected:
    // The notifiers `notifiers()` installs write into `notified`: they go with it.
    ~GoalDetailScreen() override {
        VeskDelegates::shared().successNotifier.set({});
        VeskDelegates::shared().errorNotifier.set({});
    }
    GoalDetailScreen() {
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"type", {{"id", 4}}}}))});
        server.on("GET", "/v1/goal/type",
                  TestAnswer{.body = goalEnvelope(Json::array({{{"id", 4}, {"icon", "A"}, {"icon_dark", "B"}},
                                                               {{"id", 5}, {"icon", "C"}}}))});
    }

    GoalDetailImpl screen() {
        return GoalDetailImpl(42, config, credentials(), true, nullptr, [this](Goal goal) { updates.push_back(goal); },
                              [] { return noDeletion(); });
    }
    void loaded(const GoalDetailImpl& s) {
        waitFor([&] { return s.viewModel->goal->loaded() && s.viewModel->shownGoal() && !s.viewModel->shownTypes().empty() && !s.viewModel->loading; });
        time.runUntilIdle();
    }
    void notifiers(bool success, bool error) {
        VeskDelegates::shared().successNotifier.set(success ? VeskNotifier([this](const std::string& m) {
            notified.push_back("success: " + m);
        })
                                                            : VeskNotifier());
        VeskDelegates::shared().errorNotifier.set(error ? VeskNotifier([this](const std::string& m) {
            notified.push_back("error: " + m);
        })
                                                        : VeskNotifier());
    }

    // The texts the window's text fields hold.
    static std::vector<std::string> fieldTexts(testing::FakeWindow& window) {
        std::vector<std::string> out;
        platform::NativeInspector native(window.window);
        for (platform::NativeView* view : native.nativeViews())
            if (auto* field = dynamic_cast<platform::TextInputControl*>(view)) out.push_back(field->text());
        return out;
    }
    // Types `text` at the end of the text field that holds `holding`.
    static void typeInto(testing::FakeWindow& window, const std::string& holding, const std::string& text) {
        platform::NativeInspector native(window.window);
        for (platform::NativeView* view : native.nativeViews()) {
            auto* field = dynamic_cast<platform::TextInputControl*>(view);
            if (!field || field->text() != holding) continue;
            ASSERT_TRUE(native.focus(*field));
            native.type(text);
            native.resign();
            window.settle();
            return;
        }
        FAIL() << "no field holds " << holding;
    }
    // Types `amount` into the add-money popup's field.
    static void typeIntoPopup(testing::FakeWindow& window, const std::string& amount) {
        testing::typeIntoFirstField(window, amount);
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    std::vector<Goal> updates;
    std::vector<std::string> notified;
};

TEST_F(GoalDetailScreen, theTypeIconIsTheLoadedTypesAsSent) {
    GoalDetailImpl s = screen();
    EXPECT_EQ(s.goalIcon(), std::nullopt);  // nothing loaded yet
    s.syncUpdates();
    EXPECT_TRUE(updates.empty());
    loaded(s);
    EXPECT_EQ(s.goalIcon(), "A");
    server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"type", {{"id", 5}}}}))});
    platform::runUntilDone(s.viewModel->getGoal());
    time.runUntilIdle();
    EXPECT_EQ(s.goalIcon(), "C");
    server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"type", {{"id", 9}}}}))});
    platform::runUntilDone(s.viewModel->getGoal());
    time.runUntilIdle();
    EXPECT_EQ(s.goalIcon(), std::nullopt);
}

TEST_F(GoalDetailScreen, addingMoneyTellsTheOutcomeByNotifierOrToast) {
    struct Case {
        bool succeeds;
        bool withNotifiers;
        const char* failureBody;  // when it fails
        std::vector<std::string> notified;
        bool successToast;
        bool failureToast;
    };
    const std::string added = tr("vesk_sdk_str_money_added_successfully");
    const Case cases[] = {
        {true, true, "", {"success: " + added}, false, false},
        {true, false, "", {}, true, false},
        {false, true, R"({"message":"Not enough balance"})", {"error: Not enough balance"}, false, false},
        {false, false, "down", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.succeeds) + std::to_string(c.withNotifiers));
        notified.clear();
        updates.clear();
        notifiers(c.withNotifiers, c.withNotifiers);
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"type", {{"id", 4}}}}))});
        server.on("POST", "/v1/goal/funds/add/42",
                  c.succeeds ? TestAnswer{.body = goalEnvelope(goalJson(42))}
                             : TestAnswer{.status = 400, .body = c.failureBody});
        GoalDetailImpl s = screen();
        loaded(s);
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"saved_amount", 400}}))});
        s.addTapped();
        s.amountString.set("12.5");
        s.addMoneyTapped();
        waitFor([&] { return !s.viewModel->addition->onItsWay(); });
        EXPECT_EQ(notified, c.notified);
        EXPECT_FALSE(s.fundAdditionSuccessful.get());  // a toast comes 0.25 s later
        time.advance(0.25);
        EXPECT_EQ(s.fundAdditionSuccessful.get(), c.successToast);
        EXPECT_EQ(s.fundAdditionFailed.get(), c.failureToast);
        EXPECT_EQ(s.addFundsSheetIsVisible.get(), !c.succeeds);
        EXPECT_EQ(s.amountString.get(), c.succeeds ? "" : "12.5");
        time.runUntilIdle();
        ASSERT_EQ(updates.size(), c.succeeds ? 1u : 0u);
        if (c.succeeds) {
            EXPECT_EQ(updates.front().savedAmount, 400.0);  // the goal read again after the addition
        }
    }
    EXPECT_EQ(Json::parse(server.requestsTo("/v1/goal/funds/add/42").back().body),
              (Json{{"source", "balance"}, {"amount", 12.5}}));
}

// Add money writes over the goal read: it opens the popup only while that read is loaded. After a read again failed
// it stays live and reads the goal again, opening nothing and sending nothing; so does the popup's Add money, which is
// held while the goal is read.
TEST_F(GoalDetailScreen, addMoneyWaitsForTheGoalItAddsTo) {
    auto live = std::make_shared<std::optional<GoalDetailImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalDetailImpl>(screen(), live));
    waitFor([&] {
        window.settle();
        return window.inspector.countText(tr("vesk_sdk_str_add")) == 1 &&
               window.inspector.findText(tr("vesk_sdk_str_add")).isEnabled();
    });
    server.on("GET", "/v1/goal/42", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    platform::runUntilDone((*live)->viewModel->getGoal());
    waitFor([&] { return (*live)->viewModel->goal->failed(); });
    window.settle();
    EXPECT_EQ(window.inspector.countText("Goal 42"), 1u) << "what was shown stays";
    ASSERT_TRUE(window.inspector.findText(tr("vesk_sdk_str_add")).isEnabled());
    const std::size_t reads = server.requestsTo("/v1/goal/42").size();
    server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42))});
    window.inspector.findText(tr("vesk_sdk_str_add")).tap();
    waitFor([&] {
        window.settle();
        return (*live)->viewModel->goal->loaded();
    });
    EXPECT_EQ(server.requestsTo("/v1/goal/42").size(), reads + 1);
    EXPECT_FALSE((*live)->addFundsSheetIsVisible.get());
    EXPECT_TRUE(server.requestsTo("/v1/goal/funds/add/42").empty());

    // The popup up and an amount typed when the goal's read fails: Add money reads the goal again, sending nothing
    // (an addition is proved against the goal as read when it was sent).
    (*live)->addTapped();
    (*live)->amountString.set("12.5");
    window.settle();
    server.on("GET", "/v1/goal/42", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    platform::runUntilDone((*live)->viewModel->getGoal());
    waitFor([&] { return (*live)->viewModel->goal->failed(); });
    window.settle();
    const std::size_t readsBefore = server.requestsTo("/v1/goal/42").size();
    (*live)->addMoneyTapped();
    waitFor([&] { return server.requestsTo("/v1/goal/42").size() == readsBefore + 1; });
    settle();
    EXPECT_TRUE(server.requestsTo("/v1/goal/funds/add/42").empty());
    EXPECT_FALSE((*live)->viewModel->addition->onItsWay());

    // While the goal is read again the popup's Add money is held, the amount typed: a tap would send nothing.
    server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42))});
    server.hold("GET", "/v1/goal/42");
    (*live)->viewModel->getGoal().detach();
    window.settle();
    ASSERT_TRUE((*live)->addFundsSheetIsVisible.get());
    ASSERT_EQ((*live)->amountString.get(), "12.5");
    EXPECT_FALSE(window.inspector.findText(tr("vesk_sdk_str_add_money")).isEnabled());
    server.release("GET", "/v1/goal/42");
    waitFor([&] {
        window.settle();
        return (*live)->viewModel->goal->loaded();
    });
    EXPECT_TRUE(window.inspector.findText(tr("vesk_sdk_str_add_money")).isEnabled());
    EXPECT_TRUE(server.requestsTo("/v1/goal/funds/add/42").empty());
    time.advance(5);
    settle();
}

// Every typed amount of the one table, through the add-money field: what the field holds, and what is added.
TEST_F(GoalDetailScreen, addMoneySendsTheTypedAmountAsTheFieldHoldsIt) {
    const std::string path = "/v1/goal/funds/add/42";
    server.on("POST", path, TestAnswer{.status = 400, .body = R"({"message":"refused"})"});
    for (const testing::TypedAmount& c : testing::typedAmounts()) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        testing::PinnedDeviceSettings device(c.locale);
        const std::size_t before = server.requestsTo(path).size();
        testing::FakeWindow window(screen());
        waitFor([&] {
            window.settle();
            return window.inspector.countText(tr("vesk_sdk_str_add")) == 1 &&
                   window.inspector.findText(tr("vesk_sdk_str_add")).isEnabled();
        });
        window.inspector.findText(tr("vesk_sdk_str_add")).tap();
        window.settle();
        EXPECT_EQ(testing::typeKeystrokes(window, c.typed), c.shown);
        EXPECT_EQ(window.inspector.findText(tr("vesk_sdk_str_add_money")).isEnabled(), c.sent.has_value());
        window.inspector.findText(tr("vesk_sdk_str_add_money")).tap();
        settle();
        window.settle();
        const auto posts = server.requestsTo(path);
        ASSERT_EQ(posts.size() - before, c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(Json::parse(posts.back().body).at("amount").get<double>(), *c.sent);
        }
        time.advance(5);
        settle();
    }
}

TEST_F(GoalDetailScreen, aSecondTapBeforeTheFirstAdditionEndsAddsNothing) {
    server.on("POST", "/v1/goal/funds/add/42", gate.holding(TestAnswer{.body = goalEnvelope(goalJson(42))}));
    testing::FakeWindow window(screen());
    platform::NativeInspector native(window.window);
    waitFor([&] {
        window.settle();
        return window.inspector.countText("Goal 42") == 1 && window.inspector.findText(tr("vesk_sdk_str_add")).isEnabled();
    });
    window.inspector.findText(tr("vesk_sdk_str_add")).tap();
    window.settle();
    ASSERT_EQ(native.nativeViews().size(), 1u);
    ASSERT_TRUE(native.focus(*native.nativeViews().front()));
    native.type("30");
    native.resign();  // the keyboard would cover the button
    window.settle();
    // Both taps land before the screen has drawn the addition's loading state.
    const std::string add = tr("vesk_sdk_str_add_money");
    window.inspector.findText(add).tap();
    window.inspector.findText(add).tap();
    waitFor([&] { return server.requestsTo("/v1/goal/funds/add/42").size() == 1; });
    gate.open();
    // The money-added toast follows the success on the manual clock, and the popup has gone below the window.
    waitFor([&] {
        time.advance(0.1);
        window.settle();
        return window.inspector.countText(tr("vesk_sdk_str_money_added_successfully")) == 1;
    });
    time.advance(1.0);
    window.settle();
    EXPECT_GE(window.inspector.findText(add).frame().minY(), 844);
    EXPECT_EQ(server.requestsTo("/v1/goal/funds/add/42").size(), 1u);
}

TEST_F(GoalDetailScreen, theProgressCardLaysOutItsAmountsBareAndItsShareReadingLeftToRight) {
    for (const auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        SCOPED_TRACE(int(direction));
        testing::FakeWindow window(screen());
        window.window.setLayoutDirection(direction);
        waitFor([&] {
            window.settle();
            return window.inspector.countText("1,000 AED") == 1;
        });
        EXPECT_EQ(window.inspector.countText("250 AED"), 1u);
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_you_saved_") + percentText(0.25)), 1u);
    }
}

TEST_F(GoalDetailScreen, theEditControlOpensTheEditScreenOfItsGoal) {
    testing::FakeWindow window(screen());
    waitFor([&] {
        window.settle();
        return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_edit_goal"));
    });
    window.inspector.findText(tr("vesk_sdk_str_edit_goal")).tap();
    waitFor([&] {
        window.settle();
        return window.inspector.count<EditGoalImpl>() == 1 && server.requestsTo("/v1/goal/42").size() == 2;
    });
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_save_changes")), 1u);
}

// The goal's edit and its additions are the customer's, not the sheet's or the popup's that sends them. Dragged away
// while its write is on its way and opened again, the editor (or the popup) shows the write on its way and sends
// nothing; the late answer closes neither the one opened again, and its outcome is told once, on the goal detail
// showing the goal (its toast: the host has no notifier), not in the editor or popup opened again. The editor opened
// again shows the customer's edits, not the goal read again, which the save has not reached yet.
TEST_F(GoalDetailScreen, aWriteOnItsWayOutlivesTheSheetThatSentIt) {
    const Json editable = goalJson(42, {{"type", {{"id", 4}}},
                                        {"rule", "by_date"},
                                        {"account", {{"id", 101}, {"name", "Account 1"}}}});
    server.on("GET", "/v1/account", TestAnswer{.body = goalEnvelope(Json::array({{{"id", 101}, {"name", "Account 1"}}}))});
    struct Case {
        const char* name;
        bool edit;  // else money added
        bool done;
        std::string told;
        platform::State<bool> GoalDetailImpl::*toast;  // the detail's toast that tells it
    };
    const Case cases[] = {
        {"edit, saved", true, true, tr("vesk_sdk_str_goal_updated_successfully"), &GoalDetailImpl::updateSuccessful},
        {"edit, refused", true, false, tr("vesk_sdk_str_network_request_failed"), &GoalDetailImpl::editFailed},
        {"money, added", false, true, tr("vesk_sdk_str_money_added_successfully"),
         &GoalDetailImpl::fundAdditionSuccessful},
        {"money, refused", false, false, "Not enough balance", &GoalDetailImpl::fundAdditionFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(editable)});
        const std::string method = c.edit ? "PATCH" : "POST";
        const std::string path = c.edit ? "/v1/goal/42" : "/v1/goal/funds/add/42";
        server.on(method, path,
                  c.done ? TestAnswer{.body = goalEnvelope(editable)}
                         : TestAnswer{.status = 400, .body = R"({"message":"Not enough balance"})"});
        server.hold(method, path);
        const auto sent = [&] {
            std::size_t n = 0;
            for (const auto& r : server.requestsTo(path)) n += r.method == method;
            return n;
        };
        const std::size_t before = sent();
        auto live = std::make_shared<std::optional<GoalDetailImpl>>();
        testing::FakeWindow window(testing::BoundScreen<GoalDetailImpl>(screen(), live));
        const std::string opener = tr(c.edit ? "vesk_sdk_str_edit_goal" : "vesk_sdk_str_add");
        const std::string sender = tr(c.edit ? "vesk_sdk_str_save_changes" : "vesk_sdk_str_add_money");
        waitFor([&] {
            window.settle();
            return testing::showsEnabled(window.inspector, opener);
        });
        const auto open = [&](bool type) {
            // The popup opened again by its opener's action (the card's Add), its way out over or not.
            if (!c.edit && !type)
                (*live)->addTapped();
            else
                window.inspector.findText(opener).tap();
            if (c.edit) {
                waitFor([&] {
                    window.settle();
                    return window.inspector.count<EditGoalImpl>() == 1 && (*live)->isEditingGoal.get() &&
                           window.inspector.countText(sender) == 1;
                });
                time.runUntilIdle();
                window.settle();
                settle();
                window.settle();
                if (type) typeInto(window, "Goal 42", " trip");
                return;
            }
            window.settle();
            if (type) typeIntoPopup(window, "30");
        };
        open(true);
        ASSERT_TRUE(testing::showsEnabled(window.inspector, sender));
        window.inspector.findText(sender).tap();
        waitFor([&] { return server.heldCount() == 1; });
        if (c.edit) {
            ASSERT_TRUE(window.inspector.dismissTopSheet());
        } else {
            // The popup's close control (of the popups in the window, the one shown).
            bool closed = false;
            for (const auto& close : window.inspector.findAll(
                     [](const platform::Node& n) { return n.accessibilityLabel() == "close"; })) {
                if (closed || !close.isEnabled()) continue;
                close.tap();
                closed = !(*live)->addFundsSheetIsVisible.get();
            }
            ASSERT_TRUE(closed);
        }
        window.settle();
        time.advance(1.0);  // the way out
        window.settle();
        open(false);
        EXPECT_FALSE(testing::showsEnabled(window.inspector, sender)) << "the write on its way is not shown";
        if (c.edit) {
            const std::vector<std::string> fields = fieldTexts(window);
            EXPECT_NE(std::ranges::find(fields, "Goal 42 trip"), fields.end()) << "the customer's edits are lost";
        }
        window.inspector.findText(sender).tap();
        window.settle();
        server.release(method, path);
        const OwnedWrite& write = c.edit ? *(*live)->viewModel->edit : *(*live)->viewModel->addition;
        waitFor([&] {
            window.settle();
            return !write.onItsWay();
        });
        time.advance(0.25);  // the detail's toast waits for a sheet's way out
        window.settle();
        EXPECT_EQ(sent() - before, 1u);
        if (c.edit) {
            EXPECT_TRUE((*live)->isEditingGoal.get()) << "the editor opened again was closed";
        } else {
            EXPECT_TRUE((*live)->addFundsSheetIsVisible.get()) << "the popup opened again was closed";
            EXPECT_EQ((*live)->amountString.get(), "30") << "what the popup opened again holds is kept";
        }
        EXPECT_TRUE(((**live).*c.toast).get()) << "not told on the goal detail";
        EXPECT_EQ(window.inspector.countText(c.told), 1u) << "not told once";
        server.on(method, path, TestAnswer{.body = goalEnvelope(editable)});
        time.advance(3);
        window.settle();
        settle();
    }
}

// A save whose answer was lost, and whose goal could not be read again either, stays unsettled with the customer's
// edits, in their record of writes. The editor opened again (dragged away, or the detail closed by the host and shown
// again) shows the edits over the goal read again; its Save reads the goal first and sends the edit only because that
// read shows it not there: once more, as the customer left it.
TEST_F(GoalDetailScreen, anEditorOpenedAgainOverAnUnsettledSaveKeepsTheEditsAndReadsFirst) {
    const Json editable = goalJson(42, {{"type", {{"id", 4}}},
                                        {"rule", "by_date"},
                                        {"account", {{"id", 101}, {"name", "Account 1"}}}});
    server.on("GET", "/v1/account", TestAnswer{.body = goalEnvelope(Json::array({{{"id", 101}, {"name", "Account 1"}}}))});
    notifiers(true, true);
    const std::string edit = tr("vesk_sdk_str_edit_goal"), save = tr("vesk_sdk_str_save_changes");
    // The editor dragged away and opened again from the same detail; or the detail itself closed by the host and
    // shown again, the editor opened from it.
    for (const bool detailShownAgain : {false, true}) {
        SCOPED_TRACE(detailShownAgain ? "the detail shown again" : "the editor opened again");
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(editable)});
        server.on("PATCH", "/v1/goal/42", [this](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/42", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            return TestAnswer{.body = "{}", .dropConnection = true};
        });
        const std::size_t patchedBefore = server.requestsTo("/v1/goal/42").size();
        auto live = std::make_shared<std::optional<GoalDetailImpl>>();
        auto window = std::make_unique<testing::FakeWindow>(testing::BoundScreen<GoalDetailImpl>(screen(), live));
        const auto openEditor = [&] {
            waitFor([&] {
                window->settle();
                return testing::showsEnabled(window->inspector, edit);
            });
            window->inspector.findText(edit).tap();
            waitFor([&] {
                window->settle();
                return window->inspector.count<EditGoalImpl>() == 1 && testing::showsEnabled(window->inspector, save);
            });
            time.runUntilIdle();
            settle();
            window->settle();
        };
        openEditor();
        typeInto(*window, "Goal 42", " trip");
        window->inspector.findText(save).tap();
        waitFor([&] {
            window->settle();
            return (*live)->viewModel->edit->unsettled();
        });
        time.advance(3);  // the outcome's toast
        window->settle();
        // The back end answers again, without the edit.
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(editable)});
        const std::size_t reads = server.requestsTo("/v1/goal/42").size();
        if (detailShownAgain) {
            window.reset();
            live = std::make_shared<std::optional<GoalDetailImpl>>();
            window = std::make_unique<testing::FakeWindow>(testing::BoundScreen<GoalDetailImpl>(screen(), live));
        } else {
            ASSERT_TRUE(window->inspector.dismissTopSheet());
            window->settle();
            time.advance(1);  // the way out
            window->settle();
        }
        openEditor();
        EXPECT_GT(server.requestsTo("/v1/goal/42").size(), reads) << "the editor opened again reads its goal";
        const std::vector<std::string> fields = fieldTexts(*window);
        EXPECT_NE(std::ranges::find(fields, "Goal 42 trip"), fields.end()) << "the customer's edits are lost";
        server.on("PATCH", "/v1/goal/42", TestAnswer{.body = goalEnvelope(editable)});
        const std::size_t before = server.requestsTo("/v1/goal/42").size();
        window->inspector.findText(save).tap();
        waitFor([&] {
            window->settle();
            return !(*live)->viewModel->edit->onItsWay() && !(*live)->viewModel->edit->unsettled() &&
                   server.requestsTo("/v1/goal/42").size() >= before + 2;
        });
        const auto after = server.requestsTo("/v1/goal/42");
        ASSERT_GE(after.size(), before + 2);
        EXPECT_EQ(after[before].method, "GET") << "Save reads the goal first";
        std::vector<std::string> patched;
        for (std::size_t i = patchedBefore; i < after.size(); ++i)
            if (after[i].method == "PATCH") patched.push_back(Json::parse(after[i].body).value("label", ""));
        EXPECT_EQ(patched, (std::vector<std::string>{"Goal 42 trip", "Goal 42 trip"}));
        time.advance(3);
        window->settle();
        window.reset();
        settle();
    }
}

// An edit or an addition whose answer was lost, and whose goal could not be read again either, is unsettled. The
// customer may change what they entered since; their next tap reads the goal first, and the outcome told is what the
// back end did with what was sent: a goal that holds it (the money: a new transfer of its amount) is done, whatever
// else moved meanwhile, and nothing is sent. When what the customer entered since is not what was sent, they are told what
// was saved or added, their input stays on screen, not sent, and the tap after sends it.
TEST_F(GoalDetailScreen, anUnsettledWriteIsSettledAsTheBackEndDidItWithWhatItSent) {
    const Json editable = goalJson(42, {{"type", {{"id", 4}}},
                                        {"rule", "by_date"},
                                        {"account", {{"id", 101}, {"name", "Account 1"}}}});
    const auto held = [&](const Json& changes) {
        Json goal = editable;
        goal.merge_patch(changes);
        return goalEnvelope(goal);
    };
    server.on("GET", "/v1/account", TestAnswer{.body = goalEnvelope(Json::array({{{"id", 101}, {"name", "Account 1"}}}))});
    struct Case {
        const char* name;
        bool edit;  // else money added: 30 over the 250 saved
        // Typed before the next tap: added to the name the edit sent ("Goal 42 trip"), or the amount typed.
        std::string since;
        Json after;  // the goal as the back end holds it at the next tap
        std::string told;
        std::size_t sent;  // writes that tap sends
    };
    const std::string updated = tr("vesk_sdk_str_goal_updated_successfully");
    const std::string added = tr("vesk_sdk_str_money_added_successfully");
    // The goal's transfers at the next tap; it held none when the money was sent.
    const auto transfers = [](std::initializer_list<double> amounts) {
        Json list = Json::array();
        for (double amount : amounts) list.push_back({{"type", "goals"}, {"amount", amount}});
        return list;
    };
    const Case cases[] = {
        {"edit saved, the edits as sent", true, "", {{"label", "Goal 42 trip"}}, updated, 0},
        {"edit saved, changed since", true, " beach", {{"label", "Goal 42 trip"}},
         "Your earlier changes to Goal 42 trip were saved. Save again to keep the changes you made since.", 0},
        {"edit not saved, changed since", true, " beach", Json::object(), updated, 1},
        {"money added, nothing typed since", false, "", {{"saved_amount", 280}, {"transfers", transfers({30})}},
         added, 0},
        {"money added, and more elsewhere meanwhile", false, "",
         {{"saved_amount", 380}, {"transfers", transfers({100, 30})}}, added, 0},
        {"money added, another amount typed since", false, "50",
         {{"saved_amount", 280}, {"transfers", transfers({30})}},
         laidOutMoney(asMoney(30, "AED")) + " was added to your goal", 0},
        {"money not added, another amount typed since", false, "50", Json::object(), added, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string method = c.edit ? "PATCH" : "POST";
        const std::string path = c.edit ? "/v1/goal/42" : "/v1/goal/funds/add/42";
        const auto sent = [&] {
            std::vector<Json> bodies;
            for (const auto& r : server.requestsTo(path))
                if (r.method == method) bodies.push_back(Json::parse(r.body));
            return bodies;
        };
        server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(editable)});
        server.on(method, path, [&](const testsupport::RecordedRequest&) {
            server.on("GET", "/v1/goal/42", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            return TestAnswer{.body = "{}", .dropConnection = true};
        });
        auto live = std::make_shared<std::optional<GoalDetailImpl>>();
        testing::FakeWindow window(testing::BoundScreen<GoalDetailImpl>(screen(), live));
        const std::string sender = tr(c.edit ? "vesk_sdk_str_save_changes" : "vesk_sdk_str_add_money");
        waitFor([&] {
            window.settle();
            return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_edit_goal"));
        });
        if (c.edit) {
            window.inspector.findText(tr("vesk_sdk_str_edit_goal")).tap();
            waitFor([&] {
                window.settle();
                return testing::showsEnabled(window.inspector, sender);
            });
            typeInto(window, "Goal 42", " trip");
        } else {
            window.inspector.findText(tr("vesk_sdk_str_add")).tap();
            window.settle();
            typeIntoPopup(window, "30");
        }
        const OwnedWrite& write = c.edit ? *(*live)->viewModel->edit : *(*live)->viewModel->addition;
        window.inspector.findText(sender).tap();
        waitFor([&] {
            window.settle();
            return write.unsettled();
        });
        time.advance(3);  // the toast that it could not be confirmed
        window.settle();
        if (!c.since.empty()) {
            if (c.edit)
                typeInto(window, "Goal 42 trip", c.since);
            else
                typeIntoPopup(window, c.since);
        }
        server.on(method, path, TestAnswer{.body = held(c.after)});
        server.on("GET", "/v1/goal/42", TestAnswer{.body = held(c.after)});
        const std::size_t reads = server.requestsTo("/v1/goal/42").size();
        const std::size_t before = sent().size();
        window.inspector.findText(sender).tap();
        waitFor([&] {
            window.settle();
            return !write.onItsWay() && !write.unsettled();
        });
        time.advance(0.25);  // a toast that waits for a sheet's way out
        window.settle();
        const auto afterTap = server.requestsTo("/v1/goal/42");
        ASSERT_GT(afterTap.size(), reads);
        EXPECT_EQ(afterTap[reads].method, "GET") << "the goal is read first";
        EXPECT_EQ(sent().size() - before, c.sent);
        EXPECT_EQ(window.inspector.countText(c.told), 1u) << "not told as the back end did it";
        if (c.sent == 0 && !c.since.empty()) {
            // The input entered since stays, not sent, and the next tap sends it.
            EXPECT_TRUE(c.edit ? (*live)->isEditingGoal.get() : (*live)->addFundsSheetIsVisible.get());
            window.inspector.findText(sender).tap();
            waitFor([&] {
                window.settle();
                return !write.onItsWay();
            });
            const std::vector<Json> bodies = sent();
            ASSERT_EQ(bodies.size() - before, 1u);
            if (c.edit)
                EXPECT_EQ(bodies.back().at("label"), "Goal 42 trip" + c.since);
            else
                EXPECT_EQ(bodies.back().at("amount"), std::stod(c.since));
        }
        time.advance(3);
        window.settle();
        settle();
    }
}

TEST_F(GoalDetailScreen, aSavedEditReloadsAndHandsTheGoalBack) {
    notifiers(true, false);
    GoalDetailImpl s = screen();
    loaded(s);
    s.isEditingGoal.set(true);
    server.on("GET", "/v1/goal/42", TestAnswer{.body = goalEnvelope(goalJson(42, {{"label", "Renamed"}}))});
    s.editDismissed(true);
    EXPECT_FALSE(s.isEditingGoal.get());
    waitFor([&] { return !updates.empty(); });
    EXPECT_EQ(updates.back().label, "Renamed");
    EXPECT_EQ(notified, std::vector<std::string>{"success: " + tr("vesk_sdk_str_goal_updated_successfully")});

    s.isEditingGoal.set(true);
    s.editDismissed(false);  // closed without a change: nothing reloads
    EXPECT_FALSE(s.isEditingGoal.get());
    EXPECT_EQ(server.requestsTo("/v1/goal/42").size(), 2u);
}

TEST_F(GoalDetailScreen, aConfirmedDeletionRunsTheCallersDeletionWhileTheScreenIsInert) {
    std::vector<bool> deleting;
    std::optional<GoalDetailImpl> s;
    s.emplace(42, config, credentials(), true, nullptr, nullptr, [&] {
        deleting.push_back(s->isDeletingGoal.get());  // inert while the caller deletes
        return noDeletion();
    });
    loaded(*s);
    s->isEditingGoal.set(true);
    s->deleteConfirmed();
    EXPECT_FALSE(s->isEditingGoal.get());
    time.runUntilIdle();
    EXPECT_EQ(deleting, std::vector<bool>{true});
    EXPECT_FALSE(s->isDeletingGoal.get());
}

// A goal that cannot be read is no empty goal: the screen stays in its loading look (nothing takes a tap), the
// customer is told once, and the screen opened again reads the goal again.
TEST_F(GoalDetailScreen, aFailedReadKeepsTheLoadingLookAndReopeningReadsAgain) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    const std::string edit = tr("vesk_sdk_str_edit_goal");
    server.onInTurn("GET", "/v1/goal/42",
                    std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"},
                                            {.body = goalEnvelope(goalJson(42, {{"label", "Holiday"}}))}});
    {
        testing::FakeWindow window(screen());
        waitFor([&] {
            window.settle();
            return window.inspector.countText(failed) > 0;
        });
        EXPECT_EQ(window.inspector.countText(edit), 1u);
        EXPECT_FALSE(testing::showsEnabled(window.inspector, edit));
        EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_achievement")));
        EXPECT_EQ(window.inspector.countText(failed), 1u);
    }
    testing::FakeWindow reopened(screen());
    waitFor([&] {
        reopened.settle();
        return testing::showsEnabled(reopened.inspector, edit);
    });
    EXPECT_EQ(reopened.inspector.countText("Holiday"), 1u);
    EXPECT_EQ(reopened.inspector.countText(failed), 0u);
}

TEST_F(GoalDetailScreen, aFailedLoadIsToldOnce) {
    testing::expectFailedLoadsToldOnce<GoalDetailImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/goal/42", answer); }, [this] { return screen(); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

// The "goal updated" toast stands over the loading look of a reload that outlasts its quarter second: unmasked, it
// takes its tap.
TEST_F(GoalDetailScreen, theUpdatedToastStandsOverASlowReload) {
    auto live = std::make_shared<std::optional<GoalDetailImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalDetailImpl>(screen(), live));
    waitFor([&] {
        window.settle();
        return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_edit_goal"));
    });
    server.hold("GET", "/v1/goal/42");
    (*live)->editDismissed(true);
    settle();
    window.settle();
    time.advance(0.3);
    window.settle();
    const std::string message = tr("vesk_sdk_str_goal_updated_successfully");
    EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);  // the reload's loading look
    EXPECT_EQ(window.inspector.countText(message), 1u);
    EXPECT_TRUE(testing::showsEnabled(window.inspector, message));
    server.release("GET", "/v1/goal/42");
    settle();
    window.settle();
}

// The reload after an edit that brings no answer keeps the goal on show, live, and is told once.
TEST_F(GoalDetailScreen, aFailedReloadKeepsTheGoalShown) {
    notifiers(false, true);
    auto live = std::make_shared<std::optional<GoalDetailImpl>>();
    testing::FakeWindow window(testing::BoundScreen<GoalDetailImpl>(screen(), live));
    waitFor([&] {
        window.settle();
        return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_edit_goal"));
    });
    server.on("GET", "/v1/goal/42", TestAnswer{.status = 503, .body = "<html>busy</html>"});
    (*live)->editDismissed(true);
    waitFor([&] {
        window.settle();
        return !notified.empty();
    });
    window.settle();
    EXPECT_EQ(notified, std::vector<std::string>{"error: " + tr("vesk_sdk_str_network_request_failed")});
    EXPECT_TRUE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_edit_goal")));
    EXPECT_EQ(updates.size(), 1u);  // the goal still held, handed back as it stands
}

TEST_F(GoalDetailScreen, theTransfersSheetReportsItsOpeningAndClosing) {
    testing::CapturedAnalytics analytics;
    server.on("GET", "/v1/goal/42",
              TestAnswer{.body = goalEnvelope(goalJson(
                             42, {{"transfers", Json::array({{{"type", "goals"}, {"amount", 50},
                                                               {"timestamp", "2024-03-05T09:41:00.5Z"}}})}}))});
    GoalDetailImpl s = screen();
    testing::FakeWindow window(s);
    waitFor([&] {
        window.settle();
        return window.inspector.countText("Goals") == 1 &&
               testing::showsEnabled(window.inspector, tr("vesk_sdk_str_view_all"));
    });
    window.inspector.findText(tr("vesk_sdk_str_view_all")).tap();
    window.settle();
    waitFor([&] {
        window.settle();
        return window.inspector.count<GoalTxTile>() == 2;  // the section's row and the sheet's
    });
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    std::vector<std::string> sheetEvents;
    for (const std::string& name : analytics.names())
        if (name.find("goal_transactions") != std::string::npos) sheetEvents.push_back(name);
    EXPECT_EQ(sheetEvents, (std::vector<std::string>{"goal_detail_goal_transactions_modal_launched",
                                                     "goal_detail_goal_transactions_modal_close_button_tapped",
                                                     "goal_detail_goal_transactions_modal_closed"}));
}

}  // namespace
}  // namespace vesk

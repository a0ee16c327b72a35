// The plan setup over a local back end: its two header variants, the validation rules, the chips and switches,
// closing the caller's sheet only after a save that went through, one save per burst of taps, and no save after a
// load that got no answer. What the customer does goes through the window; the rules are read from the screen.
#include <gtest/gtest.h>

#include "../../config/ConfigFixtures.hpp"
#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/WriteOutcomeChecks.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "SavingsFixtures.hpp"
#include "../../ui/input/TypedAmounts.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/features/savings/SetupSavingsImpl.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextInputControl.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::planJson;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;

class SetupScreen : public testing::SavingsBackend {
protected:
    SetupScreen() {
        server.on("PATCH", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        server.on("POST", "/v1/savings", TestAnswer{.body = envelope(planJson())});
    }
    SetupSavingsImpl screen() {
        return SetupSavingsImpl(config, credentials(), presented.binding(), [this] { ++successes; },
                                PageMeta{"savings", credentials()});
    }
    // The screen in a window, run until its save button (`button`, a key) takes taps.
    // Tall enough for the whole form: every control can be tapped without scrolling.
    std::unique_ptr<testing::FakeWindow> shown(const char* button = "vesk_sdk_str_save") {
        auto window = std::make_unique<testing::FakeWindow>(screen(), platform::Size{390, 1600});
        settledOn(*window, button);
        return window;
    }
    std::vector<RecordedRequest> writes() const {
        std::vector<RecordedRequest> found;
        for (const auto& r : server.requestsTo("/v1/savings"))
            if (r.method != "GET") found.push_back(r);
        return found;
    }
    void tapText(testing::FakeWindow& window, const std::string& key) {
        window.inspector.findText(tr(key)).tap();
        window.settle();
    }
    // Replaces the amount field's text as the customer types it.
    void typeAmount(testing::FakeWindow& window, const std::string& text) {
        platform::NativeInspector native(window.window);
        ASSERT_FALSE(native.nativeViews().empty());
        native.focus(*native.nativeViews().front());
        for (int i = 0; i < 12; ++i) native.backspace();
        if (!text.empty()) native.type(text);
        native.resign();
        window.settle();
    }
    Json lastBody() const { return Json::parse(writes().back().body); }
    // Taps Save: one write with the fixed amount `sent` since `before` writes, or none.
    void savesWithFixedAmount(testing::FakeWindow& window, std::size_t before, std::optional<double> sent) {
        tapText(window, "vesk_sdk_str_save");
        settle();
        window.settle();
        ASSERT_EQ(writes().size() - before, sent ? 1u : 0u);
        if (sent) {
            EXPECT_EQ(lastBody().at("config").at("fixed_amount").at("amount").get<double>(), *sent);
        }
        time.advance(5);
        settle();
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    testing::CapturedAnalytics analytics;
    platform::State<bool> presented{true};
    int successes = 0;
};

// Every typed amount of the one table, through the fixed amount's field: what the field holds, and what the plan
// is saved with.
TEST_F(SetupScreen, theFixedAmountIsSentAsTheFieldHoldsIt) {
    server.on("PATCH", "/v1/savings", TestAnswer{.status = 400, .body = R"({"message":"refused"})"});
    for (const testing::TypedAmount& c : testing::typedAmounts()) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        testing::PinnedDeviceSettings device(c.locale);
        const std::size_t before = writes().size();
        const auto window = shown();
        EXPECT_EQ(testing::typeKeystrokes(*window, c.typed), c.shown);
        savesWithFixedAmount(*window, before, c.sent);
    }
}

// The back end's amount fills the field in its shortest text, shown in the customer's marks, and is held as if typed:
// a backspace after it is read as any keystroke, an amount the field cannot hold (a negative one, a third decimal) is
// not held, and one too large to send is held and refused as a typed one is.
TEST_F(SetupScreen, aFilledInAmountIsHeldAsTypedAndEditedWithBackspace) {
    struct Case {
        const char* locale;
        double answered;
        const char* filled;  // as the field shows it
        const char* afterBackspace;
        std::optional<double> sent;
    };
    const Case cases[] = {
        {"en_US", 250.0, "250.0", "250.", 250},
        {"en_US", 12.5, "12.5", "12.", 12},
        {"de_DE", 12.5, "12,5", "12,", 12},
        {"en_US", 0.1, "0.1", "0.", std::nullopt},
        {"en_US", 33.333, "", "", std::nullopt},
        {"en_US", -5.0, "", "", std::nullopt},
        {"en_US", 1e15, "1000000000000000.0", "1000000000000000.", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.answered));
        testing::PinnedDeviceSettings device(c.locale);
        server.on("GET", "/v1/savings",
                  TestAnswer{.body = envelope(planJson({{"config", {{"fixed_amount", {{"amount", c.answered}}}}}}))});
        const std::size_t before = writes().size();
        const auto window = shown();
        platform::NativeInspector native(window->window);
        ASSERT_FALSE(native.nativeViews().empty());
        auto* field = dynamic_cast<platform::TextInputControl*>(native.nativeViews().front());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.filled);
        native.focus(*field);
        window->settle();
        native.backspace();
        window->settle();
        EXPECT_EQ(field->text(), c.afterBackspace);
        native.resign();
        window->settle();
        savesWithFixedAmount(*window, before, c.sent);
    }
}

TEST_F(SetupScreen, invitesToSetAPlanUpOrToManageTheOneThereIs) {
    struct Case {
        const char* name;
        std::string answer;
        const char* title;
        const char* button;
        bool intro;
    };
    const Case cases[] = {
        {"no plan", envelope(nullptr), "vesk_sdk_str_lets_set_your_savings_plan", "vesk_sdk_str_set_plan", true},
        {"plan without settings", envelope(Json{{"values", Json::object()}}), "vesk_sdk_str_lets_set_your_savings_plan",
         "vesk_sdk_str_set_plan", true},
        {"plan", envelope(planJson()), "vesk_sdk_str_manage_your_savings", "vesk_sdk_str_save", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/savings", TestAnswer{.body = c.answer});
        auto window = shown(c.button);
        EXPECT_EQ(window->inspector.countText(tr(c.title)), 1u);
        EXPECT_EQ(window->inspector.countText(tr("vesk_sdk_str_set_your_plan")), c.intro ? 1u : 0u);
        tapText(*window, c.button);
        waitFor([&] { return successes == 1; });
        // A plan without settings is no plan: it is set up anew.
        EXPECT_EQ(writes().back().method, c.intro ? "POST" : "PATCH");
        successes = 0;
        presented.set(true);
    }
}

// The header's savings picture and the cards' pictures are the kit's own, whatever the host ships under their names.
TEST_F(SetupScreen, itsPicturesAreTheKitsOwnWhateverTheHostShips) {
    testing::TemporaryBundles bundles;
    const std::pair<const char*, int> hostPictures[] = {{"vesk_sdk_asset_savings", 81},
                                                        {"vesk_sdk_asset_round", 83},
                                                        {"vesk_sdk_asset_leftover", 85},
                                                        {"vesk_sdk_asset_coins", 87}};
    for (const auto& [name, height] : hostPictures)
        testing::TemporaryBundles::write(bundles.host() / (std::string(name) + ".svg"), testing::svgOfHeight(height));
    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(nullptr)});
    auto window = shown("vesk_sdk_str_set_plan");
    for (const auto& [name, height] : hostPictures) EXPECT_EQ(testing::picturesOfHeight(window->inspector, height), 0u) << name;
    // The kit's four, each 24 points tall.
    EXPECT_GE(testing::picturesOfHeight(window->inspector, 24), 4u);
}

TEST_F(SetupScreen, theAmountAndTheFrequencyGoTogether) {
    struct Case {
        const char* amount;
        std::optional<SaveFrequency> frequency;
        bool amountError;
        bool frequencyError;
    };
    const Case cases[] = {
        {"", std::nullopt, false, false},
        {"0", std::nullopt, false, false},
        {"100", std::nullopt, false, true},
        {"", SaveFrequency::weekly, true, false},
        {"0", SaveFrequency::weekly, true, false},
        {"abc", SaveFrequency::monthly, true, false},
        {"1.2.3", SaveFrequency::weekly, true, false},
        {"50", SaveFrequency::monthly, false, false},
    };
    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(nullptr)});
    auto s = screen();  // no window: the test holds the view model
    waitFor([&] { return s.viewModel->savings->loaded() && !s.viewModel->loading; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        s.viewModel->amount = std::string(c.amount);
        const auto chosen = s.viewModel->dirtySavings->config->fixedAmount->frequency;
        if (chosen) s.frequencyTapped(*choiceFromRawValue<SaveFrequency>(*chosen), true);
        if (c.frequency) s.frequencyTapped(*c.frequency, false);
        EXPECT_EQ(s.fixedAmountHasValidationError(), c.amountError);
        EXPECT_EQ(s.frequencyHasValidationError(), c.frequencyError);
    }
}

TEST_F(SetupScreen, aBlockedSaveSendsNothingAndShowsTheAmountError) {
    auto window = shown();
    const std::string error = tr("vesk_sdk_str_enter_fixed_amount_to_save");
    typeAmount(*window, "0");
    EXPECT_EQ(window->inspector.countText(error), 0u);  // not before a press
    tapText(*window, "vesk_sdk_str_save");
    EXPECT_EQ(window->inspector.countText(error), 1u);
    EXPECT_TRUE(writes().empty());
    typeAmount(*window, "75");
    EXPECT_EQ(window->inspector.countText(error), 0u);  // a valid amount clears it without a press
    typeAmount(*window, "");
    EXPECT_EQ(window->inspector.countText(error), 1u);  // and it comes back while the rule holds
    typeAmount(*window, "75");
    tapText(*window, "vesk_sdk_str_save");
    waitFor([&] { return successes == 1; });
    EXPECT_EQ(lastBody()["config"]["fixed_amount"], (Json{{"amount", 75.0}, {"frequency", "monthly"}}));
}

TEST_F(SetupScreen, chipsEditThePlanAndSwitchesReport) {
    auto window = shown();
    tapText(*window, "vesk_sdk_str_nearest_20_aed");
    EXPECT_EQ(analytics.names().back(), "manage_savings_chip_tapped");
    EXPECT_EQ(analytics.events.back().at("value"), "vesk_sdk_str_nearest_20_aed");
    tapText(*window, "vesk_sdk_str_nearest_20_aed");  // the chosen chip switches round-ups off
    tapText(*window, "vesk_sdk_str_monthly");         // the chosen frequency: cleared, the amount kept
    tapText(*window, "vesk_sdk_str_save");             // 250 without a frequency: blocked
    EXPECT_TRUE(writes().empty());
    tapText(*window, "vesk_sdk_str_weekly");
    EXPECT_EQ(analytics.events.back().at("value"), "weekly");
    tapText(*window, "vesk_sdk_str_nearest_10_aed");
    tapText(*window, "vesk_sdk_str_save");
    waitFor([&] { return successes == 1; });
    EXPECT_EQ(lastBody(), Json::parse(R"({"config":{"budget_alert":false,"leftover":true,
        "fixed_amount":{"amount":250.0,"frequency":"weekly"},"round_up":{"factor":10.0}}})"));

    auto s = screen();  // the switches' bindings, on a screen whose view model the test holds
    waitFor([&] { return s.viewModel->savings->loaded() && !s.viewModel->loading; });
    s.switchBinding(&SetupSavingsViewModel::leftover, "leftover").set(false);
    EXPECT_FALSE(*s.viewModel->leftover);
    EXPECT_EQ(analytics.names().back(), "manage_savings_leftover_switch_tapped");
    EXPECT_EQ(analytics.events.back().at("value"), "false");
    EXPECT_EQ(analytics.events.back().at("context"), "savings");
    EXPECT_EQ(s.viewModel->dirtySavings->config->leftover, true);  // the plan itself changes on save
}

TEST_F(SetupScreen, closesTheSheetOnlyAfterASaveThatWentThrough) {
    server.on("PATCH", "/v1/savings", TestAnswer{.status = 400, .body = R"({"message":"Invalid amount."})"});
    auto window = shown();
    tapText(*window, "vesk_sdk_str_save");
    waitFor([&] {
        window->settle();
        return writes().size() == 1 && window->inspector.countText(tr("vesk_sdk_str_network_request_failed")) == 1;
    });
    EXPECT_TRUE(presented.get());
    EXPECT_EQ(successes, 0);

    // A sheet swiped away while the save runs stays closed.
    auto held = gate();
    server.on("PATCH", "/v1/savings", [held](const RecordedRequest&) {
        held->wait();
        return TestAnswer{.body = envelope(planJson())};
    });
    time.advance(2.1);  // the failure toast has gone
    settledOn(*window, "vesk_sdk_str_save");
    tapText(*window, "vesk_sdk_str_save");
    waitFor([&] { return writes().size() == 2; });
    presented.set(false);
    held->open();
    waitFor([&] {
        window->settle();
        return successes == 1;
    });
    EXPECT_FALSE(presented.get());
}

TEST_F(SetupScreen, aBurstOfTapsSavesOnce) {
    auto held = gate();
    server.on("PATCH", "/v1/savings", [held](const RecordedRequest&) {
        held->wait();
        return TestAnswer{.body = envelope(planJson())};
    });
    auto s = screen();  // the button's action itself, on a screen whose view model the test holds
    waitFor([&] { return s.viewModel->savings->loaded() && !s.viewModel->loading; });
    for (int i = 0; i < 3; ++i) s.save();
    waitFor([&] { return writes().size() == 1; });
    held->open();
    waitFor([&] { return successes == 1; });
    EXPECT_EQ(writes().size(), 1u);
    s.save();  // once the save has ended, the button saves again
    waitFor([&] { return successes == 2; });
    EXPECT_EQ(writes().size(), 2u);
}

// "Set plan", whether it sets a plan up (POST) or changes the one there is (PATCH), through every answer
// (testing::expectEveryWriteOutcomeTold). Not done, it is told once: the sheet stays open, the opener hears of no
// success, and the screen keeps the plan it read and the amount typed. A lost answer is settled by the plan read
// again; a first plan that turns out set is changed, not set up a second time, by the next press.
TEST_F(SetupScreen, theSaveIsToldAsTheBackEndDidIt) {
    // Loads `plan`, types `amount` when given, and presses `button` (twice within one frame when asked).
    const auto save = [&](Json plan, const char* button, std::optional<std::string> amount) {
        return [&, plan, button, amount](const testing::CapturedNotices& notices, bool twice) {
            server.on("GET", "/v1/savings", TestAnswer{.body = envelope(plan)});
            successes = 0;
            presented.set(true);
            auto live = std::make_shared<std::optional<SetupSavingsImpl>>();
            testing::FakeWindow window(testing::BoundScreen<SetupSavingsImpl>(screen(), live), platform::Size{390, 1600});
            settledOn(window, button);
            const SetupSavingsImpl& s = **live;
            const std::optional<Savings> read = s.viewModel->shownPlan();
            if (amount) typeAmount(window, *amount);
            const std::string typed = *s.viewModel->amount;
            if (twice) window.inspector.findText(tr(button)).tap();
            tapText(window, button);
            waitFor([&] {
                window.settle();
                return (notices.heardAny() || successes != 0) && !s.plan->onItsWay() && !s.viewModel->loading;
            });
            // A plan read again that failed offers no new plan either (the one set up may be there): only a read
            // plan's button tells.
            // A plan that could not be confirmed is read again into the form: the amount typed is not kept then.
            const bool unconfirmed = notices.failureHeard(tr("vesk_sdk_str_outcome_unconfirmed"));
            const bool saved = successes != 0 || !presented.get() || s.viewModel->shownPlan() != read ||
                               (*s.viewModel->amount != typed && !unconfirmed) ||
                               (s.viewModel->savings->loaded() && window.inspector.countText(tr(button)) != 1);
            time.advance(2.1);
            window.settle();
            return saved;
        };
    };
    // As `save`, once; after its outcome could not be confirmed, the button pressed again reads the plan first.
    const auto saveAgain = [&](Json plan, const char* button, std::optional<std::string> amount) {
        return [&, plan, button, amount](const testing::CapturedNotices& notices, const std::function<void()>& between) {
            server.on("GET", "/v1/savings", TestAnswer{.body = envelope(plan)});
            successes = 0;
            presented.set(true);
            auto live = std::make_shared<std::optional<SetupSavingsImpl>>();
            testing::FakeWindow window(testing::BoundScreen<SetupSavingsImpl>(screen(), live), platform::Size{390, 1600});
            settledOn(window, button);
            const SetupSavingsImpl& s = **live;
            if (amount) typeAmount(window, *amount);
            tapText(window, button);
            waitFor([&] {
                window.settle();
                return notices.heardAny() && !s.plan->onItsWay() && !s.viewModel->loading;
            });
            between();
            s.save();
            waitFor([&] {
                window.settle();
                return successes != 0 && !s.plan->onItsWay();
            });
            const bool saved = successes != 0;
            time.advance(2.1);
            window.settle();
            return saved;
        };
    };
    // The back end stores the plan sent: its settings replace the ones there were (a rule left out is off).
    const auto storing = [&](const testsupport::RecordedRequest& write) {
        Json stored = planJson();
        stored["config"] = platform::parseJson(write.body).at("config");
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(stored)});
    };
    const std::vector<testing::WriteRow> writes = {
        {"a plan set up", "POST", "/v1/savings", envelope(planJson()), tr("vesk_sdk_str_network_request_failed"),
         {"/v1/savings"}, storing, save(nullptr, "vesk_sdk_str_set_plan", std::nullopt),
         saveAgain(nullptr, "vesk_sdk_str_set_plan", std::nullopt)},
        {"the plan changed", "PATCH", "/v1/savings", envelope(planJson()), tr("vesk_sdk_str_network_request_failed"),
         {"/v1/savings"}, storing, save(planJson(), "vesk_sdk_str_save", "75"), saveAgain(planJson(), "vesk_sdk_str_save", "75")},
    };
    // Each case is a customer's save of its own: none finds the one before it unsettled.
    testing::expectEveryWriteOutcomeTold(server, capturedErrors, writes, [] { WriteRecord::shared().reset(); });
}

// A rule switched off is left out of the plan's body, so a plan whose answer was lost is saved only when the plan read
// again has that rule off as well. The round-up and the fixed amount switched off, and read back as the back end left
// them: still on (not shown done, which a read right after may only be too early to show: it could not be confirmed,
// said in the sheet's toast, the opener told of nothing), or off in each way a plan reads a rule off (done: the opener
// hears of the plan saved, which it tells).
TEST_F(SetupScreen, aRuleSwitchedOffIsDoneOnlyWhenThePlanReadAgainHasItOff) {
    const auto with = [](const char* rule, Json value) {
        Json plan = planJson();
        plan["config"][rule] = std::move(value);
        return plan;
    };
    const auto without = [](const char* rule) {
        Json plan = planJson();
        plan["config"].erase(rule);
        return plan;
    };
    struct Case {
        const char* name;
        std::string rule;
        Json readBack;
        bool done;
    };
    const std::vector<Case> cases = {
        {"round-up still on", "round_up", planJson(), false},
        {"round-up gone", "round_up", without("round_up"), true},
        {"round-up null", "round_up", with("round_up", nullptr), true},
        {"round-up without its factor", "round_up", with("round_up", {{"factor", nullptr}}), true},
        {"fixed amount still on", "fixed_amount", planJson(), false},
        {"fixed amount gone", "fixed_amount", without("fixed_amount"), true},
        {"fixed amount null", "fixed_amount", with("fixed_amount", nullptr), true},
        {"fixed amount of 0 without a frequency", "fixed_amount",
         with("fixed_amount", {{"amount", 0}, {"frequency", nullptr}}), true},
    };
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRecord::shared().reset();  // each case a save of its own, none over the one before
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        // The back end takes the plan, the connection breaks, and the plan reads back as `readBack`.
        server.on("PATCH", "/v1/savings", [this, readBack = c.readBack](const RecordedRequest&) {
            server.on("GET", "/v1/savings", TestAnswer{.body = envelope(readBack)});
            return TestAnswer{.body = envelope(readBack), .dropConnection = true};
        });
        successes = 0;
        const std::size_t before = writes().size();
        const auto window = shown();
        if (c.rule == "round_up") {
            tapText(*window, "vesk_sdk_str_nearest_5_aed");  // the chosen round-up: switched off
        } else {
            tapText(*window, "vesk_sdk_str_monthly");  // the chosen frequency: cleared, and the amount with it
            typeAmount(*window, "");
        }
        tapText(*window, "vesk_sdk_str_save");
        waitFor([&] {
            window->settle();
            return successes != 0 || window->inspector.countText(unconfirmed) > 0;
        });
        ASSERT_EQ(writes().size() - before, 1u);
        EXPECT_FALSE(lastBody().at("config").contains(c.rule)) << "a rule switched off is sent";
        EXPECT_EQ(successes, c.done ? 1 : 0);
        EXPECT_EQ(window->inspector.countText(unconfirmed), c.done ? 0u : 1u);
        EXPECT_EQ(window->inspector.countText(tr("vesk_sdk_str_network_request_failed")), 0u);
        time.advance(2.1);
        window->settle();
    }
}

// After a save nobody could decide, settings changed since are not answered for by the plan sent before. Save reads
// the plan first: finding the plan sent then saved, it says so, tells the opener of no save, keeps the amount typed
// since and sends nothing; the next Save sends that amount.
TEST_F(SetupScreen, aPlanFoundSavedAfterALostAnswerDoesNotAnswerForSettingsChangedSince) {
    // The back end takes the plan, the connection breaks, and the read that should settle it fails.
    server.on("PATCH", "/v1/savings", [this](const RecordedRequest&) {
        server.on("GET", "/v1/savings", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
        return TestAnswer{.body = envelope(planJson()), .dropConnection = true};
    });
    const auto window = shown();
    tapText(*window, "vesk_sdk_str_save");
    waitFor([&] {
        window->settle();
        return window->inspector.countText(tr("vesk_sdk_str_outcome_unconfirmed")) == 1;
    });
    ASSERT_EQ(writes().size(), 1u);
    // The back end holds the plan sent; the customer types another amount.
    Json saved = planJson();
    saved["config"] = lastBody().at("config");
    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(saved)});
    server.on("PATCH", "/v1/savings", TestAnswer{.body = envelope(planJson())});
    time.advance(2.1);
    window->settle();
    typeAmount(*window, "75");
    tapText(*window, "vesk_sdk_str_save");
    const std::string earlier = tr("vesk_sdk_str_plan_updated_with_earlier_changes");
    waitFor([&] {
        window->settle();
        return window->inspector.countText(earlier) == 1;
    });
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_EQ(successes, 0);
    platform::NativeInspector native(window->window);
    auto* field = dynamic_cast<platform::TextInputControl*>(native.nativeViews().front());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "75");
    time.advance(2.1);
    window->settle();
    tapText(*window, "vesk_sdk_str_save");
    waitFor([&] { return successes == 1; });
    ASSERT_EQ(writes().size(), 2u);
    EXPECT_EQ(lastBody().at("config").at("fixed_amount").at("amount").get<double>(), 75.0);
}

// Every kind of failed plan load: nothing is written over the plan that could not be read; the button reads it again.
TEST_F(SetupScreen, afterAFailedLoadNothingIsSavedAndThePlanIsReadAgain) {
    const std::pair<const char*, TestAnswer> failures[] = {
        {"dropped connection", {.body = envelope(planJson()), .dropConnection = true}},
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"server down"})"}},
        {"500 with a plan", {.status = 500, .body = envelope(planJson())}},
        {"HTML error page", {.status = 503, .body = "<html><body>busy</body></html>"}},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        const std::size_t before = server.requestsTo("/v1/savings").size();
        server.on("GET", "/v1/savings", failure);
        testing::FakeWindow window(screen(), platform::Size{390, 1600});
        const std::string failed = tr("vesk_sdk_str_network_request_failed");
        // Said as soon as the load has failed, before any press. Its button offers no new plan (the plan may well be
        // there): it reads the plan again.
        waitFor([&] {
            window.settle();
            return window.inspector.countText(failed) == 1 &&
                   testing::showsEnabled(window.inspector, tr("vesk_sdk_str_save"));
        });
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_set_plan")), 0u);
        time.advance(2.1);
        window.settle();
        EXPECT_EQ(window.inspector.countText(failed), 0u);
        // No new-plan look over a plan that could not be read: the form keeps its loading look and takes nothing.
        EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_lets_set_your_savings_plan")));
        EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);

        // A press reads the plan again instead of writing over it; a second failure is said again.
        tapText(window, "vesk_sdk_str_save");
        waitFor([&] {
            window.settle();
            return window.inspector.countText(failed) == 1 &&
                   testing::showsEnabled(window.inspector, tr("vesk_sdk_str_save"));
        });
        EXPECT_EQ(server.requestsTo("/v1/savings").size(), before + 2);
        EXPECT_TRUE(writes().empty());

        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(planJson())});
        tapText(window, "vesk_sdk_str_save");
        settledOn(window, "vesk_sdk_str_save");
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_manage_your_savings")), 1u);
        EXPECT_TRUE(writes().empty());
        time.advance(2.1);
        window.settle();
    }
}

}  // namespace
}  // namespace vesk

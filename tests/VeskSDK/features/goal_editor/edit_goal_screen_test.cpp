// The edit-goal screen through the inspector: what the load fills in, the save and its path, the account and its
// error, the deadline popup and the photo picker that must not reload the goal, the deletion's confirmation,
// double taps and the analytics names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/controls/PickedImages.hpp"
#include "../../ui/foundation/WriteOutcomeChecks.hpp"
#include "GoalEditorScreens.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/foundation/HttpSession.hpp"
#include "platform/foundation/Image.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/native/PhotoPicker.hpp"
#include "support/BlankNames.hpp"
#include "support/InstalledPhotoPicker.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

class EditGoalScreen : public testing::GoalScreenTest {
protected:
    EditGoalScreen() {
        windowSize = {390, 1600};
        server.on("PATCH", "/v1/goal/42", TestAnswer{.body = envelope(testing::storedGoalJson())});
        server.on("GET", "/media/goals/no-image-provided.img", TestAnswer{.status = 404});
    }
    void open() {
        show(EditGoalImpl(42, config, credentials(), false, [this](bool saved) { dismissals.push_back(saved); },
                          [this] { ++deletions; }, std::nullopt),
             live);
        waitUntil([&] { return screen().goal->id.has_value(); });
    }
    EditGoalImpl& screen() { return **live; }
    std::size_t goalReads() { return requests("GET", "/v1/goal/42").size(); }

    std::shared_ptr<std::optional<EditGoalImpl>> live = std::make_shared<std::optional<EditGoalImpl>>();
    std::vector<bool> dismissals;
    int deletions = 0;
};

TEST_F(EditGoalScreen, theLoadFillsTheFieldsFromTheGoal) {
    open();
    EXPECT_EQ(*screen().label, "Trip");
    EXPECT_EQ(*screen().totalAmount, "500");
    EXPECT_EQ(*screen().amountPerMonth, "41.50");
    EXPECT_EQ(*screen().dateString, "2027-03");
    EXPECT_EQ(*screen().planType, PlanType::date);
    EXPECT_EQ(screen().account->value().name, "Account 1");
    EXPECT_TRUE(isShown("Trip"));
    EXPECT_TRUE(isShown("2027-03"));
    EXPECT_TRUE(isShown("Account 1"));
    // A goal without a picture still asks for the placeholder picture, on the back end's own host.
    waitUntil([&] { return !server.requestsTo("/media/goals/no-image-provided.img").empty(); });

    struct Case {
        const char* name;
        Json changes;
        std::optional<PlanType> plan;
        std::string dateString;
    };
    const std::vector<Case> cases = {
        {"by amount", {{"rule", "by_amount"}}, PlanType::amount, "2027-03"},
        {"other rule, odd deadline", {{"rule", "weekly"}, {"deadline", "03/2027"}}, std::nullopt, ""},
        {"no deadline", {{"deadline", nullptr}}, PlanType::date, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json stored = testing::storedGoalJson();
        stored.merge_patch(c.changes);
        server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(stored)});
        live->reset();
        open();
        EXPECT_EQ(*screen().planType, c.plan);
        EXPECT_EQ(*screen().dateString, c.dateString);
    }
}

// A load that brings no answer writes nothing and shows no empty form: its sections stay in their loading look (the
// goal's read holds back the whole form), the customer is told once, and the screen shown again loads again. Save
// over a goal that could not be read reads it again and sends nothing.
TEST_F(EditGoalScreen, aFailedLoadKeepsItsSectionsLoadingAndTheNextShowingLoadsAgain) {
    struct Case {
        const char* name;
        const char* route;
        Json restored;
        bool typesLive, planLive, accountLive;
    };
    const Case cases[] = {
        {"the goal", "/v1/goal/42", testing::storedGoalJson(), false, false, false},
        {"the goal types", "/v1/goal/type", testing::goalTypesJson(8), false, true, true},
        {"the accounts", "/v1/account", testing::accountsJson(2), true, true, false},
    };
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    const std::string save = tr("vesk_sdk_str_save_changes");
    const auto live_ = [&](const std::string& text) { return testing::showsEnabled(window->inspector, text); };
    const std::vector<std::string> sections = {tr("vesk_sdk_str_choose_goal_type"), tr("vesk_sdk_str_choose_goal_plan"),
                                               std::string("Account 1"), save};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.onInTurn("GET", c.route,
                        std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"},
                                                {.body = envelope(c.restored)}});
        live->reset();
        show(EditGoalImpl(42, config, credentials(), false, nullptr, nullptr, std::nullopt), live);
        waitUntil([&] { return isShown(failed); });
        EXPECT_EQ(shown(failed).size(), 1u);
        EXPECT_EQ(live_(tr("vesk_sdk_str_choose_goal_type")), c.typesLive);
        EXPECT_EQ(live_(tr("vesk_sdk_str_choose_goal_plan")), c.planLive);
        EXPECT_EQ(live_("Account 1"), c.accountLive);
        EXPECT_TRUE(live_(save));
        // Nothing of a goal never read is written over the form.
        EXPECT_EQ(screen().goal->id.has_value(), c.planLive);
        if (!c.planLive) {
            // Save reads the goal again instead of writing over one never read; its answer fills the form.
            const std::size_t reads = goalReads();
            tap(save);
            ASSERT_TRUE(screen().goal->id.has_value());
            EXPECT_EQ(goalReads(), reads + 1);
            EXPECT_TRUE(requests("PATCH", "/v1/goal/42").empty());
            EXPECT_EQ(*screen().label, "Trip");
            for (const std::string& text : sections) EXPECT_TRUE(live_(text)) << text;
        }
        live->reset();
        open();
        for (const std::string& text : sections) EXPECT_TRUE(live_(text)) << text;
        EXPECT_FALSE(isShown(failed));
    }
}

TEST_F(EditGoalScreen, savingSendsTheEditedGoalOnceAndClosesTheScreen) {
    testing::AnswerGate gate;
    server.on("PATCH", "/v1/goal/42", gate.holding(TestAnswer{.body = envelope(testing::storedGoalJson())}));
    open();
    typeInto(0, " away");
    EXPECT_EQ(screen().goal->label, "Trip away");
    tap(tr("vesk_sdk_str_save_changes"));
    tap(tr("vesk_sdk_str_save_changes"));
    waitUntil([&] { return requests("PATCH", "/v1/goal/42").size() == 1; });
    gate.open();
    waitUntil([&] { return !dismissals.empty(); });
    EXPECT_EQ(dismissals, std::vector<bool>{true});
    const Json body = platform::parseJson(requests("PATCH", "/v1/goal/42").at(0).body);
    EXPECT_EQ(body.at("label"), "Trip away");
    EXPECT_EQ(body.at("deadline"), "2027-03");
    EXPECT_EQ(requests("PATCH", "/v1/goal/42").size(), 1u);
}

// A label of blanks alone (spaces, U+3000, a mark drawn as nothing) names nothing: Save shows the label's error and
// sends nothing. A label with blanks at its ends is saved without them.
TEST_F(EditGoalScreen, aBlankLabelIsRefusedAndALabelIsSavedTrimmed) {
    const std::string save = tr("vesk_sdk_str_save_changes");
    open();
    for (const testing::BlankName& blank : testing::blankNames()) {
        SCOPED_TRACE(blank.label);
        replaceInto(0, blank.text);
        ASSERT_EQ(screen().goal->label, blank.text);
        tap(save);
        EXPECT_TRUE(isShown(tr("vesk_sdk_str_provide_goal_label")));
    }
    EXPECT_TRUE(dismissals.empty());
    EXPECT_TRUE(requests("PATCH", "/v1/goal/42").empty());

    for (const testing::TrimmedName& name : testing::trimmedNames()) {
        SCOPED_TRACE(name.label);
        dismissals.clear();
        live->reset();
        open();
        replaceInto(0, name.typed);
        EXPECT_FALSE(isShown(tr("vesk_sdk_str_provide_goal_label")));
        const std::size_t sent = requests("PATCH", "/v1/goal/42").size();
        tap(save);
        waitUntil([&] { return !dismissals.empty(); });
        ASSERT_EQ(requests("PATCH", "/v1/goal/42").size(), sent + 1);
        EXPECT_EQ(platform::parseJson(requests("PATCH", "/v1/goal/42").back().body).at("label"), name.sent);
    }
}

// The save writes over the goal read: once a read again has failed, Save reads the goal again and sends nothing
// (no "not saved" for a write never sent, a second tap of the same frame included); the customer's edits stay, and the
// next Save over the goal read sends them.
TEST_F(EditGoalScreen, saveWaitsForTheGoalItWritesOver) {
    const std::string save = tr("vesk_sdk_str_save_changes");
    open();
    typeInto(0, " away");
    server.onInTurn("GET", "/v1/goal/42",
                    std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"},
                                            {.body = envelope(testing::storedGoalJson())}});
    platform::runUntilDone(screen().viewModel->getGoal());
    waitUntil([&] { return screen().viewModel->goal->failed(); });
    // Two taps in one frame: the first reads the goal again, the second finds that read on its way.
    const std::size_t reads = goalReads();
    tapTwice(save);
    waitUntil([&] { return screen().viewModel->goal->loaded(); });
    EXPECT_EQ(goalReads(), reads + 1);
    EXPECT_TRUE(requests("PATCH", "/v1/goal/42").empty());
    EXPECT_FALSE(*screen().saveFailed);
    EXPECT_EQ(*screen().label, "Trip away");
    tap(save);
    waitUntil([&] { return !dismissals.empty(); });
    ASSERT_EQ(requests("PATCH", "/v1/goal/42").size(), 1u);
    EXPECT_EQ(platform::parseJson(requests("PATCH", "/v1/goal/42").at(0).body).at("label"), "Trip away");
}

TEST_F(EditGoalScreen, aRefusedSaveKeepsTheScreenAndItsEditsAndSaysSo) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (bool notifier : {false, true}) {
        SCOPED_TRACE(notifier ? "the host's notifier" : "the screen's toast");
        testing::CapturedNotices notices(false, notifier);
        const std::vector<std::string>& notified = notices.failures;
        server.on("PATCH", "/v1/goal/42", TestAnswer{.status = 500, .body = R"({"message":"refused"})"});
        live->reset();
        open();
        typeInto(0, "!");
        const std::size_t reportsBefore = capturedErrors.errors().size();
        tap(tr("vesk_sdk_str_save_changes"));
        waitUntil([&] { return requests("PATCH", "/v1/goal/42").size() == (notifier ? 2u : 1u) && !screen().edit->onItsWay(); });
        EXPECT_TRUE(dismissals.empty());
        EXPECT_EQ(screen().goal->label, "Trip!");
        EXPECT_EQ(capturedErrors.errors().size() - reportsBefore, 1u);
        EXPECT_EQ(notified, std::vector<std::string>(notifier ? 1 : 0, failed));
        EXPECT_EQ(isShown(failed), !notifier);
        time.advance(2.5);
        settleWindow();
        EXPECT_FALSE(isShown(failed));
    }
}

// The save through every answer (testing::expectEveryWriteOutcomeTold): done, the screen closes as saved; not
// done, it is told once and the screen stays open with the edits.
TEST_F(EditGoalScreen, theSaveIsToldAsTheBackEndDidIt) {
    const std::vector<testing::WriteRow> writes = {
        {"goal edit", "PATCH", "/v1/goal/42", envelope(testing::storedGoalJson()),
         tr("vesk_sdk_str_network_request_failed"), {"/v1/goal/42"},
         [&](const testsupport::RecordedRequest& write) {
             Json stored = testing::storedGoalJson();
             stored.merge_patch(platform::parseJson(write.body));
             server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(stored)});
         },
         [&](const testing::CapturedNotices& notices, bool twice) {
             server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(testing::storedGoalJson())});
             live->reset();
             dismissals.clear();
             open();
             typeInto(0, "!");
             twice ? tapTwice(tr("vesk_sdk_str_save_changes")) : tap(tr("vesk_sdk_str_save_changes"));
             waitUntil([&] { return (notices.heardAny() || !dismissals.empty()) && !screen().edit->onItsWay(); });
             return !dismissals.empty() || screen().goal->label != "Trip!";
         },
         [&](const testing::CapturedNotices& notices, const std::function<void()>& between) {
             server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(testing::storedGoalJson())});
             live->reset();
             dismissals.clear();
             open();
             typeInto(0, "!");
             tap(tr("vesk_sdk_str_save_changes"));
             waitUntil([&] { return notices.heardAny() && !screen().edit->onItsWay(); });
             between();
             // The goal is read again first: it holds the edit, so the editor closes as saved and sends nothing.
             tap(tr("vesk_sdk_str_save_changes"));
             waitUntil([&] { return !dismissals.empty() && !screen().edit->onItsWay(); });
             return dismissals == std::vector<bool>{true};
         }},
    };
    testing::expectEveryWriteOutcomeTold(server, capturedErrors, writes, [&] {
        time.advance(2.5);
        settleWindow();
        // Each answer over a save of its own: one left unknown would be read again by the next case's tap.
        WriteRecord::shared().reset();
    });
}

TEST_F(EditGoalScreen, aGoalWithoutAnAccountIsHeldBackWithAWordUntilOneIsPicked) {
    Json stored = testing::storedGoalJson();
    stored.erase("account");
    server.on("GET", "/v1/goal/42", TestAnswer{.body = envelope(stored)});
    open();
    tap(tr("vesk_sdk_str_save_changes"));
    EXPECT_TRUE(isShown(tr("select_account")));
    EXPECT_TRUE(requests("PATCH", "/v1/goal/42").empty());
    tap(tr("vesk_sdk_str_choose_account"));
    tap("Account 2");
    EXPECT_FALSE(isShown(tr("select_account")));
    EXPECT_EQ(screen().goal->account->id, 102);
    tap(tr("vesk_sdk_str_save_changes"));
    waitUntil([&] { return !dismissals.empty(); });
    EXPECT_EQ(platform::parseJson(requests("PATCH", "/v1/goal/42").at(0).body).at("account").at("id"), 102);
}

// The stored picture's download belongs to the editor: closing the editor cancels it.
TEST_F(EditGoalScreen, closingTheEditorCancelsThePicturesDownload) {
    const std::string stored = "/media/goals/no-image-provided.img";
    server.on("GET", stored,
              TestAnswer{.body = *platform::encodeJpeg(testing::flatPicture(4, 4), 1.0), .contentType = "image/jpeg"});
    server.hold("GET", stored);
    open();
    waitUntil([&] { return !server.requestsTo(stored).empty(); });
    EXPECT_EQ(platform::HttpSession::shared().inFlight(), 1u);
    window.reset();
    live->reset();
    // Its answer is still held: only a cancelled transfer ends (the wait's bound is a safety net, not a delay).
    platform::MainQueue::shared().runUntil([] { return platform::HttpSession::shared().inFlight() == 0; },
                                           platform::Seconds(10));
    EXPECT_EQ(platform::HttpSession::shared().inFlight(), 0u);
    server.release("GET", stored);
}

// The stored picture still downloads while the customer edits: a photo picked before it arrives stays chosen.
TEST_F(EditGoalScreen, theDeadlinePopupAndThePhotoPickerKeepTheEditsAndDoNotReloadTheGoal) {
    const testsupport::InstalledPhotoPicker installed;
    const auto& picker = installed.fake;
    const std::string stored = "/media/goals/no-image-provided.img";
    server.on("GET", stored,
              TestAnswer{.body = *platform::encodeJpeg(testing::flatPicture(4, 4), 1.0), .contentType = "image/jpeg"});
    server.hold("GET", stored);
    open();
    ASSERT_EQ(goalReads(), 1u);
    tap("2027-03");
    EXPECT_TRUE(*screen().datePickerIsOpen);
    for (int step = 0; step < 10 && !isShown("2028"); ++step) tapLabel("next_year");
    tap("May");
    tap(tr("vesk_sdk_str_done"));
    EXPECT_FALSE(*screen().datePickerIsOpen);
    EXPECT_EQ(screen().goal->deadline, "2028-05");
    EXPECT_EQ(*screen().dateString, "2028-05");

    // The photo picker's sheet comes and goes over the screen: the screen does not appear anew under it.
    tap(tr("vesk_sdk_str_tap_to_upload"));
    ASSERT_TRUE(picker->isPresented());
    ASSERT_TRUE(picker->pick(testing::flatPicture(8, 8)));
    settleWindow();
    ASSERT_TRUE(screen().goal->imageBase64);
    EXPECT_TRUE(screen().goal->imageBase64->starts_with("data:image/jpeg;base64,"));
    EXPECT_EQ(goalReads(), 1u);
    EXPECT_EQ(screen().goal->deadline, "2028-05");  // not overwritten by a reload
    server.release("GET", stored);
    settle();
    settleWindow();
    ASSERT_TRUE(*screen().imageSelection);
    EXPECT_EQ((*screen().imageSelection)->width(), 8);

    const std::string picture = *screen().goal->imageBase64;
    tap(tr("vesk_sdk_str_save_changes"));
    waitUntil([&] { return !dismissals.empty(); });
    const Json body = platform::parseJson(requests("PATCH", "/v1/goal/42").at(0).body);
    EXPECT_EQ(body.at("deadline"), "2028-05");
    EXPECT_EQ(body.at("image_base64"), picture);
}

TEST_F(EditGoalScreen, deletionIsConfirmedOnceAndHandedBack) {
    open();
    tap(tr("vesk_sdk_str_delete_goal"));
    ASSERT_TRUE(*screen().deleteConfirmationIsVisible);
    tap(tr("vesk_sdk_str_no"));
    EXPECT_FALSE(*screen().deleteConfirmationIsVisible);
    EXPECT_EQ(deletions, 0);

    tap(tr("vesk_sdk_str_delete_goal"));
    auto yes = shown(tr("vesk_sdk_str_yes_delete"));
    ASSERT_FALSE(yes.empty());
    yes.back().tap();
    yes.back().tap();
    settleWindow();
    EXPECT_FALSE(*screen().deleteConfirmationIsVisible);
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(dismissals.empty());
}

TEST_F(EditGoalScreen, eventsCarryTheScreensNames) {
    open();
    tap(tr("vesk_sdk_str_set_amount_per_month"));
    tap(tr("vesk_sdk_str_delete_goal"));
    tap(tr("vesk_sdk_str_no"));
    std::vector<AnalyticsEvent> events = analytics.events;
    const auto find = [&](const std::string& name) -> std::optional<AnalyticsEvent> {
        for (const auto& e : events) {
            if (e.at("event") == name) return e;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(find("goal_edit_initialized"));
    EXPECT_EQ(find("goal_edit_initialized")->at("context"), "");
    auto planEvent = find("set_amount_per_month_tapped");
    ASSERT_TRUE(planEvent);
    EXPECT_EQ(planEvent->at("component"), "edit_goal_plan_phase");
    EXPECT_EQ(planEvent->at("context"), "goal_edit");
    // Controls name their events after their page and their own id, which starts with the page too.
    EXPECT_TRUE(find("goal_edit_goal_edit_delete_goal_action_tapped"));
    EXPECT_TRUE(find("goal_edit_confirm_delete_modal_launched"));
    EXPECT_TRUE(find("goal_edit_goal_edit_dont_delete_button_tapped"));
    EXPECT_TRUE(find("goal_edit_confirm_delete_modal_closed"));

    // The type section's picker is the modal "goal_type" here ("goal_type_picker" in the new-goal flow); the plan
    // section reports as a component of the screen.
    tap(tr("vesk_sdk_str_new"));
    tapLabel("close");
    tap(tr("vesk_sdk_str_set_date"));
    tap("2027-03");
    events = analytics.events;
    for (const char* name : {"edit_goal_type_phase_goal_type_modal_launched",
                             "edit_goal_type_phase_goal_type_modal_close_button_tapped",
                             "edit_goal_type_phase_goal_type_modal_closed", "new_goal_type_tapped"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(find(name));
        EXPECT_EQ(find(name)->at("component"), "edit_goal_type_phase");
        EXPECT_EQ(find(name)->at("context"), "goal_edit");
    }
    auto dateEvent = find("choose_date_tapped");
    ASSERT_TRUE(dateEvent);
    EXPECT_EQ(dateEvent->at("component"), "edit_goal_plan_phase");
    EXPECT_EQ(dateEvent->at("context"), "goal_edit");
}

}  // namespace
}  // namespace vesk

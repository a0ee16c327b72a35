// The new-goal flow through the inspector: the four stages end to end with each way out, the validation texts,
// the step indicators keeping the goal, the featured-type grid, the deadline month under a foreign device, the
// taps that must not send twice, the analytics names, and a host's string table and configuration asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../config/ConfigFixtures.hpp"
#include "../../ui/controls/PickedImages.hpp"
#include "../../ui/foundation/WriteOutcomeChecks.hpp"
#include "GoalEditorScreens.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/CreateGoalImpl.hpp"
#include "VeskSDK/features/goal_editor/GoalPlanImpl.hpp"
#include "VeskSDK/features/goal_editor/GoalSummaryViewModel.hpp"
#include "../../ui/input/TypedAmounts.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeEditor.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeImpl.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Url.hpp"
#include "platform/foundation/Unicode.hpp"
#include "platform/foundation/Image.hpp"
#include "support/BlankNames.hpp"
#include "support/InjectedDeviceSettings.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

const Json target = {{"total_amount", 5000}, {"deadline", "2027-09"}, {"amount_per_month", 250}};

class NewGoalFlow : public testing::GoalScreenTest {
protected:
    NewGoalFlow() {
        server.on("GET", "/v1/goal/target", TestAnswer{.body = envelope(target)});
        Json created = testing::storedGoalJson();
        created["deadline"] = "2027-09";
        server.on("POST", "/v1/goal", TestAnswer{.body = envelope(created)});
        // The goals in progress, read before a creation is sent: none like it yet.
        server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array())});
    }
    // A flow opened as the goal list opens it: its requests are the opener's (`owner`), when given.
    void open(bool isEmbedded = true, std::shared_ptr<NewGoalRequests> owner = nullptr) {
        dismissals.clear();
        CreateGoalImpl created(config, credentials(), isEmbedded,
                               [this](bool created) { dismissals.push_back(created); }, std::nullopt,
                               testing::pageMeta("goals"));
        created.sharedRequests = std::move(owner);
        live->reset();
        show(created, live);
        waitUntil([&] { return isShown("Type 5"); });
    }
    // Requests owned by the opener, as the goal list owns them: they count the goals created.
    std::shared_ptr<NewGoalRequests> ownedRequests() {
        auto requests = std::make_shared<NewGoalRequests>(credentials());
        requests->onCreated = [this] { ++goalsCreated; };
        return requests;
    }
    CreateGoalImpl& flow() { return **live; }
    // A flow opened and gone through to its summary stage, "Trip" of type 2 by amount in account 1, ready to create.
    void readyToCreate() {
        open();
        passTypeStage();
        passPlanStage();
        chooseFirstAccount();
        waitUntil([&] { return testing::showsEnabled(window->inspector, tr("vesk_sdk_str_create_goal")); });
    }
    std::optional<GoalSettingStage> stage() { return *flow().goalSettingStage; }
    Goal goal() { return *flow().goal; }

    // Type stage to plan stage with the second type and `label`.
    void passTypeStage(const std::string& label = "Trip") {
        tap("Type 2");
        typeInto(0, label);
        tap(tr("vesk_sdk_str_next_choose_plan"));
        ASSERT_EQ(stage(), GoalSettingStage::plan);
    }
    // Plan stage to summary by amount: 5000 at 250 a month.
    void passPlanStage() {
        tap(tr("vesk_sdk_str_set_amount_per_month"));
        typeInto(0, "5000");
        typeInto(1, "250");
        tap(tr("vesk_sdk_str_calc_amount_month"));
        waitUntil([&] { return stage() == GoalSettingStage::summary; });
    }
    void chooseFirstAccount() {
        // The accounts come on a request of their own: the list is opened once they are in and it takes input (a
        // tap while the stage still settles is swallowed, and the list never opens).
        settle();
        waitUntil([&] { return testing::showsEnabled(window->inspector, tr("vesk_sdk_str_choose_account")); });
        tap(tr("vesk_sdk_str_choose_account"));
        waitUntil([&] { return isShown("Account 1"); });
        tap("Account 1");
    }

    std::shared_ptr<std::optional<CreateGoalImpl>> live = std::make_shared<std::optional<CreateGoalImpl>>();
    std::vector<bool> dismissals;
    int goalsCreated = 0;
};

TEST_F(NewGoalFlow, aGoalIsBuiltOverTheFourStagesAndEachWayOutSaysWhetherItExists) {
    open();
    tapLabel("close");
    EXPECT_EQ(dismissals, std::vector<bool>{false});

    passTypeStage();
    tapLabel("close");
    passPlanStage();
    EXPECT_EQ(requests("GET", "/v1/goal/target").back().query(), "total_amount=5000.0&amount_per_month=250.0");
    EXPECT_EQ(goal().deadline, "2027-09");
    EXPECT_EQ(goal().label, "Trip");
    tapLabel("close");
    EXPECT_EQ(dismissals, (std::vector<bool>{false, false, false}));

    // The dropdown showed before the accounts came: no account until one is chosen.
    waitUntil([&] { return !isShown(tr("vesk_sdk_str_no_options")); });
    EXPECT_FALSE(goal().account);
    tap(tr("vesk_sdk_str_create_goal"));
    EXPECT_TRUE(isShown(tr("select_account")));
    EXPECT_TRUE(requests("POST", "/v1/goal").empty());
    chooseFirstAccount();
    EXPECT_FALSE(isShown(tr("select_account")));
    EXPECT_EQ(goal().account->name, "Account 1");
    tap(tr("vesk_sdk_str_create_goal"));
    waitUntil([&] { return stage() == GoalSettingStage::feedback; });
    const Json body = platform::parseJson(requests("POST", "/v1/goal").at(0).body);
    EXPECT_EQ(body.at("label"), "Trip");
    EXPECT_EQ(body.at("type").at("id"), 2);
    EXPECT_EQ(body.at("rule"), "by_amount");
    EXPECT_EQ(body.at("account").at("id"), 101);
    EXPECT_EQ(goal().id, 42);  // the created goal replaces the flow's

    EXPECT_TRUE(isShown("September 2027"));
    EXPECT_TRUE(isShown("Account 1"));
    tapLabel("close");
    tap(tr("vesk_sdk_str_view_all_goals"));
    EXPECT_EQ(dismissals, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(NewGoalFlow, withoutEmbeddingThereIsNoCloseControl) {
    open(false);
    EXPECT_TRUE(window->inspector.findAll([](const platform::Node& n) { return n.accessibilityLabel() == "close"; })
                    .empty());
}

// A long title from the host's table wraps in the middle, clear of the close control, in the palette's foreground.
TEST_F(NewGoalFlow, aLongTitleWrapsClearOfTheCloseControlInTheForeground) {
    testing::TemporaryBundles bundles;
    std::filesystem::create_directories(bundles.host() / "en.lproj");
    const std::string title = "Let us create the goal you will be saving up for, together";
    testing::TemporaryBundles::write(bundles.host() / "en.lproj" / "Localizable.strings",
                                     "\"vesk_sdk_str_let’s_create_your_goal!\" = \"" + title + "\";\n");
    for (const platform::ColorScheme scheme : {platform::ColorScheme::light, platform::ColorScheme::dark}) {
        open();
        window->window.setColorScheme(scheme);
        settleWindow();
        const platform::InspectedView shownTitle = window->inspector.findText(title);
        const platform::Rect text = shownTitle.frame();
        const platform::Rect close = window->inspector.findAccessibilityLabel("close").frame();
        EXPECT_GT(text.height(), 1.5 * config->h0().size * 1.2);
        EXPECT_LE(text.maxX(), close.minX());
        EXPECT_EQ(shownTitle.color(), colorFromHex(config->palette(scheme)->foreground));
    }
}

// The coins of the plan card and the close mark are the kit's own pictures whatever the host ships under their
// names; the calendar is one the host may replace.
TEST_F(NewGoalFlow, theCoinsAndTheCloseMarkAreTheKitsOwnAndTheCalendarTheHosts) {
    testing::TemporaryBundles bundles;
    const struct {
        const char* name;
        int height;
        bool hosts;
    } pictures[] = {{"vesk_sdk_asset_close", 71, false},
                    {"vesk_sdk_asset_coins", 73, false},
                    {"vesk_sdk_asset_calendar", 75, true}};
    for (const auto& picture : pictures)
        testing::TemporaryBundles::write(bundles.host() / (std::string(picture.name) + ".svg"),
                                         testing::svgOfHeight(picture.height));
    open();
    flow().goalSettingStage.set(GoalSettingStage::plan);
    waitUntil([&] { return isShown(tr("vesk_sdk_str_set_amount_per_month")); });
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        EXPECT_EQ(testing::picturesOfHeight(window->inspector, picture.height) > 0, picture.hosts);
    }
    EXPECT_EQ(window->inspector.findAccessibilityLabel("close").frame().height(), 24 + 2 * 8);
}

TEST_F(NewGoalFlow, eachStageShowsItsValidationTextsOnlyAfterItsButton) {
    open();
    EXPECT_FALSE(isShown(tr("vesk_sdk_str_select_a_goal_type")));
    tap(tr("vesk_sdk_str_next_choose_plan"));
    EXPECT_TRUE(isShown(tr("vesk_sdk_str_select_a_goal_type")));
    EXPECT_TRUE(isShown(tr("vesk_sdk_str_provide_goal_label")));
    tap("Type 1");
    EXPECT_FALSE(isShown(tr("vesk_sdk_str_select_a_goal_type")));
    typeInto(0, " ");  // a blank names nothing
    EXPECT_TRUE(isShown(tr("vesk_sdk_str_provide_goal_label")));
    tap(tr("vesk_sdk_str_next_choose_plan"));
    EXPECT_EQ(stage(), GoalSettingStage::type);
    typeInto(0, "x");
    EXPECT_FALSE(isShown(tr("vesk_sdk_str_provide_goal_label")));
    tap(tr("vesk_sdk_str_next_choose_plan"));
    ASSERT_EQ(stage(), GoalSettingStage::plan);

    // No card open: nothing to show and nothing sent.
    tap(tr("vesk_sdk_str_calc_duration"));
    tap(tr("vesk_sdk_str_set_amount_per_month"));
    tap(tr("vesk_sdk_str_calc_amount_month"));
    EXPECT_TRUE(isShown("Provide a goal amount"));
    EXPECT_TRUE(isShown(tr("Provide a amount per month")));
    // Switching cards hides the errors and sets the rule.
    tap(tr("vesk_sdk_str_set_date"));
    EXPECT_FALSE(isShown("Provide a goal amount"));
    EXPECT_EQ(goal().rule, "by_date");
    // A dated plan needs its total too, not only the month.
    flow().goal.modify([](Goal& g) { g.deadline = "2027-01"; });
    tap(tr("vesk_sdk_str_calc_duration"));
    EXPECT_TRUE(isShown(tr("vesk_sdk_str_provide_goal_amount")));
    EXPECT_FALSE(isShown(tr("vesk_sdk_str_please_set_deadline")));
    EXPECT_TRUE(requests("GET", "/v1/goal/target").empty());
}

// A label of blanks alone (spaces, U+3000, a mark drawn as nothing) names nothing: the type stage refuses it with the
// label's error and nothing is looked up or created. A label with blanks at its ends is created without them.
TEST_F(NewGoalFlow, aBlankLabelIsRefusedAndALabelIsSentTrimmed) {
    open();
    tap("Type 2");
    for (const testing::BlankName& blank : testing::blankNames()) {
        SCOPED_TRACE(blank.label);
        replaceInto(0, blank.text);
        tap(tr("vesk_sdk_str_next_choose_plan"));
        EXPECT_EQ(stage(), GoalSettingStage::type);
        EXPECT_TRUE(isShown(tr("vesk_sdk_str_provide_goal_label")));
        EXPECT_FALSE(goal().label);
    }
    EXPECT_TRUE(requests("GET", "/v1/goal/target").empty());
    EXPECT_TRUE(requests("POST", "/v1/goal").empty());

    for (const testing::TrimmedName& name : testing::trimmedNames()) {
        SCOPED_TRACE(name.label);
        open();
        passTypeStage(name.typed);
        passPlanStage();
        chooseFirstAccount();
        const std::size_t sent = requests("POST", "/v1/goal").size();
        tap(tr("vesk_sdk_str_create_goal"));
        waitUntil([&] { return stage() == GoalSettingStage::feedback; });
        ASSERT_EQ(requests("POST", "/v1/goal").size(), sent + 1);
        EXPECT_EQ(platform::parseJson(requests("POST", "/v1/goal").back().body).at("label"), name.sent);
    }
}

// Every typed amount of the one table, through the plan's total and monthly fields, keystroke by keystroke: what each
// shows, and what the target is looked up with.
TEST_F(NewGoalFlow, thePlanFieldsHoldTypedAmountsAsEveryAmountFieldDoes) {
    const auto typeKeystrokes = [&](std::size_t index, const std::string& text) {
        platform::NativeInspector native(window->window);
        std::vector<platform::TextField*> fields;
        for (platform::NativeView* view : native.nativeViews())
            if (auto* field = dynamic_cast<platform::TextField*>(view); field && view->frame().size.height > 0)
                fields.push_back(field);
        std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->frame().minY() < b->frame().minY(); });
        if (index >= fields.size()) return std::string("<no field>");
        native.focus(*fields[index]);
        for (const std::string& character : platform::unicode::graphemeClusters(text)) {
            native.type(character);
            settleWindow();
        }
        const std::string held = fields[index]->text();
        native.resign();
        settleWindow();
        return held;
    };
    for (const testing::TypedAmount& c : testing::typedAmounts()) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        testing::PinnedDeviceSettings device(c.locale);
        open();
        passTypeStage();
        tap(tr("vesk_sdk_str_set_amount_per_month"));
        const std::size_t before = requests("GET", "/v1/goal/target").size();
        EXPECT_EQ(typeKeystrokes(0, c.typed), c.shown);
        EXPECT_EQ(typeKeystrokes(1, c.typed), c.shown);
        tap(tr("vesk_sdk_str_calc_amount_month"));
        if (c.sent) waitUntil([&] { return stage() == GoalSettingStage::summary; });
        const auto lookups = requests("GET", "/v1/goal/target");
        ASSERT_EQ(lookups.size() - before, c.sent ? 1u : 0u);
        if (c.sent) {
            const std::string amount = platform::percentEncodeQueryValue(goalNumberText(*c.sent));
            EXPECT_EQ(lookups.back().query(), "total_amount=" + amount + "&amount_per_month=" + amount);
        }
    }
}

TEST(PlanAmounts, typedAmountsAreReadWithAPointOnlyAndAboveZero) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"12", 12},          {"12.", 12},           {"12.5", 12.5},         {"0.01", 0.01},
        {".", std::nullopt}, {"1.2.3", std::nullopt}, {"", std::nullopt},   {"0", std::nullopt},
        {"0.00", std::nullopt}, {"12.345", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& [text, amount] : cases) {
        EXPECT_EQ(amountFromText(text), amount) << text;
    }
}

// Coming back to the type stage shows the picture chosen before, from the goal's text.
TEST(GoalPicture, theTypeStageReadsThePictureFromADataUrlOrBareBase64) {
    const std::string jpeg = *platform::encodeJpeg(testing::flatPicture(4, 4), 1.0);
    const std::string base64 = platform::base64::encode(jpeg);
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"data URL", jpegDataURL(jpeg), true},
        {"bare base64 broken over lines", base64.substr(0, 10) + "\r\n" + base64.substr(10), true},
        {"no text", std::nullopt, false},
        {"a text that is no picture", std::string("data:image/jpeg;base64,aGVsbG8="), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SelectedImage picture = pictureFromDataUrl(c.text);
        ASSERT_EQ(picture != nullptr, c.picture);
        if (picture) {
            EXPECT_EQ(picture->width(), 4);
        }
    }
}

// A row chosen half out of sight in the type picker is brought whole into it, and the picker opens again on it.
TEST_F(NewGoalFlow, theTypePickerShowsTheChosenRowWhole) {
    windowSize = {390, 680};
    open();
    const auto listFrame = [&] {
        // The sheet's views come first.
        return window->inspector.findAll([](const platform::Node& n) { return n.typeName() == "ScrollView"; })
            .front()
            .frame();
    };
    const auto rowFrame = [&](std::size_t row) {
        return window->inspector.findID("goal_type_row:" + std::to_string(row)).frame();
    };
    const auto inSight = [&](std::size_t row) {
        return rowFrame(row).minY() >= listFrame().minY() && rowFrame(row).maxY() <= listFrame().maxY();
    };
    tap(tr("vesk_sdk_str_new"));
    ASSERT_EQ(window->inspector.presentations().size(), 1u);
    ASSERT_TRUE(inSight(0));
    std::size_t cut = 0;
    while (cut < 8 && inSight(cut)) ++cut;
    ASSERT_LT(cut, 8u);
    ASSERT_LT(rowFrame(cut).minY(), listFrame().maxY());  // half in sight, half under the list's bottom edge
    // The row's card (inside its 8 points of padding) shows in part: the tap lands there.
    const double cardTop = rowFrame(cut).minY() + 8;
    ASSERT_GT(listFrame().maxY() - cardTop, 10);
    window->window.tap({rowFrame(cut).midX(), (cardTop + listFrame().maxY()) / 2});
    settleWindow();
    EXPECT_TRUE(inSight(cut));

    tap(tr("vesk_sdk_str_add"));
    ASSERT_TRUE(window->inspector.presentations().empty());
    tap(tr("vesk_sdk_str_new"));
    EXPECT_TRUE(inSight(cut));
}

TEST_F(NewGoalFlow, stepTapsGoBackAndKeepTheGoal) {
    open();
    passTypeStage("Car");
    tapStep(2);  // later steps do nothing
    EXPECT_EQ(stage(), GoalSettingStage::plan);
    tapStep(0);
    ASSERT_EQ(stage(), GoalSettingStage::type);
    EXPECT_EQ(goal().label, "Car");
    EXPECT_EQ(goal().type->id, 2);
    tap(tr("vesk_sdk_str_next_choose_plan"));
    passPlanStage();
    tapStep(1);
    ASSERT_EQ(stage(), GoalSettingStage::plan);
    // Back on the plan stage its fields show the goal's figures again.
    EXPECT_TRUE(isShown("5000"));
    EXPECT_TRUE(isShown("250"));
    tapStep(0);
    tap(tr("vesk_sdk_str_next_choose_plan"));
    // Proceeding from the type stage again clears the plan figures, the rule stays.
    EXPECT_FALSE(goal().totalAmount);
    EXPECT_EQ(goal().rule, "by_amount");
}

TEST_F(NewGoalFlow, theFeaturedGridKeepsTheSelectedTypeOnIt) {
    std::vector<GoalType> types;
    for (std::int64_t i = 1; i <= 8; ++i) types.push_back(GoalType{.id = i, .label = "T" + std::to_string(i)});
    const auto ids = [](const std::vector<std::optional<GoalType>>& entries) {
        std::vector<std::int64_t> out;
        for (const auto& e : entries) out.push_back(e ? e->id.value_or(-1) : 0);
        return out;
    };
    EXPECT_EQ(ids(featuredGoalTypes(types, std::nullopt)), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(ids(featuredGoalTypes(types, types[2])), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(ids(featuredGoalTypes(types, types[6])), (std::vector<std::int64_t>{7, 1, 2, 3, 4, 0}));
    EXPECT_EQ(ids(featuredGoalTypes({}, std::nullopt)), (std::vector<std::int64_t>{0}));
    // A type without id matches "no type": with none chosen it is featured and counts as chosen.
    std::vector<GoalType> withoutId = {GoalType{.label = "Loose"}, types[0]};
    EXPECT_TRUE(goalTypeMatches(withoutId[0], std::nullopt));
    EXPECT_EQ(ids(featuredGoalTypes(withoutId, std::nullopt)), (std::vector<std::int64_t>{-1, 1, 0}));

    // On screen: the seventh chosen in the picker moves to the front and stays active.
    open();
    tap(tr("vesk_sdk_str_new"));
    ASSERT_EQ(window->inspector.presentations().size(), 1u);
    tap("Type 7");
    tap(tr("vesk_sdk_str_add"));
    EXPECT_TRUE(window->inspector.presentations().empty());
    EXPECT_EQ(flow().goal->type, std::nullopt);  // the stage's own copy holds the choice until it proceeds
    EXPECT_TRUE(isShown("Type 7"));
    EXPECT_FALSE(isShown("Type 5"));
    const auto names = analytics.names();
    for (const char* name : {"new_goal_type_phase_goal_type_picker_modal_launched",
                             "new_goal_type_phase_goal_type_tile_tapped",
                             "new_goal_type_phase_goal_type_picker_modal_closed", "new_goal_type_tapped"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

// The creation belongs to the flow: while it runs the stage shows it busy, and neither a second tap nor a step
// back and forth (the way to a fresh summary stage) sends a second goal.
TEST_F(NewGoalFlow, whileTheGoalIsCreatedTheStageIsBusyAndCreatesNothingMore) {
    open();
    passTypeStage();
    passPlanStage();
    chooseFirstAccount();
    // Both taps must reach a button that takes input: one swallowed under a placeholder would prove nothing.
    waitUntil([&] { return testing::showsEnabled(window->inspector, tr("vesk_sdk_str_create_goal")); });
    server.hold("POST", "/v1/goal");
    tap(tr("vesk_sdk_str_create_goal"));
    settle();
    ASSERT_EQ(requests("POST", "/v1/goal").size(), 1u);
    settleWindow();
    EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_create_goal")));
    EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_choose_account")));
    tap(tr("vesk_sdk_str_create_goal"));
    tapStep(1);
    EXPECT_EQ(stage(), GoalSettingStage::summary);
    tapStep(0);
    EXPECT_EQ(stage(), GoalSettingStage::summary);
    tap(tr("vesk_sdk_str_create_goal"));
    settle();
    EXPECT_EQ(requests("POST", "/v1/goal").size(), 1u);

    server.release("POST", "/v1/goal");
    settle();
    settleWindow();
    EXPECT_EQ(stage(), GoalSettingStage::feedback);
    EXPECT_EQ(goal().id, 42);
    EXPECT_EQ(requests("POST", "/v1/goal").size(), 1u);
}

// Closed while the creation runs (its close control, or a drag that takes the sheet away without it), the flow
// still finishes the creation: its opener hears "not created" from the close control at once and nothing more (a
// late answer closes nothing), a flow opened again meanwhile cannot create it a second time, the owner of the
// requests hears of the goal when the back end's answer lands, and one goal was sent.
TEST_F(NewGoalFlow, aCreationRunningWhenTheFlowGoesIsFinishedAndReachesItsOwner) {
    for (const bool byDrag : {false, true}) {
        SCOPED_TRACE(byDrag ? "dragged away" : "the close control");
        goalsCreated = 0;
        const std::size_t sentBefore = requests("POST", "/v1/goal").size();
        const auto owner = ownedRequests();
        open(true, owner);
        passTypeStage();
        passPlanStage();
        chooseFirstAccount();
        waitUntil([&] { return testing::showsEnabled(window->inspector, tr("vesk_sdk_str_create_goal")); });
        server.hold("POST", "/v1/goal");
        tap(tr("vesk_sdk_str_create_goal"));
        settle();
        ASSERT_EQ(requests("POST", "/v1/goal").size(), sentBefore + 1);
        if (byDrag) {
            window.reset();  // the sheet and the flow in it are gone; no close control was tapped
        } else {
            tapLabel("close");
        }
        EXPECT_EQ(dismissals, std::vector<bool>(byDrag ? 0 : 1, false));
        // Opened again to the summary meanwhile, the creation on its way holds the stage: no account is chosen and
        // Create sends nothing.
        open(true, owner);
        passTypeStage();
        passPlanStage();
        settleWindow();
        EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_choose_account")));
        EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_create_goal")));
        tap(tr("vesk_sdk_str_create_goal"));
        settle();
        EXPECT_EQ(requests("POST", "/v1/goal").size(), sentBefore + 1);
        server.release("POST", "/v1/goal");
        settle();
        time.runUntilIdle();
        EXPECT_EQ(dismissals, std::vector<bool>{});  // neither the new flow nor its opener closed by the late answer
        EXPECT_EQ(goalsCreated, 1);
        EXPECT_EQ(requests("POST", "/v1/goal").size(), sentBefore + 1);
        window.reset();
    }
}

// A creation refused after its flow was dragged away is told by the owner of the flow's requests (the screen beneath,
// which marks the flow's showings as the goal list does), not by the flow that went nor by the one opened again: that
// one shows the creation on its way, sends nothing, and is closed by nothing.
TEST_F(NewGoalFlow, aCreationRefusedAfterItsFlowWentIsToldBeneath) {
    const std::string create = tr("vesk_sdk_str_create_goal");
    const std::string refused = tr("vesk_sdk_str_network_request_failed");
    auto owner = ownedRequests();
    std::vector<WriteOutcome> told;
    const platform::AnyCancellable listening =
        owner->creationsTold().sink([&told](const NewGoalRequests::CreationTold& t) { told.push_back(t.outcome); });
    owner->flowOpened();
    open(true, owner);
    passTypeStage();
    passPlanStage();
    chooseFirstAccount();
    waitUntil([&] { return testing::showsEnabled(window->inspector, create); });
    server.on("POST", "/v1/goal", TestAnswer{.status = 400, .body = R"({"message":"No"})"});
    server.hold("POST", "/v1/goal");
    tap(create);
    settle();
    ASSERT_EQ(requests("POST", "/v1/goal").size(), 1u);
    window.reset();  // dragged away
    owner->flowWent();

    owner->flowOpened();
    open(true, owner);
    passTypeStage("Second trip");
    passPlanStage();
    settleWindow();
    EXPECT_FALSE(testing::showsEnabled(window->inspector, create)) << "the creation on its way is not shown";
    tap(create);
    settle();
    server.release("POST", "/v1/goal");
    waitUntil([&] { return !told.empty() && !owner->creating(); });
    EXPECT_EQ(told, std::vector<WriteOutcome>{WriteOutcome::refused});
    EXPECT_FALSE(isShown(refused)) << "told in the flow opened again";
    EXPECT_EQ(dismissals, std::vector<bool>{});
    EXPECT_EQ(stage(), GoalSettingStage::summary);
    EXPECT_EQ(goal().label, "Second trip");
    EXPECT_EQ(requests("POST", "/v1/goal").size(), 1u);
    EXPECT_EQ(goalsCreated, 0);
    time.advance(3);
    settleWindow();
}

// A flow opened again while the creation of the last one runs shares its requests: the customer can build a goal
// and type in it, and Create waits for the creation on its way instead of sending a second one. The late answer
// closes nothing and leaves the new flow where the customer is.
TEST_F(NewGoalFlow, aFlowOpenedAgainDuringACreationCannotSendItTwiceAndKeepsWhatIsTyped) {
    const std::string create = tr("vesk_sdk_str_create_goal");
    auto owner = ownedRequests();
    open(true, owner);
    passTypeStage();
    passPlanStage();
    chooseFirstAccount();
    waitUntil([&] { return testing::showsEnabled(window->inspector, create); });
    server.hold("POST", "/v1/goal");
    tap(create);
    settle();
    ASSERT_EQ(requests("POST", "/v1/goal").size(), 1u);
    tapLabel("close");

    open(true, owner);
    passTypeStage("Second trip");
    passPlanStage();
    // On the summary the creation on its way holds the stage: no account is chosen and nothing is created meanwhile.
    settleWindow();
    EXPECT_FALSE(testing::showsEnabled(window->inspector, create));
    EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_choose_account")));
    tap(create);
    settle();
    EXPECT_EQ(requests("POST", "/v1/goal").size(), 1u);

    server.release("POST", "/v1/goal");
    settle();
    settleWindow();
    EXPECT_EQ(goalsCreated, 1);
    EXPECT_EQ(dismissals, std::vector<bool>{});  // the new flow was not closed by the old answer
    EXPECT_EQ(stage(), GoalSettingStage::summary);
    EXPECT_EQ(goal().label, "Second trip");
    // Its own creation goes once the first has ended.
    chooseFirstAccount();
    waitUntil([&] { return testing::showsEnabled(window->inspector, create); });
    tap(create);
    waitUntil([&] { return stage() == GoalSettingStage::feedback; });
    EXPECT_EQ(requests("POST", "/v1/goal").size(), 2u);
    EXPECT_EQ(goalsCreated, 2);
}

// The creation through every answer (testing::expectEveryWriteOutcomeTold): done, the flow moves on to its feedback
// stage; not done, it is told once and the flow stays on its summary stage with the goal as the customer built it,
// and the button creates again. A lost answer is settled by the goals in progress read again.
TEST_F(NewGoalFlow, theCreationIsToldAsTheBackEndDidIt) {
    const std::string create = tr("vesk_sdk_str_create_goal");
    const std::vector<testing::WriteRow> writes = {
        {"new goal", "POST", "/v1/goal", envelope(testing::storedGoalJson()),
         tr("vesk_sdk_str_network_request_failed"), {"/v1/goal"},
         [&](const testsupport::RecordedRequest& write) {
             Json stored = testing::storedGoalJson();
             stored.merge_patch(platform::parseJson(write.body));
             server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array({stored}))});
         },
         [&](const testing::CapturedNotices& notices, bool twice) {
             server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array())});
             readyToCreate();
             twice ? tapTwice(create) : tap(create);
             waitUntil([&] {
                 return stage() == GoalSettingStage::feedback ||
                        (notices.heardAny() && testing::showsEnabled(window->inspector, create));
             });
             return stage() != GoalSettingStage::summary || goal().id.has_value() || goal().label != "Trip" ||
                    !dismissals.empty();
         },
         [&](const testing::CapturedNotices& notices, const std::function<void()>& between) {
             server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array())});
             readyToCreate();
             tap(create);
             waitUntil([&] { return notices.heardAny() && testing::showsEnabled(window->inspector, create); });
             between();
             // The goals are read again first: the goal is there, so the flow goes on and nothing is sent.
             tap(create);
             waitUntil([&] { return stage() == GoalSettingStage::feedback; });
             return true;
         }},
    };
    testing::expectEveryWriteOutcomeTold(server, capturedErrors, writes);
}

// A creation whose answer was lost, and whose goals could not be read again either, is unsettled. "Create goal" over
// the same goal then reads the goals first and tells what the back end did: the goal is there, and the flow goes on
// with it, nothing sent; it is not, and this tap creates it. A creation is kept under what it creates: renamed since,
// the goal on screen is another goal, which the unsettled one does not hold, and this tap creates it.
TEST_F(NewGoalFlow, anUnsettledCreationIsSettledAsTheBackEndDidItAndHoldsNoOtherGoal) {
    const std::string create = tr("vesk_sdk_str_create_goal");
    struct Case {
        const char* name;
        bool created;       // the back end created the goal sent
        std::string since;  // added to its name before "Create goal" again
        std::size_t sent;   // creations that tap sends
    };
    const Case cases[] = {
        {"created, the goal as sent", true, "", 0},
        {"not created, the goal as sent", false, "", 1},
        {"created, renamed since", true, " to Porto", 1},
        {"not created, renamed since", false, " to Porto", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array())});
        std::optional<Json> made;
        server.on("POST", "/v1/goal", [&](const testsupport::RecordedRequest& request) {
            made = platform::parseJson(request.body);
            server.on("GET", "/v1/goal", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            return TestAnswer{.body = "{}", .dropConnection = true};
        });
        readyToCreate();
        const auto creationOnScreen = [&] {
            return flow().flowRequests()->creationOf(GoalSummaryViewModel::creationBody(goal()));
        };
        tap(create);
        waitUntil([&] { return creationOnScreen()->unsettled(); });
        time.advance(3);  // the toast that it could not be confirmed
        settleWindow();
        if (!c.since.empty()) {
            tapStep(0);
            typeInto(0, c.since);
            tap(tr("vesk_sdk_str_next_choose_plan"));
            passPlanStage();
            chooseFirstAccount();
        }
        ASSERT_TRUE(made);
        Json stored = testing::storedGoalJson();
        stored.merge_patch(*made);
        server.on("GET", "/v1/goal", TestAnswer{.body = envelope(c.created ? Json::array({stored}) : Json::array())});
        server.on("POST", "/v1/goal", TestAnswer{.body = envelope(stored)});
        const std::size_t before = requests("POST", "/v1/goal").size();
        const std::size_t reads = requests("GET", "/v1/goal").size();
        waitUntil([&] { return testing::showsEnabled(window->inspector, create); });
        tap(create);
        waitUntil([&] { return stage() == GoalSettingStage::feedback; });
        ASSERT_GT(requests("GET", "/v1/goal").size(), reads) << "the goals are not read first";
        EXPECT_EQ(requests("POST", "/v1/goal").size() - before, c.sent);
        if (c.sent == 1) {
            EXPECT_EQ(platform::parseJson(requests("POST", "/v1/goal").back().body).at("label"), "Trip" + c.since);
        }
        time.advance(3);
        settleWindow();
        window.reset();
        settle();
    }
}

// The lookups belong to the flow too: an answer that comes after the customer stepped back and changed the goal
// is not the answer to the goal on screen.
TEST_F(NewGoalFlow, aLateTargetAnswersOnlyTheGoalThatAskedForIt) {
    open();
    passTypeStage("Trip");
    server.hold("GET", "/v1/goal/target");
    tap(tr("vesk_sdk_str_set_amount_per_month"));
    typeInto(0, "5000");
    typeInto(1, "250");
    tap(tr("vesk_sdk_str_calc_amount_month"));
    tap(tr("vesk_sdk_str_calc_amount_month"));  // the same question: nothing more is sent
    settle();
    ASSERT_EQ(requests("GET", "/v1/goal/target").size(), 1u);

    tapStep(0);
    ASSERT_EQ(stage(), GoalSettingStage::type);
    settle();  // the stage loads its types again
    settleWindow();
    tap("Type 3");
    typeInto(0, " 2");
    tap(tr("vesk_sdk_str_next_choose_plan"));
    ASSERT_EQ(stage(), GoalSettingStage::plan);
    // The lookup still on its way asked for the goal as it was: it keeps the stage busy no longer.
    settleWindow();
    EXPECT_TRUE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_set_amount_per_month")));
    server.release("GET", "/v1/goal/target");
    settle();
    settleWindow();
    EXPECT_EQ(stage(), GoalSettingStage::plan);
    EXPECT_EQ(goal().label, "Trip 2");
    EXPECT_EQ(goal().type->id, 3);
    EXPECT_FALSE(goal().totalAmount);

    // The changed goal asks for its own target and moves on with it.
    typeInto(0, "5000");
    typeInto(1, "250");
    tap(tr("vesk_sdk_str_calc_amount_month"));
    waitUntil([&] { return stage() == GoalSettingStage::summary; });
    EXPECT_EQ(goal().label, "Trip 2");
    EXPECT_EQ(goal().type->id, 3);
    EXPECT_EQ(requests("GET", "/v1/goal/target").size(), 2u);
}

TEST_F(NewGoalFlow, thePlanStageReportsAsAPageAndTheTypePickerUnderItsOwnName) {
    open();
    tap(tr("vesk_sdk_str_new"));
    tapLabel("close");
    passTypeStage();
    tap(tr("vesk_sdk_str_set_date"));
    tap(tr("vesk_sdk_str_choose_date"));
    const auto find = [&](const std::string& name) -> std::optional<AnalyticsEvent> {
        for (const auto& e : analytics.events) {
            if (e.at("event") == name) return e;
        }
        return std::nullopt;
    };
    for (const char* name : {"new_goal_type_phase_goal_type_picker_modal_close_button_tapped",
                             "new_goal_type_phase_goal_type_picker_modal_closed"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(find(name));
        EXPECT_EQ(find(name)->at("context"), "new_goal");
    }
    // A page, not a component: no context.
    for (const char* name : {"set_date_tapped", "choose_date_tapped"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(find(name));
        EXPECT_EQ(find(name)->at("component"), "new_goal_plan_phase");
        EXPECT_EQ(find(name)->at("context"), "");
    }
    EXPECT_TRUE(find("new_goal_plan_phase_choose_deadline_modal_launched"));
}

// A host bundle with its own string table and a configuration asset that does not decode.
// A lookup that brings no answer is no empty list: the goal types' grid and the accounts' dropdown stay in their
// loading look (no bare "New" tile, no "no options"), the customer is told once, and the stage shown again looks
// them up again.
TEST_F(NewGoalFlow, aFailedLookupKeepsItsLoadingLookUntilTheStageLooksAgain) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    const TestAnswer refused{.status = 500, .body = R"({"message":"down"})"};
    {
        SCOPED_TRACE("goal types");
        server.onInTurn("GET", "/v1/goal/type",
                        std::vector<TestAnswer>{refused, {.body = envelope(testing::goalTypesJson(8))}});
        show(CreateGoalImpl(config, credentials(), true, nullptr, std::nullopt, testing::pageMeta("goals")), live);
        waitUntil([&] { return isShown(failed); });
        EXPECT_EQ(shown(failed).size(), 1u);
        EXPECT_FALSE(isShown("Type 1"));
        EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_new")));
        EXPECT_GT(window->inspector.count<RedactedMask>(), 0u);
        open();  // the flow opened again
        EXPECT_TRUE(testing::showsEnabled(window->inspector, "Type 1"));
        EXPECT_EQ(window->inspector.count<RedactedMask>(), 0u);
    }
    {
        SCOPED_TRACE("accounts");
        server.onInTurn("GET", "/v1/account",
                        std::vector<TestAnswer>{refused, {.body = envelope(testing::accountsJson(2))}});
        passTypeStage();
        passPlanStage();
        waitUntil([&] { return isShown(failed); });
        EXPECT_EQ(shown(failed).size(), 1u);
        EXPECT_EQ(window->inspector.countText(tr("vesk_sdk_str_no_options")), 0u);
        EXPECT_FALSE(testing::showsEnabled(window->inspector, tr("vesk_sdk_str_choose_account")));
        EXPECT_GT(window->inspector.count<RedactedMask>(), 0u);
        // Once the toast has gone from over the steps: back to the plan and on again, and the stage looks the
        // accounts up again.
        time.advance(3);
        settleWindow();
        EXPECT_FALSE(isShown(failed));
        tapStep(1);
        ASSERT_EQ(stage(), GoalSettingStage::plan);
        tap(tr("vesk_sdk_str_calc_amount_month"));
        waitUntil([&] { return stage() == GoalSettingStage::summary; });
        chooseFirstAccount();
        EXPECT_EQ(goal().account->name, "Account 1");
    }
}

// "Create goal" is made over the customer's accounts: held while they are looked up with none to show (a tap sends
// nothing and asks for no account); over a failed lookup it is live and looks them up again, creating nothing; and no
// word about the account stands under the dropdown's redaction.
TEST_F(NewGoalFlow, createGoalWaitsForTheAccountsAndLooksThemUpAgainAfterAFailure) {
    const std::string create = tr("vesk_sdk_str_create_goal");
    const auto lookups = [&] { return server.requestsTo("/v1/account").size(); };
    server.on("GET", "/v1/account", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    server.hold("GET", "/v1/account");
    open();
    passTypeStage();
    passPlanStage();
    settleWindow();
    ASSERT_EQ(server.heldCount(), 1u);
    EXPECT_FALSE(testing::showsEnabled(window->inspector, create));
    tap(create);
    settleWindow();
    server.release("GET", "/v1/account");
    waitUntil([&] { return testing::showsEnabled(window->inspector, create); });
    EXPECT_FALSE(isShown("select_account"));
    EXPECT_GT(window->inspector.count<RedactedMask>(), 0u);
    const std::size_t before = lookups();
    server.on("GET", "/v1/account", TestAnswer{.body = envelope(testing::accountsJson(2))});
    tap(create);
    waitUntil([&] { return lookups() == before + 1 && testing::showsEnabled(window->inspector, tr("vesk_sdk_str_choose_account")); });
    EXPECT_TRUE(requests("POST", "/v1/goal").empty());
    EXPECT_EQ(stage(), GoalSettingStage::summary);
    chooseFirstAccount();
    waitUntil([&] { return testing::showsEnabled(window->inspector, create); });
    tap(create);
    waitUntil([&] { return stage() == GoalSettingStage::feedback; });
    EXPECT_EQ(requests("POST", "/v1/goal").size(), 1u);
}

TEST_F(NewGoalFlow, theTitleKeyKeepsItsCurlyApostropheAndNoStageReReadsTheHostsConfiguration) {
    testing::TemporaryBundles bundles;
    std::filesystem::create_directories(bundles.host() / "en.lproj");
    // Spelled with the ASCII apostrophe: not the title's key.
    testing::TemporaryBundles::write(bundles.host() / "en.lproj" / "Localizable.strings",
                                     "\"vesk_sdk_str_let's_create_your_goal!\" = \"Host title\";\n"
                                     "\"vesk_sdk_str_goal_is_set\" = \"Host goal is set\";\n");
    testing::TemporaryBundles::write(bundles.host() / "VeskConfig.json", "{ not a configuration");
    open();
    EXPECT_TRUE(isShown("Let’s create your goal!"));
    EXPECT_FALSE(isShown("Host title"));

    const std::size_t reportsBefore = capturedErrors.errors().size();
    Goal planned = goal();
    planned.type = GoalType{.id = 1, .label = "Type 1"};
    planned.label = "Trip";
    planned.rule = "by_date";
    planned.totalAmount = 5000;
    planned.deadline = "2027-09";
    flow().goal.set(planned);
    flow().goalSettingStage.set(GoalSettingStage::summary);
    waitUntil([&] { return !isShown(tr("vesk_sdk_str_no_options")); });
    chooseFirstAccount();  // a few more frames of the summary
    flow().goalSettingStage.set(GoalSettingStage::feedback);
    settleWindow();
    EXPECT_TRUE(isShown("Host goal is set"));  // the host's table is read
    EXPECT_TRUE(isShown("September 2027"));
    EXPECT_EQ(capturedErrors.errors().size(), reportsBefore);
}

// The plan stage on its own, over a goal and a stage the test holds.
class PlanStage : public testing::GoalScreenTest {
protected:
    PlanStage() { server.on("GET", "/v1/goal/target", TestAnswer{.body = envelope(target)}); }
    void open(Goal start) {
        *goal = std::move(start);
        *stage = GoalSettingStage::plan;
        platform::Binding<Goal> goalBinding([g = goal] { return *g; }, [g = goal](const Goal& v) { *g = v; });
        platform::Binding<std::optional<GoalSettingStage>> stageBinding(
            [s = stage] { return *s; }, [s = stage](const std::optional<GoalSettingStage>& v) { *s = v; });
        show(GoalPlanImpl(config, credentials(), goalBinding, stageBinding, std::nullopt), live);
    }
    GoalPlanImpl& plan() { return **live; }

    std::shared_ptr<Goal> goal = std::make_shared<Goal>();
    std::shared_ptr<std::optional<GoalSettingStage>> stage = std::make_shared<std::optional<GoalSettingStage>>();
    std::shared_ptr<std::optional<GoalPlanImpl>> live = std::make_shared<std::optional<GoalPlanImpl>>();
};

Goal datedGoal() {
    Goal start;
    start.rule = "by_date";
    start.totalAmount = 1200.5;
    start.deadline = "2027-03";
    return start;
}

TEST_F(PlanStage, theDeadlineMonthTravelsInGregorianLatinDigitsInTheDevicesZone) {
    // Arabic-Indic digits, the Islamic calendar, four hours east of UTC.
    testing::InjectedDeviceSettings device("ar_EG", "Asia/Dubai", "islamic");
    open(datedGoal());
    EXPECT_EQ(*plan().dateString, "2027-03");
    EXPECT_EQ(*plan().totalAmount, "1200.50");

    // The picker counts in the device's calendar: it opens on Ramadan 1448, where March 2027 falls. Its fifth month
    // of 1449 begins on 1 October 2027, at local midnight (20:00 UTC the day before); Done hands that to the stage.
    tap("2027-03");
    ASSERT_TRUE(isShown("1448"));
    tapLabel("next_year");
    tap("May");
    tap(tr("vesk_sdk_str_done"));
    EXPECT_FALSE(*plan().datePickerIsOpen);
    EXPECT_EQ(goal->deadline, "2027-10");
    EXPECT_EQ(*plan().dateString, "2027-10");
    tap(tr("vesk_sdk_str_calc_duration"));
    waitUntil([&] { return *stage == GoalSettingStage::summary; });
    EXPECT_EQ(requests("GET", "/v1/goal/target").at(0).query(), "total_amount=1200.5&deadline=2027-10");
    EXPECT_EQ(goal->deadline, "2027-09");
}

TEST_F(PlanStage, aRefusedLookupIsBusyWhileItRunsThenToldAndTheStageStays) {
    testing::AnswerGate gate;
    server.on("GET", "/v1/goal/target",
              gate.holding(TestAnswer{.status = 400, .body = R"({"message":"amount per month too small"})"}));
    open(datedGoal());
    tap(tr("vesk_sdk_str_calc_duration"));
    waitUntil([&] { return requests("GET", "/v1/goal/target").size() == 1; });
    settleWindow();
    EXPECT_TRUE(*plan().requests->lookingUp);
    EXPECT_GT(window->inspector.count<RedactedMask>(), 0u);
    gate.open();
    waitUntil([&] { return !*plan().requests->lookingUp; });
    settleWindow();
    EXPECT_EQ(*stage, GoalSettingStage::plan);
    EXPECT_EQ(goal->deadline, "2027-03");
    EXPECT_EQ(window->inspector.count<RedactedMask>(), 0u);
    EXPECT_TRUE(isShown(tr("vesk_sdk_str_network_request_failed")));
}

}  // namespace
}  // namespace vesk

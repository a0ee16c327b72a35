// Analytics ids and event dictionaries of screens, components, controls, popups, taps and scrolls.
#include <gtest/gtest.h>

#include "FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/VeskView.hpp"

namespace vesk {
namespace {

using testing::CapturedAnalytics;
using testing::pageMeta;

// The fixture view whose id "goals" becomes both the prefix of its event names and their
// component; with no parentMeta, its events carry an empty context. It also holds a credentials
// member, while every event checked below still has only its four keys.
struct Screen : VeskView<Screen> {
    std::string viewId = "goals";
    VeskAuthCredentials credentials;
};
// Its reports take the view id as their prefix and the parent page as their context, so closing
// the "goal_type" modal gives "new_goal_goal_type_modal_closed" with the context "goals".
struct Component : VeskComponent<Component> {
    std::string viewId = "new_goal";
    PageMeta parentMeta = pageMeta("goals");
};
// The slug is appended after the page and the label: with the label "date" set in the test, the
// component is "transaction_list" + "_date" + "_sort_button", and the tap event adds "_tapped".
struct SortButton : VeskButtonView<SortButton> {
    static constexpr std::string_view componentSlug = "_sort_button";
    std::optional<std::string> viewLabel;
    PageMeta parentMeta = pageMeta("transaction_list");
};
// No label is set in the test, so the component is only the page and the slug,
// "goal_edit_dropdown", and the option index 3 becomes the value "3".
struct Dropdown : VeskDropdownView<Dropdown> {
    static constexpr std::string_view componentSlug = "_dropdown";
    std::optional<std::string> viewLabel;
    PageMeta parentMeta = pageMeta("goal_edit");
};
// With an empty slug the component collapses to the bare page, "transaction_list", and this view's
// event names in the test are built from the page alone, as in
// "transaction_list_start_day_tapped".
struct DatePicker : VeskDatePickerView<DatePicker> {
    static constexpr std::string_view componentSlug = "";
    std::optional<std::string> viewLabel;
    PageMeta parentMeta = pageMeta("transaction_list");
};
// The label "note" is set in the test, which gives the component
// "transaction_detail_note_text_field", the prefix of its focus events.
struct TextField : VeskTextFieldView<TextField> {
    static constexpr std::string_view componentSlug = "_text_field";
    std::optional<std::string> viewLabel;
    PageMeta parentMeta = pageMeta("transaction_detail");
};
// A modal rather than a control: it has no slug, so with the label "delete" its component follows
// modalId, giving "goals_delete_modal".
struct Popup : VeskModalViewModifier<Popup> {
    PageMeta parentMeta = pageMeta("goals");
    std::optional<std::string> viewLabel;
};

// Both ids join the page, "_" plus the label when one is present, and then the slug (or "_modal").
// An empty label still adds its underscore, so "" gives a double one, while nullopt adds nothing
// at all.
TEST(AnalyticsIds, controlAndModalIds) {
    struct Case {
        std::optional<std::string> label;
        std::string slug, control, modal;
    };
    // First row traced: "transaction_list" + "_date" + "_sort_button"; the last row, with no label
    // and no slug, leaves the page unchanged for controlId.
    const Case cases[] = {
        {"date", "_sort_button", "transaction_list_date_sort_button", "transaction_list_date_modal"},
        {std::nullopt, "_sort_button", "transaction_list_sort_button", "transaction_list_modal"},
        {"", "_chip", "transaction_list__chip", "transaction_list__modal"},
        {std::nullopt, "", "transaction_list", "transaction_list_modal"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controlId("transaction_list", c.label, c.slug), c.control);
        EXPECT_EQ(modalId("transaction_list", c.label), c.modal);
    }
}

// description() turns each alternative into plain text: an empty value and nullopt give "",
// booleans give "true" or "false", whole numbers print in decimal, and a wrapped optional is
// unwrapped, with an empty one giving "".
TEST(AnalyticsValues, describePlainly) {
    struct Case {
        AnalyticsValue value;
        std::string text;
    };
    const Case cases[] = {{{}, ""},          {std::nullopt, ""},       {"ascending", "ascending"},
                          {true, "true"},    {false, "false"},        {42, "42"},
                          {-7L, "-7"},       {2.5, "2.5"},            {std::optional<int>(), ""},
                          {std::optional<std::string>("x"), "x"}};
    for (const auto& c : cases) EXPECT_EQ(c.value.description(), c.text);
}

TEST(AnalyticsEvents, reportsOfEachKindHaveTheirNamesComponentsAndContexts) {
    // The logger is installed before any report, because reports made while no logger exists are
    // dropped rather than queued.
    CapturedAnalytics captured;
    Screen screen;
    Component component;
    SortButton sort;
    sort.viewLabel = "date";
    Dropdown dropdown;
    DatePicker picker;
    TextField field;
    field.viewLabel = "note";
    Popup popup;
    popup.viewLabel = "delete";

    // These calls are compared one by one, in order, against the expected rows, so adding or
    // moving a call shifts every later row.
    screen.reportInit();
    // The boolean argument reaches the event as the value "true" through description().
    screen.reportModalLaunched("create_goal", true);
    screen.reportSwitchTapped("reported", false);
    screen.reportDestroy();
    component.reportModalClosed("goal_type");
    sort.reportTapped("ascending");
    dropdown.reportOptionTapped(3);
    dropdown.reportTapped("open");
    picker.reportTappedStartDay("1 Jan, 2024");
    picker.reportTappedDone();
    field.reportFocus();
    field.reportLostFocus();
    popup.reportLaunched();
    popup.reportTappedBackdrop();
    // An empty modal name keeps both separators: "goals" + "_" + "" + "_modal_launched" gives
    // "goals__modal_launched".
    screen.reportModalLaunched("");

    struct Expected {
        std::string event, component, context, value;
    };
    const Expected expected[] = {
        {"goals_initialized", "goals", "", ""},
        {"goals_create_goal_modal_launched", "goals", "", "true"},
        {"goals_reported_switch_tapped", "goals", "", "false"},
        {"goals_destroyed", "goals", "", ""},
        {"new_goal_goal_type_modal_closed", "new_goal", "goals", ""},
        {"transaction_list_date_sort_button_tapped", "transaction_list_date_sort_button", "transaction_list",
         "ascending"},
        {"goal_edit_dropdown_option_tapped", "goal_edit_dropdown", "goal_edit", "3"},
        {"goal_edit_dropdown_tapped", "goal_edit_dropdown", "goal_edit", "open"},
        {"transaction_list_start_day_tapped", "transaction_list", "transaction_list", "1 Jan, 2024"},
        {"transaction_list_done_button_tapped", "transaction_list", "transaction_list", ""},
        {"transaction_detail_note_text_field_focused", "transaction_detail_note_text_field", "transaction_detail", ""},
        {"transaction_detail_note_text_field_lost_focus", "transaction_detail_note_text_field", "transaction_detail",
         ""},
        {"goals_delete_modal_launched", "goals_delete_modal", "goals", ""},
        {"goals_delete_modal_backdrop_tapped", "goals_delete_modal", "goals", ""},
        {"goals__modal_launched", "goals", "", ""},
    };
    // ASSERT rather than EXPECT, so that a count mismatch stops the test before the loop indexes
    // past the end of events.
    ASSERT_EQ(captured.events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = captured.events[i];
        // Exactly four keys are allowed; a view report that also carried the tap logger's
        // "disabled" key would fail here. The streamed index names the failing row.
        EXPECT_EQ(e.size(), 4u) << i;
        EXPECT_EQ(e.at("event"), expected[i].event);
        EXPECT_EQ(e.at("component"), expected[i].component);
        EXPECT_EQ(e.at("context"), expected[i].context);
        EXPECT_EQ(e.at("value"), expected[i].value);
    }
}

TEST(AnalyticsEvents, withoutALoggerReportsAreDropped) {
    // reset leaves the shared analytics without a logger, so the report made on the next line has
    // nowhere to go.
    VeskAnalytics::shared().reset();
    Screen().reportInit();
    // Nothing was kept for later: a logger installed afterwards hears only what happens after it.
    CapturedAnalytics captured;
    EXPECT_TRUE(captured.events.empty());
    Screen().reportInit();
    EXPECT_EQ(captured.events.size(), 1u);
}

TEST(AnalyticsEvents, eventsNeverCarryTheCredentials) {
    CapturedAnalytics captured;
    Component().reportModalLaunched("x", "v");
    // Label "row", page "goals", not disabled, and an empty value; tapped() emits one five-key
    // event into the same capture.
    VeskTapLogger{"row", pageMeta("goals"), false, {}}.tapped();
    // Every value of every event is searched; the key is streamed so that a failure names the
    // field that held the text.
    for (const auto& e : captured.events)
        for (const auto& [key, value] : e) EXPECT_EQ(value.find("secret-token"), std::string::npos) << key;
}

// Tap events carry a fifth key, "disabled", on top of the four of view reports. An empty label
// still adds its underscore, which gives the component "transaction_list_" and the event
// "transaction_list__tapped".
TEST(TapLogger, buildsTheFiveKeyEvent) {
    struct Case {
        std::string label;
        bool disabled;
        AnalyticsValue value;
        std::string event, component, disabledText, valueText;
    };
    const Case cases[] = {
        {"transaction_tile", false, "tx-1", "transaction_list_transaction_tile_tapped",
         "transaction_list_transaction_tile", "false", "tx-1"},
        {"", true, {}, "transaction_list__tapped", "transaction_list_", "true", ""},
    };
    for (const auto& c : cases) {
        auto e = tapEvent("transaction_list", c.label, c.disabled, c.value);
        EXPECT_EQ(e.size(), 5u);
        EXPECT_EQ(e.at("event"), c.event);
        EXPECT_EQ(e.at("component"), c.component);
        EXPECT_EQ(e.at("context"), "transaction_list");
        EXPECT_EQ(e.at("disabled"), c.disabledText);
        EXPECT_EQ(e.at("value"), c.valueText);
    }
}

// Only the coordinate on the logger's own axis picks the word: a negative one gives "right" or
// "up", and a zero reads like a positive one, so the vertical (12, 0) case is "down" and the
// horizontal (0, 15) case is "left". A missing label drops its segment from the name.
TEST(ScrollLogger, directionsNamesAndMinimumDistance) {
    struct Case {
        std::optional<std::string> label;
        VeskScrollAxis axis;
        double x, y;
        std::string event, value;
    };
    const Case cases[] = {
        {"bars", VeskScrollAxis::horizontal, -30, 0, "brand_trends_bars_scrolled", "right"},
        {"bars", VeskScrollAxis::horizontal, 30, 0, "brand_trends_bars_scrolled", "left"},
        {std::nullopt, VeskScrollAxis::vertical, 0, -12, "brand_trends_scrolled", "up"},
        {std::nullopt, VeskScrollAxis::vertical, 12, 0, "brand_trends_scrolled", "down"},
        {std::nullopt, VeskScrollAxis::horizontal, 0, 15, "brand_trends_scrolled", "left"},
    };
    for (const auto& c : cases) {
        // A fresh capture in each case, so that the case's one event is always events[0].
        CapturedAnalytics captured;
        VeskScrollLogger{c.label, pageMeta("brand_trends"), c.axis}.dragChanged(c.x, c.y);
        ASSERT_EQ(captured.events.size(), 1u);
        EXPECT_EQ(captured.events[0].at("event"), c.event);
        EXPECT_EQ(captured.events[0].at("value"), c.value);
    }
    // A change of a drag already under way reports even when it has come back within 10 points.
    CapturedAnalytics captured;
    // Both coordinates are under 10 points, yet the change is reported, as one "p_scrolled" event.
    VeskScrollLogger{std::nullopt, pageMeta("p"), VeskScrollAxis::vertical}.dragChanged(3, 9);
    EXPECT_EQ(captured.names(), std::vector<std::string>{"p_scrolled"});
}

// A row with its own tap action, logged: both the row's action and the logger hear the tap.
TEST(TapLogger, hearsTapsAlongsideTheViewsOwnHandlers) {
    CapturedAnalytics captured;
    int own = 0;
    // The row's own tap handler counts into own, so the test can see that wrapping the row with
    // logTap leaves that handler working.
    auto row = platform::Text("Groceries").onTapGesture([&own] { ++own; });
    // logTap gets the label "row", the page "brand_list", not disabled, and the value 5; the id
    // lets the window find the view to tap it.
    testing::FakeWindow w(logTap(row, "row", pageMeta("brand_list"), false, 5).id("row"));
    w.tap("row");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(captured.names(), std::vector<std::string>{"brand_list_row_tapped"});
}

// A logged scroll view still scrolls; each change of a long enough drag reports its direction.
TEST(ScrollLogger, reportsTheDragsThatScrollTheView) {
    CapturedAnalytics captured;
    // Forty rows of 20 points make 800 points of content, far taller than the 100-point window
    // below, so the view has room to scroll.
    auto rows = platform::VStack(platform::HorizontalAlignment::leading, 0, {platform::ForEach(40, [](int i) {
                                     return platform::Text("row " + std::to_string(i)).frame(std::nullopt, 20.0);
                                 })});
    testing::FakeWindow w(logScroll(platform::ScrollView(rows), "list", pageMeta("goals")), {200, 100});
    // Dragging from y 80 up to y 20 moves the content 60 points, which is the offset checked next;
    // the upward motion gives "up".
    w.window.drag({50, 80}, {50, 20});
    EXPECT_EQ(w.inspector.findType("ScrollView").node().scrollOffset(), 60);
    ASSERT_EQ(captured.names().size(), 4u);  // every step of the drag is past 10 points
    EXPECT_EQ(captured.events.back().at("event"), "goals_list_scrolled");
    EXPECT_EQ(captured.events.back().at("value"), "up");
    captured.events.clear();
    // A drag of only 5 points stays under the 10-point minimum, so nothing is reported.
    w.window.drag({50, 50}, {50, 55});
    EXPECT_TRUE(captured.events.empty());
}

// A logged button runs its action and reports the tap.
TEST(TapLogger, aButtonInsideRunsItsActionToo) {
    CapturedAnalytics captured;
    int own = 0;
    // The logged Button needs no tap handler of its own: the single tap both runs the button's
    // action and logs "goal_save_tapped".
    testing::FakeWindow w(logTap(platform::Button("Save", [&own] { ++own; }), "save", pageMeta("goal")).id("save"));
    w.tap("save");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(captured.names(), std::vector<std::string>{"goal_save_tapped"});
}

TEST(TapLogger, aDisabledViewReportsNothing) {
    CapturedAnalytics captured;
    // disabled(true) is applied outside logTap, and it still silences the logger.
    testing::FakeWindow w(logTap(platform::Text("Row"), "row", pageMeta("p")).disabled(true).id("row"));
    w.tap("row");
    EXPECT_TRUE(captured.events.empty());
}

}  // namespace
}  // namespace vesk

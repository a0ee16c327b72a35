// The three buttons: what a tap runs and reports (the call-to-action and action buttons report through the tap
// logger with the page id twice, the icon button through its own report), their colours and their sizes.
#include <gtest/gtest.h>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "platform/ui/native/FirstResponder.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::ColorScheme;

// Builds the event a tap is expected to report: five keys, with "value" always empty; the flag
// arrives as the text "true" or "false", not a bool.
AnalyticsEvent tap(std::string event, std::string component, std::string context, std::string disabled) {
    return {{"event", std::move(event)}, {"component", std::move(component)}, {"context", std::move(context)},
            {"disabled", std::move(disabled)}, {"value", ""}};
}

// Per-case tap harness: a fresh capture of reported events and a counter of how often the
// handed-out action ran.
struct TappedOnce {
    testing::CapturedAnalytics captured;
    int actions = 0;
    // The returned action holds `this`, so it may run only while this harness is alive.
    std::function<void()> action() {
        return [this] { ++actions; };
    }
    // The window lives only for this call, so anything a test checks must be recorded during the
    // tap itself.
    void tap(platform::AnyView control) {
        testing::FakeWindow w(control.id("control"));
        w.tap("control");
    }
};

// Both the call-to-action and the action button report through the tap logger, a disabled one too.
TEST(TapLoggedButtons, aTapRunsTheActionAndReportsWithThePageIdTwice) {
    // Picks which of the two buttons a case builds, since their constructors take different
    // arguments.
    enum class Kind { button, action };
    struct Case {
        Kind kind;
        std::optional<std::string> viewLabel;
        bool disabled;
        int actions;
        AnalyticsEvent event;
    };
    // Names join page id, page id again, the optional view label and "button" or "action", e.g.
    // budget_form + confirm_budget gives "budget_form_budget_form_confirm_budget_button_tapped";
    // without a label that segment drops out. A disabled button runs nothing but still reports
    // once, with disabled "true".
    const Case cases[] = {
        {Kind::button, "confirm_budget", false, 1,
         tap("budget_form_budget_form_confirm_budget_button_tapped", "budget_form_budget_form_confirm_budget_button",
             "budget_form", "false")},
        {Kind::button, std::nullopt, false, 1,
         tap("budget_form_budget_form_button_tapped", "budget_form_budget_form_button", "budget_form", "false")},
        {Kind::button, "confirm_budget", true, 0,
         tap("budget_form_budget_form_confirm_budget_button_tapped", "budget_form_budget_form_confirm_budget_button",
             "budget_form", "true")},
        {Kind::action, "view_all", false, 1,
         tap("budget_form_budget_form_view_all_action_tapped", "budget_form_budget_form_view_all_action",
             "budget_form", "false")},
        {Kind::action, std::nullopt, false, 1,
         tap("budget_form_budget_form_action_tapped", "budget_form_budget_form_action", "budget_form", "false")},
        {Kind::action, "view_all", true, 0,
         tap("budget_form_budget_form_view_all_action_tapped", "budget_form_budget_form_view_all_action",
             "budget_form", "true")},
    };
    // A new harness per case keeps events from one case out of the next case's single-event
    // comparison.
    for (const auto& c : cases) {
        TappedOnce t;
        auto meta = testing::pageMeta("budget_form");
        auto config = Config::makeDefault();
        // VeskButton takes no leading icon, so the two constructors differ by one optional
        // argument before the view label.
        if (c.kind == Kind::button)
            t.tap(VeskButton("Confirm", t.action(), config, c.disabled, false, std::nullopt, c.viewLabel, meta));
        else
            t.tap(VeskActionButton("View all", t.action(), config, c.disabled, std::nullopt, std::nullopt,
                                   c.viewLabel, meta));
        // The event name is streamed so a failing case can be told apart.
        EXPECT_EQ(t.actions, c.actions) << c.event.at("event");
        EXPECT_EQ(t.captured.events, std::vector<AnalyticsEvent>{c.event});
    }
}

// With a null action the tap must not fail and still reports exactly one event.
TEST(VeskButton, withoutAnActionATapOnlyReports) {
    TappedOnce t;
    t.tap(VeskButton("Done", nullptr, Config::makeDefault(), false, true, std::nullopt, "done",
                     testing::pageMeta("goal_detail")));
    EXPECT_EQ(t.captured.names(), std::vector<std::string>{"goal_detail_goal_detail_done_button_tapped"});
}

// Expected colour is the caller's colour, else the light palette's primary; disabled gives that
// colour at opacity 0.25, e.g. primary becomes primary.opacity(0.25).
TEST(VeskButton, colourComesFromTheCallerOrThePrimaryAndFadesWhenDisabled) {
    auto config = Config::makeDefault();
    auto primary = colorFromHex(config->palette(ColorScheme::light)->primary);
    auto error = colorFromHex("#E86161");
    struct Case {
        std::optional<Color> color;
        bool disabled;
        Color expected;
    };
    for (const auto& c : {Case{std::nullopt, false, primary}, Case{std::nullopt, true, primary.opacity(0.25)},
                          Case{error, false, error}, Case{error, true, error.opacity(0.25)}}) {
        VeskButton button("Delete", nullptr, config, c.disabled, false, c.color, std::nullopt, testing::pageMeta("p"));
        EXPECT_EQ(button.activeColor(), c.expected);
    }
}

// The short label must fill the 200-point stack width; 100 'x' characters cannot fit on one line,
// so wrapping shows as a greater height.
TEST(VeskButton, takesTheWholeWidthAndWrapsALongLabel) {
    auto make = [](std::string label) {
        return VeskButton(std::move(label), nullptr, Config::makeDefault(), false, false, std::nullopt, std::nullopt,
                          testing::pageMeta("p"));
    };
    testing::FakeWindow shortLabel(platform::VStack({make("Done").id("b")}).frame(200, 400));
    EXPECT_EQ(shortLabel.frame_of("b").size.width, 200);
    testing::FakeWindow longLabel(platform::VStack({make(std::string(100, 'x')).id("b")}).frame(200, 400));
    EXPECT_GT(longLabel.frame_of("b").size.height, shortLabel.frame_of("b").size.height);
}

// A responder holding the focus of a window of its own.
struct FocusedField : platform::Responder {
    // Without this override becomeFirstResponder would not take the focus and the ASSERT below
    // would stop the test.
    bool canBecomeFirstResponder() const override { return true; }
};

// Each pass builds its own window and focuses the field before the tap.
TEST(VeskActionButton, aTapRunsTheActionThenEndsEditingUnlessDisabled) {
    for (bool disabled : {false, true}) {
        auto window = platform::FirstResponder::make({390, 844});
        auto field = std::make_shared<FocusedField>();
        field->setWindow(window);
        ASSERT_TRUE(field->becomeFirstResponder());
        // Records whether the field still held the focus when the action ran: enabled gives {true}
        // and the field loses focus afterwards; disabled runs nothing and the focus stays.
        std::vector<bool> focusedAtAction;
        TappedOnce t;
        t.tap(VeskActionButton("Report", [&] { focusedAtAction.push_back(field->isFirstResponder()); },
                               Config::makeDefault(), disabled, std::nullopt, std::nullopt, std::nullopt,
                               testing::pageMeta("transaction_detail")));
        EXPECT_EQ(focusedAtAction, disabled ? std::vector<bool>{} : std::vector<bool>{true});
        EXPECT_EQ(field->isFirstResponder(), disabled);
    }
}

// The caller's colour wins only while enabled: enabled without one uses palette.active, and
// disabled uses palette.hint even when red is given.
TEST(VeskActionButton, disabledTakesTheHintColourOverTheCallersColour) {
    auto config = Config::makeDefault();
    const auto& palette = *config->palette(ColorScheme::light);
    auto red = colorFromHex("#E86161");
    auto button = [&](bool disabled, std::optional<Color> color) {
        return VeskActionButton("Edit", nullptr, config, disabled, color, std::nullopt, std::nullopt,
                                testing::pageMeta("p"))
            .activeColor();
    };
    EXPECT_EQ(button(false, std::nullopt), colorFromHex(palette.active));
    EXPECT_EQ(button(false, red), red);
    EXPECT_EQ(button(true, red), colorFromHex(palette.hint));
}

// In a 300-point-wide stack a plain "Edit" button stays under 100 points wide, while one with a
// leading icon spans all 300.
TEST(VeskActionButton, hugsItsLabelUnlessALeadingIconStretchesIt) {
    auto make = [](std::optional<std::string> icon) {
        return VeskActionButton("Edit", nullptr, Config::makeDefault(), false, std::nullopt, std::move(icon),
                                std::nullopt, testing::pageMeta("p"))
            .id("a");
    };
    testing::FakeWindow plain(platform::VStack({make(std::nullopt)}).frame(300, 100));
    EXPECT_LT(plain.frame_of("a").size.width, 100);
    testing::FakeWindow withIcon(platform::VStack({make("vesk_sdk_asset_bin")}).frame(300, 100));
    EXPECT_EQ(withIcon.frame_of("a").size.width, 300);
}

// Unlike the other two buttons, the page id appears once in the name and the event carries no
// "disabled" key.
TEST(IconButton, aTapRunsTheActionThenReportsWithThePageIdOnce) {
    struct Case {
        std::optional<std::string> viewLabel;
        std::string event;
    };
    for (const auto& c : {Case{"filter", "transaction_list_filter_button"}, Case{std::nullopt, "transaction_list_button"}}) {
        TappedOnce t;
        std::vector<std::size_t> eventsAtAction;
        t.tap(IconButton("vesk_sdk_asset_filter", [&] { eventsAtAction.push_back(t.captured.events.size()); },
                         std::nullopt, Config::makeDefault(), false, true, c.viewLabel,
                         testing::pageMeta("transaction_list")));
        // The event count at action time is 0, so the action runs before the report.
        EXPECT_EQ(eventsAtAction, std::vector<std::size_t>{0});
        AnalyticsEvent expected{{"event", c.event + "_tapped"}, {"component", c.event},
                                {"context", "transaction_list"}, {"value", ""}};
        EXPECT_EQ(t.captured.events, std::vector<AnalyticsEvent>{expected});
    }
}

// The button is a 51.5-point square; the badge text "3" must end left of its right edge and start
// below its top.
TEST(IconButton, isA51PointSquareWithTheBadgeInsideItsTopTrailingCorner) {
    testing::FakeWindow w(IconButton("vesk_sdk_asset_filter", nullptr, std::string("3"), Config::makeDefault(), false,
                                     true, std::nullopt, testing::pageMeta("p"))
                              .id("icon"));
    auto button = w.frame_of("icon");
    EXPECT_EQ(button.size.width, 51.5);
    EXPECT_EQ(button.size.height, 51.5);
    auto badge = w.inspector.findText("3").frame();
    EXPECT_LT(badge.maxX(), button.maxX());
    EXPECT_GT(badge.minY(), button.minY());
}

}  // namespace
}  // namespace vesk

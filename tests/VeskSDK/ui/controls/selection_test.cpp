// Chips, tag pills, the switch style and the step indicator: what a tap changes and reports, their looks by
// state, and their sizes.
#include <gtest/gtest.h>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/controls/VeskChip.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/controls/VeskSwitchStyle.hpp"
#include "VeskSDK/ui/controls/VeskTag.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "platform/ui/Spacer.hpp"

namespace vesk {
namespace {

using platform::Color;
using platform::ColorScheme;

// The callback and the analytics report fire in that order: the callback records how many events
// were captured when it ran, and 0 means the report had not been sent yet. The component name
// joins the page, the view label and "chip" with underscores, so an empty label leaves a double
// underscore and an absent one drops out.
TEST(VeskChip, aTapCallsBackThenReportsAChipEvent) {
    struct Case {
        std::optional<std::string> viewLabel, valueLabel;
        std::string component, value;
    };
    // For example, view label "status" on page "goals" gives "goals_status_chip", and the value
    // label "achieved" becomes the event's value; with no value label the value is empty.
    const Case cases[] = {
        {"status", "achieved", "goals_status_chip", "achieved"},
        {std::nullopt, std::nullopt, "goals_chip", ""},
        {"", std::nullopt, "goals__chip", ""},
    };
    for (const auto& c : cases) {
        testing::CapturedAnalytics captured;
        std::vector<std::size_t> eventsAtCallback;
        // Positional arguments are label, action, config, disabled, selected, view label, value
        // label and page metadata; here the chip is enabled and unselected.
        testing::FakeWindow w(VeskChip("Achieved", [&] { eventsAtCallback.push_back(captured.events.size()); },
                                       Config::makeDefault(), false, false, c.viewLabel, c.valueLabel,
                                       testing::pageMeta("goals"))
                                  .id("chip"));
        w.tap("chip");
        EXPECT_EQ(eventsAtCallback, std::vector<std::size_t>{0});
        // The event name is the component name with "_tapped" appended.
        AnalyticsEvent expected{{"event", c.component + "_tapped"}, {"component", c.component},
                                {"context", "goals"}, {"value", c.value}};
        EXPECT_EQ(captured.events, std::vector<AnalyticsEvent>{expected});
    }
}

TEST(VeskChip, disabledIgnoresTaps) {
    testing::CapturedAnalytics captured;
    int taps = 0;
    // The fourth argument is true, so this chip is disabled; the test expects neither the callback
    // nor an analytics event.
    testing::FakeWindow w(VeskChip("Weekly", [&] { ++taps; }, Config::makeDefault(), true, false, "period",
                                   std::nullopt, testing::pageMeta("savings"))
                              .id("chip"));
    w.tap("chip");
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(captured.events.empty());
}

TEST(VeskChip, coloursByState) {
    auto config = Config::makeDefault();
    // Both expected colours come from the light palette's active colour.
    auto active = colorFromHex(config->palette(ColorScheme::light)->active);
    struct Case {
        bool selected, disabled;
        Color text, fill;
    };
    // When enabled, selected and unselected chips both use the active colour for their text, and
    // only a selected chip gets a fill, at 0.2 opacity. A disabled chip dims its text to 0.45
    // opacity and has no fill, even when selected.
    for (const auto& c : {Case{true, false, active, active.opacity(0.2)}, Case{false, false, active, Color::clear},
                          Case{true, true, active.opacity(0.45), Color::clear},
                          Case{false, true, active.opacity(0.45), Color::clear}}) {
        VeskChip chip("Monthly", nullptr, config, c.disabled, c.selected, std::nullopt, std::nullopt,
                      testing::pageMeta("p"));
        EXPECT_EQ(chip.activeColor(), c.text) << c.selected << c.disabled;
        EXPECT_EQ(chip.activeBgColor(), c.fill) << c.selected << c.disabled;
    }
}

// Without fixedSize the chip takes the full 300-point width of its stack. With fixedSize it is 32
// points wider than its text and 30 points tall.
TEST(VeskChip, stretchesUnlessFixedToItsIdealSize) {
    auto chip = VeskChip("Monthly", nullptr, Config::makeDefault(), false, false, std::nullopt, std::nullopt,
                         testing::pageMeta("p"));
    testing::FakeWindow stretched(platform::VStack({chip.id("chip")}).frame(300, 100));
    EXPECT_EQ(stretched.frame_of("chip").size.width, 300);
    testing::FakeWindow fixed(platform::VStack({chip.fixedSize().id("chip")}).frame(300, 100));
    auto text = fixed.inspector.findText("Monthly").frame();
    EXPECT_EQ(fixed.frame_of("chip").size.width, text.size.width + 32);
    EXPECT_EQ(fixed.frame_of("chip").size.height, 30);
}

// Lengths count characters, not bytes: "café 😀😀" is 7 characters, so a limit of 7 leaves it whole.
// A label exactly at the limit ("twelve chars", 12) is not cut. Longer labels end in "...": at 12,
// a 13-character label keeps 9 characters; at 5, "groceries" keeps "groce". With no limit the
// results match a limit of 12. A limit of 0 turns "a" into "..." alone and leaves "" empty.
TEST(VeskTag, shortensToTheConfiguredLength) {
    struct Case {
        std::string label;
        std::optional<std::int64_t> maxLength;
        std::string shown;
    };
    const Case cases[] = {
        {"subscriptions", 12, "subscript..."},
        {"groceries", 5, "groce..."},
        {"", 0, ""},
        {"a", 0, "..."},
        {"twelve chars", 12, "twelve chars"},
        {"thirteen char", 12, "thirteen ..."},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80\xF0\x9F\x98\x80", 7, "caf\xC3\xA9 \xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80\xF0\x9F\x98\x80", 6, "caf\xC3\xA9 \xF0\x9F\x98\x80..."},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80..."},
        {"subscriptions", std::nullopt, "subscript..."},
        {"twelve chars", std::nullopt, "twelve chars"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortenedTag(c.label, c.maxLength), c.shown) << c.label;
}

TEST(VeskTag, readsTheTagLengthOfTheTransactionDetailSection) {
    auto config = Config::makeDefault();
    // A limit of 5 in the transaction-detail structure cuts "groceries" the same way shortenedTag
    // does with 5.
    config->componentSpecific->transactionDetail->structure->maxTagLength = 5;
    EXPECT_EQ(VeskTag("groceries", nullptr, config, false, false).resolvedLabel(), "groce...");
    // With the whole transaction-detail section removed, the tag falls back to the unlimited
    // (12-character) result.
    config->componentSpecific->transactionDetail = nullptr;
    EXPECT_EQ(VeskTag("subscriptions", nullptr, config, false, false).resolvedLabel(), "subscript...");
}

// Unlike the chip, a tag sends no analytics. Inside a 300-point stack it stays 32 points wider
// than its text. The tap counter is shared by both runs, so a final count of 1 means only the
// enabled tag called back.
TEST(VeskTag, aTapOnlyCallsBackAndTheTagHugsItsText) {
    testing::CapturedAnalytics captured;
    int taps = 0;
    for (bool disabled : {false, true}) {
        testing::FakeWindow w(platform::VStack({VeskTag("rent", [&] { ++taps; }, Config::makeDefault(), disabled,
                                                        true)
                                                    .id("tag")})
                                  .frame(300, 100));
        w.tap("tag");
        EXPECT_EQ(w.frame_of("tag").size.width, w.inspector.findText("rent").frame().size.width + 32);
    }
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(captured.events.empty());
}

TEST(VeskTag, coloursByState) {
    auto config = Config::makeDefault();
    const auto& palette = *config->palette(ColorScheme::light);
    auto fill = colorFromHex(palette.secondary).opacity(0.2);
    auto stroke = colorFromHex(palette.primary).opacity(0.1);
    struct Case {
        bool selected, disabled;
        Color fill, stroke;
    };
    // A selected, enabled tag is filled with the secondary colour at 0.2 opacity and has no
    // outline. An unselected tag, enabled or not, is outlined in the primary colour at 0.1
    // opacity. A selected, disabled tag has neither fill nor outline.
    for (const auto& c : {Case{true, false, fill, Color::clear}, Case{false, false, Color::clear, stroke},
                          Case{true, true, Color::clear, Color::clear}, Case{false, true, Color::clear, stroke}}) {
        VeskTag tag("rent", nullptr, config, c.disabled, c.selected);
        EXPECT_EQ(tag.activeBgColor(), c.fill);
        EXPECT_EQ(tag.strokeColor(), c.stroke);
    }
}

// A toggle in a 300-point row bound to a plain flag.
struct ToggleRow {
    explicit ToggleRow(bool nativeSwitch) : config(Config::makeDefault()) {
        // This flag chooses between the compact switch and the platform-like one.
        config->global->structure->useNativeSwitch = nativeSwitch;
    }
    testing::FakeWindow show() {
        auto flag = &isOn;
        // The binding reads and writes isOn through its address. The row must outlive the window
        // that show returns, and it must not be moved or copied after show is called.
        platform::Binding<bool> binding([flag] { return *flag; }, [flag](const bool& v) { *flag = v; });
        return testing::FakeWindow(
            platform::VStack({toggle(platform::Text("Round-ups"), binding, config).id("row")}).frame(300, 100));
    }
    std::shared_ptr<Config> config;
    bool isOn = false;
};

// Taps on the label and on the row's middle leave the flag off, for both switch kinds. A tap 25
// points in from the trailing end lands on the switch and turns it on.
TEST(VeskSwitchStyle, aTapOnTheSwitchFlipsTheFlagAndTheLabelDoesNot) {
    for (bool nativeSwitch : {false, true}) {
        ToggleRow row(nativeSwitch);
        auto w = row.show();
        auto frame = w.frame_of("row");
        w.inspector.findText("Round-ups").tap();
        w.window.tap({frame.midX(), frame.midY()});
        EXPECT_FALSE(row.isOn) << nativeSwitch;
        w.window.tap({frame.maxX() - 25, frame.midY()});
        EXPECT_TRUE(row.isOn) << nativeSwitch;
    }
}

TEST(VeskSwitchStyle, drawsTheCompactOrThePlatformLikeSwitch) {
    struct Case {
        bool nativeSwitch;
        double height;
    };
    // Both kinds fill the 300-point row; the row is 20 points tall with the compact switch and 29
    // with the platform-like one.
    for (auto c : {Case{false, 20}, Case{true, 29}}) {
        ToggleRow row(c.nativeSwitch);
        auto w = row.show();
        EXPECT_EQ(w.frame_of("row").size.width, 300);
        EXPECT_EQ(w.frame_of("row").size.height, c.height);
    }
}

TEST(VeskSwitchStyle, rightToLeftAnOnKnobSitsAtTheLeftEnd) {
    ToggleRow row(false);
    row.isOn = true;
    auto w = row.show();
    w.window.setLayoutDirection(platform::LayoutDirection::rightToLeft);
    // Settling after the direction change makes the frame and the render below reflect the
    // mirrored layout.
    w.settle();
    // The compact switch is 34 points wide at the row's left end; its on knob, 10 points off its centre, is
    // filled with the switch colour.
    auto frame = w.frame_of("row");
    auto canvas = w.window.render();
    auto at = [&](double x) { return canvas.pixelAt(int(frame.minX() + x), int(frame.midY())); };
    const platform::Pixel knob{0x46, 0x9B, 0x93, 255};
    // The switch's centre is 17 points in from the row's left end, so the on knob is expected at 7
    // points, and the mirrored point at 27 must not carry the knob colour.
    EXPECT_EQ(at(17 - 10), knob);
    EXPECT_NE(at(17 + 10), knob);
}

TEST(VeskSwitchStyle, onColourIsTheSwitchColour) {
    auto config = Config::makeDefault();
    // onColor takes the switch colour from the palette of the scheme the style was built with.
    EXPECT_EQ((VeskSwitchStyle{ColorScheme::dark, config}.onColor()),
              colorFromHex(config->palette(ColorScheme::dark)->switchColor));
    // When the light palette's switch colour is set to an empty string, the expected on colour is
    // Color::clear.
    config->palette(ColorScheme::light)->switchColor = "";
    EXPECT_EQ((VeskSwitchStyle{ColorScheme::light, config}.onColor()), Color::clear);
}

TEST(VeskStepperView, dotsAndLinesFadeAfterTheCurrentStep) {
    auto config = Config::makeDefault();
    auto secondary = colorFromHex(config->palette(ColorScheme::light)->secondary);
    struct Case {
        std::int64_t current;
        std::vector<Color> colours;
    };
    // Steps up to and including the current one use the full secondary colour; later steps use it
    // at 0.4 opacity. A current step of -1 fades all three, and a current step past the end (5)
    // fades none.
    const Case cases[] = {
        {0, {secondary, secondary.opacity(0.4), secondary.opacity(0.4)}},
        {-1, {secondary.opacity(0.4), secondary.opacity(0.4), secondary.opacity(0.4)}},
        {5, {secondary, secondary, secondary}},
    };
    for (const auto& c : cases) {
        VeskStepperView stepper("phase_stepper", testing::pageMeta("new_goal"), 3, c.current, nullptr, config);
        for (std::int64_t i = 0; i < 3; ++i) EXPECT_EQ(stepper.stepColor(i), c.colours[std::size_t(i)]) << c.current;
    }
}

TEST(VeskStepperView, rowWidthFollowsTheStepCount) {
    // 10 points a dot and 100 a line between two dots.
    for (auto [steps, width] : {std::pair{0, 0.0}, {1, 10.0}, {3, 230.0}}) {
        testing::FakeWindow w(VeskStepperView("phase_stepper", testing::pageMeta("p"), steps, 0, nullptr,
                                              Config::makeDefault())
                                  .id("s"));
        EXPECT_EQ(w.frame_of("s").size.width, width) << steps;
    }
}

TEST(VeskStepperView, aTapOnADotCallsBackThenReportsItsIndex) {
    testing::CapturedAnalytics captured;
    std::vector<std::int64_t> tapped;
    std::vector<std::size_t> eventsAtCallback;
    testing::FakeWindow w(VeskStepperView("phase_stepper", testing::pageMeta("new_goal_type_phase"), 3, 0,
                                          [&](std::int64_t i) {
                                              tapped.push_back(i);
                                              eventsAtCallback.push_back(captured.events.size());
                                          },
                                          Config::makeDefault())
                              .frame(std::nullopt, 10)
                              .id("s"));
    auto frame = w.frame_of("s");
    w.window.tap({frame.minX() + 115, frame.midY()});  // the second dot
    // The third dot spans 220–230, so 5 points in from the right end is its centre.
    w.window.tap({frame.maxX() - 5, frame.midY()});    // a later, faded step reacts too
    EXPECT_EQ(tapped, (std::vector<std::int64_t>{1, 2}));
    // Each callback saw one fewer event than the taps so far, so every callback runs before its
    // own report.
    EXPECT_EQ(eventsAtCallback, (std::vector<std::size_t>{0, 1}));
    // The event's value is the tapped index written as a decimal number.
    AnalyticsEvent expected{{"event", "phase_stepper_tapped"}, {"component", "phase_stepper"},
                            {"context", "new_goal_type_phase"}, {"value", "1"}};
    // The test stops here unless exactly two events arrived, so the index below never reads past
    // the end.
    ASSERT_EQ(captured.events.size(), 2u);
    EXPECT_EQ(captured.events[0], expected);
}

// A compact switch bound to its own state, at the end of a 70-point row.
struct AnimatedSwitch : platform::View<AnimatedSwitch> {
    std::shared_ptr<Config> config;
    // The switch keeps its own state, so a tap toggles it inside the view and starts the spring
    // animation.
    platform::State<bool> on{false};
    platform::AnyView body() const {
        return toggle(platform::EmptyView(), on.binding(), config).frame(70, 20).id("switch");
    }
};

TEST(VeskSwitchStyle, theKnobSlidesOverUnderTheSpring) {
    // With manual time, the animation advances only when the test calls advance.
    testing::ManualTime time;
    auto config = Config::makeDefault();
    config->global->structure->useNativeSwitch = false;
    testing::FakeWindow w(platform::VStack({AnimatedSwitch{{}, config}, platform::Spacer()}), {80, 40});
    auto frame = w.frame_of("switch");
    // The middle of the knob's pixels along the switch's middle line (the knob takes the switch colour when on).
    const platform::Pixel knob{0x46, 0x9B, 0x93, 255};
    // Returns the mean x of the knob-coloured pixels along the switch's middle row, or -1 when
    // none are found.
    auto knobCentre = [&] {
        auto canvas = w.window.render();
        double sum = 0, count = 0;
        for (int x = 0; x < 80; ++x)
            if (canvas.pixelAt(x, int(frame.midY())) == knob) sum += x, ++count;
        return count > 0 ? sum / count : -1.0;
    };
    // The frame is 70 points wide, so 27 points in from its right end falls on the knob while it
    // is still at the off end.
    w.window.tap({frame.maxX() - 27, frame.midY()});  // on the knob, at the off end
    w.settle();
    const double start = knobCentre();  // the colour changes at once, the place does not
    // The knob takes the switch colour only when on, so a positive centre shows the tap turned the
    // switch on.
    ASSERT_GT(start, 0);
    time.advance(0.1);  // about a third of the way
    // At 0.1 s the knob should have moved about 36% of its 20-point travel, roughly 7.2 points,
    // give or take 2.
    EXPECT_NEAR(knobCentre() - start, 20 * 0.36, 2);
    time.advance(0.5);
    // By 0.6 s the knob should have covered the full 20 points, give or take 1, and the window
    // should report no running animation.
    EXPECT_NEAR(knobCentre() - start, 20, 1);
    EXPECT_FALSE(w.window.isAnimating());
}
}  // namespace
}  // namespace vesk

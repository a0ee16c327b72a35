// The styled text field through its native input: the emoji rule and the amounts of the numeric mode, focus by tap and by
// Return with their events, and the colours of its states.
#include <gtest/gtest.h>

#include "InputFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "support/InjectedDeviceSettings.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/input/VeskTextField.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Binding;

// The value the hosted form holds: the field's text and its optional error, each bound to the
// field through form.field; equality is defaulted so two forms compare member by member.
struct Form {
    std::string text;
    std::optional<std::string> error;
    friend bool operator==(const Form&, const Form&) = default;
};

// Records what the field reports back: commits counts calls of the commit callback, and values
// collects, in order, each string the change callback hands on, so a test reads the last one as
// what the field sent.
struct Calls {
    int commits = 0;
    std::vector<std::string> values;
};

// Hosts one VeskTextField over a Form binding; the view builder captures copies of the config and
// calls shared pointers, so the field's callbacks and the test read the same Calls and the same
// Config.
struct StyledField {
    // The defaults give a single-line field that allows emoji and reports under the view label
    // "name"; the numeric amount test passes true, false to also turn emoji off.
    StyledField(bool isNumeric, bool allowEmoji = true, std::optional<std::string> viewLabel = "name",
                bool isMultiline = false)
        : config(Config::makeDefault()), calls(std::make_shared<Calls>()),
          form(Form{}, [config = config, calls = calls, isNumeric, viewLabel, isMultiline](Binding<Form> form) {
              // The field gets a label key and a placeholder, no icon and no trailing text, and is
              // bound to Form::text and Form::error; the page meta "budget_form" and the label
              // "name" make up the component name budget_form_name_text_field seen in the focus
              // test.
              return AnyView(VeskTextField(config, std::string("vesk_test_label"), std::string("Type here"),
                                           std::nullopt, std::nullopt, form.field(&Form::text),
                                           form.field(&Form::error), [calls] { ++calls->commits; }, nullptr,
                                           [calls](const std::string& v) { calls->values.push_back(v); },
                                           isNumeric, isMultiline, viewLabel, testing::pageMeta("budget_form"))
                                 .id("styled"));
          }) {
        // Set on the same shared Config the builder captured, so the field reads this emoji
        // setting before any test types.
        config->global->textfields->allowEmoji = allowEmoji;
    }
    // Finds the native control by the id "styled" the field was given.
    platform::TextField& input() { return form.native.textField("styled"); }
    // Focuses the native control directly, not by tapping the label, which waits half a second,
    // then settles so the focus has taken effect before the test types.
    void focusInput() {
        form.native.focus(input());
        form.settle();
    }

    std::shared_ptr<Config> config;
    std::shared_ptr<Calls> calls;
    // Owns the Form binding and the window with its native controls, clock and analytics that each
    // test drives and reads.
    testing::HostedState<Form> form;
};

// Each keystroke of a numeric field is read as an amount on the device's keyboard: its decimal separator and the
// Arabic one are the point, the digits of the Arabic scripts are digits, and what would change the amount's
// magnitude (a separator that is not the point, a second point, a third decimal) is refused at the keystroke. The
// field shows the amount in the locale's own digits and decimal separator and holds it as it is sent.
TEST(VeskTextField, numericModeReadsEachKeystrokeAsAnAmount) {
    struct Case {
        const char* locale;
        std::string typed;
        std::string held;   // what the field holds and hands on, as it is sent
        std::string shown;  // what it shows: the same in the locale's digits and decimal separator
        // In these cases both twelve-digit amounts and the longer one show the message, while the
        // eleven-digit 99999999999.99 does not.
        bool tooLarge = false;
    };
    // For example, in en_US "1.2.3" has its second point refused, so the 3 joins the decimals as
    // 1.23, and "12.345" drops the third decimal to 12.34; ar_AE holds and shows Western digits,
    // while ar_EG shows the same held 12.5 in Arabic-Indic digits.
    const Case cases[] = {
        {"en_US", "12.50", "12.50", "12.50"},
        {"en_US", "12,50", "1250", "1250"},  // a comma is no point here: refused, the digits after it go on
        {"de_DE", "12,50", "12.50", "12,50"},
        {"fr_FR", "0,5", "0.5", "0,5"},
        {"ar_AE", "١٢٫٥", "12.5", "12.5"},
        {"ar_EG", "١٢٫٥", "12.5", "١٢٫٥"},
        {"ar_EG", "12.5", "12.5", "١٢٫٥"},
        {"en_US", "١٢٫٥", "12.5", "12.5"},
        {"fa_IR", "۴۰", "40", "۴۰"},
        {"en_US", "1.2.3", "1.23", "1.23"},
        {"en_US", "0.004", "0.00", "0.00"},
        {"en_US", "12.345", "12.34", "12.34"},
        {"en_US", "12a😀", "12", "12"},
        {"en_US", "1️⃣2", "2", "2"},  // a keycap is one character: no digit
        {"en_US", "100000000000", "100000000000", "100000000000", true},
        {"en_US", "99999999999999999999", "99999999999999999999", "99999999999999999999", true},
        {"de_DE", "100000000000", "100000000000", "100000000000", true},
        {"en_US", "99999999999.99", "99999999999.99", "99999999999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        // The injected locale is scoped to this iteration, so each case is read on its own device
        // settings.
        testing::InjectedDeviceSettings device(c.locale);
        StyledField field(true, false);
        field.focusInput();
        // Each character is typed separately, so each keystroke is judged against what the field
        // already holds.
        field.form.typeEach(c.typed);
        EXPECT_EQ(field.form.binding().get().text, c.held);
        EXPECT_EQ(field.input().text(), c.shown);
        // Guards the back() below, which would be undefined on an empty vector.
        ASSERT_FALSE(field.calls->values.empty());
        EXPECT_EQ(field.calls->values.back(), c.held);
        // The message is looked up through tr, so it is counted in the case's own locale.
        EXPECT_EQ(field.form.window.inspector.countText(tr("vesk_sdk_str_amount_too_large")), c.tooLarge ? 1u : 0u);
        EXPECT_EQ(field.input().traits().keyboardType, platform::KeyboardType::decimalPad);
    }
}

// Numeric, emoji allowed, label "amount" and multiline at once: the decimal pad keyboard is kept.
TEST(VeskTextField, numericWinsOverMultiline) {
    StyledField field(true, true, "amount", true);
    EXPECT_EQ(field.input().traits().keyboardType, platform::KeyboardType::decimalPad);
}

TEST(VeskTextField, refusesPastedTextWithAnEmojiWholeWhenEmojiIsOff) {
    const std::string longText(5000, 'x');
    struct Case {
        std::string pasted;
        bool containsEmoji;
    };
    const Case cases[] = {
        {"Groceries", false},     {"Rent 😀 paid", true}, {"🇦🇪", true},         {"👍🏽", true},
        {"1️⃣", true},             {"#", false},           {"Cafe\u0301", false}, {"مرحبا بكم", false},
        {"tab\there\x01", false}, {longText, false},
    };
    // Every case runs under both settings: with emoji allowed everything pasted is kept, and with
    // it off a paste holding any emoji (a flag, a skin tone, a keycap) is dropped whole, while a
    // lone "#", a combining accent, Arabic text or control characters pass.
    for (bool allowEmoji : {true, false}) {
        for (const auto& c : cases) {
            StyledField field(false, allowEmoji);
            field.focusInput();
            // The "A" typed first shows that a refusal drops only the paste, never what was held
            // before it.
            field.form.native.type("A");
            field.form.native.type(c.pasted);
            field.form.settle();
            bool kept = allowEmoji || !c.containsEmoji;
            // Only the first 20 bytes of the paste go into the failure message, keeping the
            // 5000-character case readable.
            EXPECT_EQ(field.form.binding().get().text, kept ? "A" + c.pasted : "A") << c.pasted.substr(0, 20);
        }
    }
}

TEST(VeskTextField, aTapFocusesAfterHalfASecondAndReturnGivesTheFocusUp) {
    StyledField field(false);
    auto& window = field.form.window;
    window.inspector.findText("vesk_test_label").tap();
    // At 0.4 seconds the field is not yet focused and at 0.6 it is, bracketing the half-second
    // delay after a tap.
    field.form.time.advance(0.4);
    EXPECT_FALSE(field.input().isFirstResponder());
    field.form.time.advance(0.2);
    field.form.settle();
    EXPECT_TRUE(field.input().isFirstResponder());
    EXPECT_EQ(field.form.analytics.names(), std::vector<std::string>{"budget_form_name_text_field_focused"});

    window.inspector.findText("vesk_test_label").tap();  // already focused: nothing more
    field.form.time.advance(1);
    // Return gives the focus up: one lost-focus event and one commit, and the event's value is the
    // empty text since nothing was typed.
    field.form.native.pressReturn();
    field.form.settle();
    EXPECT_FALSE(field.input().isFirstResponder());
    EXPECT_EQ(field.form.analytics.names(), (std::vector<std::string>{"budget_form_name_text_field_focused",
                                                                      "budget_form_name_text_field_lost_focus"}));
    EXPECT_EQ(field.calls->commits, 1);
    const auto& event = field.form.analytics.events.back();
    EXPECT_EQ(event.at("component"), "budget_form_name_text_field");
    EXPECT_EQ(event.at("context"), "budget_form");
    EXPECT_EQ(event.at("value"), "");
}

// Focus taken by the native control and given up by resign with no view label records no analytics
// event, yet the commit callback still runs once.
TEST(VeskTextField, focusTheInputTakesByItselfIsNotReported) {
    StyledField field(false, true, std::nullopt);
    field.focusInput();
    field.form.native.resign();
    field.form.settle();
    EXPECT_TRUE(field.form.analytics.events.empty());
    EXPECT_EQ(field.calls->commits, 1);
}

// The field is built bare, without a window; the outline takes the palette's error colour whenever
// an error is present, else the text-field outline colour, and the background stays the same in
// every case.
TEST(VeskTextField, outlineFollowsErrorThenFocus) {
    auto config = Config::makeDefault();
    const auto& colors = *config->textfieldColors(platform::ColorScheme::light);
    const auto& palette = *config->palette(platform::ColorScheme::light);
    struct Case {
        std::optional<std::string> error;
        platform::Color outline;
    };
    // An empty error string still counts as an error: the colour follows whether an error is
    // present, not its text.
    const Case cases[] = {{std::nullopt, asColor(colors.outline)},
                          {std::string(), asColor(palette.error)},
                          {std::string("vesk_sdk_str_required"), asColor(palette.error)}};
    for (const auto& c : cases) {
        VeskTextField field(config, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            Binding<std::string>::constant(""), Binding<std::optional<std::string>>::constant(c.error),
                            nullptr, nullptr, nullptr, false, false, std::nullopt, testing::pageMeta("p"));
        EXPECT_EQ(field.outlineColor(), c.outline);
        EXPECT_EQ(field.bgColor(), asColor(colors.background));
    }
}

// The caret is drawn in the palette's error colour while an error shows, else in its foreground colour, single line,
// multiline and numeric alike.
TEST(VeskTextField, theCaretTakesTheErrorColourWhileAnErrorShows) {
    const auto palette = *Config::makeDefault()->palette(platform::ColorScheme::light);
    for (const auto& [numeric, multiline] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false}}) {
        SCOPED_TRACE(std::string(numeric ? "numeric" : multiline ? "multiline" : "single line"));
        StyledField field(numeric, true, "name", multiline);
        const auto caret = [&] {
            // The caret colour is read from the first native text input among the window's views,
            // or none, which then fails the comparison.
            const auto views = field.form.native.nativeViews();
            for (const auto& view : views)
                if (const auto* input = dynamic_cast<const platform::TextInputControl*>(view)) return input->tintColor();
            return std::optional<platform::Color>();
        };
        EXPECT_EQ(caret(), asColor(palette.foreground));
        // Setting and then clearing the error through the binding shows that the caret colour
        // follows the current error, not only the one present at first draw.
        field.form.binding().set(Form{"", std::string("vesk_sdk_str_required")});
        field.form.settle();
        EXPECT_EQ(caret(), asColor(palette.error));
        field.form.binding().set(Form{"", std::nullopt});
        field.form.settle();
        EXPECT_EQ(caret(), asColor(palette.foreground));
    }
}

TEST(VeskTextField, showsItsTrailingElementsTheUnitBesideTheErrorIcon) {
    struct Case {
        std::optional<std::string> error;
        std::optional<std::string> icon;
        std::optional<std::string> trailingText;
        std::size_t trailingTexts;
        std::size_t images;
    };
    // An icon without an error takes the unit's place; an error shows a single image whether or
    // not an icon was given and keeps the unit beside it; with no unit and no error nothing
    // trailing shows.
    const Case cases[] = {{std::nullopt, std::nullopt, "AED", 1, 0},
                          {std::nullopt, "vesk_sdk_asset_calendar", "AED", 0, 1},
                          {std::string(), std::nullopt, "AED", 1, 1},  // the unit stays beside the error icon
                          {std::string(), "vesk_sdk_asset_calendar", "AED", 1, 1},
                          {std::string(), std::nullopt, std::nullopt, 0, 1},
                          {std::nullopt, std::nullopt, std::nullopt, 0, 0}};
    // Each case runs in both layout directions, so the order check below also covers right to
    // left, where the icon sits left of the unit.
    for (const auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.error.has_value()) + c.icon.value_or("") + " " + std::to_string(int(direction)));
            // A numeric field holding "100", with no label and no callbacks, hosted in a bare fake
            // window.
            testing::FakeWindow window(VeskTextField(Config::makeDefault(), std::nullopt, std::nullopt, c.icon,
                                                     c.trailingText, Binding<std::string>::constant("100"),
                                                     Binding<std::optional<std::string>>::constant(c.error), nullptr,
                                                     nullptr, nullptr, true, false, std::nullopt,
                                                     testing::pageMeta("p")));
            // The direction is set and then settled before anything is counted, so the frames read
            // below come from that layout.
            window.window.setLayoutDirection(direction);
            window.settle();
            EXPECT_EQ(window.inspector.countText("AED"), c.trailingTexts);
            EXPECT_EQ(window.inspector.countType("Image"), c.images);
            if (c.trailingTexts == 1 && c.images == 1) {
                // The icon ends the row; the unit stands just before it.
                const platform::Rect unit = window.inspector.findText("AED").frame();
                const platform::Rect icon = window.inspector.findType("Image").frame();
                if (direction == platform::LayoutDirection::leftToRight)
                    EXPECT_LE(unit.maxX(), icon.minX());
                else
                    EXPECT_GE(unit.minX(), icon.maxX());
            }
        }
    }
}

}  // namespace
}  // namespace vesk

// The field bridge in a window: alignment by locale, the value flowing both ways through the delegate, focus
// moved by the binding on a later turn (stale requests do nothing), input views reloaded only when they change,
// and the configuration's last word.
#include <gtest/gtest.h>

#include "InputFixtures.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/ui/Shapes.hpp"

namespace vesk {
namespace {

using platform::Binding;
using testing::BridgedField;
using testing::PaddedConfiguration;

// Counts the reloads of the input views the platform does while the field holds the focus.
struct CountingField : VeskPaddedField {
    // The insets are given top, left, bottom, right, so the field keeps 10 points above and below
    // its text, as the VeskPaddedField rectangle test shows for 12.
    CountingField() : VeskPaddedField(10, 0, 10, 0) {}
    // Every call is counted, and the base class still answers it, so the input view the platform
    // receives is unchanged.
    std::shared_ptr<platform::InputView> inputView() const override {
        ++reads;
        return VeskPaddedField::inputView();
    }
    // Mutable because the count is bumped inside the const override.
    mutable int reads = 0;
};

// The configuration asks for centered text, yet no case expects center: the bridge overrides the
// requested alignment from the locale and the window's layout direction.
TEST(FieldBridge, alignsTextByTheLocaleAndTheLayoutWhateverTheConfigurationAsks) {
    const auto ltr = platform::LayoutDirection::leftToRight;
    const auto rtl = platform::LayoutDirection::rightToLeft;
    struct Case {
        std::string locale;
        platform::LayoutDirection direction;
        platform::NativeTextAlignment alignment;
    };
    // Arabic locales, with or without a region, align right even in a left-to-right layout, and an
    // empty locale falls back to left.
    const Case cases[] = {{"ar-AE", ltr, platform::NativeTextAlignment::right},
                          {"ar", ltr, platform::NativeTextAlignment::right},
                          {"en_US", ltr, platform::NativeTextAlignment::left},
                          {"fr", ltr, platform::NativeTextAlignment::left},
                          {"", ltr, platform::NativeTextAlignment::left},
                          // Laid out right to left, the text keeps to the leading edge in every language.
                          {"ar-AE", rtl, platform::NativeTextAlignment::right},
                          {"en_US", rtl, platform::NativeTextAlignment::right},
                          {"", rtl, platform::NativeTextAlignment::right}};
    for (const auto& c : cases) {
        // The settings are set before the bridged field is built so each case's field reads its
        // own locale; the reset after the loop keeps them from reaching later tests.
        platform::DeviceSettings::setCurrent(platform::DeviceSettings(c.locale, "gregorian", "UTC", {}));
        BridgedField bridged([](PaddedConfiguration config, Binding<std::string>, Binding<bool>) {
            return config.textAlignment(platform::NativeTextAlignment::center);
        });
        // The direction changes after the field exists, so settle has to run before the alignment
        // is read.
        bridged.window.window.setLayoutDirection(c.direction);
        bridged.settle();
        EXPECT_EQ(bridged.field().textAlignment(), c.alignment) << c.locale << " " << int(c.direction);
    }
    platform::DeviceSettings::resetCurrent();
}

// The probe's text binding is the value state: setting it and settling pushes it into the field,
// and typing writes back through the delegate.
TEST(FieldBridge, theValueFlowsInAtUpdatesAndOutAtChanges) {
    BridgedField bridged;
    bridged.probe->text->set("Rent");
    bridged.settle();
    EXPECT_EQ(bridged.field().text(), "Rent");

    ASSERT_TRUE(bridged.native.focus("field"));
    // The flag is two regional indicators, and the single backspace below must remove both,
    // leaving the trailing space.
    bridged.native.type(" 🇦🇪");
    bridged.settle();
    EXPECT_EQ(bridged.probe->text->get(), "Rent 🇦🇪");
    bridged.native.backspace();  // the flag goes whole
    bridged.settle();
    EXPECT_EQ(bridged.probe->text->get(), "Rent ");
}

// The configuration omits value(text), so there is no value state, and the probe's later text is
// never pushed over what was typed.
TEST(FieldBridge, withoutAValueStateTheFieldKeepsWhatIsTyped) {
    BridgedField bridged([](PaddedConfiguration c, Binding<std::string>, Binding<bool>) { return c; });
    ASSERT_TRUE(bridged.native.focus("field"));
    bridged.native.type("kept");
    bridged.probe->text->set("ignored");
    bridged.settle();
    EXPECT_EQ(bridged.field().text(), "kept");
}

// The update alone does not focus the field; the request runs on the later turn that settle
// drives.
TEST(FieldBridge, theBindingMovesTheFocusOnALaterTurn) {
    BridgedField bridged;
    bridged.probe->focused->set(true);
    bridged.window.window.update();
    EXPECT_FALSE(bridged.field().isFirstResponder()) << "never during the update";
    bridged.settle();
    EXPECT_TRUE(bridged.field().isFirstResponder());

    bridged.probe->focused->set(false);
    bridged.settle();
    EXPECT_FALSE(bridged.field().isFirstResponder());
}

// The binding's value when the queued request runs decides the outcome, not its value when the
// update queued it.
TEST(FieldBridge, aFocusRequestMadeStaleBeforeItRunsDoesNothing) {
    BridgedField bridged;
    bridged.probe->focused->set(true);
    bridged.window.window.update();   // enqueues the request
    bridged.probe->focused->set(false);  // flips back before the queue runs
    bridged.settle();
    EXPECT_FALSE(bridged.field().isFirstResponder());
}

// Runs twice: once with resign doing the unfocusing, once after the screen has already set the
// focus binding to false.
TEST(FieldBridge, endingEditingUnsetsTheFocusOnlyWhileItNamesThisField) {
    for (bool screenMovedFocusFirst : {false, true}) {
        std::vector<std::string> order;
        BridgedField bridged([&](PaddedConfiguration c, Binding<std::string> text, Binding<bool> focused) {
            // Wraps the bridge's focus binding so every write of false is recorded before it is
            // passed on.
            auto unsetRecorded = Binding<bool>([focused] { return focused.get(); },
                                               [focused, &order](const bool& v) {
                                                   if (!v) order.push_back("unset");
                                                   focused.set(v);
                                               });
            return c.value(text).focused(unsetRecorded).onEndedEditing(
                [&](VeskPaddedField&, platform::DidEndEditingReason) { order.push_back("ended"); });
        });
        // Focusing natively, then settling, makes beginning to edit write true through the wrapped
        // binding.
        ASSERT_TRUE(bridged.native.focus("field"));
        bridged.settle();
        EXPECT_TRUE(bridged.probe->focused->get()) << "beginning to edit sets the focus";
        // Taken before resigning so the check below proves an update follows the end of editing.
        int renders = bridged.probe->renders;
        if (screenMovedFocusFirst) {
            bridged.probe->focused->set(false);
            // Cleared so that only entries caused by the resign below are compared.
            order.clear();
        }
        bridged.native.resign();
        bridged.settle();
        // If the binding no longer names this field, ending editing only reports the end;
        // otherwise the unset is written first, then the end is reported.
        auto expected = screenMovedFocusFirst ? std::vector<std::string>{"ended"}
                                              : std::vector<std::string>{"unset", "ended"};
        EXPECT_EQ(order, expected);
        EXPECT_GT(bridged.probe->renders, renders) << "one more update after editing ends";
    }
}

TEST(FieldBridge, inputViewsAreReloadedOnlyWhenACustomViewComesOrGoes) {
    std::shared_ptr<CountingField> made;
    auto showPad = std::make_shared<bool>(true);
    // showPad is shared so the test can switch the pad off after the bridge has captured the
    // closure.
    BridgedField bridged([&made, showPad](PaddedConfiguration, Binding<std::string> text, Binding<bool> focused) {
        // The factory stores each field it builds in made, so the test can read the reload count
        // on the field the bridge actually uses.
        PaddedConfiguration c([&made] {
            made = std::make_shared<CountingField>();
            return made;
        });
        // A 200-point-tall rectangle as the input view; the keyboard frame check below reads that
        // height back.
        auto pad = *showPad ? PaddedConfiguration::InputContent::view([](VeskPaddedField&) {
            return platform::Rectangle().frame(std::nullopt, 200);
        })
                            : PaddedConfiguration::InputContent::none();
        return c.value(text).focused(focused).inputView(pad);
    });
    ASSERT_TRUE(bridged.native.focus("field"));
    bridged.settle();
    EXPECT_EQ(bridged.native.keyboard().frame().height(), 200);

    // Baseline after the first focus pass; three updates with the same content must not trigger
    // another read.
    int reads = made->reads;
    for (const char* text : {"a", "ab", "abc"}) {
        bridged.probe->text->set(text);  // each is a full update with the same content
        bridged.settle();
    }
    EXPECT_EQ(made->reads, reads);

    *showPad = false;
    bridged.probe->text->set("");
    bridged.settle();
    EXPECT_EQ(made->inputViewController(), nullptr);
    EXPECT_EQ(bridged.native.keyboard().frame().height(), platform::Keyboard::systemHeight({390, 844}));
}

// configure runs after the other builders, so its font size of 30 replaces the 20 set by font.
TEST(FieldBridge, appliesTheConfigurationAndLetsTheLastHookWin) {
    BridgedField bridged([](PaddedConfiguration c, Binding<std::string> text, Binding<bool>) {
        return c.value(text)
            .placeholder("Name")
            .font(platform::Font::system(20))
            .stretches(false, true)
            .keyboardType(platform::KeyboardType::decimalPad)
            .configure([](VeskPaddedField& f) { f.setFont(platform::Font::system(30)); });
    });
    auto& f = bridged.field();
    EXPECT_EQ(f.placeholder(), "Name");
    EXPECT_EQ(f.font(), platform::Font::system(30));
    // stretches(false, true) becomes high horizontal hugging and low vertical hugging.
    EXPECT_EQ(f.contentHuggingPriority(platform::Axis::horizontal), platform::layoutPriorityDefaultHigh);
    EXPECT_EQ(f.contentHuggingPriority(platform::Axis::vertical), platform::layoutPriorityDefaultLow);
    EXPECT_EQ(f.traits().keyboardType, platform::KeyboardType::decimalPad);
    // Neither autocapitalization nor the clear button is configured, so these are the values the
    // field has on its own.
    EXPECT_EQ(f.traits().autocapitalizationType, platform::AutocapitalizationType::sentences);
    EXPECT_EQ(f.clearButtonMode(), platform::TextFieldViewMode::never);
}

// Refusing "x" makes type return false and leaves it out of the text, while returning false from
// shouldReturn is passed straight through pressReturn.
TEST(FieldBridge, delegateQuestionsAnswerWhatTheHandlersAnswer) {
    BridgedField bridged([](PaddedConfiguration c, Binding<std::string> text, Binding<bool>) {
        return c.value(text)
            .shouldChangeCharacters([](VeskPaddedField&, platform::unicode::Utf16Range, const std::string& s) {
                return s != "x";
            })
            .shouldReturn([](VeskPaddedField&) { return false; });
    });
    ASSERT_TRUE(bridged.native.focus("field"));
    EXPECT_FALSE(bridged.native.type("x"));
    EXPECT_TRUE(bridged.native.type("y"));
    EXPECT_FALSE(bridged.native.pressReturn());
    EXPECT_EQ(bridged.field().text(), "y");
}

}  // namespace
}  // namespace vesk

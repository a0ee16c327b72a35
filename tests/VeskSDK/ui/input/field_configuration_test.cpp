// The field configuration: defaults, builders as copies, and the closures of the value and focus bindings,
// run against a free-standing native field.
#include <gtest/gtest.h>

#include <charconv>

#include "InputFixtures.hpp"
#include "VeskSDK/ui/input/VeskFieldConfiguration.hpp"

namespace vesk {
namespace {

using platform::Binding;
using Configuration = VeskFieldConfiguration<BaseVeskField>;

// The value sits behind a shared_ptr, so bindings copied into configurations keep reading and
// writing the value the test inspects.
template <class T>
struct Cell {
    std::shared_ptr<T> value;
    explicit Cell(T initial) : value(std::make_shared<T>(std::move(initial))) {}
    Binding<T> binding() const {
        auto v = value;
        // Each closure captures the shared_ptr by copy, so the binding keeps the value alive even
        // after the Cell is gone.
        return Binding<T>([v] { return *v; }, [v](const T& x) { *v = x; });
    }
};

// Whole numbers written in plain digits.
struct IntegerStyle {
    using FormatInput = int;
    std::string format(int value) const { return std::to_string(value); }
    // Refuses partial reads: for "4x" from_chars stops at 'x', so end falls short of the text's
    // end and the result is nullopt; empty text fails with an error code.
    std::optional<int> parse(const std::string& text) const {
        int out = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return out;
    }
};

// Gives no text for negative numbers; reads "x" as a text object (another type than the bound one).
struct IntegerFormatter : Formatter {
    // A negative number yields no text, which is why the "-2" case leaves the field showing
    // "shown".
    std::optional<std::string> string(const std::any& value) const override {
        int v = std::any_cast<int>(value);
        if (v < 0) return std::nullopt;
        return std::to_string(v);
    }
    // "x" yields a std::string inside the any, which the optional formatter binding turns into no
    // value.
    std::optional<std::any> getObjectValue(const std::string& text) const override {
        if (text == "x") return std::any(std::string("x"));
        auto parsed = IntegerStyle{}.parse(text);
        if (!parsed) return std::nullopt;
        return std::any(*parsed);
    }
};

// A default configuration has no bindings or placeholder, allows emoji, stretches only
// horizontally, leaves every trait unset, and every delegate handler answers true.
TEST(FieldConfiguration, startsWithTheDefaults) {
    const Configuration config;
    const auto& s = config.settings();
    auto field = s.makeTextFieldHandler();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(s.valueState);
    EXPECT_FALSE(s.focusState);
    EXPECT_FALSE(s.placeholder);
    EXPECT_TRUE(s.allowingEmoji);
    EXPECT_TRUE(s.stretchesHorizontally);
    EXPECT_FALSE(s.stretchesVertically);
    EXPECT_FALSE(s.inputViewContent.content);
    EXPECT_FALSE(s.inputAccessoryViewContent.content);
    EXPECT_FALSE(s.keyboardType || s.keyboardAppearance || s.returnKeyType || s.textContentType ||
                 s.isSecureTextEntry || s.enablesReturnKeyAutomatically || s.autocapitalizationType ||
                 s.autocorrectionType || s.spellCheckingType || s.smartQuotesType || s.smartDashesType ||
                 s.smartInsertDeleteType);
    EXPECT_TRUE(s.shouldBeginEditingHandler(*field) && s.shouldEndEditingHandler(*field) &&
                s.shouldChangeCharactersHandler(*field, {0, 0}, "a") && s.shouldClearHandler(*field) &&
                s.shouldReturnHandler(*field));
}

// Builders return changed copies: base keeps no placeholder, and calling placeholder with nullopt
// clears it again.
TEST(FieldConfiguration, buildersReturnChangedCopiesAndTheLastCallWins) {
    const Configuration base;
    auto named = base.placeholder("first").placeholder("second");
    EXPECT_FALSE(base.settings().placeholder);
    EXPECT_EQ(named.settings().placeholder, "second");
    EXPECT_FALSE(named.placeholder(std::nullopt).settings().placeholder);

    struct Case {
        std::optional<bool> argument;
        bool allowing;
    };
    // From false, allowEmoji(nullopt) gives true, just as true does; only an explicit false keeps
    // emoji off.
    for (const Case& c : {Case{std::nullopt, true}, Case{true, true}, Case{false, false}})
        EXPECT_EQ(base.allowEmoji(false).allowEmoji(c.argument).settings().allowingEmoji, c.allowing);

    // Handlers and bindings are replaced, never chained.
    int first = 0, second = 0;
    // The comma operator counts the call and then returns the bool; only the second handler ever
    // runs.
    auto handled = base.shouldReturn([&](BaseVeskField&) { return ++first, false; })
                       .shouldReturn([&](BaseVeskField&) { return ++second, true; });
    auto field = testing::freeStandingField();
    EXPECT_TRUE(handled.settings().shouldReturnHandler(*field));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    Cell<std::optional<int>> number(5);
    Cell<std::string> text("typed");
    // The later text binding replaces the integer one, so a change writes "other" to text and
    // leaves number at 5.
    auto rebound = base.value(number.binding(), IntegerStyle{}).value(text.binding());
    field->setText("other");
    rebound.settings().valueState->onViewValueChanged(*field);
    EXPECT_EQ(*text.value, "other");
    EXPECT_EQ(*number.value, 5);
}

// A field's text is written only when it differs from the bound text; a write moves the caret to
// the end, so a caret still at 0 means nothing was written.
TEST(FieldConfiguration, textBindingWritesOnlyWhatDiffers) {
    struct Case {
        std::string fieldText;
        std::string bound;
        bool written;
    };
    const Case cases[] = {{"same", "same", false}, {"old", "new", true}, {"", "new", true}, {"", "", false}};
    for (const auto& c : cases) {
        auto field = testing::freeStandingField();
        field->setText(c.fieldText);
        ASSERT_TRUE(field->becomeFirstResponder());
        field->select({0, 0});  // setting the text again would move the caret to the end
        Cell<std::string> text(c.bound);
        Configuration().value(text.binding()).settings().valueState->updateViewValue(*field);
        EXPECT_EQ(field->text(), c.bound);
        EXPECT_EQ(field->selectedRange().location != 0, c.written && !c.bound.empty()) << c.fieldText;
    }
    // An empty field reporting a change writes "" to the binding and calls the change handler
    // once.
    auto empty = testing::freeStandingField();
    Cell<std::string> text("was");
    int told = 0;
    Configuration()
        .value(text.binding(), [&](BaseVeskField&) { ++told; })
        .settings()
        .valueState->onViewValueChanged(*empty);
    EXPECT_EQ(*text.value, "");
    EXPECT_EQ(told, 1);
}

// With a style, text that cannot be parsed clears an optional value but leaves a required one
// unchanged; with a formatter, the same holds for text that is unreadable or of another type.
TEST(FieldConfiguration, formatStyleAndFormatterBindings) {
    enum class Kind { styleOptional, styleRequired, formatterOptional, formatterRequired };
    struct Case {
        Kind kind;
        bool editing;
        std::string typed;           // the field's text when a change is reported
        std::optional<int> before;   // bound value before
        std::optional<int> after;    // bound value after the change
        std::string shownWhenIdle;   // the field's text after an update while not editing
    };
    const Case cases[] = {
        {Kind::styleOptional, true, "42", 1, 42, "42"},
        {Kind::styleOptional, true, "4x", 1, std::nullopt, ""},
        {Kind::styleOptional, false, "42", 1, 1, "1"},  // not editing: nothing written
        {Kind::styleRequired, true, "4x", 7, 7, "7"},
        {Kind::styleRequired, true, "8", 7, 8, "8"},
        {Kind::formatterOptional, true, "x", 3, std::nullopt, ""},  // an object of another type
        {Kind::formatterOptional, true, "9", 3, 9, "9"},
        {Kind::formatterOptional, true, "-2", 3, -2, "shown"},     // no text for it: the text stays
        {Kind::formatterRequired, true, "?", 3, 3, "3"},
    };
    auto formatter = std::make_shared<const IntegerFormatter>();
    for (const auto& c : cases) {
        auto field = testing::freeStandingField();
        Cell<std::optional<int>> optional(c.before);
        // The required binding has no empty state, so it starts from the case's value or 0.
        Cell<int> required(c.before.value_or(0));
        Configuration config;
        switch (c.kind) {
            case Kind::styleOptional: config = config.value(optional.binding(), IntegerStyle{}); break;
            case Kind::styleRequired: config = config.value(required.binding(), IntegerStyle{}); break;
            case Kind::formatterOptional: config = config.value(optional.binding(), formatter); break;
            case Kind::formatterRequired: config = config.value(required.binding(), formatter); break;
        }
        const auto& state = *config.settings().valueState;
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        // onViewValueChanged reads the text back while the field is editing, and updateViewValue
        // must then leave the text as typed.
        field->setText(c.typed);
        state.onViewValueChanged(*field);
        state.updateViewValue(*field);
        if (c.editing) {
            EXPECT_EQ(field->text(), c.typed) << "never written while editing";
        }
        bool required_ = c.kind == Kind::styleRequired || c.kind == Kind::formatterRequired;
        EXPECT_EQ(required_ ? std::optional<int>(*required.value) : *optional.value, c.after) << c.typed;

        // Once the field is no longer editing, an update writes the formatted bound value: "" for
        // no value, or the old text kept when the formatter gives no text, as for -2.
        field->resignFirstResponder();
        field->setText("shown");
        state.updateViewValue(*field);
        EXPECT_EQ(field->text(), c.shownWhenIdle) << c.typed;
    }
}

// A plain bool binding: set writes true, unset writes false, and isUnset holds while it is false.
TEST(FieldConfiguration, focusBindings) {
    Cell<bool> flag(false);
    auto byFlag = *Configuration().focused(flag.binding()).settings().focusState;
    EXPECT_FALSE(byFlag.isSet());
    EXPECT_TRUE(byFlag.isUnset());
    byFlag.set();
    EXPECT_TRUE(*flag.value);
    byFlag.unset();
    EXPECT_FALSE(*flag.value);

    enum Slot { name, amount };
    struct Case {
        std::optional<Slot> bound;
        std::optional<Slot> thisField;
        bool isSet, isUnset;
        std::optional<Slot> afterSet, afterUnset;
    };
    // isSet holds when the bound slot equals this field's slot and isUnset when the bound slot is
    // empty; set writes this field's slot and unset writes nullopt, even over another field's
    // slot.
    const Case cases[] = {
        {name, name, true, false, name, std::nullopt},
        {amount, name, false, false, name, std::nullopt},  // another field's value: neither
        {std::nullopt, name, false, true, name, std::nullopt},
        {std::nullopt, std::nullopt, true, true, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Cell<std::optional<Slot>> bound(c.bound);
        auto focus = *Configuration().focused(bound.binding(), c.thisField).settings().focusState;
        EXPECT_EQ(focus.isSet(), c.isSet);
        EXPECT_EQ(focus.isUnset(), c.isUnset);
        focus.set();
        EXPECT_EQ(*bound.value, c.afterSet);
        *bound.value = c.bound;
        focus.unset();
        EXPECT_EQ(*bound.value, c.afterUnset);
    }
}

}  // namespace
}  // namespace vesk

// The currency field typed through its native field: the amount written at every keystroke, what a keystroke may
// hold, the refused second point, and the currency text outside editing.
#include <gtest/gtest.h>

#include "InjectedDeviceSettings.hpp"
#include "InputFixtures.hpp"
#include "VeskSDK/ui/input/CurrencyField.hpp"

namespace vesk {
namespace {

using Amount = std::optional<double>;

struct AmountField {
    explicit AmountField(Amount initial)
        : form(initial, [](platform::Binding<Amount> value) {
              return platform::AnyView(CurrencyField("Amount", value).id("amount"));
          }) {}
    platform::TextField& input() { return form.native.textField("amount"); }
    void focus() {
        form.native.focus(input());
        form.settle();
    }
    Amount amount() const { return form.binding().get(); }

    testing::HostedState<Amount> form;
};

TEST(CurrencyField, showsTheCurrencyTextOutsideEditingAndPlainDigitsWhileEditing) {
    const std::string currencyText = "AED\u00A01,234.50";  // the "en" format puts a no-break space after the code
    AmountField empty(std::nullopt);
    EXPECT_EQ(empty.input().text(), "");
    EXPECT_EQ(empty.input().placeholder(), "Amount");

    AmountField field(1234.5);
    EXPECT_EQ(field.input().text(), currencyText);
    field.focus();
    EXPECT_EQ(field.input().text(), "1234.5");
    field.form.native.resign();
    field.form.settle();
    EXPECT_EQ(field.input().text(), currencyText);
    EXPECT_EQ(field.amount(), 1234.5) << "nothing is written when editing starts or ends";
}

TEST(CurrencyField, typingWritesTheAmountAtEveryKeystroke) {
    struct Step {
        std::string typed;
        std::string shown;
        Amount amount;
    };
    const std::vector<Step> steps = {
        {"1", "1", 1}, {"2", "12", 12}, {".", "12.", 12}, {"3", "12.3", 12.3},
        {".", "12.3", 12.3},  // a second point at the end
        {"a", "12.3", 12.3},  {",", "12.3", 12.3}, {" ", "12.3", 12.3},
        {"😀", "12.3", 12.3},
    };
    AmountField field(std::nullopt);
    field.focus();
    for (const auto& s : steps) {
        field.form.native.type(s.typed);
        field.form.settle();
        EXPECT_EQ(field.input().text(), s.shown) << s.typed;
        EXPECT_EQ(field.amount(), s.amount) << s.typed;
    }
}

// A second point typed anywhere is refused whole: the text and the amount stay as they were.
TEST(CurrencyField, refusesASecondPointInTheMiddle) {
    AmountField field(std::nullopt);
    field.focus();
    field.form.typeEach("12.3");
    field.form.native.select({1, 0});
    field.form.native.type(".");
    field.form.settle();
    EXPECT_EQ(field.input().text(), "12.3");
    EXPECT_EQ(field.amount(), 12.3);
}

TEST(CurrencyField, refusesASecondPointRightAfterFocusingAnAmount) {
    AmountField field(1234.5);
    field.focus();
    field.form.native.type(".");
    field.form.settle();
    EXPECT_EQ(field.input().text(), "1234.5");
    EXPECT_EQ(field.amount(), 1234.5);
}

// What the host's amount shows once editing starts is what the field would hold for it, so the next keystroke, a
// backspace included, is read as if the customer had typed it all: none for an amount the field cannot hold. In and
// out of editing the amount is rounded to the hundredth as the kit rounds money, halves away from zero.
TEST(CurrencyField, editingStartsFromWhatTheFieldWouldHoldForTheHostsAmount) {
    struct Case {
        Amount host;
        std::string resting;
        std::string editing;
        std::string afterBackspace;
        Amount amount;
    };
    const Case cases[] = {
        {33.333, "AED\u00A033.33", "33.33", "33.3", 33.3},
        {-5.0, "-AED\u00A05.00", "", "", -5.0},  // nothing typed: the host's amount stays
        {1e15, "AED\u00A01,000,000,000,000,000.00", "", "", 1e15},
        {250.0, "AED\u00A0250.00", "250", "25", 25},
        {12.5, "AED\u00A012.50", "12.5", "12.", 12},
        {-0.0, "AED\u00A00.00", "0", "", std::nullopt},  // no "-0", which no keystroke could change
        {0.125, "AED\u00A00.13", "0.13", "0.1", 0.1},
        {-0.001, "AED\u00A00.00", "", "", -0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.host);
        AmountField field(c.host);
        EXPECT_EQ(field.input().text(), c.resting);
        field.focus();
        EXPECT_EQ(field.input().text(), c.editing);
        field.form.native.backspace();
        field.form.settle();
        EXPECT_EQ(field.input().text(), c.afterBackspace);
        EXPECT_EQ(field.amount(), c.amount);
    }
}

// Typed under a locale of its own marks, the field shows the amount as the locale writes it, and holds it as typed
// anywhere else.
TEST(CurrencyField, editingShowsTheAmountInTheCustomersMarks) {
    struct Case {
        const char* locale;
        Amount host;
        std::string editing;
        std::string typed;
        std::string shown;
        Amount amount;
    };
    const Case cases[] = {
        {"de_DE", std::nullopt, "", "12,50", "12,50", 12.5},
        {"de_DE", std::nullopt, "", "1.500", "1500", 1500},
        {"de_DE", 1234.5, "1234,5", "6", "1234,56", 1234.56},
        {"ar_AE", std::nullopt, "", "١٢٫٥", "12.5", 12.5},
        {"ar_EG", std::nullopt, "", "12.5", "١٢٫٥", 12.5},
        {"ar_EG", 0.125, "٠٫١٣", "", "٠٫١٣", 0.125},
        {"fa_IR", 40.0, "۴۰", "٫۵", "۴۰٫۵", 40.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        testing::InjectedDeviceSettings device(c.locale);
        AmountField field(c.host);
        field.focus();
        EXPECT_EQ(field.input().text(), c.editing);
        field.form.typeEach(c.typed);
        EXPECT_EQ(field.input().text(), c.shown);
        EXPECT_EQ(field.amount(), c.amount);
    }
}

TEST(CurrencyField, keepsTwoFractionDigitsAndClearsToNoAmount) {
    AmountField field(std::nullopt);
    field.focus();
    field.form.typeEach("0.12345");
    EXPECT_EQ(field.input().text(), "0.12");
    EXPECT_EQ(field.amount(), 0.12);
    for (int i = 0; i < 4; ++i) field.form.native.backspace();
    field.form.settle();
    EXPECT_EQ(field.input().text(), "");
    EXPECT_EQ(field.amount(), std::nullopt);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A paste is one keystroke: read whole as an amount, or refused whole.
TEST(CurrencyField, aPasteIsReadAsAnAmountOrRefusedWhole) {
    struct Case {
        std::string pasted;
        std::string shown;
    };
    const Case cases[] = {
        {"1234.50", "1234.50"},
        {"١٢٣", "123"},
        {"\x01\t12\n", ""},
        {"4️⃣2", ""},  // a keycap is one character, no digit
        {"AED 1,234.50", ""},
        {"1.2.3", ""},
        {"0.004", ""},
        {"99999999999.99", "99999999999.99"},
        {std::string(400, '9'), ""},  // past the largest amount the kit sends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.substr(0, 12));
        AmountField field(std::nullopt);
        field.focus();
        field.form.native.type(c.pasted);
        field.form.settle();
        EXPECT_EQ(field.input().text(), c.shown);
    }
}

}  // namespace
}  // namespace vesk

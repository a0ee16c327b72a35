#include <gtest/gtest.h>

#include "NativeTestSupport.hpp"
#include "platform/ui/graphics/Canvas.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"
#include "platform/ui/graphics/PangoTextMeasurer.hpp"

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(TextField, FocusTypingAndBlurReachTheDelegateInThePlatformsOrder) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->insertText("hi"));
    EXPECT_TRUE(field->pressReturn());
    EXPECT_TRUE(field->resignFirstResponder());

    EXPECT_EQ(phone.takeLog(), (Lines{"A shouldBegin", "A didBegin", "A shouldChange 0,0 'hi'",
                                      "A didChangeSelection 'hi'", "A shouldReturn", "A shouldEnd",
                                      "A didEnd committed"}));
    EXPECT_EQ(field->text(), "hi");
    EXPECT_FALSE(field->isFirstResponder());
}

TEST(TextField, MovingTheFocusAsksTheNewFieldFirstThenEndsTheOldOne) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> da, db;
    auto a = phone.field(da, "A");
    auto b = phone.field(db, "B");
    a->becomeFirstResponder();
    phone.takeLog();

    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_EQ(phone.takeLog(), (Lines{"B shouldBegin", "A shouldEnd", "A didEnd committed", "B didBegin"}));
    EXPECT_EQ(phone.window->current(), b);
}

TEST(TextField, RefusalsLeaveTheFocusWhereItWas) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> da, db;
    auto a = phone.field(da, "A");
    auto b = phone.field(db, "B");

    db->begin = false;
    EXPECT_FALSE(b->becomeFirstResponder());
    EXPECT_EQ(phone.window->current(), nullptr);

    a->becomeFirstResponder();
    db->begin = true;
    da->end = false;
    phone.takeLog();
    EXPECT_FALSE(b->becomeFirstResponder());
    EXPECT_FALSE(a->resignFirstResponder());
    EXPECT_EQ(phone.takeLog(), (Lines{"B shouldBegin", "A shouldEnd", "A shouldEnd"}));
    EXPECT_EQ(phone.window->current(), a);
}

TEST(TextField, ARefusedEditChangesNothing) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");
    field->setText("abc");
    field->becomeFirstResponder();
    d->change = false;
    phone.takeLog();

    EXPECT_FALSE(field->insertText("x"));
    EXPECT_FALSE(field->deleteBackward());
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(phone.takeLog(), (Lines{"A shouldChange 3,0 'x'", "A shouldChange 2,1 ''"}));
}

// Each case: a text, where the caret goes (UTF-16), then one backspace; the range offered and what is left.
struct BackspaceCase {
    const char* name;
    std::string text;
    std::size_t caret;
    std::string offered;
    std::string left;
};

TEST(TextField, BackspaceRemovesWholeCharactersOnly) {
    const std::vector<BackspaceCase> cases = {
        {"ascii", "ab", 2, "1,1", "a"},
        {"family emoji", "a\U0001F468\u200D\U0001F469\u200D\U0001F467", 9, "1,8", "a"},
        {"skin tone", "\U0001F44D\U0001F3FD!", 4, "0,4", "!"},
        {"flag", "x\U0001F1EB\U0001F1F7", 5, "1,4", "x"},
        {"combining accent", "cafe\u0301", 5, "3,2", "caf"},
        // A caret asked for inside a cluster lands after it.
        {"caret inside emoji", "\U0001F600z", 1, "0,2", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhoneWindow phone;
        std::shared_ptr<LoggingFieldDelegate> d;
        auto field = phone.field(d, "A");
        field->setText(c.text);
        field->becomeFirstResponder();
        ASSERT_TRUE(field->select({c.caret, 0}));
        phone.takeLog();
        EXPECT_TRUE(field->deleteBackward());
        EXPECT_EQ(phone.takeLog().front(), "A shouldChange " + c.offered + " ''");
        EXPECT_EQ(field->text(), c.left);
    }
}

TEST(TextField, SelectionsAndReplacementsAreWidenedToWholeCharacters) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");
    field->setText("e\u0301\U0001F469\u200D\U0001F4BB!");  // é (2 units), woman technologist (5 units), !
    field->becomeFirstResponder();

    ASSERT_TRUE(field->select({1, 3}));
    EXPECT_EQ(field->selectedRange(), (unicode::Utf16Range{0, 7}));
    phone.takeLog();
    EXPECT_TRUE(field->replace({3, 1}, "?"));
    EXPECT_EQ(phone.takeLog().front(), "A shouldChange 2,5 '?'");
    EXPECT_EQ(field->text(), "e\u0301?!");
    EXPECT_EQ(field->selectedRange(), (unicode::Utf16Range{3, 0}));
}

TEST(TextField, BadInputHasNoEffect) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");
    field->setText("abc");

    // No first responder: typing, deleting, return and selection do nothing.
    EXPECT_FALSE(field->insertText("x"));
    EXPECT_FALSE(field->deleteBackward());
    EXPECT_FALSE(field->pressReturn());
    EXPECT_FALSE(field->select({0, 1}));
    EXPECT_TRUE(phone.window->resignCurrent());  // nothing focused: nothing to do
    EXPECT_TRUE(field->resignFirstResponder());

    field->becomeFirstResponder();
    phone.takeLog();
    EXPECT_FALSE(field->replace({2, 5}, "x"));   // runs past the end
    EXPECT_FALSE(field->replace({9, 0}, "x"));   // starts past the end
    EXPECT_FALSE(field->select({4, 0}));
    EXPECT_FALSE(field->insertText("\xC3\x28"));  // invalid UTF-8
    EXPECT_FALSE(field->insertText(""));
    EXPECT_FALSE(field->setText("\xFF"));
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(phone.takeLog().empty());

    // A field in no window cannot take the focus; a disabled one neither.
    auto loose = TextField::make();
    EXPECT_FALSE(loose->becomeFirstResponder());
    auto disabled = phone.field(d, "D");
    disabled->setEnabled(false);
    EXPECT_FALSE(disabled->becomeFirstResponder());
}

TEST(TextField, ClearingAsksTheDelegate) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");
    field->setText("abc");
    d->clear = false;
    EXPECT_FALSE(field->clear());
    EXPECT_EQ(field->text(), "abc");
    d->clear = true;
    EXPECT_TRUE(field->clear());
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(phone.takeLog(), (Lines{"A shouldClear", "A shouldClear", "A didChangeSelection ''"}));
}

TEST(TextField, ClearsOnBeginEditingAndOnInsertion) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");
    field->setText("old");
    field->setClearsOnBeginEditing(true);
    field->becomeFirstResponder();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(phone.takeLog(), (Lines{"A shouldBegin", "A shouldClear", "A didBegin"}));
    field->resignFirstResponder();

    field->setClearsOnBeginEditing(false);
    field->setClearsOnInsertion(true);
    field->setText("old");
    field->becomeFirstResponder();
    phone.takeLog();
    field->insertText("n");
    field->insertText("w");
    EXPECT_EQ(field->text(), "nw");
    EXPECT_EQ(phone.takeLog().front(), "A shouldChange 0,3 'n'");
}

TEST(TextField, TextIsDrawnOnTheSideItsAlignmentNamesInEitherDirection) {
    struct Case {
        NativeTextAlignment alignment;
        LayoutDirection direction;
        int inkAt;  // the one of x = 2, 50, 97 where the text's bar is
    };
    const auto ltr = LayoutDirection::leftToRight, rtl = LayoutDirection::rightToLeft;
    const std::vector<Case> cases = {
        {NativeTextAlignment::left, ltr, 2},     {NativeTextAlignment::left, rtl, 2},
        {NativeTextAlignment::right, ltr, 97},   {NativeTextAlignment::right, rtl, 97},
        {NativeTextAlignment::natural, ltr, 2},  {NativeTextAlignment::natural, rtl, 97},
        {NativeTextAlignment::center, rtl, 50},
    };
    FixedWidthTextMeasurer measurer;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment) * 10 + static_cast<int>(c.direction));
        auto field = TextField::make();
        field->setFont(Font::system(10));
        field->setText("ab");  // 10 points wide
        field->setTextAlignment(c.alignment);
        field->setLayoutDirection(c.direction);
        field->setFrame({0, 0, 100, 12});
        Canvas canvas(100, 12);
        field->draw(canvas, measurer);
        for (int x : {2, 50, 97}) EXPECT_EQ(canvas.pixelAt(x, 6).a != 0, x == c.inkAt) << "x = " << x;
    }
}

// The caret drawn on each character boundary and the boundary a tap picks agree, for left-to-right and right-to-left
// text in a field of either direction; at the field's edge, the caret's centre stays on it.
TEST(TextField, TheCaretAndATapAgreeInEitherDirection) {
    struct Case {
        const char* name;
        const char* text;  // two characters, 5 points each
        LayoutDirection direction;
        std::vector<double> boundaries;  // x of the boundary after 0, 1 and 2 characters
    };
    const std::vector<Case> cases = {
        {"left-to-right text, left-to-right field", "ab", LayoutDirection::leftToRight, {0, 5, 10}},
        {"left-to-right text, right-to-left field", "ab", LayoutDirection::rightToLeft, {90, 95, 100}},
        {"right-to-left text, right-to-left field", "\u05D0\u05D1", LayoutDirection::rightToLeft, {100, 95, 90}},
    };
    FixedWidthTextMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhoneWindow phone;
        std::shared_ptr<LoggingFieldDelegate> d;
        auto field = phone.field(d, "A");
        field->setFont(Font::system(10));
        field->setTextMeasurer(&measurer);
        field->setLayoutDirection(c.direction);
        field->setFrame({0, 0, 100, 12});
        field->setText(c.text);
        ASSERT_TRUE(field->becomeFirstResponder());
        for (std::size_t k = 0; k < c.boundaries.size(); ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(field->select({k, 0}));
            Canvas canvas(100, 12);
            field->draw(canvas, measurer);
            // The caret is two points wide, centred on the boundary: the point before it is blue.
            EXPECT_EQ(canvas.pixelAt(std::max(0, int(c.boundaries[k]) - 1), 6), (Pixel{0, 122, 255, 255}));
            // A tap a point beside the boundary puts the insertion point there.
            ASSERT_TRUE(field->select({k == 0 ? 2u : 0u, 0}));
            field->tapped({c.boundaries[k] + (k == 0 ? 1 : -1), 6});
            EXPECT_EQ(field->selectedRange().location, k);
        }
    }
}

// With shaped text the caret stands where the next character of the kind before it appears: right of the last digit
// whichever way the field runs, left of right-to-left letters, between the two runs of mixed text. It never covers a
// glyph at the field's edge, and a tap on it puts the insertion point where it stands.
TEST(TextField, TheCaretFollowsTheCharacterBeforeItInDigitsAndMixedText) {
    enum class Expect { rightOfTheInk, leftOfTheInk, inkOnBothSides };
    struct Case {
        const char* name;
        const char* text;
        LayoutDirection direction;
        std::size_t caret;  // in UTF-16 units
        Expect where;
    };
    const std::vector<Case> cases = {
        {"digits at their end, left-to-right field", "1,234.5", LayoutDirection::leftToRight, 7, Expect::rightOfTheInk},
        {"digits at their end, right-to-left field", "1,234.5", LayoutDirection::rightToLeft, 7, Expect::rightOfTheInk},
        {"digits at their start, right-to-left field", "1,234.5", LayoutDirection::rightToLeft, 0,
         Expect::leftOfTheInk},
        {"Hebrew at its end, left-to-right field", "\u05E9\u05DC\u05D5\u05DD", LayoutDirection::leftToRight, 4,
         Expect::leftOfTheInk},
        {"Latin at its end, right-to-left field", "Muscat", LayoutDirection::rightToLeft, 6, Expect::rightOfTheInk},
        {"Hebrew then digits, after the digits", "\u05E9\u05DC\u05D5\u05DD 12", LayoutDirection::rightToLeft, 7,
         Expect::inkOnBothSides},
    };
    PangoTextMeasurer measurer;
    constexpr Pixel blue{0, 122, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhoneWindow phone;
        std::shared_ptr<LoggingFieldDelegate> d;
        auto field = phone.field(d, "A");
        field->setFont(Font::system(20));
        field->setTextMeasurer(&measurer);
        field->setLayoutDirection(c.direction);
        field->setFrame({10, 0, 200, 30});  // 10 points of room on either side, as a field's padding gives
        field->setText(c.text);
        ASSERT_TRUE(field->becomeFirstResponder());
        ASSERT_TRUE(field->select({c.caret, 0}));
        Canvas canvas(220, 30);
        field->draw(canvas, measurer);
        // Columns of the caret (blue) and of the glyphs' ink (any other opaque colour), along the middle row and
        // the rows a glyph's stroke crosses.
        std::vector<int> caret, ink;
        for (int x = 0; x < 220; ++x) {
            bool isCaret = false, isInk = false;
            for (int y = 8; y < 22; ++y) {
                const Pixel p = canvas.pixelAt(x, y);
                if (p == blue) isCaret = true;
                else if (p.a > 128) isInk = true;
            }
            if (isCaret) caret.push_back(x);
            if (isInk && !isCaret) ink.push_back(x);
        }
        ASSERT_FALSE(caret.empty());
        ASSERT_FALSE(ink.empty());
        // Within two points of the ink's edge: a glyph's edge columns are shaded, and its ink can reach a little past
        // its box. (The far side of the text is tens of points away.)
        const double centre = (caret.front() + caret.back() + 1) / 2.0;
        switch (c.where) {
            case Expect::rightOfTheInk: EXPECT_GE(centre, ink.back() - 2) << caret.front(); break;
            case Expect::leftOfTheInk: EXPECT_LE(centre, ink.front() + 2) << caret.front(); break;
            case Expect::inkOnBothSides:
                EXPECT_LT(ink.front(), caret.front());
                EXPECT_GT(ink.back(), caret.back());
                break;
        }
        // A tap on the caret keeps the insertion point where it is.
        ASSERT_TRUE(field->select({c.caret == 0 ? 1u : 0u, 0}));
        field->tapped({centre, 15});
        EXPECT_EQ(field->selectedRange().location, c.caret);
    }
}

TEST(TextField, LeavingTheWindowEndsEditingWithoutAsking) {
    PhoneWindow phone;
    std::shared_ptr<LoggingFieldDelegate> d;
    auto field = phone.field(d, "A");
    field->becomeFirstResponder();
    d->end = false;
    phone.takeLog();
    field->setWindow(nullptr);
    EXPECT_EQ(phone.takeLog(), (Lines{"A didEnd cancelled"}));
    EXPECT_EQ(phone.window->current(), nullptr);
}

TEST(TextView, EditsReachTheDelegateInThePlatformsOrderAndReturnTypesALineBreak) {
    PhoneWindow phone;
    auto view = TextView::make();
    auto d = std::make_shared<LoggingViewDelegate>(phone.log);
    view->setDelegate(d);
    view->setWindow(phone.window);

    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("a");
    view->pressReturn();
    view->resignFirstResponder();
    EXPECT_EQ(phone.takeLog(), (Lines{"shouldBegin", "didBegin", "shouldChange 0,0 'a'", "didChangeSelection",
                                      "didChange 'a'", "shouldChange 1,0 '\n'", "didChangeSelection",
                                      "didChange 'a\n'", "shouldEnd", "didEnd"}));

    view->becomeFirstResponder();
    d->change = false;
    EXPECT_FALSE(view->pressReturn());
    EXPECT_EQ(view->text(), "a\n");
}

TEST(TextView, ItsHeightFollowsTheWrappedTextInsideItsInsets) {
    FixedWidthTextMeasurer measurer;
    auto view = TextView::make();
    view->setFont(Font::system(10));  // 5 points a character, 12 a line
    // 100 points less the insets (0 + 0) and the line padding (5 + 5) leave 18 characters a line.
    view->setText("");
    EXPECT_EQ(view->sizeThatFits({100.0, std::nullopt}, measurer), (Size{100, 12 + 16}));
    view->setText(std::string(30, 'a'));
    EXPECT_EQ(view->sizeThatFits({100.0, std::nullopt}, measurer), (Size{100, 24 + 16}));
    view->setTextContainerInset({0, 0, 0, 0});
    EXPECT_EQ(view->sizeThatFits({100.0, std::nullopt}, measurer).height, 24);
}

// After a line break the caret stands at the start of the next line, with text after it or without.
TEST(TextView, AfterALineBreakTheCaretStartsTheNextLine) {
    PangoTextMeasurer measurer;
    constexpr Pixel blue{0, 122, 255, 255};
    for (const char* text : {"ab\ncd", "ab\n"}) {
        SCOPED_TRACE(text);
        PhoneWindow phone;
        auto view = TextView::make();
        view->setWindow(phone.window);
        view->setFont(Font::system(20));
        view->setTextMeasurer(&measurer);
        view->setFrame({0, 0, 200, 100});
        view->setText(text);
        ASSERT_TRUE(view->becomeFirstResponder());
        ASSERT_TRUE(view->select({3, 0}));
        Canvas canvas(200, 100);
        view->draw(canvas, measurer);
        // The caret's rows and columns.
        int top = 100, left = 200;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (canvas.pixelAt(x, y) == blue) {
                    top = std::min(top, y);
                    left = std::min(left, x);
                }
        ASSERT_LT(top, 100) << "no caret";
        EXPECT_GT(top, 25) << "the caret stayed on the first line";
        EXPECT_LT(left, 20) << "the caret is not at the line's start";
    }
}

TEST(TextView, ANonEditableViewTakesNoEdits) {
    PhoneWindow phone;
    auto view = TextView::make();
    view->setWindow(phone.window);
    view->setText("fixed");
    view->setEditable(false);
    ASSERT_TRUE(view->becomeFirstResponder());  // still selectable
    EXPECT_FALSE(view->insertText("x"));
    EXPECT_FALSE(phone.window->keyboard().isVisible());
    EXPECT_EQ(view->text(), "fixed");
}

}  // namespace
}  // namespace platform::testing

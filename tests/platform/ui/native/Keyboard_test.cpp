/*
 * Checks how focusing a text field in a phone-sized window moves the system keyboard, as seen
 * through the four keyboard notifications `KeyboardNotes` records. Each case sets the focus or
 * input views on a field from `PhoneWindow` and then compares the recorded "name x,y,w,h duration"
 * lines. The end frame's y is the window height minus the keyboard height while shown (844 − 336 =
 * 508) and the window height while hidden. "Did" notifications only appear once the manual clock
 * passes the 0.25-second animation.
 */
#include <gtest/gtest.h>

#include "NativeTestSupport.hpp"
#include "platform/ui/Shapes.hpp"

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

// An input view whose content asks for `height` points.
std::shared_ptr<InputView> panelOfHeight(double height) {
    // Only the height is fixed, and that height is what the keyboard takes from this view.
    return std::make_shared<InputView>(AnyView(Color::red).frame(std::nullopt, height));
}

// Members are built in order: `phone` and `d` must exist before `field`, which needs the window
// and writes the delegate into `d`. `notes` subscribes before any focus change.
struct KeyboardTest : ::testing::Test {
    PhoneWindow phone;
    KeyboardNotes notes;
    std::shared_ptr<LoggingFieldDelegate> d;
    std::shared_ptr<TextField> field = phone.field(d, "A");
};

TEST_F(KeyboardTest, TheSystemKeyboardShowsAndHidesWithTheFocus) {
    field->becomeFirstResponder();
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,508,390,336 0.25"}));
    EXPECT_EQ(phone.window->keyboard().frame(), Rect(0, 508, 390, 336));
    phone.time.advance(0.25);
    EXPECT_EQ(notes.take(), (Lines{"keyboardDidShow 0,508,390,336 0.25"}));

    field->resignFirstResponder();
    phone.time.advance(0.25);
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillHide 0,844,390,336 0.25", "keyboardDidHide 0,844,390,336 0.25"}));
    EXPECT_FALSE(phone.window->keyboard().isVisible());
}

TEST_F(KeyboardTest, TheDelegateHearsOfTheFocusBeforeTheKeyboardMoves) {
    // Replaces the window's log. The delegate already holds the old one, so it is pointed at the
    // new vector as well.
    phone.log = std::make_shared<std::vector<std::string>>();
    auto order = phone.log;
    d->log = order;
    // Kept in `seen` for the whole test, so the observer is still registered when the focus
    // changes.
    AnyCancellable seen = NotificationCenter::defaultCenter().addObserver(
        keyboardWillShowNotification, [order](const Notification&) { order->push_back("keyboardWillShow"); });
    field->becomeFirstResponder();
    EXPECT_EQ(*order, (Lines{"A shouldBegin", "A didBegin", "keyboardWillShow"}));
}

TEST_F(KeyboardTest, ALandscapeWindowHasALowerKeyboard) {
    // With a window 390 high and a keyboard 209 high, the keyboard's top is at 390 − 209 = 181.
    auto wide = FirstResponder::make({844, 390});
    field->setWindow(wide);
    field->becomeFirstResponder();
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,181,844,209 0.25"}));
}

TEST_F(KeyboardTest, CustomInputViewsSetTheKeyboardsHeight) {
    field->setInputView(panelOfHeight(260));
    field->setInputAccessoryView(panelOfHeight(44));
    field->becomeFirstResponder();
    // 260 + 44 = 304 high, so its top is at 844 − 304 = 540.
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,540,390,304 0.25"}));

    // An accessory over the system keyboard adds its height.
    field->setInputView(nullptr);
    field->reloadInputViews();
    // 336 + 44 = 380, so its top is at 844 − 380 = 464.
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,464,390,380 0.25"}));
}

TEST_F(KeyboardTest, ContentThatGrowsMovesTheKeyboardOnceReloaded) {
    auto panel = panelOfHeight(200);
    // Holds the field weakly, so the panel's observer does not keep it alive. Once the field is
    // gone, the lock fails and nothing is reloaded.
    panel->setLayoutObserver([f = std::weak_ptr<TextField>(field)](InputView&) {
        if (auto strong = f.lock()) strong->reloadInputViews();
    });
    field->setInputView(panel);
    field->becomeFirstResponder();
    notes.take();

    panel->setRootView(AnyView(Color::blue).frame(std::nullopt, 250));
    // The new root's 250 points reach the keyboard through the reload, which puts its top at 844 −
    // 250 = 594.
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,594,390,250 0.25"}));
    panel->setRootView(AnyView(Color::green).frame(std::nullopt, 250));  // same height: nothing moves
    EXPECT_TRUE(notes.take().empty());
}

TEST_F(KeyboardTest, MovingTheFocusKeepsTheKeyboardUpAndMovesItToTheNewHeight) {
    std::shared_ptr<LoggingFieldDelegate> other;
    auto second = phone.field(other, "B");
    second->setInputView(panelOfHeight(216));
    field->becomeFirstResponder();
    notes.take();
    second->becomeFirstResponder();
    // Moving the focus posts no hide. There is only one show, at the second field's height: 844 −
    // 216 = 628.
    phone.time.advance(1);
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,628,390,216 0.25", "keyboardDidShow 0,628,390,216 0.25"}));
}

TEST_F(KeyboardTest, EachNewlyFocusedFieldHearsTheKeyboardAnnouncedEvenWhenNothingMoves) {
    std::shared_ptr<LoggingFieldDelegate> other;
    auto second = phone.field(other, "B");
    field->becomeFirstResponder();
    second->becomeFirstResponder();
    second->reloadInputViews();  // nothing changed: nothing announced
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,508,390,336 0.25", "keyboardWillShow 0,508,390,336 0.25"}));
}

TEST_F(KeyboardTest, ResignFirstResponderSentToTheApplicationClosesTheKeyboard) {
    field->becomeFirstResponder();
    notes.take();
    NotificationCenter::defaultCenter().post(resignFirstResponderNotification);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillHide 0,844,390,336 0.25"}));
    // Nothing focused any more: sending it again does nothing.
    FirstResponder::resignAll();
    EXPECT_TRUE(notes.take().empty());
}

// The hide comes at 0.1 seconds, before the 0.25-second show has ended.
TEST_F(KeyboardTest, AHideBeforeTheShowFinishedPostsNoDidShow) {
    field->becomeFirstResponder();
    phone.time.advance(0.1);
    field->resignFirstResponder();
    phone.time.advance(1);
    EXPECT_EQ(notes.take(), (Lines{"keyboardWillShow 0,508,390,336 0.25", "keyboardWillHide 0,844,390,336 0.25",
                                   "keyboardDidHide 0,844,390,336 0.25"}));
}

}  // namespace
}  // namespace platform::testing

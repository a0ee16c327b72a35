/*
 * Moves one window's keyboard panel between a frame along the bottom edge and one just below it.
 * show and hide compute the end frame, and move posts the will-notification at once and schedules
 * the matching did-notification after animationDuration. Each move cancels the previous pending
 * did-notification.
 */
#include "platform/ui/native/Keyboard.hpp"

#include <map>

#include "platform/reactive/NotificationCenter.hpp"

namespace platform {

// A window wider than tall counts as landscape; a square one gets the portrait height.
double Keyboard::systemHeight(Size windowSize) { return windowSize.width > windowSize.height ? 209 : 336; }

void Keyboard::show(Size windowSize, double height, bool announceAgain) {
    // For a 390×844 window and height 336 this is {0, 508, 390, 336}.
    Rect end{0, windowSize.height - height, windowSize.width, height};
    if (visible_ && end == frame_ && !announceAgain) return;
    // So a will-show from hidden reports a begin frame just below the window, such as y 844 in
    // that example.
    if (!visible_) frame_ = {0, windowSize.height, windowSize.width, height};  // slides up from below the edge
    visible_ = true;
    move(keyboardWillShowNotification, keyboardDidShowNotification, end);
}

void Keyboard::hide(Size windowSize) {
    if (!visible_) return;
    visible_ = false;
    // The panel keeps its height while it slides below the edge.
    move(keyboardWillHideNotification, keyboardDidHideNotification,
         {0, windowSize.height, windowSize.width, frame_.height()});
}

void Keyboard::move(const char* willName, const char* didName, Rect end) {
    Notification note{willName, {}, {}};
    note.userInfo[keyboardFrameBeginUserInfoKey] = frame_;
    note.userInfo[keyboardFrameEndUserInfoKey] = end;
    note.userInfo[keyboardAnimationDurationUserInfoKey] = animationDuration;
    // Updated before posting, so observers that read frame() see the end of the move.
    frame_ = end;
    pendingDid_.cancel();
    NotificationCenter::defaultCenter().post(note);
    note.name = didName;
    // The did-notification is a copy of the will one, with the same user info under the new name.
    pendingDid_ = MainQueue::shared().postAfter(Seconds(animationDuration),
                                                [note] { NotificationCenter::defaultCenter().post(note); });
}

}  // namespace platform

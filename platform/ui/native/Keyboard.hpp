#pragma once
// The on-screen keyboard of one window: a panel along the bottom edge that slides in when a text input becomes
// first responder and out when it resigns. Each move is announced on NotificationCenter::defaultCenter():
// will-show / will-hide at once, did-show / did-hide when the animation has run (on the clock). User info holds
// the frames before and after the move (Rect, window coordinates) and the animation's duration (double,
// seconds). A move interrupted by the opposite one posts no did-notification.
#include <string>

#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/graphics/Geometry.hpp"

namespace platform {

inline constexpr const char* keyboardWillShowNotification = "keyboardWillShow";
inline constexpr const char* keyboardDidShowNotification = "keyboardDidShow";
inline constexpr const char* keyboardWillHideNotification = "keyboardWillHide";
inline constexpr const char* keyboardDidHideNotification = "keyboardDidHide";
inline constexpr const char* keyboardFrameBeginUserInfoKey = "keyboardFrameBegin";
inline constexpr const char* keyboardFrameEndUserInfoKey = "keyboardFrameEnd";
inline constexpr const char* keyboardAnimationDurationUserInfoKey = "keyboardAnimationDuration";

class Keyboard {
public:
    static constexpr double animationDuration = 0.25;
    Keyboard() = default;
    // A keyboard that goes away takes its pending did-notification with it.
    ~Keyboard() { pendingDid_.cancel(); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The system keyboard's height for a window of this size: 336 in portrait (a phone's keys, suggestion bar
    // and home-indicator area), 209 in landscape.
    static double systemHeight(Size windowSize);

    // State
    bool isVisible() const { return visible_; }
    // Where the panel is (or was last, moved just below the window's bottom edge, once hidden).
    Rect frame() const { return frame_; }

    // Moves (driven by the window's first responder). Showing again at another height moves the panel and
    // announces a show with the new frame. Showing at the same height announces nothing unless `announceAgain`
    // (a new responder took the focus: the platform announces the keyboard to it even when nothing moves).
    // Hiding a hidden panel does nothing.
    void show(Size windowSize, double height, bool announceAgain = false);
    void hide(Size windowSize);

private:
    void move(const char* willName, const char* didName, Rect end);

    bool visible_ = false;
    Rect frame_;
    WorkItem pendingDid_;
};

}  // namespace platform

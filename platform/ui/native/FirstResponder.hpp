#pragma once
// Focus. A Responder is anything that can hold a window's focus (the native text controls); each window has one
// FirstResponder registry that knows which responder holds it and owns the window's keyboard.
//
// Changing the focus asks and tells the responders in the platform's order. Moving it from A to B:
//   B shouldBegin -> A shouldEnd -> A didEnd -> B didBegin -> keyboard will-show at B's height (no hide between).
// Resigning: shouldEnd -> didEnd -> keyboard will-hide. A refusal anywhere leaves the focus where it was.
// "Resign first responder" sent to the application (resignAll, or the notification of that name) resigns
// whatever holds the focus in every window. Main thread only, like every view.
#include <memory>
#include <vector>

#include "platform/ui/graphics/Geometry.hpp"
#include "platform/ui/native/InputView.hpp"
#include "platform/ui/native/Keyboard.hpp"

namespace platform {

class ViewGraph;
class Window;
class FirstResponder;

// Posting this on the default notification centre resigns the first responder of every window.
inline constexpr const char* resignFirstResponderNotification = "resignFirstResponder";

class Responder : public std::enable_shared_from_this<Responder> {
public:
    Responder() = default;
    virtual ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // Focus
    virtual bool canBecomeFirstResponder() const { return false; }
    // False when the responder is in no window, cannot take the focus, or someone refused.
    bool becomeFirstResponder();
    // True when the responder does not hold the focus afterwards (also when it never held it).
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // The window the responder is in; set by the view tree that shows it (or by hand for a free-standing one).
    // Leaving a window while holding its focus gives the focus up without asking.
    void setWindow(const std::shared_ptr<FirstResponder>& window);
    std::shared_ptr<FirstResponder> window() const { return window_.lock(); }

    // Input views: asked when the responder becomes first responder and on reloadInputViews.
    virtual std::shared_ptr<InputView> inputView() const { return nullptr; }
    virtual std::shared_ptr<InputView> inputAccessoryView() const { return nullptr; }
    // Measures the input views again and moves the keyboard when its height changed (first responder only).
    void reloadInputViews();
    // Whether holding the focus brings up the keyboard.
    virtual bool needsKeyboard() const { return false; }

protected:
    friend class FirstResponder;
    // The questions and news of a focus change, in the order the class comment gives.
    virtual bool shouldBecomeFirstResponder() { return true; }
    virtual void didBecomeFirstResponder() {}
    virtual bool shouldResignFirstResponder() { return true; }
    // `forced`: the focus went without asking (the responder left its window).
    virtual void didResignFirstResponder(bool /*forced*/) {}

private:
    std::weak_ptr<FirstResponder> window_;
};

class FirstResponder {
public:
    // A registry for a window that shows no view tree (free-standing controls in tests).
    static std::shared_ptr<FirstResponder> make(Size windowSize);
    // The registry of a window, made on first use and kept while the window lives.
    static std::shared_ptr<FirstResponder> of(Window& window);
    static std::shared_ptr<FirstResponder> of(ViewGraph& graph);
    // The application's "resign first responder": every window gives up its focus.
    static void resignAll();

    std::shared_ptr<Responder> current() const { return current_.lock(); }
    bool become(Responder& responder);
    bool resign(Responder& responder, bool forced = false);
    // Resigns whatever holds the focus; true when nothing holds it afterwards.
    bool resignCurrent();

    // The window's keyboard.
    Keyboard& keyboard() { return keyboard_; }
    Size windowSize() const;
    void reloadInputViews(Responder& responder);

    FirstResponder(std::weak_ptr<ViewGraph> graph, Size size) : graph_(std::move(graph)), size_(size) {}

private:
    void showKeyboardFor(Responder& responder, bool newlyFocused);

    std::weak_ptr<ViewGraph> graph_;
    Size size_;
    std::weak_ptr<Responder> current_;
    Keyboard keyboard_;
};

}  // namespace platform

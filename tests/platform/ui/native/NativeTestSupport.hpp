/*
 * Helpers shared by the native-control tests. Both logging delegates append one string per
 * callback to a shared log and answer every "should" question from a flag. `PhoneWindow` builds
 * fields that all log into its one vector, and `take`/`takeLog` return what was gathered since the
 * last call and then empty it.
 */
#pragma once
// Fixtures of the native-control tests: delegates that log what they hear (and can refuse), a window's worth
// of focus for free-standing controls, and a recorder of keyboard notifications.
#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/NotificationCenter.hpp"
#include "platform/ui/native/TextField.hpp"
#include "platform/ui/native/TextView.hpp"
#include "support/ManualTime.hpp"

namespace platform::testing {

using Log = std::shared_ptr<std::vector<std::string>>;

// Each entry is "name what", so when several fields share one log it shows which field heard what.
// Each flag is the answer to its "should" callback, and all of them start as yes.
struct LoggingFieldDelegate : TextFieldDelegate {
    LoggingFieldDelegate(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    Log log;
    std::string name;
    bool begin = true, end = true, change = true, clear = true, returns = true;

    void note(const std::string& what) { log->push_back(name + " " + what); }
    // The comma operator logs first and then returns the flag.
    bool textFieldShouldBeginEditing(TextField&) override { return note("shouldBegin"), begin; }
    void textFieldDidBeginEditing(TextField&) override { note("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override { return note("shouldEnd"), end; }
    void textFieldDidEndEditing(TextField&, DidEndEditingReason reason) override {
        note(reason == DidEndEditingReason::committed ? "didEnd committed" : "didEnd cancelled");
    }
    bool textFieldShouldChangeCharactersIn(TextField&, unicode::Utf16Range range, const std::string& s) override {
        // Logged as "location,length 'replacement'", e.g. "3,0 'x'" for an insertion after three
        // UTF-16 units.
        note("shouldChange " + std::to_string(range.location) + "," + std::to_string(range.length) + " '" + s + "'");
        return change;
    }
    void textFieldDidChangeSelection(TextField& f) override { note("didChangeSelection '" + f.text() + "'"); }
    bool textFieldShouldClear(TextField&) override { return note("shouldClear"), clear; }
    bool textFieldShouldReturn(TextField&) override { return note("shouldReturn"), returns; }
};

// Entries carry no name prefix. Only changes can be refused; beginning and ending always return
// true.
struct LoggingViewDelegate : TextViewDelegate {
    explicit LoggingViewDelegate(Log log) : log(std::move(log)) {}
    Log log;
    bool change = true;
    bool textViewShouldBeginEditing(TextView&) override { return log->push_back("shouldBegin"), true; }
    void textViewDidBeginEditing(TextView&) override { log->push_back("didBegin"); }
    bool textViewShouldEndEditing(TextView&) override { return log->push_back("shouldEnd"), true; }
    void textViewDidEndEditing(TextView&) override { log->push_back("didEnd"); }
    bool textViewShouldChangeTextIn(TextView&, unicode::Utf16Range r, const std::string& s) override {
        log->push_back("shouldChange " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
        return change;
    }
    void textViewDidChange(TextView& v) override { log->push_back("didChange '" + v.text() + "'"); }
    void textViewDidChangeSelection(TextView&) override { log->push_back("didChangeSelection"); }
};

// Free-standing controls in a phone-sized portrait window, on a manual clock.
struct PhoneWindow {
    vesk::testing::ManualTime time;
    // The focus holder every field from this window is attached to, sized as a portrait phone.
    std::shared_ptr<FirstResponder> window = FirstResponder::make({390, 844});
    Log log = std::make_shared<std::vector<std::string>>();

    // The new delegate is handed back through `delegate`, so a test can flip its flags later. It
    // logs into this window's shared `log`.
    std::shared_ptr<TextField> field(std::shared_ptr<LoggingFieldDelegate>& delegate, const std::string& name) {
        auto f = TextField::make();
        delegate = std::make_shared<LoggingFieldDelegate>(log, name);
        f->setDelegate(delegate);
        f->setWindow(window);
        return f;
    }
    // Swaps in an empty vector, so each call returns only the entries since the previous one.
    std::vector<std::string> takeLog() { return std::exchange(*log, {}); }
};

// Every keyboard notification as "name x,y,w,h duration".
struct KeyboardNotes {
    KeyboardNotes() {
        for (const char* name : {keyboardWillShowNotification, keyboardDidShowNotification,
                                 keyboardWillHideNotification, keyboardDidHideNotification})
            subscriptions.push_back(NotificationCenter::defaultCenter().addObserver(name, [this](const Notification& n) {
                // Without a frame, "-" is written; without a duration, that part is left out.
                const auto* end = n.info<Rect>(keyboardFrameEndUserInfoKey);
                const auto* duration = n.info<double>(keyboardAnimationDurationUserInfoKey);
                // Casts toward zero, so a frame edge at 507.9 would print as 507.
                auto num = [](double v) { return std::to_string(static_cast<int>(v)); };
                notes.push_back(n.name + " " +
                                (end ? num(end->minX()) + "," + num(end->minY()) + "," + num(end->width()) + "," +
                                           num(end->height())
                                     : "-") +
                                (duration ? " " + std::to_string(*duration).substr(0, 4) : ""));
            }));
    }
    std::vector<std::string> take() { return std::exchange(notes, {}); }
    std::vector<std::string> notes;
    std::vector<AnyCancellable> subscriptions;
};

}  // namespace platform::testing

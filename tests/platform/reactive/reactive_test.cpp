/*
 * Tests the reactive layer: published properties on an observable object, subjects and their
 * cancellation, and composed operators. It also covers time-based operators driven by a manual
 * clock, and notification posting. Subscriptions stay alive through the returned cancellables.
 * Letting one go out of scope, cancelling it or clearing its set stops delivery, which several
 * tests check.
 */
#include <gtest/gtest.h>

#include "ManualTime.hpp"
#include "platform/reactive/Reactive.hpp"

using namespace platform;
using vesk::testing::ManualTime;

namespace {

// A model with two published fields that both report to the owning object's will-change publisher.
class SearchModel : public ObservableObject {
public:
    Published<std::string> text{this, ""};
    Published<int> count{this, 0};
};

}  // namespace

TEST(Published, AnnouncesBeforeEachWriteAndReplaysTheCurrentValue) {
    SearchModel model;
    std::vector<std::string> seen;
    int willChange = 0;
    std::string valueDuringWillChange;
    auto a = model.objectWillChange().sink([&](Unit) {
        ++willChange;
        valueDuringWillChange = model.text.get();
    });
    // Subscribing replays the current empty text, which is why seen starts with "".
    auto b = model.text.publisher().sink([&](const std::string& v) { seen.push_back(v); });
    model.text = "co";
    model.text = "co";  // equal writes still announce
    model.count = 3;
    // Three writes give three announcements: two to text, even though the second is equal, and one
    // to count.
    EXPECT_EQ(willChange, 3);
    EXPECT_EQ(valueDuringWillChange, "co");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "co", "co"}));
}

TEST(Published, ObserversSeeOldAndNewValueOnEveryAssignment) {
    SearchModel model;
    std::vector<std::pair<int, int>> changes;
    model.count.onSet([&](int oldValue, int newValue) { changes.emplace_back(oldValue, newValue); });
    model.count = 1;
    model.count = 1;
    model.count.mutate([](int& v) { v += 5; });
    // mutate reports like an assignment, with the old value 1 and the result 6.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {1, 6}}));
}

TEST(Subjects, CancellationEndsDeliveryIncludingOnDestruction) {
    PassthroughSubject<int> subject;
    std::vector<int> got;
    {
        auto subscription = subject.sink([&](int v) { got.push_back(v); });
        subject.send(1);
        EXPECT_EQ(subject.subscriberCount(), 1u);
    }
    subject.send(2);
    EXPECT_EQ(got, (std::vector<int>{1}));
    // Destroying the subscription removed the receiver, so 2 was never delivered and the count is
    // back to zero.
    EXPECT_EQ(subject.subscriberCount(), 0u);

    CancellableSet bag;
    subject.sink([&](int v) { got.push_back(v * 10); }).store(bag);
    subject.send(3);
    // Clearing the set cancels what it holds: 3 arrived as 30, and 4 did not arrive.
    bag.clear();
    subject.send(4);
    EXPECT_EQ(got, (std::vector<int>{1, 30}));
}

TEST(Subjects, AReceiverMayCancelAnotherWhileValuesAreSent) {
    PassthroughSubject<int> subject;
    std::vector<std::string> got;
    AnyCancellable second;
    auto first = subject.sink([&](int) {
        got.push_back("first");
        second.cancel();
    });
    second = subject.sink([&](int) { got.push_back("second"); });
    subject.send(1);
    // Cancelling second during delivery of 1 stops it from receiving that same value.
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
}

TEST(Subjects, SendingToTheNewestReachesOnlyTheLastSubscriberStillListening) {
    PassthroughSubject<int> subject;
    std::vector<std::string> got;
    // With no subscribers there is no one to send to, so it reports false.
    EXPECT_FALSE(subject.sendToNewest(1));
    auto first = subject.sink([&](int v) { got.push_back("first " + std::to_string(v)); });
    {
        auto second = subject.sink([&](int v) { got.push_back("second " + std::to_string(v)); });
        EXPECT_TRUE(subject.sendToNewest(2));
    }
    EXPECT_TRUE(subject.sendToNewest(3));
    // While second lived it was newest and got 2; once it went out of scope, first was newest and
    // got 3.
    EXPECT_EQ(got, (std::vector<std::string>{"second 2", "first 3"}));
}

TEST(Subjects, CurrentValueSubjectReplaysAndOperatorsCompose) {
    CurrentValueSubject<int> subject(2);
    PassthroughSubject<int> other;
    std::vector<std::string> got;
    // The replayed 2 passes the filter and becomes "4", which dropFirst discards; then 3 gives
    // "9", -1 is filtered out and 4 gives "16".
    auto s = merge(subject.publisher(), other.publisher())
                 .filter([](int v) { return v >= 0; })
                 .map([](int v) { return std::to_string(v * v); })
                 .dropFirst()
                 .sink([&](const std::string& v) { got.push_back(v); });
    subject.send(3);
    other.send(-1);
    other.send(4);
    EXPECT_EQ(subject.value(), 3);
    EXPECT_EQ(got, (std::vector<std::string>{"9", "16"}));
}

TEST(Operators, DebounceCollapsesTypingAndRemoveDuplicatesDropsRepeats) {
    ManualTime time;
    PassthroughSubject<std::string> typed;
    std::vector<std::pair<std::string, double>> searches;
    auto s = typed.publisher()
                 .debounce(Seconds(0.5))
                 .removeDuplicates()
                 .sink([&](const std::string& q) { searches.emplace_back(q, time.elapsed()); });
    // Keystrokes within 0.5 s collapse into the last one.
    typed.send("c");
    time.advance(0.2);
    typed.send("co");
    time.advance(0.3);
    typed.send("cof");
    // Each keystroke restarts the 0.5 s window, so only "cof", typed at 0.5, fires at 1.0.
    time.advance(0.5);
    // A repeated value after a pause is dropped; a new one passes.
    typed.send("cof");
    // The repeat fires at 1.5 but matches the last value, so removeDuplicates drops it.
    time.advance(0.6);
    typed.send("tea");
    time.advance(0.49);
    // "tea" is typed at 1.6, so at 2.09 its window is still open; it fires only at 2.1.
    EXPECT_EQ(searches, (std::vector<std::pair<std::string, double>>{{"cof", 1.0}}));
    time.advance(0.01);
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].first, "tea");
}

TEST(Operators, DebounceAndReceiveOnMainDeliverNothingAfterCancellation) {
    ManualTime time;
    PassthroughSubject<int> subject;
    int got = 0;
    auto debounced = subject.publisher().debounce(Seconds(0.5)).sink([&](int) { ++got; });
    auto onMain = subject.publisher().receiveOnMain().sink([&](int) { got += 10; });
    subject.send(1);
    EXPECT_EQ(got, 0);  // receive-on-main never delivers inline
    debounced.cancel();
    onMain.cancel();
    // Advancing past the debounce window delivers nothing once both subscriptions are cancelled.
    time.advance(1);
    EXPECT_EQ(got, 0);
}

TEST(NotificationCenter, DeliversTypedUserInfoToObservers) {
    auto& center = NotificationCenter::defaultCenter();
    double height = 0;
    auto s = center.addObserver("keyboardWillShow", [&](const Notification& n) {
        if (auto* h = n.info<double>("height")) height = *h;
    });
    center.post(Notification{"keyboardWillShow", {}, {{"height", 336.0}}});
    // A value of the wrong type makes info return null, so height keeps 336.
    center.post(Notification{"keyboardWillShow", {}, {{"height", std::string("wrong type")}}});
    // A notification of another name never reaches this observer.
    center.post("orientationDidChange");
    EXPECT_EQ(height, 336.0);
}

// The view-model owner (one view model per view identity) and the forwarding of nested objects' changes.
#include <gtest/gtest.h>

#include "FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"

namespace vesk {
namespace {

// made counts constructions across all instances, so the tests see how often StateObject ran its
// factory.
struct CountingViewModel : platform::ObservableObject {
    static inline int made = 0;
    explicit CountingViewModel(std::string title) : title(std::move(title)) { ++made; }
    std::string title;
    platform::Published<int> value{this, 0};
};

struct OwningScreen : platform::View<OwningScreen> {
    std::string title;
    // Given a factory closure rather than a model, so it can decide when, and whether, to build
    // one.
    StateObject<CountingViewModel> viewModel;
    explicit OwningScreen(std::string t)
        : title(t), viewModel([t] { return std::make_shared<CountingViewModel>(t); }) {}
    platform::AnyView body() const {
        return platform::Text(viewModel->title + " " + std::to_string(viewModel->value.get())).id("screen");
    }
};

struct ScreenHost : platform::ObservableObject {
    platform::Published<int> generation{this, 0};
    platform::Published<bool> showing{this, true};
};

// Every change of generation rebuilds OwningScreen with a new title; a change of showing removes
// it from the tree and puts it back.
struct HostView : platform::View<HostView> {
    platform::ObservedObject<ScreenHost> host;
    platform::AnyView body() const {
        return platform::VStack({
            platform::Text("generation " + std::to_string(host->generation.get())),
            platform::If(host->showing.get(), OwningScreen("g" + std::to_string(host->generation.get()))),
        });
    }
};

struct OwnerTest : ::testing::Test {
    // Members start in declaration order, so the counter is zeroed before the window below builds
    // the first screen.
    int reset = (CountingViewModel::made = 0);
    std::shared_ptr<ScreenHost> host = std::make_shared<ScreenHost>();
    testing::FakeWindow w{HostView{{}, host}};
};

TEST_F(OwnerTest, makesOneViewModelPerIdentityAtTheFirstRead) {
    w.settle();
    EXPECT_EQ(CountingViewModel::made, 1);
    EXPECT_EQ(w.text_of("screen"), "g0 0");
    // A new generation builds a new OwningScreen value at the same place in the tree, which counts
    // as the same identity.
    host->generation = 1;
    w.settle();
    host->generation = 2;
    w.settle();
    EXPECT_EQ(CountingViewModel::made, 1);
    // Later constructions' arguments never reach the view model.
    EXPECT_EQ(w.text_of("screen"), "g0 0");
}

TEST_F(OwnerTest, aNewIdentityMakesANewViewModel) {
    w.settle();
    // Hiding removes the screen, so its identity and its view model end.
    host->showing = false;
    w.settle();
    host->showing = true;
    w.settle();
    // Shown again, a new identity gets a model of its own: two in all.
    EXPECT_EQ(CountingViewModel::made, 2);
}

// Published changes of the owned object reach the view once the hand-over ran.
std::shared_ptr<CountingViewModel> lastModel;
struct ExposingScreen : platform::View<ExposingScreen> {
    StateObject<CountingViewModel> viewModel{[] { return std::make_shared<CountingViewModel>("x"); }};
    platform::AnyView body() const {
        lastModel = viewModel.wrappedValue();
        return platform::Text(std::to_string(viewModel->value.get())).id("value");
    }
};

TEST(StateObjectObservation, theViewFollowsItsViewModel) {
    testing::FakeWindow w{ExposingScreen()};
    w.settle();
    auto model = lastModel;
    // A published change on the owned model alone must make the view redraw.
    model->value = 5;
    w.settle();
    EXPECT_EQ(w.text_of("value"), "5");
    // The redraw hands back the same model, not a new one.
    EXPECT_EQ(lastModel, model);
}

struct Child : platform::ObservableObject {
    platform::Published<int> n{this, 0};
};
struct Parent : platform::ObservableObject {
    PublishedObject<Child> child{this, nullptr};
};

TEST(PublishedObjectForwarding, theParentHearsAssignmentsAndInnerChanges) {
    testing::ManualTime time;
    Parent parent;
    int parentChanges = 0;
    std::vector<std::shared_ptr<Child>> published;
    auto a = parent.objectWillChange().sink([&](const platform::Unit&) { ++parentChanges; });
    // Collects every value the child property publishes, including nullptr.
    auto b = parent.child.publisher().sink([&](const std::shared_ptr<Child>& c) { published.push_back(c); });
    ASSERT_EQ(published.size(), 1u);  // the current value at once
    auto child = std::make_shared<Child>();
    // Assigning a child counts as a change of the parent.
    parent.child.set(child);
    EXPECT_EQ(parentChanges, 1);
    child->n = 3;
    // An inner change reaches the parent's objectWillChange at once.
    EXPECT_EQ(parentChanges, 2);
    EXPECT_EQ(published.size(), 2u);  // the inner change is published on the main queue
    time.runUntilIdle();
    EXPECT_EQ(published.size(), 3u);
    // Clearing the child stops the forwarding: the parent's change here is the third and last, and
    // the later inner change adds none.
    parent.child.set(nullptr);
    child->n = 4;
    EXPECT_EQ(parentChanges, 3);  // no longer listening
    // The cleared value is published as nullptr.
    EXPECT_EQ(published.back(), nullptr);
}

}  // namespace
}  // namespace vesk

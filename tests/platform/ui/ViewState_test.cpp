// State kept per view identity, bindings, observed objects and coalesced updates, lifecycle events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeTextWindow.hpp"

namespace platform {
namespace {

using testing::FakeTextWindow;

// A tappable counter. Its label is a plain field (replaced on every rebuild); its count is state.
struct Counter : View<Counter> {
    // Set only by the constructor, so it takes whatever the parent passes on each rebuild.
    std::string label;
    // Starts at 0 only when this identity first appears; later rebuilds with the same identity
    // keep the stored count.
    State<int> count{0};

    explicit Counter(std::string l) : label(std::move(l)) {}
    AnyView body() const {
        // The closure captures a copy of the state. As the Keeper test shows, such a copy still
        // writes the live storage, so a tap bumps the count shown.
        return Text(label + ":" + std::to_string(*count)).onTapGesture([count = count] { count.set(*count + 1); });
    }
};

// Shows a counter under a parent whose own state changes, so the counter's value is rebuilt.
struct CounterHost : View<CounterHost> {
    State<int> generation{0};
    State<bool> showing{true};
    AnyView body() const {
        // Tapping "bump" rebuilds the host and so passes a new label to the counter, while
        // "toggle" removes the counter's identity and brings it back.
        return VStack({
            Text("generation " + std::to_string(*generation))
                .onTapGesture([g = generation] { g.set(*g + 1); })
                .id("bump"),
            If(*showing, Counter("count g" + std::to_string(*generation)).id("counter")),
            Text("toggle").onTapGesture([s = showing] { s.set(!*s); }).id("toggle"),
        });
    }
};

// Each test gets a new window built around a fresh CounterHost.
struct ViewStateTest : ::testing::Test {
    FakeTextWindow w{CounterHost()};
    // settle() follows every tap, because a state write only schedules an update; the text read
    // next would still be the old one.
    void tap(const ViewID& id) {
        w.inspector.findID(id).tap();
        w.settle();
    }
};

TEST_F(ViewStateTest, stateSurvivesRebuildsOfItsParentWhilePlainFieldsAreReplaced) {
    // Two taps give the count 2 under generation 0. After "bump" the label turns to g1 but the
    // count stays 2.
    tap("counter");
    tap("counter");
    EXPECT_EQ(w.text("counter"), "count g0:2");
    tap("bump");
    EXPECT_EQ(w.text("counter"), "count g1:2");
}

// While it is hidden no Counter exists at all, and bringing it back starts its count over at 0
// even though it was 1 before.
TEST_F(ViewStateTest, stateIsDroppedWhenItsIdentityLeaves) {
    tap("counter");
    tap("toggle");
    EXPECT_EQ(w.inspector.countType("Counter"), 0u);
    tap("toggle");
    EXPECT_EQ(w.text("counter"), "count g0:0");
}

// The counter's tap evaluates Counter's body once more and CounterHost's body not at all.
TEST_F(ViewStateTest, aStateWriteReEvaluatesOnlyTheViewThatOwnsIt) {
    int hostBefore = w.inspector.find<CounterHost>().bodyEvaluationCount();
    int counterBefore = w.inspector.find<Counter>().bodyEvaluationCount();
    tap("counter");
    EXPECT_EQ(w.inspector.find<CounterHost>().bodyEvaluationCount(), hostBefore);
    EXPECT_EQ(w.inspector.find<Counter>().bodyEvaluationCount(), counterBefore + 1);
}

// The first initial value of an identity wins; later values of the same identity are ignored.
struct Seeded : View<Seeded> {
    int seed;
    State<int> value;
    // The state's initial value comes from the seed, but only the first construction for this
    // identity sets it.
    explicit Seeded(int s) : seed(s), value(s) {}
    AnyView body() const { return Text(std::to_string(seed) + "/" + std::to_string(*value)); }
};

struct SeedHost : View<SeedHost> {
    State<int> seed{1};
    AnyView body() const {
        // Each tap on "next" raises the seed and rebuilds Seeded with a new argument under the
        // same id.
        return VStack({Seeded(*seed).id("seeded"), Text("next").onTapGesture([s = seed] { s.set(*s + 1); }).id("next")});
    }
};

TEST(ViewState, firstInitialValueWins) {
    FakeTextWindow w{SeedHost()};
    EXPECT_EQ(w.text("seeded"), "1/1");
    w.inspector.findID("next").tap();
    w.settle();
    // The plain field follows the parent ("2"), while the state keeps the value it was first
    // created with ("1").
    EXPECT_EQ(w.text("seeded"), "2/1");
}

// A closure made by an early evaluation, kept outside the tree, still writes the live state.
std::function<void()> keptIncrement;

struct Keeper : View<Keeper> {
    State<int> value{0};
    AnyView body() const {
        // Each body evaluation replaces the global with a new closure, so a copy taken earlier is
        // one the tree no longer holds.
        keptIncrement = [v = value] { v.set(*v + 1); };
        return Text(std::to_string(*value)).id("value");
    }
};

TEST(ViewState, closuresThatOutliveARebuildReachTheLiveStorage) {
    FakeTextWindow w{Keeper()};
    // Copied after the first evaluation; later evaluations overwrite keptIncrement but not this
    // copy.
    auto first = keptIncrement;
    first();
    w.settle();
    first();  // made before the rebuild that the first write caused
    w.settle();
    // Both writes landed: the stale closure still reaches the state's current storage instead of a
    // snapshot from its own evaluation.
    EXPECT_EQ(w.text("value"), "2");
}

// Bindings ---------------------------------------------------------------------------------------------------------

struct Point2 {
    int x = 0;
    int y = 0;
    bool operator==(const Point2&) const = default;
};

struct Editor : View<Editor> {
    // The view reads and writes through the binding and owns no storage for the value.
    Binding<int> value;
    AnyView body() const {
        // Each tap adds 10 through the binding, which writes into whatever storage the binding was
        // made from.
        return Text("edit " + std::to_string(value.get())).onTapGesture([v = value] { v.set(v.get() + 10); });
    }
};

struct BindingHost : View<BindingHost> {
    State<Point2> point{{1, 2}};
    AnyView body() const {
        return VStack({
            Editor{{}, point.binding().field(&Point2::y)}.id("editor"),
            Text(std::to_string(point->x) + "," + std::to_string(point->y)).id("shown"),
        });
    }
};

TEST(Bindings, writeThroughIntoAFieldOfTheParentsState) {
    FakeTextWindow w{BindingHost()};
    w.inspector.findID("editor").tap();
    w.settle();
    // y went from 2 to 12 while x stayed 1, and both the parent's text and the editor show the new
    // value.
    EXPECT_EQ(w.text("shown"), "1,12");
    EXPECT_EQ(w.text("editor"), "edit 12");
}

TEST(Bindings, constantsIgnoreWritesAndOptionalsWrapBothWays) {
    // A constant binding reads 3 forever; the write of 4 is dropped.
    auto constant = Binding<int>::constant(3);
    constant.set(4);
    EXPECT_EQ(constant.get(), 3);

    State<int> state{5};
    // Writing nullopt through the optional wrapper leaves the state at 5, while a real value
    // passes through.
    auto wrapped = optionalBinding(state.binding());
    wrapped.set(std::nullopt);
    EXPECT_EQ(state.get(), 5);
    wrapped.set(6);
    EXPECT_EQ(state.get(), 6);

    State<std::optional<int>> maybe{std::nullopt};
    // Unwrapping a binding whose value is nullopt gives no binding at all. Once the value is set,
    // the unwrapped binding writes back into the optional.
    EXPECT_FALSE(unwrapBinding(maybe.binding()).has_value());
    maybe.set(1);
    auto unwrapped = unwrapBinding(maybe.binding());
    ASSERT_TRUE(unwrapped.has_value());
    unwrapped->set(2);
    EXPECT_EQ(maybe.get(), std::optional<int>(2));
}

// Observed objects ------------------------------------------------------------------------------------------------

struct Model : ObservableObject {
    // The first argument registers the value with its owning object, so writes to it can be
    // announced for the object.
    Published<int> value{this, 0};
};

TEST(Bindings, revisionsCountTheWritesThatChangedTheValue) {
    State<int> state{0};
    auto model = std::make_shared<Model>();
    // The same checks run for a state binding and a binding to a published field.
    for (const Binding<int>& binding : {state.binding(), ObservedObject<Model>(model).binding(&Model::value)}) {
        // Writing a value equal to the current one leaves the revision at 0.
        binding.set(0);  // the same value: nothing changed
        EXPECT_EQ(binding.revision(), 0u);
        binding.set(1);
        binding.set(0);  // away and back: reads as before, but written twice
        EXPECT_EQ(binding.get(), 0);
        // 0 → 1 → 0 counts two changes even though the value ends where it began; a constant
        // binding stays at revision 0.
        EXPECT_EQ(binding.revision(), 2u);
    }
    EXPECT_EQ(Binding<int>::constant(1).revision(), 0u);
}

struct ModelView : View<ModelView> {
    ObservedObject<Model> model;
    AnyView body() const { return Text("value " + std::to_string(model->value.get())).id("value"); }
};

TEST(ObservedObjects, manyPublishedWritesInOneTurnCauseOneEvaluation) {
    auto model = std::make_shared<Model>();
    FakeTextWindow w{ModelView{{}, model}};
    auto view = w.inspector.find<ModelView>();
    EXPECT_EQ(view.bodyEvaluationCount(), 1);
    // Twenty writes in one turn schedule a single update; nothing is evaluated until settle(), and
    // then only once, with the last value.
    for (int i = 1; i <= 20; ++i) model->value = i;
    EXPECT_EQ(view.bodyEvaluationCount(), 1);  // nothing runs inside the writes
    w.settle();
    EXPECT_EQ(view.bodyEvaluationCount(), 2);
    EXPECT_EQ(w.text("value"), "value 20");
}

// What the host shows, driven by the test.
struct Screen : ObservableObject {
    Published<bool> shown{this, true};
    Published<std::vector<std::string>> keys{this, {"a", "b", "c"}};
    Published<int> generation{this, 0};
};

struct ScreenHost : View<ScreenHost> {
    ObservedObject<Screen> screen;
    std::shared_ptr<Model> model;
    // Hiding the ModelView takes it out of the tree, which is what the next test relies on.
    AnyView body() const { return If(screen->shown.get(), ModelView{{}, model}); }
};

TEST(ObservedObjects, aChangeOnAnotherThreadReachesTheViewThroughTheMainQueue) {
    auto model = std::make_shared<Model>();
    FakeTextWindow w{ModelView{{}, model}};
    // The thread is joined before the check, so the write has already happened. The graph still
    // reports no pending update, because the change has not yet come through the main queue;
    // settle() runs it.
    std::thread([model] { model->value = 5; }).join();
    EXPECT_EQ(w.window.graph().needsUpdate(), false);
    w.settle();
    EXPECT_EQ(w.text("value"), "value 5");
}

TEST(ObservedObjects, aViewStopsObservingWhenItLeaves) {
    auto screen = std::make_shared<Screen>();
    auto model = std::make_shared<Model>();
    FakeTextWindow w{ScreenHost{{}, screen, model}};
    screen->shown = false;
    w.settle();
    // A write to the model after its view left causes no further graph updates.
    std::size_t updates = w.window.graph().updateCount();
    model->value = 7;
    w.settle();
    EXPECT_EQ(w.window.graph().updateCount(), updates);
}

// A search field's text, written at every keystroke, beside what the screen itself shows.
struct Search : ObservableObject {
    // Marked to announce only to views that read it, not through the object's objectWillChange;
    // rows keeps the default.
    Published<std::string> input{this, "", Announce::toReaders};
    Published<int> rows{this, 3};
};

struct SearchBox : View<SearchBox> {
    Binding<std::string> text;
    AnyView body() const { return Text("[" + text.get() + "]").id("box"); }
};

struct SearchScreen : View<SearchScreen> {
    ObservedObject<Search> search;
    AnyView body() const {
        // The screen hands the box a binding and never reads input itself, so only the box depends
        // on it.
        return VStack({SearchBox{{}, search.binding(&Search::input)},
                       Text("rows " + std::to_string(search->rows.get())).id("rows")});
    }
};

TEST(ObservedObjects, aValueFollowedByItsReadersReEvaluatesOnlyTheViewsThatReadIt) {
    auto search = std::make_shared<Search>();
    FakeTextWindow w{SearchScreen{{}, search}};
    auto screen = w.inspector.find<SearchScreen>();
    auto box = w.inspector.find<SearchBox>();
    int announced = 0;
    auto subscription = search->objectWillChange().sink([&](const Unit&) { ++announced; });

    search->input = "ca";
    w.settle();
    EXPECT_EQ(w.text("box"), "[ca]");
    // After "ca": the screen is still at its first evaluation, the box is at its second, and
    // objectWillChange fired 0 times.
    EXPECT_EQ(screen.bodyEvaluationCount(), 1);
    EXPECT_EQ(box.bodyEvaluationCount(), 2);
    EXPECT_EQ(announced, 0);

    // A change the screen shows evaluates it with the box, which goes on following the value.
    search->rows = 4;
    w.settle();
    // rows is announced to the whole object: the screen evaluates again (2), the box with it (3),
    // and announced becomes 1.
    EXPECT_EQ(screen.bodyEvaluationCount(), 2);
    search->input = "caf";
    search->input = "cafe";  // one turn, one evaluation
    w.settle();
    EXPECT_EQ(w.text("box"), "[cafe]");
    EXPECT_EQ(w.text("rows"), "rows 4");
    EXPECT_EQ(screen.bodyEvaluationCount(), 2);
    // "caf" and "cafe" in one turn give the box one more evaluation (4) and leave the screen and
    // announced unchanged.
    EXPECT_EQ(box.bodyEvaluationCount(), 4);
    EXPECT_EQ(announced, 1);
}

TEST(ObservedObjects, rowsBuiltOnScrollingAndGeometryReadersFollowTheValuesTheyRead) {
    auto search = std::make_shared<Search>();
    FakeTextWindow w{VStack({ScrollView(LazyVStack(HorizontalAlignment::leading, 0, 2,
                                                   [search](int i) {
                                                       // Row closures read search directly; this checks
                                                       // that rows built lazily for the scroll view still
                                                       // pick up the change.
                                                       return Text(search->input.get() + std::to_string(i))
                                                           .id("row" + std::to_string(i));
                                                   }))
                                 .frame(std::nullopt, 50),
                             GeometryReader([search](const GeometryProxy&) {
                                 // The geometry reader's content reads the same value and must
                                 // also show "gx" after one settle.
                                 return AnyView(Text("g" + search->input.get()).id("geometry"));
                             })})};
    search->input = "x";
    w.settle();
    EXPECT_EQ(w.text("row0"), "x0");
    EXPECT_EQ(w.text("row1"), "x1");
    EXPECT_EQ(w.text("geometry"), "gx");
}

// Lifecycle -------------------------------------------------------------------------------------------------------

std::vector<std::string> events;

struct RowList : View<RowList> {
    ObservedObject<Screen> screen;
    AnyView body() const {
        return VStack(HorizontalAlignment::leading,
                      {Text("g" + std::to_string(screen->generation.get())),
                       ForEach(screen->keys.get(), [](const std::string& k) { return k; }, [](const std::string& k) {
                           return Counter(k)
                               .onAppear([k] { events.push_back("appear " + k); })
                               .onDisappear([k] { events.push_back("disappear " + k); });
                       })});
    }
};

struct LifecycleTest : ::testing::Test {
    // Members are initialised in declaration order, so the clearing depends on this line staying
    // above w.
    bool fresh = (events.clear(), true);  // before the window below makes the rows appear
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    FakeTextWindow w{RowList{{}, screen}};
    // Returns what has been recorded so far and leaves the log empty for the next check.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
};

TEST_F(LifecycleTest, rowsAppearWhenInserted) {
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"appear a", "appear b", "appear c"}));
}

// After the tap, b's count is 1. A new generation and a reversed order then fire no lifecycle
// events, b keeps 1, a keeps 0, and c is laid out above a.
TEST_F(LifecycleTest, rebuildingAndReorderingFireNothingAndStateFollowsTheKey) {
    takeEvents();
    w.inspector.findID("b").tap();
    w.settle();
    screen->generation = 1;
    screen->keys = {"c", "b", "a"};
    w.settle();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(w.text("b"), "b:1");
    EXPECT_EQ(w.text("a"), "a:0");
    EXPECT_LT(w.frame("c").minY(), w.frame("a").minY());
}

TEST_F(LifecycleTest, onlyTheRemovedRowDisappearsAndOnlyTheNewOneAppears) {
    takeEvents();
    // b leaves and d arrives; a and c stay, so only those two events are logged, disappearance
    // first.
    screen->keys = {"a", "c", "d"};
    w.settle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"disappear b", "appear d"}));
}

TEST(ChangeObservers, onChangeRunsAfterAChangeOnlyAndOnReceiveDeliversEveryValue) {
    auto screen = std::make_shared<Screen>();
    PassthroughSubject<int> pings;
    std::vector<std::string> seen;
    struct Watcher : View<Watcher> {
        ObservedObject<Screen> screen;
        Publisher<int> pings;
        std::vector<std::string>* seen;
        AnyView body() const {
            // The closures capture the log pointer itself rather than the view.
            auto* log = seen;
            return Text("g")
                .onChange(screen->generation.get(), [log](const int& g) { log->push_back("change " + std::to_string(g)); })
                .onReceive(pings, [log](const int& p) { log->push_back("ping " + std::to_string(p)); });
        }
    };
    FakeTextWindow w{Watcher{{}, screen, pings.publisher(), &seen}};
    // This evaluates the body again with generation still 0, and no "change" entry is logged for
    // it. Only the move to 3 logs one; the ping is logged for its value.
    screen->shown = false;  // re-evaluates without changing the watched value
    w.settle();
    screen->generation = 3;
    w.settle();
    pings.send(9);
    EXPECT_EQ(seen, (std::vector<std::string>{"change 3", "ping 9"}));
}

TEST(Environment, disablingCascadesAndADisabledViewIgnoresTaps) {
    int taps = 0;
    // disabled(true) on the stack reaches both texts, and the tap on "inner" never reaches its
    // handler.
    FakeTextWindow w{VStack({Text("inner").onTapGesture([&] { ++taps; }).id("inner"), Text("other").id("other")})
                         .disabled(true)
                         .id("stack")};
    EXPECT_FALSE(w.inspector.findID("inner").isEnabled());
    EXPECT_FALSE(w.inspector.findID("other").isEnabled());
    w.inspector.findID("inner").tap();
    EXPECT_EQ(taps, 0);
}

struct AccentKey {
    using Value = Color;
    // The value views read when no ancestor sets this key.
    static Value defaultValue() { return Color::gray; }
};

struct Accented : View<Accented> {
    // One environment value is read through a custom key type, the other through a member of
    // EnvironmentValues.
    Environment<Color> accent{EnvironmentKey<AccentKey>{}};
    Environment<ColorScheme> scheme{&EnvironmentValues::colorScheme};
    AnyView body() const {
        return Text(*scheme == ColorScheme::dark ? "dark" : "light").foregroundColor(*accent).id("label");
    }
};

TEST(Environment, customKeysForegroundAndColourSchemeReachTheSubtree) {
    FakeTextWindow w{VStack({Accented(), Text("plain").id("plain")})
                         .environment(EnvironmentKey<AccentKey>{}, Color::red)
                         .foregroundColor(Color::blue)};
    // The label is red because its own foregroundColor(*accent) applies to it after the stack's
    // blue; the plain text inherits blue.
    EXPECT_EQ(w.inspector.findID("label").color(), Color::red);
    EXPECT_EQ(w.inspector.findID("plain").color(), Color::blue);
    EXPECT_EQ(w.text("label"), "light");
    // The layout pass after the scheme change evaluates the view again, so the label reads "dark".
    w.window.setColorScheme(ColorScheme::dark);
    w.window.layout();
    EXPECT_EQ(w.text("label"), "dark");
}

}  // namespace
}  // namespace platform

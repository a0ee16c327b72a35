// Native text fields inside a view tree: made once per identity, updated at every render, focused by a tap,
// typed into through the window, laid out by their priorities, drawn with a caret, and resigned on removal.
#include <gtest/gtest.h>

#include "NativeTestSupport.hpp"
#include "platform/ui/FakeTextWindow.hpp"
#include "platform/ui/native/KeyInput.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"

namespace platform::testing {
namespace {

// A field bound to a text, as the kit's bridge does it: the screen's value flows in at each update, the
// field's text flows out at each selection change.
struct BoundField : ViewRepresentable<BoundField> {
    using NativeViewType = TextField;
    struct Coordinator : TextFieldDelegate {
        explicit Coordinator(Binding<std::string> t) : text(std::move(t)) {}
        Binding<std::string> text;
        void textFieldDidChangeSelection(TextField& field) override { text.set(field.text()); }
    };

    Binding<std::string> text;
    std::shared_ptr<int> makes;
    double hugging = layoutPriorityDefaultLow;

    std::shared_ptr<Coordinator> makeCoordinator() const { return std::make_shared<Coordinator>(text); }
    std::shared_ptr<TextField> makeView(Context& context) const {
        ++*makes;
        auto field = TextField::make();
        field->setDelegate(context.coordinator);
        field->setFont(fakeFont);
        return field;
    }
    void updateView(TextField& field, Context& context) const {
        context.coordinator->text = text;
        if (field.text() != text.get()) field.setText(text.get());
        field.setPlaceholder("Name");
        field.setContentHuggingPriority(hugging, Axis::horizontal);
    }
};

struct NameForm : View<NameForm> {
    std::shared_ptr<int> makes;
    bool redacted = false;
    State<std::string> name{""};
    AnyView body() const {
        return VStack({
            BoundField{{}, name.binding(), makes}.redacted(redacted).id("name"),
            Text("Hello " + *name).id("greeting"),
        });
    }
};

struct FormWindow {
    vesk::testing::ManualTime time;
    std::shared_ptr<int> makes = std::make_shared<int>(0);
    FakeTextWindow w{NameForm{{}, makes}, {200, 400}};
    NativeInspector native{w.window};
};

TEST(Representable, TypingThroughTheWindowReachesTheScreensState) {
    FormWindow f;
    ASSERT_TRUE(f.native.focus("name"));
    EXPECT_TRUE(f.native.type("Ann"));
    EXPECT_TRUE(f.native.backspace());
    f.w.settle();
    EXPECT_EQ(f.w.text("greeting"), "Hello An");
    EXPECT_EQ(f.native.textField("name").text(), "An");
    EXPECT_EQ(*f.makes, 1);  // re-renders update the same field
    EXPECT_EQ(f.native.keyboardFrame(), Rect(0, 64, 200, 336));

    // The host's keys: escape gives the focus up, after which keys reach nothing.
    EXPECT_TRUE(sendKey(f.w.window, "escape"));
    EXPECT_FALSE(f.native.keyboardFrame().has_value());
    EXPECT_FALSE(sendText(f.w.window, "x"));
    EXPECT_FALSE(sendKey(f.w.window, "backspace"));
}

TEST(Representable, ATapOnTheFocusedFieldPutsTheCaretAtTheNearestCharacterBoundary) {
    FormWindow f;
    ASSERT_TRUE(f.native.focus("name"));
    f.native.type("a\U0001F44D\U0001F3FDbc");  // the thumb with its skin tone is one character of 4 UTF-16 units
    TextField& field = f.native.textField("name");
    Rect r = field.frame();
    struct Case {
        double x;
        std::size_t caret;
    };
    // Characters are 5 points wide: boundaries 0, 1, 5, 6, 7 lie 0, 5, 10, 15, 20 points into the field.
    const Case cases[] = {{0, 0}, {2, 0}, {3, 1}, {7, 1}, {8, 5}, {12.4, 5}, {13, 6}, {100, 7}};
    for (const auto& c : cases) {
        f.w.window.tap({r.minX() + c.x, r.midY()});
        EXPECT_EQ(field.selectedRange().location, c.caret) << c.x;
    }
    // A tap on the field without the focus focuses it, with the caret at the end.
    ASSERT_TRUE(f.native.resign());
    f.w.window.layout();  // the field moves down as the keyboard goes
    r = field.frame();
    f.w.window.tap({r.minX() + 2, r.midY()});
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_EQ(field.selectedRange().location, 7u);
}

TEST(Representable, TheFieldTakesTheOfferedWidthUnlessItHugsItsText) {
    FormWindow f;
    EXPECT_EQ(f.w.frame("name").size, (Size{200, 12}));  // one line of the 10-point font

    vesk::testing::ManualTime time;
    auto makes = std::make_shared<int>(0);
    FakeTextWindow hugging{VStack({BoundField{{}, Binding<std::string>::constant("abc"), makes,
                                              layoutPriorityDefaultHigh}.id("f")}),
                           {200, 100}};
    EXPECT_EQ(hugging.frame("f").size, (Size{15, 12}));
}

TEST(Representable, TheFocusedFieldDrawsItsCaretAfterTheText) {
    FormWindow f;
    f.native.focus("name");
    f.native.type("ab");
    f.w.settle();
    Rect field = f.w.frame("name");
    Canvas canvas = f.w.window.render();
    Pixel caret = canvas.pixelAt(static_cast<int>(field.minX() + 10), static_cast<int>(field.midY()));
    EXPECT_EQ(caret, (Pixel{0, 122, 255, 255}));
    f.native.resign();
    canvas = f.w.window.render();
    EXPECT_NE(canvas.pixelAt(static_cast<int>(field.minX() + 10), static_cast<int>(field.midY())), caret);
}

TEST(Representable, AnEmptyFieldShowsItsPlaceholderAndASecureOneBullets) {
    FormWindow f;
    Rect field = f.w.frame("name");
    Point inText{field.minX() + 2, field.midY()};
    auto at = [&](Point p) { return f.w.window.render().pixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // The placeholder's translucent grey over the white window, then the text's black.
    EXPECT_NEAR(at(inText).r, 255 * 0.7 + 60 * 0.3, 2);
    auto& native = f.native.textField("name");
    native.setText("secret");
    EXPECT_EQ(at(inText), (Pixel{0, 0, 0, 255}));
    // Bullets stand for the characters one for one: "secret" still measures six characters.
    TextInputTraits secure;
    secure.isSecureTextEntry = true;
    native.setTraits(secure);
    EXPECT_EQ(native.sizeThatFits({}, f.w.window.textMeasurer()).width, 30);
}

// Under a redaction neither the text nor the placeholder shows: each is one grey block where it stands.
TEST(Representable, ARedactedFieldDrawsItsTextAndPlaceholderAsGreyBlocks) {
    vesk::testing::ManualTime time;
    FakeTextWindow w{NameForm{{}, std::make_shared<int>(0), true}, {200, 400}};
    NativeInspector native{w.window};
    const Pixel grey{142, 142, 147, 255};
    const Rect field = w.frame("name");
    const auto at = [&](double x) {
        return w.window.render().pixelAt(static_cast<int>(field.minX() + x), static_cast<int>(field.midY()));
    };
    EXPECT_EQ(at(2), grey);   // the placeholder, "Name"
    EXPECT_EQ(at(30), (Pixel{255, 255, 255, 255}));
    native.textField("name").setText("secret");
    EXPECT_EQ(at(2), grey);
    EXPECT_EQ(at(27), grey);  // six characters of 5 points
    EXPECT_EQ(at(40), (Pixel{255, 255, 255, 255}));
}

TEST(Representable, UnsetTextColoursFollowTheDarkScheme) {
    FormWindow f;
    f.w.window.setColorScheme(ColorScheme::dark);
    f.w.window.render();
    auto& native = f.native.textField("name");
    native.setText("secret");
    EXPECT_EQ(native.resolvedTextColor(), Color::white);
    EXPECT_EQ(TextField::placeholderTextColorFor(native.colorScheme()), TextField::darkPlaceholderTextColor);
    native.setTextColor(Color::black);
    EXPECT_EQ(native.resolvedTextColor(), Color::black);  // a colour set by the caller stays
}

TEST(Representable, AFieldThatLeavesTheTreeGivesUpTheFocusAndTheKeyboard) {
    FormWindow f;
    KeyboardNotes notes;
    f.native.focus("name");
    f.w.window.setRootView(Text("gone"));
    f.w.settle();
    EXPECT_EQ(f.native.firstResponder(), nullptr);
    EXPECT_EQ(notes.take(), (std::vector<std::string>{"keyboardWillShow 0,64,200,336 0.25",
                                                      "keyboardWillHide 0,400,200,336 0.25"}));
    EXPECT_FALSE(f.native.type("x"));
}

// The name form with a sheet over it that holds a second field.
struct FormUnderASheet : View<FormUnderASheet> {
    std::shared_ptr<int> makes;
    State<std::string> name{""};
    State<std::string> note{""};
    AnyView body() const {
        const FormUnderASheet form = *this;
        return AnyView(BoundField{{}, name.binding(), makes}.id("name"))
            .sheet(Binding<bool>::constant(true), [form] {
                return VStack({BoundField{{}, form.note.binding(), form.makes}.id("note"),
                               Text("Note " + *form.note).id("noted")});
            });
    }
};

TEST(Representable, TheControlsOfEveryPresentationAreFoundTheTopOnesFirst) {
    vesk::testing::ManualTime time;
    FakeTextWindow w{FormUnderASheet{{}, std::make_shared<int>(0)}, {200, 400}};
    NativeInspector native{w.window};
    w.settle();
    ASSERT_EQ(w.inspector.presentations().size(), 1u);
    const std::vector<NativeView*> views = native.nativeViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0], &native.textField("note"));
    EXPECT_EQ(views[1], &native.textField("name"));
    // The sheet's field is the one that takes a tap and the typing.
    ASSERT_TRUE(native.focus(*views[0]));
    EXPECT_TRUE(native.type("hi"));
    w.settle();
    EXPECT_EQ(w.text("noted"), "Note hi");
}

struct NotesView : ViewRepresentable<NotesView> {
    using NativeViewType = TextView;
    std::shared_ptr<TextView> makeView(Context&) const {
        auto view = TextView::make();
        view->setFont(fakeFont);
        return view;
    }
    void updateView(TextView&, Context&) const {}
};

TEST(Representable, ATextViewGrowsWithWhatIsTypedIntoIt) {
    vesk::testing::ManualTime time;
    FakeTextWindow w{VStack({NotesView{}.fixedSize(false, true).id("notes")}), {100, 600}};
    NativeInspector native{w.window};
    EXPECT_EQ(w.frame("notes").height(), 12 + 16);
    native.focus("notes");
    native.type(std::string(30, 'a'));  // 18 characters a line
    w.window.layout();
    EXPECT_EQ(w.frame("notes").height(), 24 + 16);
    EXPECT_EQ(native.textView("notes").text(), std::string(30, 'a'));
    // A tap picks the line under it, then the boundary along it (text starts 5 points in, 8 down).
    Rect r = w.frame("notes");
    w.window.tap({r.minX() + 5 + 26, r.minY() + 8 + 14});
    EXPECT_EQ(native.textView("notes").selectedRange().location, 18u + 5);
    w.window.tap({r.minX() + 5 + 1, r.minY() + 8 + 1});
    EXPECT_EQ(native.textView("notes").selectedRange().location, 0u);
}

TEST(Representable, ADisabledFieldIgnoresTaps) {
    vesk::testing::ManualTime time;
    auto makes = std::make_shared<int>(0);
    FakeTextWindow w{VStack({BoundField{{}, Binding<std::string>::constant(""), makes}.disabled(true).id("f")})};
    NativeInspector native{w.window};
    EXPECT_FALSE(native.focus("f"));
    EXPECT_FALSE(native.keyboardFrame().has_value());
}

}  // namespace
}  // namespace platform::testing

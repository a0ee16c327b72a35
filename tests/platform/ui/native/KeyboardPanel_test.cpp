// The keyboard as a panel of the window: drawn at the bottom while a text input holds the focus, the layout's
// safe area above it for views that respect it, taps on it going to a custom input view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NativeTestSupport.hpp"
#include "platform/ui/FakeTextWindow.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"
#include "support/ReferenceImage.hpp"

namespace platform::testing {
namespace {

// A field that brings up the system keyboard, or `keys` in its place.
struct PlainField : ViewRepresentable<PlainField> {
    using NativeViewType = TextField;
    std::shared_ptr<InputView> keys;
    std::shared_ptr<TextField> makeView(Context&) const {
        auto field = TextField::make();
        field->setFont(fakeFont);
        field->setInputView(keys);
        return field;
    }
    void updateView(TextField&, Context&) const {}
};

// Layers filling the window's safe area, each ignoring some of it, with a field in the middle.
AnyView layers(std::shared_ptr<InputView> keys = nullptr) {
    return ZStack({
        ColorView(Color::red).id("respects"),
        ColorView(Color::red).ignoresSafeArea(SafeAreaRegions::keyboard).id("keyboard"),
        ColorView(Color::red).ignoresSafeArea(SafeAreaRegions::container).id("container"),
        ColorView(Color::red).ignoresSafeArea().id("all"),
        PlainField{{}, std::move(keys)}.id("field"),
    });
}

struct KeyboardWindow {
    explicit KeyboardWindow(std::shared_ptr<InputView> keys = nullptr) : w(layers(std::move(keys)), {200, 400}) {
        w.window.setSafeAreaInsets({0, 0, 20, 0});
    }
    vesk::testing::ManualTime time;
    FakeTextWindow w;
    NativeInspector native{w.window};
};

TEST(KeyboardPanel, viewsRespectingTheKeyboardAreLaidOutAboveIt) {
    KeyboardWindow k;
    struct Case {
        const char* id;
        double bottomHidden, bottomShown;
    };
    const Case cases[] = {
        {"respects", 380, 64},
        {"keyboard", 380, 380},  // stays where it was, under the keyboard
        {"container", 400, 64},
        {"all", 400, 400},
    };
    for (const auto& c : cases) EXPECT_EQ(k.w.frame(c.id).maxY(), c.bottomHidden) << c.id;
    ASSERT_TRUE(k.native.focus("field"));
    EXPECT_EQ(k.w.window.keyboardFrame(), Rect(0, 64, 200, 336));
    for (const auto& c : cases) EXPECT_EQ(k.w.frame(c.id).maxY(), c.bottomShown) << c.id;
    Pixel panel = k.w.window.render().pixelAt(1, 399);
    EXPECT_EQ(panel, (Pixel{209, 211, 217, 255}));
    EXPECT_EQ(k.w.window.render().pixelAt(1, 63), (Pixel{255, 0, 0, 255}));  // the views reach the panel's edge
    // The panel drawn again follows the colour scheme.
    k.w.window.setColorScheme(ColorScheme::dark);
    EXPECT_EQ(k.w.window.render().pixelAt(1, 399), (Pixel{43, 43, 45, 255}));
    k.w.window.setColorScheme(ColorScheme::light);

    ASSERT_TRUE(k.native.resign());
    EXPECT_FALSE(k.w.window.keyboardFrame().has_value());
    for (const auto& c : cases) EXPECT_EQ(k.w.frame(c.id).maxY(), c.bottomHidden) << c.id;
    EXPECT_NE(k.w.window.render().pixelAt(1, 399), panel);
}

TEST(KeyboardPanel, aTapOnTheInputViewReachesItsViews) {
    int sevens = 0;
    auto keys = std::make_shared<InputView>(
        Button("7", [&sevens] { ++sevens; }).frame(FlexibleFrame{.maxWidth = infinity, .minHeight = 100}));
    KeyboardWindow k(keys);
    ASSERT_TRUE(k.native.focus("field"));
    EXPECT_EQ(k.w.window.keyboardFrame(), Rect(0, 300, 200, 100));
    EXPECT_TRUE(k.w.window.tap({100, 350}));
    EXPECT_EQ(sevens, 1);
}

// A form with its field focused, in light and dark, with real fonts, compared with its reference pictures.
TEST(KeyboardPanel, Gallery) {
    auto dir = testsupport::screenshotsDir();
    for (auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        vesk::testing::ManualTime time;
        Window window(VStack(HorizontalAlignment::leading, 12,
                             {Text("Add a note").font(Font::system(22, FontWeight::semibold)),
                              PlainField{}.frame(std::nullopt, 44.0).padding(Edges::horizontal, 8).background(
                                  ColorView(Color::gray.opacity(0.15))),
                              Spacer(), Text("Shown above the keyboard")})
                          .padding()
                          .id("form"),
                      Size{390, 844}, 2);
        window.setSafeAreaInsets({47, 0, 34, 0});
        window.setColorScheme(scheme);
        NativeInspector native(window);
        ASSERT_TRUE(native.focus(*native.nativeViews().front()));
        auto path = dir / (scheme == ColorScheme::dark ? "keyboard_panel_dark.png" : "keyboard_panel_light.png");
        testsupport::expectMatchesReference(window, path.stem().string());
    }
}

}  // namespace
}  // namespace platform::testing

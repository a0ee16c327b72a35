// The notes editor: placeholder, Return with and without a done action, the emoji rule on typed and pasted text,
// the height following the content, focus through its binding, and right-to-left insets.
#include <gtest/gtest.h>

#include "FieldHarness.hpp"
#include "InjectedDeviceSettings.hpp"
#include "VeskSDK/ui/input/VeskEditor.hpp"

namespace vesk {
namespace {

using testing::FieldWindow;
using testing::Mirrored;

struct NotesScreen : platform::View<NotesScreen> {
    std::shared_ptr<Config> config;
    Mirrored<std::string> text;
    Mirrored<bool> focus;
    std::function<void()> onCommit;
    std::optional<platform::EdgeInsets> padding;
    platform::AnyView body() const {
        return platform::VStack({VeskEditor("Add a note", focus.binding(), onCommit, padding, config, text.binding(), 100)
                                     .id("notes"),
                                 platform::Spacer()});
    }
};

struct NotesWindow : FieldWindow {
    NotesWindow(bool withDone, std::shared_ptr<Config> config = Config::makeDefault(), std::string initial = "",
                std::optional<platform::EdgeInsets> padding = std::nullopt)
        : FieldWindow(platform::AnyView()), text(std::make_shared<Mirrored<std::string>>(initial)),
          hasFocus(std::make_shared<Mirrored<bool>>(false)), commits(std::make_shared<int>(0)) {
        std::function<void()> onCommit;
        if (withDone) onCommit = [c = commits] { ++*c; };
        w.window.setRootView(NotesScreen{{}, std::move(config), *text, *hasFocus, onCommit, padding}
                                 .font(platform::Font::system(10)));
        settle();
    }
    platform::TextView& view() { return native.textView("notes"); }
    bool placeholderShown() { return w.inspector.countText("Add a note") == 1; }

    testing::CapturedAnalytics analytics;
    std::shared_ptr<Mirrored<std::string>> text;
    std::shared_ptr<Mirrored<bool>> hasFocus;
    std::shared_ptr<int> commits;
};

TEST(NotesEditor, ThePlaceholderShowsExactlyWhileTheTextIsEmpty) {
    NotesWindow f(false);
    EXPECT_TRUE(f.placeholderShown());
    f.focus("notes");
    f.type("a");
    EXPECT_FALSE(f.placeholderShown());
    EXPECT_EQ(*f.text->seen, "a");
    f.native.backspace();
    f.settle();
    EXPECT_TRUE(f.placeholderShown());
    EXPECT_EQ(*f.text->seen, "");
    EXPECT_TRUE(f.analytics.events.empty());
}

TEST(NotesEditor, WhatReachesTheTextPerReturnRuleAndEmojiRule) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    struct Case {
        bool withDone;
        bool allowEmoji;
        std::string typed;  // "\n" alone is the Return key
        std::string expected;
        int commits;
    };
    const std::vector<Case> cases{
        {true, true, "\n", "", 1},
        {false, true, "\n", "\n", 0},
        {true, true, "line one\nline two", "line one\nline two", 0},  // a pasted break among other text
        {true, false, "\n", "", 1},  // the done action comes before the emoji rule
        {false, false, "lunch " + family, "", 0},
        {false, false, "caf\u0065\u0301 \u0645\u0631\u062D\u0628\u0627", "caf\u0065\u0301 \u0645\u0631\u062D\u0628\u0627", 0},
        {false, true, "lunch " + family, "lunch " + family, 0},
        {false, true, std::string("tab\there\x01"), std::string("tab\there\x01"), 0},
    };
    for (const auto& c : cases) {
        auto config = Config::makeDefault();
        config->global->textfields->allowEmoji = c.allowEmoji;
        NotesWindow f(c.withDone, config);
        f.focus("notes");
        if (c.typed == "\n")
            f.pressReturn();
        else
            f.type(c.typed);
        EXPECT_EQ(*f.text->seen, c.expected) << c.typed;
        EXPECT_EQ(*f.commits, c.commits) << c.typed;
        // The done action ends editing; the focus binding hears it.
        EXPECT_EQ(*f.hasFocus->seen, c.commits == 0) << c.typed;
    }
}

TEST(NotesEditor, TheHeightFollowsTheContentOneTurnLater) {
    NotesWindow f(false);
    // The text view's own body font: 17 points of the fixed-width fake, 20.4 high and 8.5 wide a character.
    double oneLine = f.w.frame_of("notes").height();
    EXPECT_NEAR(oneLine, 20.4 + 16, 1e-9);  // one line and the default inset, no longer the first 100
    f.focus("notes");
    f.native.type(std::string(50, 'a'));  // 390 less 10 of line padding holds 44 characters a line
    f.w.window.layout();
    EXPECT_EQ(f.w.frame_of("notes").height(), oneLine);
    f.settle();
    EXPECT_NEAR(f.w.frame_of("notes").height(), 2 * 20.4 + 16, 1e-9);
    EXPECT_EQ(f.view().frame().height(), f.w.frame_of("notes").height());
}

TEST(NotesEditor, TheFocusBindingFocusesButNeverResigns) {
    NotesWindow f(false);
    EXPECT_EQ(f.native.firstResponder(), nullptr);
    f.hasFocus->set(true);
    f.settle();
    EXPECT_NE(f.native.firstResponder(), nullptr);
    f.hasFocus->set(false);  // the keyboard stays up
    f.settle();
    EXPECT_NE(f.native.firstResponder(), nullptr);
    f.native.resign();
    f.focus("notes");
    EXPECT_TRUE(*f.hasFocus->seen);
    f.native.resign();
    f.settle();
    EXPECT_FALSE(*f.hasFocus->seen);
}

TEST(NotesEditor, ContainerInsetsSwapForRightToLeftLanguages) {
    struct Case {
        std::optional<platform::EdgeInsets> padding;
        bool rightToLeft;
        platform::EdgeInsets inset;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, {8, 0, 8, 0}},
        {std::nullopt, true, {8, 0, 8, 0}},
        {platform::EdgeInsets{4, 10, 6, 20}, false, {4, 10, 6, 20}},
        {platform::EdgeInsets{4, 10, 6, 20}, true, {4, 20, 6, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(VeskEditor::textContainerInset(c.padding, c.rightToLeft), c.inset);

    testing::InjectedDeviceSettings arabic("ar_AE");
    NotesWindow f(false, Config::makeDefault(), "", platform::EdgeInsets{4, 10, 6, 20});
    EXPECT_EQ(f.view().textContainerInset(), (platform::EdgeInsets{4, 20, 6, 10}));
    // The placeholder keeps the creator's leading 10 (plus its own 5) in the window's left-to-right layout.
    EXPECT_EQ(f.w.frame_of("notes").minX() + 15, f.w.inspector.findText("Add a note").frame().minX());
}

}  // namespace
}  // namespace vesk

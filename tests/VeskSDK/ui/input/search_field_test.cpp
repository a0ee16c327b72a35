// The search field: every edit reaches the binding and the callback, Return reports the lost focus and ends
// editing (the commit), the screen clears the text, the emoji rule, and what the box shows per state.
#include <gtest/gtest.h>

#include "FieldHarness.hpp"
#include "VeskSDK/ui/input/VeskSearchField.hpp"

namespace vesk {
namespace {

using testing::FieldWindow;
using testing::Mirrored;

// Defaults give a field with the search icon and the view label "search". Each case overrides only
// the members it names.
struct SearchState {
    std::optional<std::string> icon = std::string("vesk_sdk_asset_search");
    std::optional<std::string> trailingText{};
    std::optional<std::string> label{};
    std::optional<std::string> error{};
    std::optional<std::string> viewLabel = std::string("search");
};

// Rebuilds the field from the state on each body call. An error binding is made only when
// state.error is set.
struct SearchScreen : platform::View<SearchScreen> {
    std::shared_ptr<Config> config;
    SearchState state;
    Mirrored<std::string> text;
    std::shared_ptr<std::vector<std::string>> calls;
    platform::AnyView body() const {
        std::optional<VeskSearchField::ErrorBinding> error;
        if (state.error) error = VeskSearchField::ErrorBinding::constant(state.error);
        // The shared log is copied into both closures, so commit and change calls land in the same
        // vector that takeCalls drains.
        auto log = calls;
        return platform::VStack({VeskSearchField(
                                     config, state.label, std::string("Search"), state.icon, state.trailingText,
                                     text.binding(), error, [log] { log->push_back("commit"); },
                                     [log](const std::string& t) { log->push_back("changed '" + t + "'"); }, false,
                                     state.viewLabel, testing::pageMeta("transactions"))
                                     .id("search"),
                                 platform::Spacer()});
    }
};

// text and calls are shared_ptrs so the screen copy and the window see the same values. The real
// root view replaces the empty one only once these members exist.
struct SearchWindow : FieldWindow {
    explicit SearchWindow(SearchState state = {}, std::shared_ptr<Config> config = Config::makeDefault())
        : FieldWindow(platform::AnyView()), text(std::make_shared<Mirrored<std::string>>("")),
          calls(std::make_shared<std::vector<std::string>>()) {
        w.window.setRootView(SearchScreen{{}, std::move(config), std::move(state), *text, calls}
                                 .font(platform::Font::system(10)));
        settle();
    }
    // Returns the calls so far and leaves the log empty, so each check sees only what happened
    // since the last one.
    std::vector<std::string> takeCalls() { return std::exchange(*calls, {}); }

    testing::CapturedAnalytics analytics;
    std::shared_ptr<Mirrored<std::string>> text;
    std::shared_ptr<std::vector<std::string>> calls;
};

TEST(SearchField, EveryEditReachesTheBindingThenTheCallback) {
    SearchWindow f;
    EXPECT_EQ(f.native.textField("search").placeholder(), "Search");
    ASSERT_TRUE(f.focus("search"));
    f.type("ca");
    f.native.backspace();
    f.native.backspace();
    f.settle();
    // type("ca") arrives as one edit, which is why "changed 'ca'" appears once and there is no
    // "changed 'c'" before it.
    EXPECT_EQ(f.takeCalls(), (std::vector<std::string>{"changed 'ca'", "changed 'c'", "changed ''"}));
    EXPECT_EQ(*f.text->seen, "");
    EXPECT_TRUE(f.analytics.events.empty());  // taking the focus reports nothing
}

// The event name is made of the page context "transactions", the view label when there is one, and
// "text_field_lost_focus".
TEST(SearchField, ReturnReportsTheLostFocusAndEndsEditing) {
    struct Case {
        std::optional<std::string> viewLabel;
        std::string event;
    };
    const std::vector<Case> cases{
        {std::string("search"), "transactions_search_text_field_lost_focus"},
        {std::string("category_search"), "transactions_category_search_text_field_lost_focus"},
        {std::nullopt, "transactions_text_field_lost_focus"},
    };
    for (const auto& c : cases) {
        SearchWindow f(SearchState{.viewLabel = c.viewLabel});
        f.focus("search");
        f.type("rent");
        // Clears the change calls from typing, so only what Return causes is checked.
        f.takeCalls();
        f.pressReturn();
        ASSERT_EQ(f.analytics.events.size(), 1u);
        // Strips the "_lost_focus" suffix. For example,
        // "transactions_search_text_field_lost_focus" gives the component
        // "transactions_search_text_field".
        std::string component = c.event.substr(0, c.event.size() - std::string("_lost_focus").size());
        EXPECT_EQ(f.analytics.events[0], (AnalyticsEvent{{"event", c.event},
                                                         {"component", component},
                                                         {"context", "transactions"},
                                                         {"value", ""}}));
        EXPECT_EQ(f.native.firstResponder(), nullptr);
        EXPECT_EQ(f.takeCalls(), (std::vector<std::string>{"commit"}));
        EXPECT_EQ(*f.text->seen, "rent");  // Return keeps the text
    }
}

// Setting the binding from outside replaces the native text. Giving up the focus any other way
// than Return still calls commit but sends no analytics event.
TEST(SearchField, TheScreenClearsTheTextAndLeavingTheFieldCommits) {
    SearchWindow f;
    f.focus("search");
    f.type("coffee");
    f.text->set("");
    f.settle();
    EXPECT_EQ(f.native.textField("search").text(), "");
    f.takeCalls();
    f.native.resign();  // another control takes the focus: a commit, no event
    f.settle();
    EXPECT_EQ(f.takeCalls(), (std::vector<std::string>{"commit"}));
    EXPECT_TRUE(f.analytics.events.empty());
}

// Only the searchfields section decides here; the textfields section is set the other way on
// purpose. When forbidden, the whole "dubai " plus flag edit is dropped, while the later Arabic
// edit still goes in.
TEST(SearchField, EmojiAreRefusedWholeOnlyWhenTheSearchSectionForbidsThem) {
    const std::string flag = "\U0001F1E6\U0001F1EA";
    for (bool allow : {true, false}) {
        auto config = Config::makeDefault();
        config->global->searchfields->allowEmoji = allow;
        config->global->textfields->allowEmoji = !allow;  // the text-field section does not govern search
        SearchWindow f({}, config);
        f.focus("search");
        f.type("dubai " + flag);
        f.type("\u0645\u0631\u062D\u0628\u0627");
        EXPECT_EQ(f.native.textField("search").text(),
                  (allow ? "dubai " + flag : std::string()) + "\u0645\u0631\u062D\u0628\u0627");
    }
    // A long paste with combining marks and control characters is kept whole.
    SearchWindow f;
    f.focus("search");
    std::string pasted;
    // 2000 repeats of e, a combining accent, a tab and a control byte; type reports true and the
    // binding holds the paste unchanged.
    for (int i = 0; i < 2000; ++i) pasted += "e\u0301\t\x01";
    EXPECT_TRUE(f.type(pasted));
    EXPECT_EQ(*f.text->seen, pasted);
}

// images counts every Image: the search icon and the error image.
TEST(SearchField, TheBoxShowsLabelErrorAndTrailingSlotPerState) {
    struct Case {
        SearchState state;
        bool prependIcon;
        std::size_t images;  // icon and error image
        bool trailingTextShown;
    };
    // An error with prependSearchIcon set keeps the icon in front and adds the error image, which
    // makes 2. Without it, the error image takes the icon's place, which stays at 1.
    const std::vector<Case> cases{
        {SearchState{}, false, 1, false},
        {SearchState{.trailingText = std::string("AED")}, false, 1, false},  // the icon wins the trailing slot
        {SearchState{.icon = std::nullopt, .trailingText = std::string("AED")}, false, 0, true},
        {SearchState{.error = std::string("no_such_message")}, false, 1, false},  // the error image replaces it
        {SearchState{.error = std::string("no_such_message")}, true, 2, false},   // leading icon stays
        {SearchState{.icon = std::nullopt}, false, 0, false},
    };
    for (const auto& c : cases) {
        auto config = Config::makeDefault();
        config->global->searchfields->prependSearchIcon = c.prependIcon;
        SearchWindow f(c.state, config);
        EXPECT_EQ(f.w.inspector.countType("Image"), c.images);
        EXPECT_EQ(f.w.inspector.countText("AED"), c.trailingTextShown ? 1u : 0u);
        EXPECT_EQ(f.w.inspector.countText("no_such_message"), c.state.error ? 1u : 0u);
    }
    // The label is laid out above the input: its bottom edge is above the text field's top.
    SearchWindow labelled(SearchState{.label = std::string("no_such_message")});
    EXPECT_LT(labelled.w.inspector.findText("no_such_message").frame().maxY(),
              labelled.native.textField("search").frame().minY());
}

}  // namespace
}  // namespace vesk

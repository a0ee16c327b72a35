// Both dropdowns: what the field shows, opening, closing and picking with their reports, and the box colours.
#include <gtest/gtest.h>

#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/controls/VeskAccountDropdown.hpp"
#include "VeskSDK/ui/controls/VeskDropdown.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;
using Option = VeskDropdown::Option;

// The nameless account has no name, so its option's label is the empty string, and its row and the
// field show "".
const Account current{1, "Current account"};
const Account savings{2, "Savings"};
const Account nameless{3, std::nullopt};

// Turns accounts into options in the same order, so row order follows the vector.
std::vector<Option> items(const std::vector<Account>& accounts) {
    std::vector<Option> out;
    for (const auto& a : accounts) out.push_back(asDropdownItem(a));
    return out;
}

// For example, the id new_goal_summary_phase_choose_account_dropdown with the suffix _tapped gives
// an event named id + "_tapped" with that id as its component. The context is fixed to the page
// that DropdownPage uses.
AnalyticsEvent dropdownEvent(const std::string& id, const std::string& suffix, const std::string& value) {
    return {{"event", id + suffix}, {"component", id}, {"context", "new_goal_summary_phase"}, {"value", value}};
}

// A dropdown on the new-goal summary page, with what it commits recorded.
struct DropdownPage {
    // window is declared last, so it is built after config, options, selected, placeholder,
    // viewLabel and captured, all of which view() reads. Moving it up would hand view() unbuilt
    // members. The commit lambda captures this, so a page must not be copied or moved once made.
    explicit DropdownPage(std::vector<Account> accounts, Option selected = nullptr,
                          std::optional<std::string> placeholder = std::nullopt,
                          std::optional<std::string> viewLabel = "choose_account")
        : options(items(accounts)), selected(std::move(selected)), placeholder(std::move(placeholder)),
          viewLabel(std::move(viewLabel)), window(platform::VStack({view().id("dropdown"), platform::Spacer()})) {}

    // Each commit records the picked label, or "" for no option, together with how many events had
    // been captured at that moment. This lets a test tell whether a commit came before or after
    // its report.
    VeskDropdown view() {
        return VeskDropdown(config, "Account", placeholder, std::nullopt, options,
                            [this](const Option& o) {
                                commits.push_back(o ? o->label() : "");
                                eventsAtCommit.push_back(captured.events.size());
                            },
                            selected, viewLabel, testing::pageMeta("new_goal_summary_phase"));
    }
    // Taps the last Text equal to text and settles. When nothing matches, the ASSERT fails the
    // test and returns from this helper without tapping.
    void tapText(const std::string& text) {
        // The last match: while open, a picked option's label shows in the field and in its row.
        auto found = window.inspector.findAll(
            [&](const platform::Node& n) { return n.typeName() == "Text" && n.text() == text; });
        ASSERT_FALSE(found.empty()) << text;
        found.back().tap();
        window.settle();
    }
    // Counts Savings texts: 0 while folded with nothing picked, and 1 for the row when unfolded.
    // There is one more whenever the field itself shows Savings.
    std::size_t optionRows() { return window.inspector.countText("Savings"); }

    std::shared_ptr<Config> config = Config::makeDefault();
    std::vector<Option> options;
    Option selected;
    std::optional<std::string> placeholder;
    std::optional<std::string> viewLabel;
    // Receives the analytics events the dropdown reports.
    testing::CapturedAnalytics captured;
    std::vector<std::string> commits;
    std::vector<std::size_t> eventsAtCommit;
    testing::FakeWindow window;
};

// A selection shows even when the list is empty. An empty list with no selection shows No options
// instead of the placeholder. A placeholder is shown as given, even when it reads like a string
// key. Without one the field falls back to Choose one, and the nameless selection shows "".
TEST(VeskDropdown, fieldShowsTheSelectionThenNoOptionsThenThePlaceholder) {
    struct Case {
        std::vector<Account> options;
        Option selected;
        std::optional<std::string> placeholder;
        std::string shown;
    };
    const Case cases[] = {
        {{current, savings}, asDropdownItem(savings), "Pick one", "Savings"},
        {{}, asDropdownItem(savings), "Pick one", "Savings"},
        {{}, nullptr, "Pick one", "No options"},
        {{current}, nullptr, "vesk_sdk_str_no_options", "vesk_sdk_str_no_options"},
        {{current}, nullptr, std::nullopt, "Choose one"},
        {{current}, asDropdownItem(nameless), "Pick one", ""},
    };
    for (const auto& c : cases) {
        DropdownPage page(c.options, c.selected, c.placeholder);
        EXPECT_EQ(page.view().shownText(), c.shown);
        // Folded, the shown text appears only in the field, so it is counted exactly once.
        EXPECT_EQ(page.window.inspector.countText(c.shown), 1u) << c.shown;
    }
}

// Field taps alternate between open and closed, and each is reported with its new state as the
// value. Neither tap commits.
TEST(VeskDropdown, fieldTapsUnfoldAndFoldTheListAndReportTheNewState) {
    DropdownPage page({current, savings});
    EXPECT_EQ(page.optionRows(), 0u);
    page.tapText("Choose one");
    EXPECT_EQ(page.optionRows(), 1u);
    page.tapText("Choose one");
    EXPECT_EQ(page.optionRows(), 0u);
    // The control id joins the page context, the view label and _dropdown.
    auto id = std::string("new_goal_summary_phase_choose_account_dropdown");
    EXPECT_EQ(page.captured.events, (std::vector<AnalyticsEvent>{dropdownEvent(id, "_tapped", "open"),
                                                                 dropdownEvent(id, "_tapped", "closed")}));
    EXPECT_TRUE(page.commits.empty());
}

// Trace: opening gives event 0. Picking Savings commits with 1 event captured, then reports it as
// event 1. Tapping the field reopens the list (event 2), and the row is the last Savings match, so
// it is picked again: the commit sees 3 before report 3. Reopening gives event 4, and the nameless
// row commits at 5 before report 5.
TEST(VeskDropdown, pickingCommitsFoldsAndReportsTheRawLabelEvenWhenPickedAgain) {
    DropdownPage page({current, savings, nameless});
    page.tapText("Choose one");
    page.tapText("Savings");
    // After the pick the list folds and the field shows Savings.
    EXPECT_EQ(page.optionRows(), 1u);  // only the field's text is left
    page.tapText("Savings");
    page.tapText("Savings");
    page.tapText("Savings");
    page.tapText("");
    EXPECT_EQ(page.commits, (std::vector<std::string>{"Savings", "Savings", ""}));
    EXPECT_EQ(page.eventsAtCommit, (std::vector<std::size_t>{1, 3, 5}));
    auto id = std::string("new_goal_summary_phase_choose_account_dropdown");
    EXPECT_EQ(page.captured.events[1], dropdownEvent(id, "_option_tapped", "Savings"));
    EXPECT_EQ(page.captured.events.back(), dropdownEvent(id, "_option_tapped", ""));
    // After the last pick the field shows "" and the list is folded, so no Savings text is left.
    EXPECT_EQ(page.optionRows(), 0u);
}

// With no options, the No options field is disabled, and a tap on it reports nothing.
TEST(VeskDropdown, anEmptyListDisablesTheField) {
    DropdownPage page({}, nullptr, "Pick one");
    EXPECT_FALSE(page.window.inspector.findText("No options").isEnabled());
    page.tapText("No options");
    EXPECT_TRUE(page.captured.events.empty());
}

// A screen that passes its dropdown another initial choice once "swap" is tapped.
struct SwappingScreen : platform::View<SwappingScreen> {
    platform::State<bool> swapped{false};
    platform::AnyView body() const {
        // The button's action captures this copy and sets it to true.
        auto flag = swapped;
        return platform::VStack({
            platform::Button([flag] { flag.set(true); }, platform::Text("swap")),
            VeskDropdown(Config::makeDefault(), std::nullopt, std::nullopt, std::nullopt, items({current, savings}),
                         nullptr, asDropdownItem(*swapped ? savings : current), std::nullopt, testing::pageMeta("p")),
        });
    }
};

TEST(VeskDropdown, keepsItsOwnSelectionWhenTheCallerPassesAnother) {
    testing::FakeWindow w(SwappingScreen{});
    w.inspector.findText("swap").tap();
    w.settle();
    // Two body evaluations prove that the new initial choice reached the dropdown. A field still
    // showing Current account means the dropdown kept the selection it started with.
    ASSERT_EQ(w.inspector.find<SwappingScreen>().bodyEvaluationCount(), 2);
    EXPECT_EQ(w.inspector.countText("Current account"), 1u);
    EXPECT_EQ(w.inspector.countText("Savings"), 0u);
}

// An empty view label still adds its separator, which gives a double underscore. No label drops
// the segment altogether.
TEST(VeskDropdown, controlIdFollowsTheViewLabel) {
    struct Case {
        std::optional<std::string> viewLabel;
        std::string id;
    };
    for (const auto& c : {Case{"choose_account", "new_goal_summary_phase_choose_account_dropdown"},
                          Case{"", "new_goal_summary_phase__dropdown"},
                          Case{std::nullopt, "new_goal_summary_phase_dropdown"}}) {
        DropdownPage page({current}, nullptr, std::nullopt, c.viewLabel);
        page.tapText("Choose one");
        EXPECT_EQ(page.captured.events, std::vector<AnalyticsEvent>{dropdownEvent(c.id, "_tapped", "open")});
    }
}

// No error keeps the box at the hint colour and the field text at foreground. An empty error and a
// string-key error both turn the box and text to the palette's error colour. The error line then
// shows "" or the key's text, No options.
TEST(VeskDropdown, anErrorTextOfAnyKindColoursTheBoxAndTheField) {
    auto config = Config::makeDefault();
    const auto& palette = *config->palette(ColorScheme::light);
    struct Case {
        std::optional<std::string> error;
        std::string errorHex, textHex;
    };
    for (const auto& c : {Case{std::nullopt, palette.hint, palette.foreground}, Case{"", palette.error, palette.error},
                          Case{"vesk_sdk_str_no_options", palette.error, palette.error}}) {
        auto error = platform::Binding<std::optional<std::string>>::constant(c.error);
        VeskDropdown dropdown(config, std::nullopt, std::nullopt, error, items({current}), nullptr, nullptr,
                              std::nullopt, testing::pageMeta("p"));
        EXPECT_EQ(dropdown.activeColor(), colorFromHex(c.errorHex));
        testing::FakeWindow w(dropdown);
        EXPECT_EQ(w.inspector.findText("Choose one").color(), colorFromHex(c.textHex));
        if (c.error) {
            EXPECT_EQ(w.inspector.countText(c.error->empty() ? "" : "No options"), 1u);
        }
    }
}

TEST(VeskDropdown, takesTheWidthAndGrowsDownWithItsList) {
    DropdownPage page({current, savings});
    // Folded, the dropdown fills the window's width of 390 but keeps its natural height, under
    // 120.
    auto folded = page.window.frame_of("dropdown");
    EXPECT_EQ(folded.size.width, 390);
    EXPECT_LT(folded.size.height, 120);  // its natural height, not the window's
    page.tapText("Choose one");
    auto unfolded = page.window.frame_of("dropdown");
    // The top edge stays put, so the list opens downward.
    EXPECT_EQ(unfolded.minY(), folded.minY());
    // Unfolding adds more than 2 × 16 of height for the two option rows.
    EXPECT_GT(unfolded.size.height, folded.size.height + 2 * 16);
    // Rows follow option order: Savings lies wholly below Current account.
    EXPECT_GT(page.window.inspector.findText("Savings").frame().minY(),
              page.window.inspector.findText("Current account").frame().maxY());
}

// An account dropdown bound to a caller's account.
struct AccountPage {
    // As in DropdownPage, window comes last, so view() reads built members. The binding reads and
    // writes bound through a pointer into this struct, so the page must stay where it was made.
    explicit AccountPage(std::vector<Account> accounts, std::optional<Account> bound = std::nullopt,
                         std::optional<std::string> placeholder = std::nullopt)
        : accounts(std::move(accounts)), bound(std::move(bound)), placeholder(std::move(placeholder)), window(view()) {}

    // The view label account with the context edit_goal gives the id edit_goal_account_dropdown.
    // Commits record whole accounts, not labels.
    VeskAccountDropdown view() {
        auto* held = &bound;
        platform::Binding<std::optional<Account>> binding([held] { return *held; },
                                                          [held](const std::optional<Account>& a) { *held = a; });
        return VeskAccountDropdown(config, std::nullopt, placeholder, accounts,
                                   [this](const Account& a) { commits.push_back(a); }, binding, "account",
                                   testing::pageMeta("edit_goal"));
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    std::vector<Account> accounts;
    std::optional<Account> bound;
    std::optional<std::string> placeholder;
    testing::CapturedAnalytics captured;
    std::vector<Account> commits;
    testing::FakeWindow window;
};

// The binding's account shows even when it is not among the options. Without one, the fallback
// order is No options for an empty list, then the placeholder, then Choose one.
TEST(VeskAccountDropdown, fieldShowsWhatTheBindingHoldsNow) {
    struct Case {
        std::vector<Account> options;
        std::optional<Account> bound;
        std::optional<std::string> placeholder;
        std::string shown;
    };
    const Case cases[] = {
        {{current}, savings, std::nullopt, "Savings"},  // not among the options
        {{current}, nameless, "Pick one", ""},
        {{}, std::nullopt, "Pick one", "No options"},
        {{current}, std::nullopt, "Pick one", "Pick one"},
        {{current}, std::nullopt, std::nullopt, "Choose one"},
    };
    for (const auto& c : cases) {
        AccountPage page(c.options, c.bound, c.placeholder);
        EXPECT_EQ(page.view().shownText(), c.shown);
    }
}

// Trace: the field shows the bound Savings. Tapping it opens the list, and picking Current account
// writes the binding and commits it. After reopening from the field, the last Text is the nameless
// row, whose pick writes and commits that account and reports "" as the value.
TEST(VeskAccountDropdown, pickingWritesTheBindingCommitsAndReportsTheName) {
    AccountPage page({current, nameless}, savings);
    page.window.inspector.findText("Savings").tap();
    page.window.settle();
    // Current account is only a row here, because the field shows Savings.
    page.window.inspector.findText("Current account").tap();
    page.window.settle();
    EXPECT_EQ(page.bound, current);
    // Now only the field shows Current account, so this tap reopens the list.
    page.window.inspector.findText("Current account").tap();
    page.window.settle();
    auto rows = page.window.inspector.findAll([&](const platform::Node& n) { return n.typeName() == "Text"; });
    rows.back().tap();  // the nameless account, last in the list
    page.window.settle();
    EXPECT_EQ(page.bound, nameless);
    EXPECT_EQ(page.commits, (std::vector<Account>{current, nameless}));
    auto id = std::string("edit_goal_account_dropdown");
    auto event = [&](std::string suffix, std::string value) {
        return AnalyticsEvent{{"event", id + suffix}, {"component", id}, {"context", "edit_goal"}, {"value", value}};
    };
    EXPECT_EQ(page.captured.events,
              (std::vector<AnalyticsEvent>{event("_tapped", "open"), event("_option_tapped", "Current account"),
                                           event("_tapped", "open"), event("_option_tapped", "")}));
}

// Without an error binding, the box stays hint-coloured and the field text takes some colour other
// than foreground.
TEST(VeskAccountDropdown, theBoxKeepsTheHintColourWithoutAnErrorLine) {
    AccountPage page({current}, current);
    EXPECT_EQ(page.view().activeColor(), colorFromHex(page.config->palette(ColorScheme::light)->hint));
    EXPECT_NE(page.window.inspector.findText("Current account").color(),
              colorFromHex(page.config->palette(ColorScheme::light)->foreground));
}

}  // namespace
}  // namespace vesk

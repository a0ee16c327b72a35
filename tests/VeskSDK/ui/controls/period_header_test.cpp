// The period header: its top block, the period row's button and end elements, the sheets the end elements
// present, the picker popup from the period button to Done, and the header's own analytics.
#include <gtest/gtest.h>

#include "PeriodFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/model/DatePickerHeader.hpp"
#include "VeskSDK/ui/controls/DatePickerView.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/native/FirstResponder.hpp"

namespace vesk {
namespace {

using platform::AnyView;

platform::Date day(const char* text) { return *date(text); }

// 20 March 2024, with transactions from 10 January to 19 March 2024.
struct TransactionDatesKnown {
    // Built before captured, so the device's today and both transaction dates are in place for
    // every date parsed later in the test.
    testing::DeviceAtNoon device{"2024-3-20", "2024-1-10", "2024-3-19"};
    testing::CapturedAnalytics captured;
};

// What a test varies of the header; the rest is what screens pass for the parts they do not use.
struct HeaderOptions {
    // Kept as text and parsed only when HeaderScreen is built, after the device is set.
    std::pair<const char*, const char*> initialDates{"2024-3-5", "2024-3-9"};  // read with the device in place
    std::shared_ptr<const DatePickerheaderProtocol> header{};
    std::optional<std::string> title{};
    std::optional<std::string> preTrailingIcon{};
    std::optional<TrailingElements> preTrailingType{};
    std::optional<std::string> preTrailingIconBadge{};
    std::optional<std::string> trailingIcon{};
    std::optional<TrailingElements> trailingType{};
    std::optional<std::string> trailingIconBadge{};
    bool hideDatePickerButton = false;
    bool withDismiss = false;
    bool tapsOpenSheets = true;  // the end elements' callbacks set their sheet flags, as screens do
};

// What reached the screen.
struct Received {
    // Each period the header handed to the screen, in order; an empty list means nothing was
    // confirmed.
    std::vector<Period> selections;
    int preTrailingTaps = 0, trailingTaps = 0, dismissals = 0;
};

// A screen around the header: it owns the period (and applies a confirmed one) and both sheet flags.
struct HeaderScreen : platform::View<HeaderScreen> {
    // Reads this->options because the parameter has been moved from; options is declared before
    // period, so it is already set.
    HeaderScreen(HeaderOptions options, std::shared_ptr<Config> config, std::shared_ptr<Received> received)
        : options(std::move(options)), config(std::move(config)), received(std::move(received)),
          period(Period{day(this->options.initialDates.first), day(this->options.initialDates.second)}) {}

    HeaderOptions options;
    std::shared_ptr<Config> config;
    std::shared_ptr<Received> received;
    // Replaced by the selection callback, so the period button shows what was confirmed.
    platform::State<std::optional<Period>> period;
    platform::State<bool> showingTrends{false};
    platform::State<bool> showingFilters{false};

    // body is const, so the callbacks capture copies of received and the state members instead of
    // this.
    AnyView body() const {
        auto r = received;
        auto trends = showingTrends, filters = showingFilters;
        auto dates = period;
        bool open = options.tapsOpenSheets;
        return DatePickerView(
            *period, config, options.header, options.title, options.trailingIcon, options.trailingType,
            options.trailingIconBadge, filters.binding(), [] { return platform::Text("Filter sheet"); },
            options.preTrailingIcon, options.preTrailingType, options.preTrailingIconBadge, trends.binding(),
            [] { return platform::Text("Trend sheet"); }, false, options.hideDatePickerButton,
            [r, dates](const Period& picked) {
                r->selections.push_back(picked);
                dates.set(picked);
            },
            [r, filters, open] {
                ++r->trailingTaps;
                if (open) filters.set(true);
            },
            [r, trends, open] {
                ++r->preTrailingTaps;
                if (open) trends.set(true);
            },
            options.withDismiss ? std::function<void()>([r] { ++r->dismissals; }) : nullptr,
            platform::Text("Screen content").frame(platform::FlexibleFrame{.maxWidth = platform::infinity,
                                                                           .maxHeight = platform::infinity}),
            testing::pageMeta("cashflow"));
    }
};

struct ShownHeader {
    // received is declared before window, so it exists when the screen built in window's
    // initializer copies it.
    explicit ShownHeader(HeaderOptions options, std::shared_ptr<Config> config = Config::makeDefault())
        : window(HeaderScreen(std::move(options), std::move(config), received)) {}
    void tapText(const std::string& text) {
        window.inspector.findText(text).tap();
        window.settle();
    }
    std::size_t count(const std::string& text) const { return window.inspector.countText(text); }
    // Counts every node labelled "close", including the popup's own close button.
    std::size_t closeButtons() {
        return window.inspector.findAll([](const platform::Node& n) { return n.accessibilityLabel() == "close"; }).size();
    }
    std::shared_ptr<Received> received = std::make_shared<Received>();
    testing::FakeWindow window;
};

// A record with subtitle "4 transactions", amount 120 and the red flag by default.
std::shared_ptr<const DatePickerheaderProtocol> record(std::string title, double amount = 120, bool showRed = true) {
    return asDatePickerHeader(DatePickerHeader{title, amount, std::string("4 transactions"), std::nullopt, showRed,
                                               true, true});
}

// The period the header was given, as its button shows it.
constexpr const char* periodLabel = "5 Mar - 9 Mar";

// A missing period is stored as a Period with both ends open, and a reversed one, 9 to 5 March, is
// kept as given rather than reordered.
TEST(DatePickerView, storesAnAbsentPeriodAsOpenEndsAndAnyOtherUnchanged) {
    auto make = [](std::optional<Period> period) {
        return DatePickerView(period, Config::makeDefault(), nullptr, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, platform::Binding<bool>::constant(false), [] { return AnyView(); },
                              std::nullopt, std::nullopt, std::nullopt, platform::Binding<bool>::constant(false),
                              [] { return AnyView(); }, false, false, [](const Period&) {}, nullptr, nullptr, nullptr,
                              AnyView(), testing::pageMeta("goals"));
    };
    EXPECT_EQ(make(std::nullopt).initialDates, Period{});
    Period reversed{day("2024-3-9"), day("2024-3-5")};
    EXPECT_EQ(make(reversed).initialDates, reversed);
}

// Precedence of the top block: a record hides the title, and a dismiss callback brings a close row
// that hides the title too. With the modal header the close row carries "Transactions", or the
// record's title when there is one, so "Groceries" then appears twice.
TEST(DatePickerView, theTopBlockShowsTheRecordElseTheCloseRowElseTheTitle) {
    struct Case {
        const char* name;
        bool withRecord;
        std::optional<std::string> title;
        bool withDismiss, modalHeader;
        std::vector<std::pair<std::string, std::size_t>> texts;
        std::size_t closeButtons;  // the popup's own close button counts one
    };
    const Case cases[] = {
        {"nothing", false, std::nullopt, false, false, {{"Groceries", 0}, {"Spending", 0}}, 1},
        {"title", false, "Spending", false, false, {{"Spending", 1}}, 1},
        {"record over title", true, "Spending", false, false, {{"Groceries", 1}, {"Spending", 0}}, 1},
        {"close row without modal header", false, "Spending", true, false, {{"Spending", 0}, {"Transactions", 0}}, 2},
        {"close row with modal header", false, std::nullopt, true, true, {{"Transactions", 1}}, 2},
        {"close row titled by the record", true, std::nullopt, true, true, {{"Groceries", 2}, {"Transactions", 0}}, 2},
    };
    for (const auto& c : cases) {
        TransactionDatesKnown dates;
        auto config = Config::makeDefault();
        // Each case uses its own config, so the modal header flag never leaks between cases.
        config->global->structure->useModalHeader = c.modalHeader;
        ShownHeader shown({.header = c.withRecord ? record("Groceries") : nullptr, .title = c.title,
                           .withDismiss = c.withDismiss},
                          config);
        for (const auto& [text, count] : c.texts) EXPECT_EQ(shown.count(text), count) << c.name << ": " << text;
        EXPECT_EQ(shown.closeButtons(), c.closeButtons) << c.name;
        if (c.withDismiss) {
            // The first "close" node is the close row's button, so its tap must reach the dismiss
            // callback exactly once.
            shown.window.inspector.findAccessibilityLabel("close").tap();
            EXPECT_EQ(shown.received->dismissals, 1) << c.name;
        }
    }
}

// Without record or title the period row starts 20 from the top; with a title it starts
// defaultSpacing below the title. Example: a bare label at y = 32 means 12 inside the button, so
// the titled label must sit at titleBottom + defaultSpacing + 12.
TEST(DatePickerView, thePeriodRowIsPushedDownOnlyWithoutRecordAndTitle) {
    TransactionDatesKnown dates;
    ShownHeader bare({});
    ShownHeader titled({.title = "Spending"});
    auto labelTop = [](ShownHeader& shown) { return shown.window.inspector.findText(periodLabel).frame().minY(); };
    auto titleBottom = titled.window.inspector.findText("Spending").frame().maxY();
    // The label sits at the same place inside the button in both; only the row's top inset differs.
    double insideButton = labelTop(bare) - 20;
    EXPECT_GE(insideButton, 10);  // the button's own vertical padding
    EXPECT_DOUBLE_EQ(labelTop(titled), titleBottom + platform::defaultSpacing + insideButton);
}

// Red needs a negative amount, the red flag and no override; zero and positive amounts are never
// red, and NaN fails the less-than-zero comparison, so it stays in the foreground colour.
TEST(DatePickerView, theRecordsAmountIsRedOnlyWhenNegativeFlaggedAndNotOverridden) {
    struct Case {
        double amount;
        bool showRed, overrideColor, red;
    };
    const Case cases[] = {
        {-5, true, false, true}, {-5, true, true, false}, {-5, false, false, false},
        {0, true, false, false}, {12, true, false, false}, {std::nan(""), true, false, false},
    };
    for (const auto& c : cases) {
        TransactionDatesKnown dates;
        auto config = Config::makeDefault();
        config->global->structure->overrideHeaderColor = c.overrideColor;
        ShownHeader shown({.header = record("Groceries", c.amount, c.showRed)}, config);
        // Compared against the light palette's error and foreground colours.
        const auto& palette = paletteFor(*config, platform::ColorScheme::light);
        EXPECT_EQ(shown.window.inspector.find<AmountView>().color(),
                  paletteColor(c.red ? palette.error : palette.foreground))
            << c.amount << " " << c.showRed << " " << c.overrideColor;
    }
}

// A record whose image address does not depend on its icon.
struct AddressedRecord final : DatePickerheaderProtocol {
    // Set per case after construction; absent means the record has no icon.
    std::optional<std::string> iconName;
    std::string title() const override { return "Coffee Co"; }
    double amount() const override { return 40; }
    std::optional<std::string> subtitle() const override { return "2 transactions"; }
    std::optional<std::string> icon() const override { return iconName; }
    bool showRed() const override { return false; }
    bool showAmount() const override { return true; }
    bool showSubtitle() const override { return true; }
    std::string leadingImage(platform::ColorScheme) const override { return ""; }
};

// Beside the icon, a record shows its title and an image; with no icon only the title; centred,
// neither, while the subtitle shows once in every case.
TEST(DatePickerView, theCenteredRecordDropsTitleAndImageAndAnIconlessRecordHasNoImage) {
    struct Case {
        bool centered;
        std::optional<std::string> icon;
        std::size_t titles, images;
    };
    for (const auto& c : {Case{false, "logo", 1, 1}, Case{false, std::nullopt, 1, 0}, Case{true, "logo", 0, 0}}) {
        TransactionDatesKnown dates;
        auto config = Config::makeDefault();
        config->global->structure->useCenteredHeader = c.centered;
        auto brand = std::make_shared<AddressedRecord>();
        brand->iconName = c.icon;
        ShownHeader shown({.header = brand}, config);
        EXPECT_EQ(shown.count("Coffee Co"), c.titles) << c.centered;
        EXPECT_EQ(shown.window.inspector.count<ImageView>(), c.images) << c.centered;
        EXPECT_EQ(shown.count("2 transactions"), 1u) << c.centered;
    }
}

// An end element exists only with an icon. Trends as an action needs useActionForTrends, the
// trends kind and the first position; a filters kind or the last position stays an image button. A
// badge's text appears once, and hiding the period button removes its label.
TEST(DatePickerView, endElementsFollowTheirIconsAndOnlyTheFirstTakesTheTrendsForm) {
    struct Case {
        const char* name;
        HeaderOptions options;
        bool actionForTrends;
        std::size_t iconButtons, actionButtons;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"none", {.preTrailingType = TrailingElements::trends}, true, 0, 0, {periodLabel}},
        {"trends as image", {.preTrailingIcon = "vesk_sdk_asset_trend", .preTrailingType = TrailingElements::trends},
         false, 1, 0, {}},
        {"trends as action", {.preTrailingIcon = "vesk_sdk_asset_trend", .preTrailingType = TrailingElements::trends},
         true, 0, 1, {"Trends"}},
        {"filters kind stays an image", {.preTrailingIcon = "trend", .preTrailingType = TrailingElements::filters},
         true, 1, 0, {}},
        {"last element is always an image",
         {.trailingIcon = "vesk_sdk_asset_filter", .trailingType = TrailingElements::trends,
          .trailingIconBadge = "3"},
         true, 1, 0, {"3"}},
        {"both, with badges",
         {.preTrailingIcon = "trend", .preTrailingIconBadge = "1", .trailingIcon = "vesk_sdk_asset_filter",
          .trailingIconBadge = "2"},
         false, 2, 0, {"1", "2"}},
        {"no period button", {.trailingIcon = "vesk_sdk_asset_filter", .hideDatePickerButton = true}, false, 1, 0, {}},
    };
    for (const auto& c : cases) {
        TransactionDatesKnown dates;
        auto config = Config::makeDefault();
        config->global->structure->useActionForTrends = c.actionForTrends;
        ShownHeader shown(c.options, config);
        EXPECT_EQ(shown.window.inspector.count<IconButton>(), c.iconButtons) << c.name;
        EXPECT_EQ(shown.window.inspector.count<VeskActionButton>(), c.actionButtons) << c.name;
        for (const auto& text : c.texts) EXPECT_EQ(shown.count(text), 1u) << c.name << ": " << text;
        EXPECT_EQ(shown.count(periodLabel), c.options.hideDatePickerButton ? 0u : 1u) << c.name;
    }
}

// The last icon button ends 20 from the right edge of the 390-wide window even when the period
// button, which would otherwise fill the row, is hidden.
TEST(DatePickerView, theRowEndsAtTheRightAlsoWithoutThePeriodButton) {
    TransactionDatesKnown dates;
    ShownHeader shown({.trailingIcon = "vesk_sdk_asset_filter", .hideDatePickerButton = true});
    EXPECT_DOUBLE_EQ(shown.window.inspector.find<IconButton>().frame().maxX(), 390 - 20);
}

TEST(DatePickerView, theCalendarImageStandsBeforeOrAfterThePeriod) {
    for (bool before : {true, false}) {
        TransactionDatesKnown dates;
        auto config = Config::makeDefault();
        config->global->dateRangeButton->structure->iconBeforeLabel = before;
        ShownHeader shown({}, config);
        // Takes the first node of type Image, here the calendar image, since no record or end icon
        // is given.
        auto image = shown.window.inspector.findType("Image").frame();
        auto label = shown.window.inspector.findText(periodLabel).frame();
        // Before the label, the image lies wholly to its left; after it, wholly to its right, with
        // no overlap either way.
        EXPECT_EQ(image.maxX() <= label.minX(), before);
        EXPECT_EQ(image.minX() >= label.maxX(), !before);
    }
}

// A tap on an end element runs only its callback; the sheet follows the screen's flag, and a swipe clears it.
TEST(DatePickerView, endElementsPresentTheScreensSheetsWhileTheirFlagsHold) {
    struct Case {
        const char* name;
        HeaderOptions options;
        const char* element;  // the text or asset that is tapped
        bool actionForTrends;
        const char* sheet;
        int preTaps, trailingTaps;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"trends image", {.preTrailingIcon = "vesk_sdk_asset_trend"}, "vesk_sdk_asset_trend", false, "Trend sheet",
         1, 0, {"cashflow_vesk_sdk_asset_trend_button_tapped"}},
        {"trends action", {.preTrailingIcon = "vesk_sdk_asset_trend", .preTrailingType = TrailingElements::trends},
         "Trends", true, "Trend sheet", 1, 0, {"cashflow_cashflow_action_tapped"}},
        {"filters", {.trailingIcon = "vesk_sdk_asset_filter", .trailingIconBadge = "2"}, "vesk_sdk_asset_filter",
         false, "Filter sheet", 0, 1, {"cashflow_vesk_sdk_asset_filter_button_tapped"}},
        {"callback opens nothing",
         {.trailingIcon = "vesk_sdk_asset_filter", .tapsOpenSheets = false}, "vesk_sdk_asset_filter", false,
         nullptr, 0, 1, {"cashflow_vesk_sdk_asset_filter_button_tapped"}},
    };
    for (const auto& c : cases) {
        TransactionDatesKnown dates;
        auto config = Config::makeDefault();
        config->global->structure->useActionForTrends = c.actionForTrends;
        ShownHeader shown(c.options, config);
        auto& inspector = shown.window.inspector;
        // An element named like an asset is tapped as the single icon button; any other element by
        // its text.
        if (std::string(c.element).starts_with("vesk_sdk_asset_"))
            inspector.find<IconButton>().tap();
        else
            inspector.findText(c.element).tap();
        shown.window.settle();
        EXPECT_EQ(shown.received->preTrailingTaps, c.preTaps) << c.name;
        EXPECT_EQ(shown.received->trailingTaps, c.trailingTaps) << c.name;
        // Only the tap's event is logged, named after the page and the element.
        EXPECT_EQ(dates.captured.names(), c.events) << c.name;
        // An ASSERT here ends the whole test on failure, so later cases would not run.
        ASSERT_EQ(inspector.presentations().size(), c.sheet ? 1u : 0u) << c.name;
        if (!c.sheet) continue;
        EXPECT_EQ(inspector.presentations()[0].content.text(), c.sheet) << c.name;
        // Swiping the sheet away must clear the screen's flag through its binding, so no sheet is
        // presented after the settle.
        EXPECT_TRUE(inspector.dismissTopSheet());
        shown.window.settle();
        EXPECT_TRUE(inspector.presentations().empty()) << c.name;
    }
}

// Screens that bind a flag the header has no element for.
struct FlagsUp : platform::View<FlagsUp> {
    explicit FlagsUp(bool withElements) : withElements(withElements) {}
    bool withElements;
    AnyView body() const {
        auto on = platform::Binding<bool>::constant(true);
        std::optional<std::string> icon;
        if (withElements) icon = "vesk_sdk_asset_filter";
        // The same filter icon serves as both end elements, or neither has one.
        return DatePickerView(std::nullopt, Config::makeDefault(), nullptr, std::nullopt, icon, std::nullopt,
                              std::nullopt, on, [] { return platform::Text("Filter sheet"); }, icon, std::nullopt,
                              std::nullopt, on, [] { return platform::Text("Trend sheet"); }, false, false,
                              [](const Period&) {}, nullptr, nullptr, nullptr, AnyView(), testing::pageMeta("p"));
    }
};

// With both flags up, no element means no sheet, and two elements mean two presentations.
TEST(DatePickerView, aSheetExistsOnlyWhileItsElementDoes) {
    for (bool withElements : {false, true}) {
        TransactionDatesKnown dates;
        testing::FakeWindow shown{FlagsUp(withElements)};
        shown.settle();
        EXPECT_EQ(shown.inspector.presentations().size(), withElements ? 2u : 0u);
    }
}

// From the period button to Done: what reaches the screen and in what order the header and its parts report.
TEST(DatePickerView, thePopupHandsOnlyAConfirmedPickToTheScreen) {
    using Events = std::vector<std::string>;
    // Every case starts with these two events, in this order.
    const Events opened = {"cashflow_datepicker_button_tapped", "cashflow_datepicker_modal_launched"};
    // A confirmed pick ends the log with these three, in this order.
    const Events done = {"cashflow_done_button_tapped", "cashflow_cashflow_done_button_tapped",
                         "cashflow_datepicker_modal_closed"};
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // day numbers, "open", "close" and "Done"
        // A start with no end stands for a pick of one day that is confirmed without its end.
        std::optional<std::pair<const char*, const char*>> confirmed;  // no end: nullptr
    };
    // Closing the popup discards its pick: after a close, reopening shows the original 5 to 9
    // March, and Done confirms that; closing without Done hands nothing to the screen.
    const Case cases[] = {
        {"done at once", {"open", "Done"}, std::pair{"2024-3-5", "2024-3-9"}},
        {"start only", {"open", "12", "Done"}, std::pair{"2024-3-12", nullptr}},
        {"start and end", {"open", "12", "18", "Done"}, std::pair{"2024-3-12", "2024-3-18"}},
        {"abandoned pick", {"open", "12", "18", "close", "open", "Done"}, std::pair{"2024-3-5", "2024-3-9"}},
        {"closed", {"open", "12", "close"}, std::nullopt},
    };
    for (const auto& c : cases) {
        TransactionDatesKnown dates;
        std::optional<Period> selection;
        // A null end in the table becomes an absent end in the expected Period.
        if (c.confirmed)
            selection = Period{day(c.confirmed->first),
                               c.confirmed->second ? std::optional(day(c.confirmed->second)) : std::nullopt};
        ShownHeader shown({});
        for (std::string step : c.steps) {
            if (step == "open") {
                // Opens by the label the button shows: the original one when present, else the
                // 12–18 label.
                shown.tapText(shown.count(periodLabel) ? periodLabel : "12 Mar - 18 Mar");
            } else if (step == "close") {
                shown.window.inspector.findAccessibilityLabel("close").tap();
                shown.window.settle();
            } else {
                shown.tapText(step);
            }
        }
        auto expected = selection ? std::vector<Period>{*selection} : std::vector<Period>{};
        EXPECT_EQ(shown.received->selections, expected) << c.name;
        auto names = dates.captured.names();
        // The log must begin with the open events; std::equal reads only as many names as opened
        // has.
        EXPECT_TRUE(std::equal(opened.begin(), opened.end(), names.begin())) << c.name;
        if (selection) {
            // Reverse iterators check that the log ends with the done events in order.
            EXPECT_TRUE(std::equal(done.rbegin(), done.rend(), names.rbegin())) << c.name;
            // The screen applied the period: the button shows it.
            EXPECT_EQ(shown.count(getCycleLabel(*selection)), 1u) << c.name;
        }
    }
}

// A text field holding the focus in a window of its own.
struct FocusedField : platform::Responder {
    // Accepts focus, so it can hold first responder status in its own window.
    bool canBecomeFirstResponder() const override { return true; }
};

TEST(DatePickerView, withoutBothTransactionDatesThePeriodButtonOnlyEndsEditingAndReports) {
    // Each case clears one of the two transaction dates, so the header lacks the first date in one
    // run and the last in the other.
    for (bool knowsFirst : {false, true}) {
        TransactionDatesKnown dates;
        if (knowsFirst) {
            VeskGlobals::shared().lastTransactionDate.set(std::nullopt);
        } else {
            VeskGlobals::shared().firstTransactionDate.set(std::nullopt);
        }
        // A separate 390 by 844 window whose field holds the focus before the header is shown; the
        // ASSERT makes sure focus was really taken.
        auto editing = platform::FirstResponder::make({390, 844});
        auto field = std::make_shared<FocusedField>();
        field->setWindow(editing);
        ASSERT_TRUE(field->becomeFirstResponder());
        ShownHeader shown({});
        shown.tapText(periodLabel);
        // Tapping the period button ends editing even in another window.
        EXPECT_FALSE(field->isFirstResponder());
        // One event, with an empty value and "cashflow" as component and context.
        const AnalyticsEvent tapped{{"event", "cashflow_datepicker_button_tapped"},
                                    {"component", "cashflow"},
                                    {"context", "cashflow"},
                                    {"value", ""}};
        EXPECT_EQ(dates.captured.events, std::vector<AnalyticsEvent>{tapped});
        // No "Done" on screen: without both dates the popup does not open.
        EXPECT_EQ(shown.count("Done"), 0u);
    }
}

}  // namespace
}  // namespace vesk

// The month/year picker: where it opens, the year buttons' bounds and events, the month chips, and Done, which
// accepts only a month after the current one and refuses a month the device's calendar cannot read.
#include <gtest/gtest.h>

#include "PeriodFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/ui/controls/VeskChip.hpp"
#include "VeskSDK/ui/controls/VeskMonthYearPicker.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"

namespace vesk {
namespace {

// Dereferences the parsed date without a check, so it is only for texts known to parse under the
// device the test has set; table cells that may be absent go through maybeDay instead.
platform::Date day(const char* text) { return *date(text); }
// Days written in a table, read once the test's device settings are in place.
std::optional<platform::Date> maybeDay(const char* text) { return text ? date(text) : std::nullopt; }

// The picker on screen, bound to a date the test reads back, counting accepted Dones.
struct ShownPicker {
    // Members are built in declaration order, so value exists before window's initializer copies
    // it into both binding lambdas, and getter and setter share that one cell with the test. The
    // Done callback keeps this, so a ShownPicker has to stay where it was built.
    explicit ShownPicker(std::optional<platform::Date> bound)
        : value(std::make_shared<std::optional<platform::Date>>(bound)),
          window(VeskMonthYearPicker(
              platform::Binding<std::optional<platform::Date>>([v = value] { return *v; },
                                                               [v = value](const auto& d) { *v = d; }),
              [this] { ++accepted; }, Config::makeDefault(), testing::pageMeta("goal_plan"))) {}

    // Settling after the tap lets deferred work, such as Done's check, finish before the test
    // reads anything.
    void tap(const std::string& text) {
        window.inspector.findText(text).tap();
        window.settle();
    }
    // Each tap looks the button up again and settles, so the next tap sees the year the previous
    // one produced, and each tap logs its own event.
    void tapYear(const char* button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            window.inspector.findAccessibilityLabel(button).tap();
            window.settle();
        }
    }
    // Takes the first node whose text is at least four characters long and starts with a digit,
    // for example "2026"; three-letter chip labels and "Done" never match, so this relies on the
    // year label being the first such node.
    std::string year() { return window.inspector.findAll([](const platform::Node& n) {
                                    auto t = n.text();
                                    return t.size() >= 4 && std::isdigit(static_cast<unsigned char>(t[0]));
                                }).at(0).text(); }
    // The labels of the chips drawn selected (a filled pill).
    std::vector<std::string> selectedChips() {
        // A chip counts as selected when its colour is not clear; chips are found by their
        // demangled type name.
        std::vector<std::string> labels;
        for (const auto& chip : window.inspector.findAll([](const platform::Node& n) {
                 return n.typeName() == platform::demangledTypeName(typeid(VeskChip));
             }))
            if (chip.color() != platform::Color::clear) labels.push_back(chip.text());
        return labels;
    }
    // True only when the error text appears exactly once, so a duplicated message would also read
    // as false.
    bool showsError() { return window.inspector.countText("The date must be in the future") == 1; }

    // Analytics recorded while this picker is shown; tests compare the whole list, so any extra
    // event fails them.
    testing::CapturedAnalytics captured;
    std::shared_ptr<std::optional<platform::Date>> value;
    // Counts calls of the Done callback, which the picker makes only for a month it accepts.
    int accepted = 0;
    testing::FakeWindow window;
};

// With no bound date, the picker opens on the month 28 days after today: 10 March plus 28 is 7
// April, while 1 March plus 28 is 29 March, and 20 December 2026 plus 28 falls in January 2027. A
// bound date is kept as it is, even one the year buttons could not reach.
TEST(VeskMonthYearPicker, opensOnTheBoundMonthElseTwentyEightDaysAhead) {
    struct Case {
        const char* today;
        const char* bound;
        int month, year;
    };
    const Case cases[] = {
        {"2026-3-10", nullptr, 4, 2026},  // 7 April
        {"2026-3-1", nullptr, 3, 2026},   // 29 March: still this month
        {"2026-12-20", nullptr, 1, 2027},
        {"2026-3-10", "2024-7-31", 7, 2024},
        {"2026-3-10", "2150-2-1", 2, 2150},  // outside the buttons' range, kept
    };
    for (const auto& c : cases) {
        // Fixes today for this case before maybeDay parses the bound, so parsing uses this
        // device's settings.
        testing::DeviceAtNoon today(c.today);
        // A constant binding and no Done callback: the picker is built but not shown, and only its
        // selected month and year are read.
        VeskMonthYearPicker picker(platform::Binding<std::optional<platform::Date>>::constant(maybeDay(c.bound)), nullptr,
                                   Config::makeDefault(), testing::pageMeta("goal_plan"));
        EXPECT_EQ(*picker.selectedMonth, c.month) << c.today;
        EXPECT_EQ(*picker.selectedYear, c.year) << c.today;
    }
}

// Stepping toward the 2000–2099 range moves the year by one, and stepping past or further out of
// it leaves the year where it is. Either way each tap logs an event whose value is the year after
// that tap, so a clamped tap at 2000 still reports "2000".
TEST(VeskMonthYearPicker, yearButtonsStepWithinTwoThousandToTwentyNinetyNineAndAlwaysReport) {
    struct Case {
        const char* bound;
        const char* button;
        int taps;
        std::vector<std::string> years;  // the reported values
    };
    const Case cases[] = {
        {"2001-5-1", "prev_year", 2, {"2000", "2000"}},
        {"2098-5-1", "next_year", 2, {"2099", "2099"}},
        {"2150-5-1", "next_year", 1, {"2150"}},
        {"2150-5-1", "prev_year", 1, {"2149"}},
        {"1990-5-1", "prev_year", 1, {"1990"}},
        {"1990-5-1", "next_year", 1, {"1991"}},
    };
    for (const auto& c : cases) {
        // Today is fixed only so the bound texts parse; the year steps do not depend on it.
        testing::DeviceAtNoon today("2026-3-10");
        ShownPicker picker(day(c.bound));
        picker.tapYear(c.button, c.taps);
        // The year on screen must equal the value reported by the last tap.
        EXPECT_EQ(picker.year(), c.years.back()) << c.bound << " " << c.button;
        // One expected event per tap, named after the button with "_tapped" and carrying the page
        // context "goal_plan".
        std::vector<AnalyticsEvent> expected;
        for (const auto& year : c.years)
            expected.push_back({{"event", std::string(c.button) + "_tapped"}, {"component", "month_year_picker"},
                                {"context", "goal_plan"}, {"value", year}});
        EXPECT_EQ(picker.captured.events, expected) << c.bound << " " << c.button;
    }
}

// Twelve chips, only the bound's month selected; a tap moves the selection to the tapped chip and
// logs one event, and that event carries the picker's own context rather than the page's
// "goal_plan".
TEST(VeskMonthYearPicker, exactlyTheChosenMonthsChipIsSelectedAndATapReportsItsLabel) {
    testing::DeviceAtNoon today("2026-3-10");
    ShownPicker picker(day("2026-5-20"));
    EXPECT_EQ(picker.window.inspector.count<VeskChip>(), 12u);
    EXPECT_EQ(picker.selectedChips(), std::vector<std::string>{"May"});
    picker.tap("Sep");
    EXPECT_EQ(picker.selectedChips(), std::vector<std::string>{"Sep"});
    const AnalyticsEvent tapped{{"event", "month_year_picker_chip_tapped"},
                                {"component", "month_year_picker_chip"},
                                {"context", "month_year_picker"},
                                {"value", "Sep"}};
    EXPECT_EQ(picker.captured.events, std::vector<AnalyticsEvent>{tapped});
}

// Today is 10 March 2026, so April 2026 and March 2027 pass, while March 2026, February 2026 and
// December 2025 are refused. An accepted month is written as its first day. Without a bound the
// picker opens 28 days ahead on April, so Done writes 1 April.
TEST(VeskMonthYearPicker, doneAcceptsOnlyAMonthAfterTheCurrentOne) {
    struct Case {
        const char* name;
        const char* bound;
        std::vector<std::string> taps;  // chip labels, "prev_year" or "next_year"
        const char* written;
    };
    const Case cases[] = {
        {"next month", "2026-3-1", {"Apr"}, "2026-4-1"},
        {"this month", "2026-3-1", {}, nullptr},
        {"earlier month", "2026-3-1", {"Feb"}, nullptr},
        {"same month next year", "2026-3-1", {"next_year"}, "2027-3-1"},
        {"later month last year", "2026-3-1", {"prev_year", "Dec"}, nullptr},
        {"28 days ahead in March", nullptr, {}, "2026-4-1"},
    };
    for (const auto& c : cases) {
        testing::DeviceAtNoon today("2026-3-10");
        ShownPicker picker(maybeDay(c.bound));
        for (const auto& tap : c.taps) {
            // Year buttons are told apart from chip labels by their "_year" suffix.
            if (tap.ends_with("_year")) {
                picker.tapYear(tap.c_str());
            } else {
                picker.tap(tap);
            }
        }
        picker.tap("Done");
        // A refused Done leaves the bound untouched; an accepted one replaces it with the month's
        // first day.
        EXPECT_EQ(*picker.value, maybeDay(c.written ? c.written : c.bound)) << c.name;
        EXPECT_EQ(picker.accepted, c.written ? 1 : 0) << c.name;
        // The error shows exactly for a refused Done.
        EXPECT_EQ(picker.showsError(), !c.written) << c.name;
    }
}

// February 2026 is refused; stepping to 2027 keeps the error even though February 2027 would pass.
// Tapping the already selected Feb chip clears it, and Done then writes 1 February 2027.
TEST(VeskMonthYearPicker, theErrorStaysThroughYearStepsAndGoesWithAChip) {
    testing::DeviceAtNoon today("2026-3-10");
    ShownPicker picker(day("2026-2-1"));
    picker.tap("Done");
    ASSERT_TRUE(picker.showsError());
    picker.tapYear("next_year");
    EXPECT_TRUE(picker.showsError());
    picker.tap("Feb");
    EXPECT_FALSE(picker.showsError());
    picker.tap("Done");
    EXPECT_EQ(*picker.value, day("2027-2-1"));
}

// Without a settle, the tap on Done has not run the check yet, so accepted stays 0; only after the
// queue runs does it become 1.
TEST(VeskMonthYearPicker, theCheckRunsAfterTheTap) {
    testing::DeviceAtNoon today("2026-3-10");
    ShownPicker picker(day("2026-3-1"));
    picker.tap("Apr");
    picker.window.inspector.findText("Done").tap();
    EXPECT_EQ(picker.accepted, 0);
    picker.window.settle();
    EXPECT_EQ(picker.accepted, 1);
}

// monthYearStart builds the first day of a month numbered in the device's calendar, and gives no
// date when that calendar's year lacks the month.
TEST(VeskMonthYearPicker, readsTheMonthInTheDevicesCalendar) {
    struct Case {
        const char* calendar;
        int month, year;
        const char* start;
    };
    const Case cases[] = {
        {"gregorian", 3, 2026, "2026-3-1"},
        {"gregorian", 12, 2099, "2099-12-1"},
        {"hebrew", 1, 5786, "2025-9-23"},   // 1 Tishri 5786
        {"hebrew", 13, 5784, "2024-9-4"},   // 1 Elul of a leap year
        {"hebrew", 13, 5785, nullptr},      // a common year has twelve months
    };
    for (const auto& c : cases) {
        // The fourth argument sets the device's calendar; no transaction dates are given.
        testing::DeviceAtNoon today("2026-3-10", nullptr, nullptr, c.calendar);
        EXPECT_EQ(monthYearStart(c.month, c.year), maybeDay(c.start)) << c.calendar << " " << c.month << "-" << c.year;
    }
}

// Mended: a month the calendar cannot read used to fall back to the current moment, which passed the check.
TEST(VeskMonthYearPicker, doneRefusesAMonthTheCalendarCannotRead) {
    // 28 days ahead is in Elul of the common year 5785: the calendar counts it as month 13, which the year lacks.
    testing::DeviceAtNoon today("2025-8-1", nullptr, nullptr, "hebrew");
    // Opens with no bound, on 28 days after 1 August 2025, whose start monthYearStart cannot
    // build; Done must then write nothing, skip the callback and show the error.
    ShownPicker picker(std::nullopt);
    picker.tap("Done");
    EXPECT_EQ(*picker.value, std::nullopt);
    EXPECT_EQ(picker.accepted, 0);
    EXPECT_TRUE(picker.showsError());
}

// In both layout directions, the button on the left must point left and the one on the right must
// point right, so mirrored layouts also flip the chevrons.
TEST(VeskMonthYearPicker, theYearChevronsPointAwayFromTheYearInBothDirections) {
    testing::DeviceAtNoon today("2024-5-1");
    for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        ShownPicker picker(day("2024-6-15"));
        // The direction is set after the picker is built, so a settle is needed before the layout
        // reflects it.
        picker.window.window.setLayoutDirection(direction);
        picker.window.settle();
        const platform::Canvas canvas = picker.window.window.render();
        for (const char* button : {"prev_year", "next_year"}) {
            const platform::Rect frame = picker.window.inspector.findAccessibilityLabel(button).frame();
            // The chevron's two strokes meet at its tip, where the ink gathers: the ink leans the way it points.
            double ink = 0, moment = 0;
            // Counts dark pixels, those with red below 200, inside the button's frame, and sums
            // their centre x (x + 0.5) to find where the ink sits.
            for (int x = int(frame.minX()); x < int(frame.maxX()); ++x)
                for (int y = int(frame.minY()); y < int(frame.maxY()); ++y)
                    if (canvas.pixelAt(x, y).r < 200) ink += 1, moment += x + 0.5;
            // Guards the division below: a frame with no dark pixels would make the centroid
            // meaningless.
            ASSERT_GT(ink, 0) << button;
            // The centroid left of the frame's middle means the tip, and so the chevron, points
            // left.
            const bool pointsLeft = moment / ink < frame.midX();
            // 195 splits the window's width in half, 390 as the header test's frames also assume.
            const bool onTheLeft = frame.midX() < 195;
            EXPECT_EQ(pointsLeft, onTheLeft) << button << (direction == platform::LayoutDirection::rightToLeft ? " rtl" : "");
        }
    }
}

}  // namespace
}  // namespace vesk

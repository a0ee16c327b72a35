// The period picker's calendar: the month grid, where the picker opens, the band's tags and the two-tap pick
// within the transaction dates.
#include <gtest/gtest.h>

#include "InjectedDeviceSettings.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/ui/controls/DatePickerCalendar.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/ui/controls/VeskDatePicker.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"

namespace vesk {
namespace {

platform::Date day(const char* text) { return *date(text); }

// An en_US device in Dubai on 15 June 2024 at noon, with transactions from 10 Jan 2024 to 12 Jun 2024 unless a
// test changes them.
struct PickerDays {
    PickerDays() {
        platform::Clock::setCurrent(std::make_shared<platform::ManualClock>(day("2024-6-15") + std::chrono::hours(12)));
        VeskGlobals::shared().firstTransactionDate.set(day("2024-1-10"));
        VeskGlobals::shared().lastTransactionDate.set(day("2024-6-12"));
    }
    ~PickerDays() {
        VeskGlobals::shared().reset();
        platform::Clock::setCurrent(nullptr);
    }
    testing::InjectedDeviceSettings device;
};

TEST(DatePickerCalendar, theGridCoversWholeWeeksFromSunday) {
    PickerDays days;
    struct Case {
        const char* month;
        std::size_t cells, leading;
        const char* firstCell;
        const char* lastCell;
    };
    const Case cases[] = {
        {"2015-2-11", 28, 0, "2015-2-1", "2015-2-28"},   // 28 days from a Sunday: four rows, no filler
        {"2024-6-30", 42, 6, "2024-5-26", "2024-7-6"},   // 30 days from a Saturday: six rows
        {"2024-3-1", 42, 5, "2024-2-25", "2024-4-6"},    // 31 days from a Friday
        {"2024-9-5", 35, 0, "2024-9-1", "2024-10-5"},    // from a Sunday, ends on a Monday
        {"2023-12-20", 42, 5, "2023-11-26", "2024-1-6"}, // ends on a Sunday: six trailing days
    };
    for (const auto& c : cases) {
        auto cells = pickerMonthDates(day(c.month));
        ASSERT_EQ(cells.size(), c.cells) << c.month;
        EXPECT_EQ(cells.front().date, day(c.firstCell)) << c.month;
        EXPECT_EQ(cells.back().date, day(c.lastCell)) << c.month;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                EXPECT_LT(cells[i - 1].date, cells[i].date);
            }
            bool inMonth = i >= c.leading && cells[i].day == int(i - c.leading + 1) && !cells[i].isSecondary;
            EXPECT_EQ(cells[i].isSecondary, !inMonth) << c.month << " cell " << i;
        }
    }
}

TEST(DatePickerCalendar, cellsGetFreshIdsAndTheirDayOfMonth) {
    PickerDays days;
    auto a = pickerMonthDates(day("2024-6-1"));
    auto b = pickerMonthDates(day("2024-6-1"));
    EXPECT_NE(a.front().id, b.front().id);
    EXPECT_EQ(a.front().day, 26);
    EXPECT_EQ(a.back().day, 6);
}

TEST(DatePickerCalendar, opensOnTheEndThenTheStartThenTheLastTransactionThenNow) {
    PickerDays days;
    EXPECT_EQ(pickerInitialDate(day("2024-2-3"), day("2024-4-5")), day("2024-4-5"));
    EXPECT_EQ(pickerInitialDate(day("2024-2-3"), std::nullopt), day("2024-2-3"));
    EXPECT_EQ(pickerInitialDate(std::nullopt, std::nullopt), day("2024-6-12"));
    VeskGlobals::shared().lastTransactionDate.set(std::nullopt);
    EXPECT_EQ(pickerInitialDate(std::nullopt, std::nullopt), platform::Clock::current()->now());
}

TEST(DatePickerCalendar, pagesByCalendarMonthsAndTitlesYearAndMonth) {
    PickerDays days;
    auto start = day("2024-1-31");
    EXPECT_EQ(pickerYearAndMonth(pickerMonth(start, 0)), (std::vector<std::string>{"2024", "January"}));
    EXPECT_EQ(pickerYearAndMonth(pickerMonth(start, 1)), (std::vector<std::string>{"2024", "February"}));
    EXPECT_EQ(pickerYearAndMonth(pickerMonth(start, -13)), (std::vector<std::string>{"2022", "December"}));
}

TEST(DatePickerCalendar, tagsPlaceDaysInThePeriod) {
    PickerDays days;
    std::optional<platform::Date> none;
    struct Case {
        const char* day;
        std::optional<platform::Date> from, to;
        DateTag tag;
    };
    const auto from = day("2024-3-5"), to = day("2024-3-9");
    const Case cases[] = {
        {"2024-3-5", none, none, DateTag::outOfRange},
        {"2024-3-4", from, to, DateTag::outOfRange},
        {"2024-3-5", from, to, DateTag::rangeStart},
        {"2024-3-7", from, to, DateTag::inRange},
        {"2024-3-9", from, to, DateTag::rangeEnd},
        {"2024-3-10", from, to, DateTag::outOfRange},
        {"2024-3-7", from, none, DateTag::outOfRange},
        {"2024-3-5", from, from, DateTag::rangeStart},  // one day both start and end
        {"2024-3-5", none, to, DateTag::outOfRange},    // an end without a start marks nothing
    };
    for (const auto& c : cases) EXPECT_EQ(pickerSelectionTag(day(c.day), c.from, c.to), c.tag) << c.day;
    // Days are compared as days: a start later in its day still marks that day's cell.
    EXPECT_EQ(pickerSelectionTag(from + std::chrono::hours(1), from, to), DateTag::rangeStart);
    EXPECT_EQ(pickerSelectionTag(from, from + std::chrono::hours(1), to), DateTag::rangeStart);
    EXPECT_EQ(pickerSelectionTag(to, from, to + std::chrono::hours(1)), DateTag::rangeEnd);
}

TEST(DateRangeSelection, twoTapsPickAPeriodWithinTheTransactionDates) {
    PickerDays days;
    using Change = DateRangeSelection::Change;
    std::optional<platform::Date> none;
    struct Tap {
        const char* day;
        Change change;
        std::optional<platform::Date> from, to;
    };
    const Tap taps[] = {
        {"2024-6-13", Change::refused, none, none},  // after the last transaction date
        {"2024-1-9", Change::refused, none, none},   // before the first
        {"2024-3-10", Change::startDay, day("2024-3-10"), none},
        {"2024-3-10", Change::unchanged, day("2024-3-10"), none},
        {"2024-3-2", Change::startDay, day("2024-3-2"), none},  // earlier than the start moves it
        {"2024-4-1", Change::endDay, day("2024-3-2"), day("2024-4-1")},
        {"2024-6-20", Change::refused, day("2024-3-2"), day("2024-4-1")},
        {"2024-3-20", Change::startDay, day("2024-3-20"), none},  // after an end: a new period
        {"2024-1-10", Change::startDay, day("2024-1-10"), none},
        {"2024-6-12", Change::endDay, day("2024-1-10"), day("2024-6-12")},
    };
    DateRangeSelection selection;
    for (const auto& t : taps) {
        EXPECT_EQ(selection.select(day(t.day)), t.change) << t.day;
        EXPECT_EQ(selection.fromDate, t.from) << t.day;
        EXPECT_EQ(selection.toDate, t.to) << t.day;
    }
}

TEST(DateRangeSelection, withOnlyTheLastTransactionDateOnlyThatDayIsAllowed) {
    PickerDays days;
    VeskGlobals::shared().firstTransactionDate.set(std::nullopt);
    DateRangeSelection selection;
    EXPECT_EQ(selection.select(day("2024-6-11")), DateRangeSelection::Change::refused);
    EXPECT_EQ(selection.select(day("2024-6-12")), DateRangeSelection::Change::startDay);
}

TEST(DateRangeSelection, anEndWithoutAStartIsReplacedByTheFirstTap) {
    PickerDays days;
    DateRangeSelection selection{std::nullopt, day("2024-3-9")};
    EXPECT_EQ(selection.select(day("2024-3-20")), DateRangeSelection::Change::startDay);
    EXPECT_EQ(selection.toDate, std::nullopt);
}

TEST(DatePickerCalendar, reportsDaysInTheDevicesLocale) {
    PickerDays days;
    EXPECT_EQ(pickerDayText(day("2024-3-5")), "5 Mar, 2024");
}

// The picker on screen, opened on 5 to 9 March 2024, recording what it hands back.
struct ShownPicker {
    ShownPicker()
        : window(VeskDatePicker(day("2024-3-5"), day("2024-3-9"), Config::makeDefault(),
                                [this](const std::vector<std::optional<platform::Date>>& pick) { picks.push_back(pick); },
                                std::string("calendar"), testing::pageMeta("cashflow"))) {}
    void tapText(const std::string& text) {
        window.inspector.findText(text).tap();
        window.settle();
    }
    PickerDays days;
    testing::CapturedAnalytics captured;
    std::vector<std::vector<std::optional<platform::Date>>> picks;
    testing::FakeWindow window;
};

TEST(VeskDatePicker, opensOnTheEndsMonthAndPagesWithItsArrows) {
    ShownPicker picker;
    EXPECT_EQ(picker.window.inspector.countText("March"), 1u);
    auto prev = picker.window.inspector.findType(platform::demangledTypeName(typeid(IconButton))).frame();
    picker.window.window.tap({prev.midX(), prev.midY()});
    picker.window.settle();
    EXPECT_EQ(picker.window.inspector.countText("February"), 1u);
    EXPECT_EQ(picker.window.inspector.countText("2024"), 1u);
    AnalyticsEvent expected{{"event", "cashflow_calendar_prev_month_button_tapped"},
                            {"component", "cashflow_calendar_prev_month_button"},
                            {"context", "cashflow_calendar"},
                            {"value", ""}};
    EXPECT_EQ(picker.captured.events, std::vector<AnalyticsEvent>{expected});
    EXPECT_TRUE(picker.picks.empty());
}

TEST(VeskDatePicker, tapsOnDaysPickAPeriodAndReportEachEnd) {
    ShownPicker picker;
    picker.tapText("20");  // an end was set: a new period starts
    picker.tapText("22");
    picker.tapText("22");  // a new period again
    EXPECT_EQ(picker.captured.names(),
              (std::vector<std::string>{"cashflow_calendar_start_day_tapped", "cashflow_calendar_end_day_tapped",
                                        "cashflow_calendar_start_day_tapped"}));
    EXPECT_EQ(picker.captured.events[1].at("value"), "22 Mar, 2024");
    EXPECT_EQ(picker.captured.events[1].at("context"), "cashflow");
    using Pick = std::vector<std::optional<platform::Date>>;
    EXPECT_EQ(picker.picks, (std::vector<Pick>{{day("2024-3-20"), std::nullopt},
                                               {day("2024-3-20"), day("2024-3-22")},
                                               {day("2024-3-22"), std::nullopt}}));
}

// The picker drawn at four device pixels per point with fixed-width text, picking 12 to 14 March 2024 (Tuesday
// to Thursday of one row), in the given direction. Wide, so that the band's ends show beside the day chips.
struct DrawnPicker {
    static constexpr double scale = 4;
    explicit DrawnPicker(platform::LayoutDirection direction)
        : window(VeskDatePicker(day("2024-3-12"), day("2024-3-14"), Config::makeDefault(), nullptr,
                                std::string("calendar"), testing::pageMeta("cashflow"))
                     .font(platform::Font::system(10)),
                 {592, 900}, scale),
          inspector(window), canvas(render(window, direction)) {}
    static platform::Canvas render(platform::Window& window, platform::LayoutDirection direction) {
        window.setTextMeasurer(std::make_shared<platform::FixedWidthTextMeasurer>());
        window.setLayoutDirection(direction);
        window.layout();
        // The arrows are image assets, drawn once their pictures came from the worker pool.
        testsupport::settleRequests();
        return window.render();
    }
    // Whether the device pixel at a point is painted (the window is white).
    bool painted(double x, double y) const { return canvas.pixelAt(int(x * scale), int(y * scale)).r < 240; }
    PickerDays days;
    platform::Window window;
    platform::Inspector inspector;
    platform::Canvas canvas;
};

TEST(VeskDatePicker, thePreviousArrowPointsAwayFromTheTitleInBothDirections) {
    for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        DrawnPicker picker(direction);
        auto prev = picker.inspector.findType(platform::demangledTypeName(typeid(IconButton))).frame();
        // The arrow's head carries more ink than its shaft: the ink leans the way it points.
        double ink = 0, moment = 0;
        for (double x = prev.minX(); x < prev.maxX(); x += 0.25)
            for (double y = prev.minY(); y < prev.maxY(); y += 0.25)
                if (picker.painted(x, y)) ink += 1, moment += x;
        ASSERT_GT(ink, 0);
        bool pointsRight = moment / ink > prev.midX();
        EXPECT_EQ(pointsRight, direction == platform::LayoutDirection::rightToLeft);
        // Turned round, it still pages back.
        picker.window.tap({prev.midX(), prev.midY()});
        platform::MainQueue::shared().runUntilIdle();
        picker.window.layout();
        EXPECT_EQ(picker.inspector.countText("February"), 1u);
    }
}

TEST(VeskDatePicker, thePeriodBandIsRoundedAtItsOuterEndsInBothDirections) {
    struct Probe {
        const char* day;
        bool leading;  // the corner on the leading side of the band, else the trailing one
        double inset;  // of the band's end from the cell's edge
        bool painted;  // square corner painted, rounded corner left white
    };
    const Probe probes[] = {
        {"12", true, 12, false},  // the start cap
        {"12", false, 0, true},   // joins the next day
        {"14", true, 0, true},
        {"14", false, 12, false},  // the end cap
    };
    for (auto direction : {platform::LayoutDirection::leftToRight, platform::LayoutDirection::rightToLeft}) {
        DrawnPicker picker(direction);
        bool rightToLeft = direction == platform::LayoutDirection::rightToLeft;
        double column = std::abs(picker.inspector.findText("13").frame().midX() - picker.inspector.findText("12").frame().midX());
        for (const auto& p : probes) {
            auto text = picker.inspector.findText(p.day).frame();
            double top = text.minY() - 5 + 0.3;
            double reach = column / 2 - p.inset - 0.3;  // just inside the band's end
            bool left = p.leading != rightToLeft;
            double x = left ? text.midX() - reach : text.midX() + reach;
            EXPECT_EQ(picker.painted(x, top), p.painted) << p.day << (p.leading ? " leading" : " trailing")
                                                         << (rightToLeft ? " rtl" : " ltr");
        }
    }
}

}  // namespace
}  // namespace vesk

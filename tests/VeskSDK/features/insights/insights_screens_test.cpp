// The insight screens through the inspector over a local back end: the cash-flow screen's switches and tiles, the
// category spend chart's view-all rule and segments, the breakdown list's modes, sorting, dividers and period
// reset, and the expense screen's placeholders, sheets and write-back by id.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "../transactions/TransactionDetailFixtures.hpp"
#include "InsightFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/CashflowTile.hpp"
#include "VeskSDK/features/insights/CashflowViewImpl.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/features/insights/CategoryTrendTile.hpp"
#include "VeskSDK/features/insights/CategorySpendChartImpl.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownList.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownListTile.hpp"
#include "VeskSDK/features/insights/ExpenseViewImpl.hpp"
#include "VeskSDK/ui/charts/CashflowChart.hpp"
#include "VeskSDK/ui/charts/DonutGeometry.hpp"
#include "VeskSDK/ui/charts/PieChart.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/ui/foundation/SummaryText.hpp"
#include "VeskSDK/features/transactions/TransactionDateText.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "platform/foundation/Calendar.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

// A spend row; without a name the category is called "Category <id>".
platform::Json spendRow(const std::string& id, double amount, int count = 1, const std::string& name = "") {
    return testing::categorySpendJson(id, name.empty() ? "Category " + id : name, amount, count);
}


// Seven categories: four named segments and Other (the last three).
const std::vector<Json> sevenCategories = {
    spendRow("c1", -300, 3, "Groceries"), spendRow("c2", -200, 2, "Dining"), spendRow("c3", -150, 1, "Travel"),
    spendRow("c4", -100, 4, "Fuel"),      spendRow("c5", -80, 2, "Books"),   spendRow("c6", -50, 1, "Apparel"),
    spendRow("c7", -20, 1, "Coffee")};

std::string typeName(const std::type_info& type) { return platform::demangledTypeName(type); }

class SpendingScreens : public testing::TransactionBackend {
protected:
    SpendingScreens() {
        server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(-200, 500)});
        server.on("GET", "/v1/category/spend", TestAnswer{.body = testing::spendAnswerWithTotal(sevenCategories)});
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1, 2, 3})});
    }

    // A failure names the caller's line.
    void showUntil(testing::FakeWindow& window, const std::function<bool()>& done, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE()) {
        try {
            waitFor([&] {
                window.settle();
                return done();
            });
        } catch (...) {
            std::string shown;
            for (const auto& v : window.inspector.findAll([](const platform::Node& n) { return !n.text().empty(); }))
                shown += "[" + v.text() + "] ";
            ADD_FAILURE_AT(file, line) << "never came; shown: " << shown;
            throw;
        }
    }
    void showText(testing::FakeWindow& window, const std::string& text) {
        showUntil(window, [&] { return window.inspector.countText(text) > 0; });
    }
    double top(testing::FakeWindow& window, const std::string& text) {
        return window.inspector.findText(text).frame().minY();
    }
    // The query of the last request to `path` that the sheet's list sent.
    std::string lastQuery(const std::string& path) { return server.requestsTo(path).back().query(); }

    std::shared_ptr<Config> config = Config::makeDefault();
    testing::CapturedAnalytics analytics;
};

// ------------------------------------------------------------------------------------------ category rows

TEST(CategoryRows, aCategoryWithoutIconShowsTheKitsOtherIconInItsSlot) {
    testing::ManualTime time;
    auto config = Config::makeDefault();
    CategorySpend spend;
    spend.category = Category{.categID = "c1", .name = "Food", .icon = std::nullopt, .iconDark = std::nullopt};
    spend.count = 2;
    spend.amount = -40;
    const VeskAuthCredentials credentials{"https://bank.example", "token", "u"};
    for (const platform::AnyView& row :
         {platform::AnyView(CategoryTrendTile(spend, config, credentials, true, nullptr, std::nullopt)),
          platform::AnyView(ExpenseBreakdownListTile(spend, config, credentials, true, nullptr, std::nullopt))}) {
        testing::FakeWindow window(row);
        window.settle();
        const auto icons = window.inspector.findAll([](const platform::Node& node) {
            return node.typeName() == platform::demangledTypeName(typeid(ImageView));
        });
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_TRUE(window.drawsIn(icons.front().frame()));
    }
}

// ------------------------------------------------------------------------------------------ cash-flow screen

TEST_F(SpendingScreens, cashflowSwitchesOrderThePieces) {
    struct Case {
        const char* name;
        std::function<void(Config&)> set;
        bool header;
        bool summaryFirst;
        bool incomeFirst;
    };
    const std::vector<Case> cases = {
        {"defaults", [](Config&) {}, false, true, false},
        {"show-top-amount", [](Config& c) { c.componentSpecific->cashflow->structure->showTopAmount = true; }, true,
         true, false},
        {"alert-before-tiles off",
         [](Config& c) { c.componentSpecific->cashflow->structure->alertBeforeTiles = false; }, false, false, false},
        {"income-before-expense",
         [](Config& c) { c.componentSpecific->cashflow->structure->incomeBeforeExpense = true; }, false, true, true},
        {"section absent", [](Config& c) { c.componentSpecific->cashflow = nullptr; }, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cfg = Config::makeDefault();
        c.set(*cfg);
        testing::FakeWindow window(CashflowViewImpl(cfg, credentials(), std::nullopt, [] { return platform::Text("SLOT"); }),
                                   {390, 1400});
        showUntil(window, [&] { return window.inspector.countType(typeName(typeid(SummaryText))) > 0; });
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_cashflow")), c.header ? 2u : 0u);
        const double summary = window.inspector.findType(typeName(typeid(SummaryText))).frame().minY();
        const double tiles = std::min(top(window, tr("vesk_sdk_str_income")), top(window, tr("vesk_sdk_str_expenses")));
        EXPECT_EQ(summary < tiles, c.summaryFirst);
        EXPECT_EQ(top(window, tr("vesk_sdk_str_income")) < top(window, tr("vesk_sdk_str_expenses")), c.incomeFirst);
        EXPECT_GT(top(window, "SLOT"), tiles);
    }
}

TEST_F(SpendingScreens, cashflowTilesOpenTheirScopedListsAndReport) {
    testing::FakeWindow window(CashflowViewImpl(config, credentials(), std::nullopt, [] { return platform::EmptyView(); }));
    showUntil(window, [&] { return window.inspector.countType(typeName(typeid(SummaryText))) > 0; });
    struct Case {
        const char* tile;
        const char* flag;
        const char* modal;
    };
    for (const Case& c : {Case{"vesk_sdk_str_income", "is_income=true", "income"},
                          Case{"vesk_sdk_str_expenses", "is_spend=true", "expense"}}) {
        SCOPED_TRACE(c.tile);
        const std::size_t before = server.requestsTo("/v1/transaction").size();
        const std::size_t eventsBefore = analytics.events.size();
        window.inspector.findText(tr(c.tile)).tap();
        showUntil(window, [&] { return server.requestsTo("/v1/transaction").size() > before; });
        ASSERT_EQ(window.inspector.presentations().size(), 1u);
        EXPECT_NE(lastQuery("/v1/transaction").find(c.flag), std::string::npos);
        // Its close button: the modal header is off, so the sheet's title line holds the button alone.
        window.inspector.findAccessibilityLabel("close").tap();
        window.settle();
        EXPECT_TRUE(window.inspector.presentations().empty());
        // Each of the tile's events once, in the order they happened.
        const std::string prefix = std::string("cashflow_") + c.modal;
        std::vector<std::string> reported;
        for (std::size_t i = eventsBefore; i < analytics.events.size(); ++i)
            if (analytics.events[i].at("event").starts_with(prefix)) reported.push_back(analytics.events[i].at("event"));
        EXPECT_EQ(reported, (std::vector<std::string>{prefix + "_tile_tapped", prefix + "_transactions_modal_launched",
                                                      prefix + "_transactions_modal_close_button_tapped",
                                                      prefix + "_transactions_modal_closed"}));
    }
}

// The charts that the screens embed read their dates in the wire form: a device with another calendar and other
// digits still hands them the screen's own period.
// The cash-flow screen's figures come from its one read: while it is held, and after it failed before any answer,
// the tiles keep their loading look and no sentence or figure reads as an answer.
TEST_F(SpendingScreens, theCashflowScreenShowsNoFigureBeforeItsReadAnswers) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "held");
        testing::AnswerGate gate;
        const std::size_t before = server.requestsTo("/v1/cashflow").size();
        if (failed)
            server.on("GET", "/v1/cashflow", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
        else
            server.on("GET", "/v1/cashflow", gate.holding(TestAnswer{.body = testing::cashflowAnswer(-200)}));
        testing::FakeWindow window(CashflowViewImpl(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")},
                                                    [] { return platform::EmptyView(); }));
        showUntil(window, [&] { return server.requestsTo("/v1/cashflow").size() == before + 1; });
        settle();
        window.settle();
        EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);
        EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_expenses")));
        for (const char* key : {"vesk_sdk_str_you've_earned_", "vesk_sdk_str_you've_spent_"})
            EXPECT_EQ(window.inspector.findAll([&](const platform::Node& n) {
                          return n.typeName() == "Text" && n.text().find(tr(key)) != std::string::npos;
                      }).size(),
                      0u);
        gate.open();
        settle();
    }
}

// A new period is a new query: while its read is on its way the header, tiles and sentence show the loading look,
// never the figures of the period before under the new dates.
TEST_F(SpendingScreens, theCashflowScreenShowsNoFigureOfTheOldPeriodWhileTheNewOneLoads) {
    const auto sentences = [&](testing::FakeWindow& window) {
        std::size_t count = 0;
        for (const char* key : {"vesk_sdk_str_you've_earned_", "vesk_sdk_str_you've_spent_"})
            count += window.inspector.findAll([&](const platform::Node& n) {
                return n.typeName() == "Text" && n.text().find(tr(key)) != std::string::npos;
            }).size();
        return count;
    };
    auto live = std::make_shared<std::optional<CashflowViewImpl>>();
    testing::FakeWindow window(testing::BoundScreen<CashflowViewImpl>(
        CashflowViewImpl(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")},
                         [] { return platform::EmptyView(); }),
        live));
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_expenses")); });
    ASSERT_GT(sentences(window), 0u);
    ASSERT_EQ(window.inspector.count<RedactedTextMask>(), 0u);

    testing::AnswerGate gate;
    server.on("GET", "/v1/cashflow", gate.holding(TestAnswer{.body = testing::cashflowAnswer(-900, 100)}));
    const std::size_t before = server.requestsTo("/v1/cashflow").size();
    (*live)->selectDates(Period{date("2024-4-1"), date("2024-4-30")});
    showUntil(window, [&] { return server.requestsTo("/v1/cashflow").size() == before + 1; });
    window.settle();
    EXPECT_GT(window.inspector.count<RedactedTextMask>(), 0u);  // the header's amount
    EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_expenses")));
    EXPECT_EQ(sentences(window), 0u);
    gate.open();
    showUntil(window, [&] { return testing::showsEnabled(window.inspector, tr("vesk_sdk_str_expenses")); });
    EXPECT_GT(sentences(window), 0u);
    settle();
}

TEST_F(SpendingScreens, embeddedChartsAskForTheScreensPeriodOnAnyDevice) {
    platform::DeviceSettings::setCurrent(platform::DeviceSettings("ar_AE", "islamic-umalqura", "UTC", {"ar"}));
    {
        testing::FakeWindow window(CashflowViewImpl(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")},
                                                    [] { return platform::EmptyView(); }));
        // One read, which the donut draws too
        showUntil(window, [&] { return server.requestsTo("/v1/cashflow").size() == 1; });
        settle();
        EXPECT_EQ(server.requestsTo("/v1/cashflow").size(), 1u);
        for (const auto& request : server.requestsTo("/v1/cashflow"))
            EXPECT_EQ(request.query(), "start_date=2024-3-1&end_date=2024-3-31");
    }
    testing::FakeWindow window(ExpenseViewImpl(config, credentials(), [] { return platform::EmptyView(); }));
    showUntil(window, [&] {
        return server.requestsTo("/v1/category/spend").size() == 1 && server.requestsTo("/v1/transaction").size() == 1;
    });
    // The screen's default period (the device's month up to today), in Latin digits, asked for by both.
    EXPECT_TRUE(lastQuery("/v1/transaction").starts_with("start_date=2024-1-")) << lastQuery("/v1/transaction");
    EXPECT_EQ(lastQuery("/v1/category/spend"), lastQuery("/v1/transaction"));
}

// ------------------------------------------------------------------------------------------ civil days

// A month with a day whose midnight (or an hour of it) the clocks skip, in one zone.
struct CivilDayCase {
    std::string zone;
    int year, month, lastDay;
    int day;                 // the day the clocks go forward
    std::string skipped;     // a timestamp in the hour they skip (Dubai skips none: an ordinary one)
    std::string shownDay;    // the day as the list and the detail show it
    std::string shownStamp;  // the timestamp with its time: moved forward as the clocks were
};

// Wire dates are the same days in every zone: the list and the detail show the day, the period picker offers the
// transaction dates, each day cell starts at its day's first instant, and the expense screen's chart asks for the
// screen's own period.
TEST_F(SpendingScreens, WireDatesAreTheSameDaysInEveryZone) {
    const CivilDayCase cases[] = {
        {"America/Santiago", 2024, 9, 30, 8, "2024-09-08T00:30:00Z", "Sep 8, 2024", "Sep 8, 2024 | 1:30 AM"},
        {"America/Asuncion", 2023, 10, 31, 1, "2023-10-01T00:30:00Z", "Oct 1, 2023", "Oct 1, 2023 | 1:30 AM"},
        {"Atlantic/Azores", 2024, 3, 31, 31, "2024-03-31T00:30:00Z", "Mar 31, 2024", "Mar 31, 2024 | 1:30 AM"},
        {"Asia/Beirut", 2024, 3, 31, 31, "2024-03-31T00:30:00Z", "Mar 31, 2024", "Mar 31, 2024 | 1:30 AM"},
        {"Europe/London", 2024, 3, 31, 31, "2024-03-31T01:30:00Z", "Mar 31, 2024", "Mar 31, 2024 | 2:30 AM"},
        {"Asia/Dubai", 2024, 3, 31, 31, "2024-03-31T01:30:00Z", "Mar 31, 2024", "Mar 31, 2024 | 1:30 AM"},
    };
    for (const CivilDayCase& c : cases) {
        SCOPED_TRACE(c.zone);
        testing::PinnedDeviceSettings zone("en_US", "gregorian", c.zone);
        const std::string monthText = std::to_string(c.year) + "-" + std::to_string(c.month) + "-";
        const std::string dayText = monthText + std::to_string(c.day);
        const std::string firstText = monthText + "1";
        const std::string lastText = monthText + std::to_string(c.lastDay);

        // The list's tile and the detail's date line
        EXPECT_EQ(transactionDateText(dayText, true), c.shownDay);
        EXPECT_EQ(transactionDateText(c.skipped, true), c.shownStamp);
        EXPECT_NE(transactionDateText(firstText, false), "");
        EXPECT_NE(transactionDateText(lastText, false), "");

        // The screen's period runs from the transition day (the first transaction date) to the month's last day;
        // the chart asks for the same one. The date range read from the back end says the same days.
        VeskGlobals::shared().fetchedTransactionDate.set(false);
        server.on("GET", "/v1/customers/current",
                  TestAnswer{.body = envelope(Json{{"transactions_min_date", dayText},
                                                   {"transactions_max_date", lastText}})});
        VeskAuthCredentials{server.baseUrl(), testing::tokenWithDateRange(dayText, lastText), "c-1"}
            .initializeDateRange();
        {
            const std::size_t asked = server.requestsTo("/v1/category/spend").size();
            testing::FakeWindow window(ExpenseViewImpl(config, credentials(), [] { return platform::EmptyView(); }));
            showUntil(window, [&] {
                return server.requestsTo("/v1/category/spend").size() > asked &&
                       VeskGlobals::shared().fetchedTransactionDate.get();
            });
            const std::string period = "start_date=" + dayText + "&end_date=" + lastText + "&";
            EXPECT_TRUE(lastQuery("/v1/category/spend").starts_with(period)) << lastQuery("/v1/category/spend");
            EXPECT_TRUE(lastQuery("/v1/transaction").starts_with(period)) << lastQuery("/v1/transaction");
        }

        // Day cells: one per day, each at its day's first instant, the transition day's the day its text reads
        const platform::Calendar calendar = platform::Calendar::current();
        const std::optional<platform::Date> day = date(dayText);
        if (!day) {
            ADD_FAILURE() << dayText << " does not read";
            continue;
        }
        const std::vector<platform::Date> cells = getAllDates(*day);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.lastDay));
        for (int n = 1; n <= c.lastDay; ++n) {
            const platform::Date cell = cells[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(calendar.components(cell).day, n);
            EXPECT_EQ(calendar.startOfDay(cell), cell) << n;
            EXPECT_EQ(date(monthText + std::to_string(n)), cell) << n;
        }

        // The period picker offers the days from the first to the last transaction date, both included
        EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), day);
        EXPECT_EQ(VeskGlobals::shared().lastTransactionDate.get(), date(lastText));
        for (int n = 1; n <= c.lastDay; ++n)
            EXPECT_EQ(isValidCalendarOption(cells[static_cast<std::size_t>(n - 1)]), n >= c.day) << n;
        VeskGlobals::shared().firstTransactionDate.set(date(firstText));
        VeskGlobals::shared().lastTransactionDate.set(day);
        for (int n = 1; n <= c.lastDay; ++n)
            EXPECT_EQ(isValidCalendarOption(cells[static_cast<std::size_t>(n - 1)]), n <= c.day) << n;
    }
}

// ------------------------------------------------------------------------------------------ category spend chart

class SpendChart : public SpendingScreens {
protected:
    // Taps the middle of the segment with `id` on the chart's ring.
    void tapSegment(testing::FakeWindow& window, const std::string& id) {
        auto record = AllCategorySpend::decode(platform::JsonDecoder(Json::parse(testing::spendAnswerWithTotal(sevenCategories))["data"]));
        const auto data = PieChart::createPieChartData(record, *config, platform::ColorScheme::light);
        const auto segment = std::ranges::find_if(data, [&](const auto& s) { return s.id == id; });
        ASSERT_NE(segment, data.end());
        // Every segment's layer covers the ring's square; the ring runs along its edge.
        const platform::Rect frame = window.inspector.findID(platform::ViewID(id)).frame();
        const donut::Ring ring = donut::ringIn(frame.size);
        const double angle = PieChart::span(*segment, data).midRadians();
        const double radius = ring.radius - 4;
        window.window.tap({frame.minX() + ring.center.x + radius * std::cos(angle),
                           frame.minY() + ring.center.y + radius * std::sin(angle)});
        window.settle();
    }
};

TEST_F(SpendChart, viewAllNeedsATotalOtherThanZero) {
    struct Case {
        const char* name;
        std::string answer;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"no data", R"({"message":"ok","data":null})", false},
        {"zero total", envelope({{"spend", Json::array()}, {"total_spend", 0}}), false},
        {"no total", envelope({{"spend", Json::array()}}), false},
        {"spending", testing::spendAnswerWithTotal(sevenCategories), true},
    };
    const CategorySpendChartImpl chart(config, credentials(), "2024-3-1", "2024-3-31", std::nullopt, std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/category/spend", TestAnswer{.body = c.answer});
        const std::size_t before = server.requestsTo("/v1/category/spend").size();
        testing::FakeWindow window(chart);
        // Once the chart has its answer: the button takes a tap only with a total to break down.
        showUntil(window, [&] {
            return server.requestsTo("/v1/category/spend").size() > before &&
                   window.inspector.countText(tr("vesk_sdk_str_view_all")) > 0;
        });
        EXPECT_EQ(window.inspector.findText(tr("vesk_sdk_str_view_all")).isEnabled(), c.enabled);
    }
    EXPECT_EQ(lastQuery("/v1/category/spend"), "start_date=2024-3-1&end_date=2024-3-31&is_spend=true");
    EXPECT_EQ(chart.parentMeta.viewId, "");  // built by the host: no page context
    EXPECT_FALSE(chart.showHeader);
}

TEST_F(SpendChart, segmentsOpenACategoryOrTheOthers) {
    config->global->structure->useModalHeader = true;
    testing::FakeWindow window(CategorySpendChartImpl(config, credentials(), "2024-3-1", "2024-3-31",
                                                      PageMeta{"expense", credentials()}, std::nullopt));
    showUntil(window, [&] { return window.inspector.findText(tr("vesk_sdk_str_view_all")).isEnabled(); });

    // A named segment: that category's spending transactions.
    tapSegment(window, "c2");
    showUntil(window, [&] { return server.requestsTo("/v1/transaction").size() == 1; });
    for (const char* piece : {"category_id=c2", "is_spend=true"})
        EXPECT_NE(lastQuery("/v1/transaction").find(piece), std::string::npos) << piece;
    ASSERT_TRUE(window.inspector.dismissTopSheet());
    window.settle();

    // Other: the breakdown of the categories behind it, titled "Others".
    tapSegment(window, "-1");
    showText(window, "Coffee");
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_others")), 1u);
    for (const char* shown : {"Books", "Apparel", "Coffee"}) EXPECT_EQ(window.inspector.countText(shown), 1u);
    EXPECT_EQ(window.inspector.countText("Groceries"), 0u);
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();

    // View all: every category.
    window.inspector.findText(tr("vesk_sdk_str_view_all")).tap();
    showText(window, "Groceries");
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_all_expenses")), 1u);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"category_spend_chart_category_transaction_modal_launched", "c2"},
        {"category_spend_chart_category_transaction_modal_closed", "c2"},
        {"category_spend_chart_expense_breakdown_modal_launched", ""},
        {"category_spend_chart_expense_breakdown_modal_close_button_tapped", ""},
        {"category_spend_chart_expense_breakdown_modal_closed", ""},
    };
    std::vector<std::pair<std::string, std::string>> chartEvents;
    for (const auto& e : analytics.events) {
        if (e.at("component") != "category_spend_chart") continue;
        EXPECT_EQ(e.at("context"), "expense");
        chartEvents.emplace_back(e.at("event"), e.at("value"));
    }
    chartEvents.resize(std::min(chartEvents.size(), expected.size()));
    EXPECT_EQ(chartEvents, expected);
}

// A failed load is no month without spending: no placeholder donut to tap, the chart stays in its loading look, the
// customer is told once, and the chart opened again loads again.
TEST_F(SpendChart, aFailedLoadKeepsTheLoadingLookAndIsToldOnce) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    server.onInTurn("GET", "/v1/category/spend",
                    std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"},
                                            {.body = testing::spendAnswerWithTotal(sevenCategories)}});
    const auto chart = [this] {
        return CategorySpendChartImpl(config, credentials(), "2024-3-1", "2024-3-31", std::nullopt, true);
    };
    {
        testing::FakeWindow window(chart());
        showUntil(window, [&] { return window.inspector.countText(failed) > 0; });
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_total_expenses")), 1u);
        EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_total_expenses")));
        EXPECT_FALSE(window.inspector.findText(tr("vesk_sdk_str_view_all")).isEnabled());
        // The placeholder donut is drawn from sample categories, and its segments take no touch.
        for (const char* segment : {"groceries", "coffee"})
            EXPECT_FALSE(window.inspector.findID(platform::ViewID(segment)).isEnabled());
        EXPECT_EQ(window.inspector.countText(failed), 1u);
    }
    testing::FakeWindow reopened(chart());
    showUntil(reopened, [&] { return reopened.inspector.findText(tr("vesk_sdk_str_view_all")).isEnabled(); });
    EXPECT_EQ(reopened.inspector.countText(failed), 0u);
    EXPECT_EQ(server.requestsTo("/v1/category/spend").size(), 2u);
}

TEST_F(SpendChart, aFailedLoadIsToldOnce) {
    testing::expectFailedLoadsToldOnce<CategorySpendChartImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/category/spend", answer); },
        [this] { return CategorySpendChartImpl(config, credentials(), "2024-3-1", "2024-3-31", std::nullopt, true); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

// A screen that embeds a chart tells one failed load once: the cash-flow screen loads the chart's figures itself and
// tells their failure, the expense screen leaves its chart's to the chart. Either way the chart keeps its loading
// look.
TEST_F(SpendingScreens, aFailedChartLoadIsToldOnceOnTheEmbeddingScreen) {
    struct Case {
        const char* name;
        const char* route;
        std::string chart;  // the embedded chart's type
        std::function<platform::AnyView()> screen;
    };
    const Case cases[] = {
        {"cash-flow screen", "/v1/cashflow", typeName(typeid(CashflowChart)),
         [this] {
             return CashflowViewImpl(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")},
                                     [] { return platform::EmptyView(); });
         }},
        {"expense screen", "/v1/category/spend", typeName(typeid(PieChart)),
         [this] { return ExpenseViewImpl(config, credentials(), [] { return platform::EmptyView(); }); }},
    };
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool withNotifier : {false, true}) {
            testing::HostErrorNotifier host(withNotifier);
            const std::vector<std::string>& notified = host.failures;
            server.on("GET", c.route, TestAnswer{.status = 500, .body = R"({"message":"down"})"});
            const std::size_t before = server.requestsTo(c.route).size();
            testing::FakeWindow window(c.screen());
            showUntil(window, [&] {
                return server.requestsTo(c.route).size() > before &&
                       (withNotifier ? !notified.empty() : window.inspector.countText(failed) > 0);
            });
            EXPECT_EQ(window.inspector.countText(failed), withNotifier ? 0u : 1u);
            EXPECT_EQ(notified, withNotifier ? std::vector<std::string>{failed} : std::vector<std::string>{});
            EXPECT_FALSE(window.inspector.findType(c.chart).isEnabled());
        }
    }
}

// ------------------------------------------------------------------------------------------ breakdown list

class Breakdown : public SpendingScreens {
protected:
    // Until `text` shows and the list has stopped loading: the rows are published a turn before the flag goes down,
    // and the loading list takes no taps.
    void showLoaded(testing::FakeWindow& window, const std::string& text, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
        showUntil(
            window,
            [&] {
                return window.inspector.countText(text) > 0 && window.inspector.findText(tr("vesk_sdk_str_name")).isEnabled();
            },
            file, line);
    }
    std::vector<std::string> rowNames(testing::FakeWindow& window) {
        auto tiles = window.inspector.findAll(
            [](const platform::Node& n) { return n.typeName() == typeName(typeid(ExpenseBreakdownListTile)); });
        std::ranges::sort(tiles, [](const auto& a, const auto& b) { return a.frame().minY() < b.frame().minY(); });
        std::vector<std::string> names;
        for (const auto& tile : tiles) {
            for (const auto& row : sevenCategories) {
                const std::string name = row["category"]["name"];
                const auto text = window.inspector.findAll([&](const platform::Node& n) { return n.text() == name; });
                if (!text.empty() && std::abs(text.front().frame().midY() - tile.frame().midY()) < tile.frame().height() / 2)
                    names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(Breakdown, modesSortingAndAPickedPeriod) {
    const Period march{date("2024-3-1"), date("2024-3-31")};
    testing::FakeWindow window(ExpenseBreakdownList(config, credentials(), march, 4), {390, 1200});
    showLoaded(window, "Coffee");
    EXPECT_EQ(rowNames(window), (std::vector<std::string>{"Books", "Apparel", "Coffee"}));
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_others")), 1u);
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_all_expenses")), 0u);

    struct Sort {
        const char* button;
        std::vector<std::string> rows;
    };
    for (const Sort& s : {Sort{"vesk_sdk_str_name", {"Apparel", "Books", "Coffee"}},
                          Sort{"vesk_sdk_str_name", {"Coffee", "Books", "Apparel"}},
                          Sort{"vesk_sdk_str_avg_spend", {"Books", "Apparel", "Coffee"}},
                          Sort{"vesk_sdk_str_avg_spend", {"Coffee", "Apparel", "Books"}}}) {
        window.inspector.findText(tr(s.button)).tap();
        window.settle();
        EXPECT_EQ(rowNames(window), s.rows) << s.button;
    }
    const auto names = analytics.names();
    EXPECT_NE(std::ranges::find(names, "expense_breakdown_list_avg_spend_sort_button_tapped"), names.end());
}

// A failed load is no period without spending: the list keeps its loading look under a live period header, the
// customer is told once, and the list opened again loads its rows.
TEST_F(Breakdown, aFailedLoadKeepsTheLoadingLookAndIsToldOnce) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    server.onInTurn("GET", "/v1/category/spend",
                    std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"},
                                            {.body = testing::spendAnswerWithTotal(sevenCategories)}});
    const auto list = [this] {
        return ExpenseBreakdownList(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, 0);
    };
    {
        testing::FakeWindow window(list(), {390, 1200});
        showUntil(window, [&] { return window.inspector.countText(failed) > 0; });
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_no_transactions")), 0u);
        EXPECT_FALSE(window.inspector.findText(tr("vesk_sdk_str_name")).isEnabled());
        EXPECT_EQ(window.inspector.countText(failed), 1u);
        // The period header stays live over the failed look: another period, or the trends, can be chosen.
        const auto controls = window.inspector.findAll(
            [](const platform::Node& n) { return n.typeName() == typeName(typeid(IconButton)); });
        EXPECT_FALSE(controls.empty());
        for (const auto& control : controls) EXPECT_TRUE(control.isEnabled());
    }
    testing::FakeWindow reopened(list(), {390, 1200});
    showLoaded(reopened, "Coffee");
    EXPECT_EQ(rowNames(reopened).size(), 7u);
}

TEST_F(Breakdown, aPickedPeriodReturnsToTheFullBreakdownKeepingTheSort) {
    ExpenseBreakdownList list(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, 4);
    waitFor([&] { return shownRows(*list.viewModel->categorySpend).size() == 3 && list.viewModel->categorySpend->loaded(); });
    EXPECT_TRUE(list.isOthers());
    list.sortTapped("name", false);
    list.selectDates(Period{date("2024-2-1"), std::nullopt});
    EXPECT_EQ(list.numberOfTilesToSkip.get(), 0);
    EXPECT_EQ(list.viewModel->noOfCategoriesToSkip, 0);
    waitFor([&] { return shownRows(*list.viewModel->categorySpend).size() == 7 && list.viewModel->categorySpend->loaded(); });
    EXPECT_EQ(lastQuery("/v1/category/spend"), "start_date=2024-2-1&end_date=2024-2-1&is_spend=true");
    const auto rows = list.categories();
    EXPECT_EQ(rows.front().category.name, "Travel");  // still by name, descending
    EXPECT_EQ(rows.back().category.name, "Apparel");
    // Categories with neither an amount nor a transaction are left out; a zero amount with transactions stays.
    server.on("GET", "/v1/category/spend",
              TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("a", 0, 0, "Nothing"), spendRow("b", 0, 2, "Refunded")})});
    platform::runUntilDone(list.viewModel->getCategorySpend());
    time.runUntilIdle();
    ASSERT_EQ(list.categories().size(), 1u);
    EXPECT_EQ(list.categories().front().category.name, "Refunded");
}

TEST_F(Breakdown, aRowTappedWhileOneIsOpenStagesNothing) {
    testing::FakeWindow window(ExpenseBreakdownList(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, 0),
                               {390, 1400});
    showLoaded(window, "Fuel");
    // Two taps delivered in one turn, before the screen updates (a window lays out before each tap of its own, so
    // they go to the rows' nodes as its hit testing found them): both rows take theirs, the first row's sheet and
    // its list stay.
    const platform::Point dining = window.inspector.findText("Dining").frame().center();
    const platform::Point fuel = window.inspector.findText("Fuel").frame().center();
    platform::Node* root = window.window.rootNode();
    const auto deliver = [](platform::Node* hit, platform::Point at) {
        for (platform::Node* node = hit; node; node = node->parent())
            if (node->handleTap(platform::TapEvent{at})) return true;
        return false;
    };
    platform::Node* onDining = root->hitTest(dining);
    platform::Node* onFuel = root->hitTest(fuel);
    ASSERT_TRUE(deliver(onDining, dining));
    ASSERT_TRUE(deliver(onFuel, fuel));
    window.settle();
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    ASSERT_EQ(server.requestsTo("/v1/transaction").size(), 1u);
    EXPECT_NE(lastQuery("/v1/transaction").find("category_id=c2"), std::string::npos) << lastQuery("/v1/transaction");
}

TEST_F(Breakdown, theFullBreakdownOpensTheTrendsAndACategorysSpending) {
    testing::FakeWindow window(ExpenseBreakdownList(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, 0),
                               {390, 1400});
    showLoaded(window, "Coffee");
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_all_expenses")), 1u);
    // The trends control draws the kit's own trend picture, not the stand-in for a missing one.
    const auto trendPicture = Config::findImageAsset("trend", Config::resourceBundle());
    ASSERT_TRUE(trendPicture);
    EXPECT_EQ(trendPicture->path.stem(), "trend");
    window.inspector.find<IconButton>().tap();
    showUntil(window, [&] { return window.inspector.count<CategoryTrendViewImpl>() == 1; });
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());

    // A row: that category's spending in the list's period. (A tap where another row lies lands on the sheet,
    // which covers the list; the screen's own guard is checked in `aRowTappedWhileOneIsOpenStagesNothing`.)
    window.inspector.findText("Dining").tap();
    showUntil(window, [&] { return server.requestsTo("/v1/transaction").size() == 1; });
    for (const char* piece : {"start_date=2024-3-1&end_date=2024-3-31", "category_id=c2", "is_spend=true"})
        EXPECT_NE(lastQuery("/v1/transaction").find(piece), std::string::npos) << piece;
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    ASSERT_TRUE(window.inspector.dismissTopSheet());
    // The sheet reports its closing when it has gone, which a loaded machine may leave to a later turn.
    showUntil(window, [&] {
        return std::ranges::any_of(analytics.events, [](const AnalyticsEvent& e) {
            return e.at("event") == "expense_breakdown_list_category_transaction_modal_closed";
        });
    });
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 1u);

    std::vector<std::pair<std::string, std::string>> events;
    for (const auto& e : analytics.events) {
        const std::string& name = e.at("event");
        if (name.starts_with("expense_breakdown_list_") &&
            (name.find("trend") != std::string::npos || name.find("category_t") != std::string::npos))
            events.emplace_back(name, e.at("value"));
    }
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{
                          {"expense_breakdown_list_trend_button_tapped", ""},
                          {"expense_breakdown_list_trends_modal_launched", ""},
                          {"expense_breakdown_list_trends_modal_close_button_tapped", ""},
                          {"expense_breakdown_list_trends_modal_closed", ""},
                          {"expense_breakdown_list_category_tile_tapped", "Dining"},
                          {"expense_breakdown_list_category_transaction_modal_launched", "c2"},
                          {"expense_breakdown_list_category_transaction_modal_closed", "c2"}}));
}

TEST_F(Breakdown, dividersOnlyBetweenRowsAndOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto cfg = Config::makeDefault();
        cfg->componentSpecific->expense->structure->useTileDivider = on;
        testing::FakeWindow window(ExpenseBreakdownList(cfg, credentials(), std::nullopt, 0), {390, 1400});
        showText(window, "Coffee");
        EXPECT_EQ(window.inspector.countType(typeName(typeid(platform::Divider))), on ? 6u : 0u);
    }
}

// ------------------------------------------------------------------------------------------ expense screen

// The expense screen's own view-all action (the chart above has one too).
platform::InspectedView listViewAll(testing::FakeWindow& window) {
    auto buttons = window.inspector.findAll(
        [](const platform::Node& n) { return n.text() == tr("vesk_sdk_str_view_all"); });
    return *std::ranges::max_element(buttons, {}, [](const auto& b) { return b.frame().minY(); });
}

TEST_F(SpendingScreens, expenseScreenPlaceholdersThenRowsAndOneChartLoad) {
    testing::AnswerGate gate;
    server.on("GET", "/v1/transaction", gate.holding(TestAnswer{.body = testing::page({1, 2, 3})}));
    testing::FakeWindow window(ExpenseViewImpl(config, credentials(), [] { return platform::Text("SLOT"); }),
                               {390, 1600});
    showUntil(window, [&] { return window.inspector.countType(typeName(typeid(TransactionTile))) == 2; });
    EXPECT_FALSE(listViewAll(window).isEnabled());
    EXPECT_EQ(window.inspector.countType(typeName(typeid(platform::Divider))), 2u);  // the rule and one between
    gate.open();
    showText(window, "SHOP 3");
    EXPECT_EQ(window.inspector.countType(typeName(typeid(TransactionTile))), 3u);
    EXPECT_TRUE(listViewAll(window).isEnabled());
    EXPECT_LT(top(window, "SLOT"), top(window, "SHOP 1"));
    // The screen redrew with every publication; the chart asked for its period once.
    settle();
    window.settle();
    EXPECT_EQ(server.requestsTo("/v1/category/spend").size(), 1u);

    listViewAll(window).tap();
    showUntil(window, [&] { return server.requestsTo("/v1/transaction").size() == 2; });
    EXPECT_EQ(lastQuery("/v1/transaction").find("is_spend=true") != std::string::npos, true);
    EXPECT_TRUE(window.inspector.dismissTopSheet());
    window.settle();
    const auto names = analytics.names();
    for (const char* name : {"expense_initialized", "expense_expense_view_all_action_tapped",
                             "expense_transactions_modal_launched", "expense_transactions_modal_closed"})
        EXPECT_NE(std::ranges::find(names, name), names.end()) << name;
}

// A change from a preview is judged by when that preview went, not by the previews opened since: row 1's preview
// gone while its write is on its way and row 2's opened, row 1's late change lands in its row unless the list was
// read again after row 1's preview went.
TEST_F(SpendingScreens, aLateExpensePreviewChangeIsJudgedByWhenItsOwnPreviewWent) {
    testing::answerForLateChange(server);
    for (const bool readAgain : {false, true}) {
        SCOPED_TRACE(readAgain ? "the list read again since" : "not read again");
        server.hold("PUT", "/v1/transaction/1/");
        auto live = std::make_shared<std::optional<ExpenseViewImpl>>();
        testing::FakeWindow window(
            testing::BoundScreen<ExpenseViewImpl>(
                ExpenseViewImpl(config, credentials(), [] { return platform::EmptyView(); }), live),
            {390, 1600});
        showText(window, "SHOP 1");
        const auto titles = testing::lateChangeAfterAnotherPreview(
            window,
            [&] {
                if (readAgain) platform::runUntilDone((*live)->viewModel->getTransactions());
            },
            [&] { server.release("PUT", "/v1/transaction/1/"); });
        EXPECT_EQ(titles, (std::vector<std::string>{readAgain ? "SHOP 1" : "Cafe", "SHOP 2", "SHOP 3"}));
        ASSERT_TRUE(window.inspector.dismissTopSheet());
        window.settle();
    }
}

TEST_F(SpendingScreens, expenseDetailShowsTheTappedTransactionAndWritesBackOnlyIntoItsRow) {
    server.on("GET", "/v1/transaction/2/",
              TestAnswer{.body = envelope(testing::transactionJson(2, {{"review", {{"status", "reported"}}}}))});
    server.on("PUT", "/v1/transaction/2/",
              TestAnswer{.body = envelope(testing::transactionJson(
                             2, {{"brand_name", "Cafe"}, {"review", {{"status", "closed"}}}}))});
    testing::FakeWindow window(ExpenseViewImpl(config, credentials(), [] { return platform::EmptyView(); }),
                               {390, 1600});
    showText(window, "SHOP 2");
    window.inspector.findText("SHOP 2").tap();
    showUntil(window, [&] { return server.requestsTo("/v1/transaction/2/").size() == 1; });
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    window.inspector.findText("SHOP 3").tap();  // behind the sheet: nothing new is staged
    window.settle();
    // A report cancelled in the detail: the back end's copy reaches the tapped row at once.
    testing::cancelReport(window);
    EXPECT_EQ(testing::rowTitles(window), (std::vector<std::string>{"SHOP 1", "Cafe", "SHOP 3"}));
    EXPECT_TRUE(window.inspector.dismissTopSheet());
    window.settle();
    EXPECT_EQ(testing::rowTitles(window), (std::vector<std::string>{"SHOP 1", "Cafe", "SHOP 3"}));
    std::vector<std::pair<std::string, std::string>> events;
    for (const auto& e : analytics.events)
        if (e.at("event").starts_with("expense_transaction")) events.emplace_back(e.at("event"), e.at("value"));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{
                          {"expense_transaction_tile_tapped", "SHOP 2"},
                          {"expense_transaction_detail_modal_launched", "1"},
                          {"expense_transaction_detail_modal_closed", "1"}}));

    // An edit reaches the row only while that row still holds the same transaction after a reload, and, once the
    // preview went, only while the list was not read again since.
    struct Case {
        const char* name;
        std::string reload;
        bool replaced;
        bool previewWent = false;
    };
    for (const Case& c : {Case{"same list", testing::page({1, 2, 3}), true},
                          Case{"reordered", testing::page({2, 1, 3}), false},
                          Case{"shorter", testing::page({1}), false},
                          Case{"same list after the preview went", testing::page({1, 2, 3}), false, true}}) {
        SCOPED_TRACE(c.name);
        ExpenseViewImpl s(config, credentials(), [] { return platform::EmptyView(); });
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1, 2, 3})});
        waitFor([&] { return shownRows(*s.viewModel->transactions).size() == 3 && s.viewModel->transactions->loaded(); });
        s.rowTapped(1, shownRows(*s.viewModel->transactions)[1]);
        EXPECT_EQ(s.transactionIndexStagedForPreview.get(), "1");
        VeskTransaction edited = shownRows(*s.viewModel->transactions)[1];
        edited.userNote = "gift";
        s.transactionUpdateIndex.set(1);
        s.stagedTransactionUpdate.set(edited);
        if (c.previewWent) {
            s.transactionIndexStagedForPreview.set(std::nullopt);
            s.previewDismissed();
        }
        server.on("GET", "/v1/transaction", TestAnswer{.body = c.reload});
        platform::runUntilDone(s.viewModel->getTransactions());
        time.runUntilIdle();
        const VeskTransaction* storage = shownRows(*s.viewModel->transactions).data();
        s.applyStagedUpdate(s.previewShowing.get());
        const auto& rows = shownRows(*s.viewModel->transactions);
        const bool replaced = std::ranges::any_of(rows, [](const auto& t) { return t.userNote == "gift"; });
        EXPECT_EQ(replaced, c.replaced);
        if (replaced) {
            EXPECT_EQ(rows[1].id, 2);
        }
        EXPECT_EQ(rows.data(), storage) << "the row is edited where it is: the list is not copied";
        EXPECT_FALSE(s.transactionUpdateIndex.get());
        EXPECT_FALSE(s.stagedTransactionUpdate.get());
    }
}

}  // namespace
}  // namespace vesk

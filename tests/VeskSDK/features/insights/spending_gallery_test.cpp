// Renders the insight screens with real fonts over the local back end and compares each picture with its
// reference: the cash-flow screen with each switch and a tile's sheet, the expense screen loading and loaded with its
// view-all and detail sheets, the category spend chart with its breakdown sheet and after a failed load, and the
// breakdown (full, others, sorted) with its category and trends sheets; light, dark and right to left.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "InsightFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/CashflowViewImpl.hpp"
#include "VeskSDK/features/insights/CategorySpendChartImpl.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownList.hpp"
#include "VeskSDK/features/insights/ExpenseViewImpl.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Text.hpp"
#include "support/PictureHost.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using platform::Json;
using testsupport::TestAnswer;

const std::vector<Json>& month = testing::marchCategorySpend();

// The values of `name` in the request's query, in order.
std::vector<std::string> queryValues(const testsupport::RecordedRequest& request, const std::string& name) {
    std::vector<std::string> values;
    const std::string query = request.query() + "&";
    const std::string key = name + "=";
    for (std::size_t at = 0, end; (end = query.find('&', at)) != std::string::npos; at = end + 1) {
        const std::string pair = query.substr(at, end - at);
        if (pair.starts_with(key)) values.push_back(pair.substr(key.size()));
    }
    return values;
}

// The month's rows; only the asked-for categories when the query names some (a category's own list reads its figures
// so).
TestAnswer monthSpend(const testsupport::RecordedRequest& request) {
    const std::vector<std::string> ids = queryValues(request, "category_id");
    std::vector<Json> rows;
    for (const Json& row : month)
        if (ids.empty() || std::ranges::find(ids, row["category_id"].get<std::string>()) != ids.end()) rows.push_back(row);
    return TestAnswer{.body = testing::spendAnswerWithTotal(rows)};
}

// The month's card payments, all paid on the 5th of `month` ("2024-3"); only those of the given categories when some
// are given. Each category's payments are as many as its spend row counts and add up to its spend, so a list under
// the month's total shows what makes it up.
Json weekRows(const std::string& month, const std::vector<std::string>& categories = {}) {
    struct Row {
        const char* description;
        double amount;
        const char* category;
    };
    const std::vector<Row> rows = {
        {"CARREFOUR CITY CENTRE", -184.5, "c1"}, {"CAREEM RIDE 88412", -36.75, "c4"}, {"DEWA BILL PAYMENT", -640, "c3"},
        {"STARBUCKS DUBAI MALL", -24, "c6"},     {"SAFFRON KITCHEN", -186.5, "c2"},   {"SHAWARMA STATION", -32, "c2"},
        {"MARINA GRILL", -245, "c2"},            {"NOODLE HOUSE", -118.75, "c2"},     {"BEAN & BREW", -24.5, "c2"},
        {"PIZZA PORTO", -96.25, "c2"},           {"SUSHI BAR JBR", -217, "c2"},       {"LULU HYPERMARKET", -312.4, "c1"},
        {"SPINNEYS JUMEIRAH", -146.85, "c1"},    {"WAITROSE DUBAI MALL", -98.6, "c1"}, {"CARREFOUR MOE", -265.3, "c1"},
        {"UNION COOP", -77.45, "c1"},            {"SPINNEYS MARINA", -129.9, "c1"},   {"ORGANIC FOODS", -58.75, "c1"},
        {"LULU EXPRESS", -41.2, "c1"},           {"CARREFOUR MARKET", -203.15, "c1"}, {"WAITROSE MARINA", -167.4, "c1"},
        {"FRESH FRUIT CO", -155, "c1"},          {"ENOC 1024", -165, "c4"},           {"RTA NOL TOP UP", -100, "c4"},
        {"SALIK TAG", -50, "c4"},                {"CAREEM RIDE 90233", -58.5, "c4"},  {"AMAZON.AE", -129.99, "c5"},
        {"NOON.COM", -80, "c5"},                 {"IKEA", -40, "c5"},                 {"COSTA COFFEE", -31.5, "c6"},
        {"TIM HORTONS", -28.5, "c6"},            {"STARBUCKS MARINA", -36, "c6"},     {"KINOKUNIYA", -36, "c7"}};
    // Each payment carries the category its spend row counts it under, so a payment's detail names that category.
    const auto categoryOf = [](const std::string& id) {
        const auto row = std::ranges::find_if(::vesk::month, [&](const Json& r) { return r["category_id"] == id; });
        return (*row)["category"];
    };
    Json data = Json::array();
    std::int64_t id = 0;
    for (const Row& row : rows) {
        ++id;
        if (!categories.empty() && std::ranges::find(categories, row.category) == categories.end()) continue;
        data.push_back(testing::transactionJson(id, {{"raw_description", row.description},
                                                     {"amount", row.amount},
                                                     {"category_id", row.category},
                                                     {"category", categoryOf(row.category)},
                                                     {"transaction_date", month + "-5"}}));
    }
    return data;
}

// The week's payments in the month the asked-for period starts in ("start_date=2024-1-1": January 2024), so every row
// lies in the period its screen shows; a category's list gets that category's payments.
TestAnswer weekIn(const testsupport::RecordedRequest& request) {
    const std::vector<std::string> starts = queryValues(request, "start_date");
    const std::string start = starts.empty() ? "2024-3-1" : starts.front();
    return TestAnswer{
        .body = testing::envelope(weekRows(start.substr(0, start.rfind('-')), queryValues(request, "category_id")))};
}

struct Picture {
    const char* name;
    std::function<platform::AnyView()> screen;
    platform::ColorScheme scheme = platform::ColorScheme::light;
    platform::LayoutDirection direction = platform::LayoutDirection::leftToRight;
    // Shown once the screen has loaded (or, for `loading`, while it loads).
    std::string ready = "";
    // Then tapped (opens a sheet or sorts), and `after` awaited.
    std::string tap = "";
    std::string after = "";
    bool loading = false;
    // What to tap when it has no text of its own, in place of `tap`.
    std::function<platform::InspectedView(const platform::Inspector&)> target = {};
    // A read answered 500 with an error envelope for this picture.
    std::string failing = "";
};

class SpendingGallery : public testing::TransactionBackend {
protected:
    // The rows' logos and icons, as a host's picture hosts serve them.
    testsupport::PictureHost pictures;

    SpendingGallery() {
        server.on("GET", "/v1/cashflow",
                  TestAnswer{.body = testing::cashflowAnswer(testing::marchSpending, testing::marchIncome)});
        server.on("GET", "/v1/category/spend", monthSpend);
        server.on("GET", "/v1/transaction", weekIn);
        // Only the expense screen opens a payment here, in its period: the first half of the clock's January.
        server.on("GET", "/v1/transaction/1/", TestAnswer{.body = testing::envelope(weekRows("2024-1").front())});
    }

    platform::AnyView onBackground(platform::AnyView screen, platform::ColorScheme scheme) const {
        return screen.frame(platform::FlexibleFrame{.maxWidth = platform::infinity, .maxHeight = platform::infinity})
            .background(platform::ColorView(paletteColor(paletteFor(*config, scheme).background)).ignoresSafeArea());
    }

    void render(const Picture& picture) {
        SCOPED_TRACE(picture.name);
        testing::AnswerGate gate;
        if (picture.loading) {
            server.on("GET", "/v1/transaction", [held = gate.holding({})](const testsupport::RecordedRequest& request) {
                held(request);
                return weekIn(request);
            });
        }
        if (!picture.failing.empty())
            server.on("GET", picture.failing, TestAnswer{.status = 500, .body = R"({"message":"down"})"});
        const std::size_t answered = server.requestsTo("/v1/transaction").size();
        const std::function<std::size_t()> held = [&] {
            return picture.loading ? server.requestsTo("/v1/transaction").size() - answered : 0;
        };
        platform::Window window(onBackground(picture.screen(), picture.scheme), {390, 844}, 2);
        window.setColorScheme(picture.scheme);
        window.setLayoutDirection(picture.direction);
        window.setSafeAreaInsets({47, 0, 34, 0});
        platform::Inspector inspector(window);
        const auto shown = [&](const std::string& text) {
            waitFor([&] {
                window.layout();
                return inspector.countText(text) > 0;
            });
        };
        shown(picture.ready);
        const auto target = [&]() -> std::optional<platform::InspectedView> {
            if (picture.target) return picture.target(inspector);
            if (!picture.tap.empty()) return inspector.findText(picture.tap);
            return std::nullopt;
        };
        if (target()) {
            // A loading screen takes no taps.
            waitFor([&] {
                window.layout();
                return target()->isEnabled();
            });
            target()->tap();
        }
        if (!picture.after.empty()) shown(picture.after);
        if (picture.loading) waitFor([&] {
            window.layout();
            return held() > 0;
        });
        testsupport::settleWindow(window);
        testsupport::expectMatchesReference(window, picture.name);
        gate.open();
        server.on("GET", "/v1/transaction", weekIn);
        server.on("GET", "/v1/category/spend", monthSpend);
    }

    std::function<platform::AnyView()> cashflow(std::function<void(Config&)> set = {}) {
        auto cfg = Config::makeDefault();
        if (set) set(*cfg);
        return [this, cfg] {
            return CashflowViewImpl(cfg, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, [] {
                return platform::Text("Host content").padding(20);
            });
        };
    }
    std::function<platform::AnyView()> expense() {
        return [this] {
            return ExpenseViewImpl(config, credentials(), [] { return platform::Text("Host content").padding(20); });
        };
    }
    std::function<platform::AnyView()> breakdown(std::int64_t skip) {
        return [this, skip] {
            return ExpenseBreakdownList(config, credentials(), Period{date("2024-3-1"), date("2024-3-31")}, skip);
        };
    }

    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(SpendingGallery, everyScreenMatchesItsReference) {
    using platform::ColorScheme;
    using platform::LayoutDirection;
    const auto light = ColorScheme::light;
    const auto ltr = LayoutDirection::leftToRight;
    const auto rtl = LayoutDirection::rightToLeft;
    // The summary sentence names the net amount; rows and the sheet's list name their transactions.
    const std::string summary = tr("vesk_sdk_str_income");
    const std::string row = "CARREFOUR CITY CENTRE";
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    const auto categoryChart = [this] {
        return CategorySpendChartImpl(config, credentials(), "2024-3-1", "2024-3-31", std::nullopt, true);
    };
    const Picture pictures[] = {
        {"cashflow_defaults", cashflow(), light, ltr, summary},
        {"cashflow_dark", cashflow(), ColorScheme::dark, ltr, summary},
        {"cashflow_rtl", cashflow(), light, rtl, summary},
        {"cashflow_show_top_amount",
         cashflow([](Config& c) { c.componentSpecific->cashflow->structure->showTopAmount = true; }), light, ltr,
         tr("vesk_sdk_str_cashflow")},
        {"cashflow_summary_after_tiles",
         cashflow([](Config& c) { c.componentSpecific->cashflow->structure->alertBeforeTiles = false; }), light, ltr,
         summary},
        {"cashflow_income_first",
         cashflow([](Config& c) { c.componentSpecific->cashflow->structure->incomeBeforeExpense = true; }), light,
         ltr, summary},
        {"cashflow_expense_sheet", cashflow(), light, ltr, summary, tr("vesk_sdk_str_expenses"), row},
        {"expense_loading", expense(), light, ltr, tr("vesk_sdk_str_transactions"), "", "", true},
        {"expense_loading_dark", expense(), ColorScheme::dark, ltr, tr("vesk_sdk_str_transactions"), "", "", true},
        {"expense_loading_rtl", expense(), light, rtl, tr("vesk_sdk_str_transactions"), "", "", true},
        {"expense_loaded", expense(), light, ltr, row},
        {"expense_dark", expense(), ColorScheme::dark, ltr, row},
        {"expense_rtl", expense(), light, rtl, row},
        {"category_spend_chart", categoryChart, light, ltr, tr("vesk_sdk_str_total_expenses")},
        {"category_spend_chart_dark", categoryChart, ColorScheme::dark, ltr, tr("vesk_sdk_str_total_expenses")},
        {"category_spend_chart_rtl", categoryChart, light, rtl, tr("vesk_sdk_str_total_expenses")},
        {"breakdown_full", breakdown(0), light, ltr, "Groceries"},
        {"breakdown_others", breakdown(4), light, ltr, "Books"},
        {"breakdown_sorted_dark", breakdown(0), ColorScheme::dark, ltr, "Groceries", tr("vesk_sdk_str_name"),
         "Books"},
        {"breakdown_rtl", breakdown(0), light, rtl, "Groceries"},
        {"breakdown_category_sheet", breakdown(0), light, ltr, "Dining", "Dining", "SAFFRON KITCHEN"},
        {"breakdown_trends_sheet", breakdown(0), light, ltr, "Groceries", "", tr("vesk_sdk_str_spending"), false,
         [](const platform::Inspector& inspector) { return inspector.find<IconButton>(); }},
        {"category_spend_chart_breakdown_sheet", categoryChart, light, ltr, tr("vesk_sdk_str_total_expenses"),
         tr("vesk_sdk_str_view_all"), "Books"},
        {"expense_view_all_sheet", expense(), light, ltr, row, "", tr("vesk_sdk_str_reported"), false,
         [](const platform::Inspector& inspector) {
             // The list's own action, below the chart's
             auto actions = inspector.findAll(
                 [](const platform::Node& n) { return n.text() == tr("vesk_sdk_str_view_all"); });
             return *std::ranges::max_element(actions, {}, [](const auto& a) { return a.frame().minY(); });
         }},
        {"expense_detail_sheet", expense(), light, ltr, row, row, tr("vesk_sdk_str_raw_transaction")},
        // A failed load is no month without spending: the chart keeps its loading look under the warning toast.
        {"category_spend_chart_failed_load", categoryChart, light, ltr, failed, "", "", false, {}, "/v1/category/spend"},
        {"category_spend_chart_failed_load_dark", categoryChart, ColorScheme::dark, ltr, failed, "", "", false, {},
         "/v1/category/spend"},
        {"category_spend_chart_failed_load_rtl", categoryChart, light, rtl, failed, "", "", false, {},
         "/v1/category/spend"},
        // The breakdown and the expense screen's transactions, likewise: no "No transactions", no empty list.
        {"breakdown_failed_load", breakdown(0), light, ltr, failed, "", "", false, {}, "/v1/category/spend"},
        {"breakdown_failed_load_dark", breakdown(0), ColorScheme::dark, ltr, failed, "", "", false, {},
         "/v1/category/spend"},
        {"breakdown_failed_load_rtl", breakdown(0), light, rtl, failed, "", "", false, {}, "/v1/category/spend"},
        {"expense_failed_load", expense(), light, ltr, failed, "", "", false, {}, "/v1/transaction"},
        {"expense_failed_load_dark", expense(), ColorScheme::dark, ltr, failed, "", "", false, {}, "/v1/transaction"},
        {"expense_failed_load_rtl", expense(), light, rtl, failed, "", "", false, {}, "/v1/transaction"},
        // The cash-flow screen's figures, likewise: no "0 AED", no empty chart.
        {"cashflow_failed_load", cashflow(), light, ltr, failed, "", "", false, {}, "/v1/cashflow"},
        {"cashflow_failed_load_dark", cashflow(), ColorScheme::dark, ltr, failed, "", "", false, {}, "/v1/cashflow"},
        {"cashflow_failed_load_rtl", cashflow(), light, rtl, failed, "", "", false, {}, "/v1/cashflow"},
    };
    for (const Picture& picture : pictures)
        if (testsupport::drawsPicture(picture.name, pictures)) render(picture);
}

}  // namespace
}  // namespace vesk

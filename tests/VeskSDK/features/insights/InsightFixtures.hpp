#pragma once
// The local back end of the spending-insight tests: the transaction tests' base lookups, records of the insight
// answers made to order.
#include <optional>
#include <string>
#include <vector>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "../transactions/TransactionFixtures.hpp"
#include "VeskSDK/ui/controls/IconButton.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Period.hpp"

namespace vesk::testing {

inline platform::Json brandJson(const std::string& id, std::optional<std::string> name, double amount = -10,
                                int count = 1) {
    platform::Json record = {{"brand_id", id}, {"txn_count", count}, {"amount", amount}};
    if (name) record["brand_name"] = *name;
    return record;
}

// A page of brands "<prefix>0".."<prefix>(count-1)", named after their ids.
inline std::string brandPage(const std::string& prefix, int count, std::optional<std::string> next = std::nullopt) {
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < count; ++i) rows.push_back(brandJson(prefix + std::to_string(i), prefix + std::to_string(i)));
    return envelope(rows, std::move(next));
}

inline platform::Json categorySpendJson(const std::string& id, const std::string& name, double amount, int count = 2) {
    return {{"category_id", id},
            {"category_desc", name},
            {"count", count},
            {"amount", amount},
            {"currency_code", "AED"},
            {"category", {{"categ_id", id}, {"name", name}}}};
}

inline std::string spendAnswer(const platform::Json& rows) { return envelope(platform::Json{{"spend", rows}}); }
// A braced list of rows, also of one row (which a JSON value alone would take for that row itself).
inline std::string spendAnswer(std::initializer_list<platform::Json> rows) {
    platform::Json list = platform::Json::array();
    for (const auto& row : rows) list.push_back(row);
    return spendAnswer(list);
}

// The answer with these rows and their sum as the period's total ("total_spend").
inline std::string spendAnswerWithTotal(const std::vector<platform::Json>& rows) {
    platform::Json list = platform::Json::array();
    double total = 0;
    for (const auto& row : rows) {
        list.push_back(row);
        total += row["amount"].get<double>();
    }
    return envelope(platform::Json{{"spend", list}, {"total_spend", total}});
}

// One March for every gallery: what each category spent, with its icons on the category icon host. The month's
// spending is their sum, `marchSpending`.
inline const std::vector<platform::Json>& marchCategorySpend() {
    static const std::vector<platform::Json> rows = [] {
        std::vector<platform::Json> list = {
            categorySpendJson("c1", "Groceries", -1840.5, 12), categorySpendJson("c2", "Dining", -920, 7),
            categorySpendJson("c3", "Utilities", -640, 1),     categorySpendJson("c4", "Transport", -410.25, 5),
            categorySpendJson("c5", "Shopping", -249.99, 3),   categorySpendJson("c6", "Coffee", -120, 4),
            categorySpendJson("c7", "Books", -36, 1)};
        for (auto& row : list) nameCategoryIcons(row["category"]);
        return list;
    }();
    return rows;
}
inline constexpr double marchSpending = -4216.74;
inline constexpr double marchIncome = 21500;

inline std::string cashflowAnswer(double spend, double income = 1000) {
    return envelope(platform::Json{{"total_spend", spend}, {"total_income", income}});
}

class InsightBackend : public TransactionBackend {
protected:
    InsightBackend() {
        using testsupport::TestAnswer;
        server.on("GET", "/v1/txncategory",
                  TestAnswer{.body = envelope(platform::Json::array({{{"categ_id", "12"}, {"name", "Groceries"}},
                                                                     {{"categ_id", "3"}, {"name", "Dining"}},
                                                                     {{"categ_id", "x"}, {"name", "Other"}},
                                                                     {{"categ_id", "7"}, {"name", "Fuel"}},
                                                                     {{"categ_id", "19"}, {"name", "Misc"}}}))});
        server.on("GET", "/v1/cashflow", TestAnswer{.body = cashflowAnswer(-250)});
        server.on("GET", "/v1/category/spend",
                  TestAnswer{.body = spendAnswer({categorySpendJson("12", "Groceries", -120),
                                                  categorySpendJson("3", "Dining", -80)})});
        server.on("GET", "/v1/brand/spend", TestAnswer{.body = brandPage("b", 3)});
    }

    // Until every load of `model` has ended and published: each holds the view model until then.
    template <class VM>
    void waitIdle(const std::shared_ptr<VM>& model) {
        waitFor([&] { return model.use_count() == 1; });
    }

    std::vector<std::string> targets(std::string_view path) const {
        std::vector<std::string> out;
        for (const auto& request : server.requestsTo(path)) out.push_back(request.target);
        return out;
    }

    const Period march{date("2024-3-1"), date("2024-3-31")};
    const std::string marchQuery = "start_date=2024-3-1&end_date=2024-3-31";
};

// Screens in a headless window over the insight back end.
class InsightScreens : public InsightBackend {
protected:
    // Runs the window until `text` shows.
    void showUntil(FakeWindow& window, const std::string& text) {
        waitFor([&] {
            window.settle();
            return window.inspector.countText(text) > 0;
        });
    }
    // Runs the window until `path` has seen `count` requests; their targets.
    std::vector<std::string> requestsUntil(FakeWindow& window, std::string_view path, std::size_t count) {
        waitFor([&] {
            window.settle();
            return server.requestsTo(path).size() >= count;
        });
        return targets(path);
    }
    // The period header's filter icon, its only icon button.
    void tapFilterIcon(FakeWindow& window) {
        window.inspector.find<IconButton>().tap();
        window.settle();
    }
    void tapText(FakeWindow& window, const std::string& text) {
        window.inspector.findText(text).tap();
        window.settle();
    }
    std::size_t marked(FakeWindow& window, const std::string& symbol) {
        return window.inspector.findAll([&](const platform::Node& n) { return n.accessibilityLabel() == symbol; })
            .size();
    }
    // The texts' top edges, in the order given.
    std::vector<double> tops(FakeWindow& window, const std::vector<std::string>& texts) {
        std::vector<double> out;
        for (const auto& text : texts) out.push_back(window.inspector.findText(text).frame().minY());
        return out;
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    CapturedAnalytics analytics;
};

}  // namespace vesk::testing

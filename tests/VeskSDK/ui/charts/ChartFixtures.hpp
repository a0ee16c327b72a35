#pragma once
// Shared set-ups of the chart tests: spend records made to order, a month of realistic figures, headless windows
// (fixed-width text for layout, real fonts for pictures) and the directory rendered pictures go to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../core/CoreFixtures.hpp"
#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/UI.hpp"
#include "platform/ui/graphics/FixedWidthTextMeasurer.hpp"
#include "support/ReferenceImage.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {

inline CategorySpend category(std::string id, double amount, std::string name = "") {
    CategorySpend c;
    c.categoryID = id;
    c.categoryDesc = name.empty() ? "Category " + id : name;
    c.amount = amount;
    c.count = 3;
    c.category = Category{id, c.categoryDesc, 1.0, "/icons/" + id + ".png", "/icons/" + id + "-dark.png"};
    return c;
}

inline std::vector<CategorySpend> categories(const std::vector<double>& amounts) {
    std::vector<CategorySpend> list;
    for (std::size_t i = 0; i < amounts.size(); ++i) list.push_back(category(std::to_string(i + 1), amounts[i]));
    return list;
}

inline AllCategorySpend spendOf(const std::vector<double>& amounts, std::optional<double> total = std::nullopt) {
    double sum = 0;
    for (double a : amounts) sum += a;
    return AllCategorySpend{categories(amounts), total ? total : std::optional<double>(sum)};
}

inline BrandSpend brand(std::optional<std::string> id, double amount) {
    BrandSpend b = BrandSpend::emptyValue();
    b.brandID = std::move(id);
    b.brandName = "Brand";
    b.amount = amount;
    return b;
}

// A month of a household's spending, as the back end sends it (spending negative).
inline AllCategorySpend monthOfSpending() {
    return AllCategorySpend{std::vector<CategorySpend>{category("12", -4820.50, "Groceries"),
                                                       category("7", -2950, "Rent & utilities"),
                                                       category("3", -1640.25, "Dining out"),
                                                       category("9", -880, "Transport"),
                                                       category("15", -410.75, "Entertainment"),
                                                       category("4", -265, "Health")},
                            -10966.5};
}

inline Cashflow monthOfCashflow() { return Cashflow{-10966.5, 18500, "2024-3-1", "2024-3-31"}; }

inline BudgetSummary monthOfBudget() { return BudgetSummary{12000, 7350, 5800, 48.3}; }

using testsupport::screenshotsDir;

// A headless window at scale 1 whose text is measured by the fixed-width fake (10 pt: 5 wide, 12 high).
// True while some view in the window is disabled: a loading component disables its content until the answer is shown.
inline bool anythingDisabled(platform::Window& window, platform::Inspector& inspector) {
    window.layout();
    return !inspector.findAll([](const platform::Node& n) { return !n.environment().isEnabled; }).empty();
}

struct ChartWindow {
    explicit ChartWindow(platform::AnyView root, platform::Size size = {390, 844},
                         platform::ColorScheme scheme = platform::ColorScheme::light)
        : window(root.font(platform::Font::system(10)), size, 1), inspector(window) {
        window.setTextMeasurer(std::make_shared<platform::FixedWidthTextMeasurer>());
        window.setColorScheme(scheme);
        window.layout();
    }
    // Runs the kit until it has what it asked for (support/SettledRequests.hpp), laying the window out after each
    // turn.
    void settle() { settleUntil([] { return true; }); }
    // Settles the window until `done()` holds, checked only while the kit is at rest.
    void settleUntil(const std::function<bool()>& done) {
        testsupport::settleUntil(done, [&] { window.layout(); });
    }
    platform::Window window;
    platform::Inspector inspector;
};

// English device settings and a fresh default configuration, the set-up of every chart test.
class ChartTest : public ::testing::Test {
protected:
    PinnedDeviceSettings settings;
    std::shared_ptr<Config> config = Config::makeDefault();
};

// The drawn shapes of a window, back to front.
inline std::vector<platform::InspectedView> shapesIn(ChartWindow& window) {
    return window.inspector.findAll([](const platform::Node& n) { return n.typeName() == "Shape"; });
}

}  // namespace vesk::testing

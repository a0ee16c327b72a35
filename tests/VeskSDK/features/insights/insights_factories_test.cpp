// The insight factories of both entry objects: each builds its screen over the entry object's credentials, the
// host's slot builder runs once, the Objective-C twins draw the host's screens around an empty slot, and the chart
// without dates asks for the default period.
#include <gtest/gtest.h>

#include "InsightFixtures.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"
#include "VeskSDK/features/insights/CashflowViewImpl.hpp"
#include "VeskSDK/features/insights/CategorySpendChartImpl.hpp"
#include "VeskSDK/features/insights/ExpenseViewImpl.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/Text.hpp"
#include "support/SettledWindow.hpp"

namespace vesk {
namespace {

using testsupport::TestAnswer;

// A spend row; without a name the category is called "Category <id>".
platform::Json spendRow(const std::string& id, double amount, int count = 1, const std::string& name = "") {
    return testing::categorySpendJson(id, name.empty() ? "Category " + id : name, amount, count);
}


class InsightFactories : public testing::TransactionBackend {
protected:
    InsightFactories() {
        server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(-20, 50)});
        server.on("GET", "/v1/category/spend", TestAnswer{.body = testing::spendAnswer({spendRow("c1", -20)})});
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1})});
    }
    // Lays the window out until every path has been asked for once more than `before` says.
    void loaded(platform::Window& window, const std::map<std::string, std::size_t>& before) {
        waitFor([&] {
            window.layout();
            return std::ranges::all_of(before, [&](const auto& p) { return server.requestsTo(p.first).size() > p.second; });
        });
    }
    std::map<std::string, std::size_t> counts() const {
        std::map<std::string, std::size_t> out;
        for (const char* path : {"/v1/cashflow", "/v1/category/spend", "/v1/transaction"})
            out[path] = server.requestsTo(path).size();
        return out;
    }
};

// Whether two windows draw the same picture, pixel for pixel.
bool sameDrawing(platform::Window& a, platform::Window& b) {
    const platform::Canvas first = a.render();
    const platform::Canvas second = b.render();
    if (first.pixelWidth() != second.pixelWidth() || first.pixelHeight() != second.pixelHeight()) return false;
    for (int y = 0; y < first.pixelHeight(); ++y)
        for (int x = 0; x < first.pixelWidth(); ++x)
            if (!(first.pixelAt(x, y) == second.pixelAt(x, y))) return false;
    return true;
}

TEST_F(InsightFactories, theManagerBuildsEachScreenWithTheHostsSlotOnce) {
    const VeskSDKManager manager(server.baseUrl(), "host.token", "c-1", std::nullopt);
    int slotCalls = 0;
    const auto slot = [&] {
        ++slotCalls;
        return platform::AnyView(platform::Text("HOST VIEW"));
    };
    struct Case {
        const char* name;
        platform::AnyView screen;
        std::vector<std::string> paths;
        bool slot;
    };
    std::vector<Case> cases;
    cases.push_back({"cash flow", manager.CashflowComponent(slot), {"/v1/cashflow"}, true});
    cases.push_back({"expense", manager.ExpenseComponent(slot), {"/v1/transaction", "/v1/category/spend"}, true});
    cases.push_back({"chart", manager.CategorySpendChartComponent(std::nullopt, std::nullopt), {"/v1/category/spend"},
                     false});
    EXPECT_EQ(slotCalls, 2);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = counts();
        platform::Window window(c.screen, {390, 1400}, 1);
        std::map<std::string, std::size_t> awaited;
        for (const auto& path : c.paths) awaited[path] = before.at(path);
        loaded(window, awaited);
        for (const auto& path : c.paths)
            EXPECT_EQ(server.requestsTo(path).back().header("Authorization"), "Bearer host.token") << path;
        EXPECT_EQ(platform::Inspector(window).countText("HOST VIEW"), c.slot ? 1u : 0u);
    }
    EXPECT_EQ(slotCalls, 2);  // never again on a redraw
    // Without dates the chart asks for the default period.
    EXPECT_EQ(server.requestsTo("/v1/category/spend").back().query(), "start_date=2024-1-1&end_date=2024-1-15&is_spend=true");
}

TEST_F(InsightFactories, theObjectiveCTwinsHostTheSameScreensWithEmptySlots) {
    // The last entry object made for the customer holds the token every request sends: the twin's.
    const VeskSDKManager host(server.baseUrl(), "host.token", "c-1", std::nullopt);
    const VeskSDKObjcManager manager(server.baseUrl(), "objc.token", "c-1", std::nullopt);
    const auto empty = [] { return platform::AnyView(platform::EmptyView()); };
    const auto filled = [] { return platform::AnyView(platform::Text("HOST VIEW")); };
    struct Case {
        const char* name;
        std::unique_ptr<platform::HostingController> twin;
        platform::AnyView withEmptySlot, withFilledSlot;
    };
    std::vector<Case> cases;
    cases.push_back({"cash flow", manager.CashflowComponent(), host.CashflowComponent(empty), host.CashflowComponent(filled)});
    cases.push_back({"expense", manager.ExpenseComponent(), host.ExpenseComponent(empty), host.ExpenseComponent(filled)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Window& twin = c.twin->window();
        twin.setScale(1);
        platform::Window withEmptySlot(c.withEmptySlot, twin.size(), 1);
        platform::Window withFilledSlot(c.withFilledSlot, twin.size(), 1);
        for (platform::Window* window : {&twin, &withEmptySlot, &withFilledSlot}) testsupport::settleWindow(*window);
        // The twin draws what the host's screen draws around an empty slot, and differs from a filled one.
        EXPECT_TRUE(sameDrawing(twin, withEmptySlot));
        EXPECT_FALSE(sameDrawing(twin, withFilledSlot));
        EXPECT_EQ(platform::Inspector(twin).countText("HOST VIEW"), 0u);
    }
    EXPECT_EQ(server.requestsTo("/v1/cashflow").back().header("Authorization"), "Bearer objc.token");
    const auto chart = manager.CategorySpendChartComponent("2024-3-1", std::nullopt);
    testsupport::settleWindow(chart->window());
    EXPECT_EQ(platform::Inspector(chart->window()).count<CategorySpendChartImpl>(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/category/spend").back().query(), "start_date=2024-3-1&end_date=2024-1-15&is_spend=true");
}

}  // namespace
}  // namespace vesk

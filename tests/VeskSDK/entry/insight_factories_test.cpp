// The spending-insight factories of both entry objects: each builds its screen over the entry object's
// configuration and credentials, for the period it was given (the charts) or the default one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"
#include "VeskSDK/features/insights/BrandListViewImpl.hpp"
#include "VeskSDK/features/insights/BrandTrendChart.hpp"
#include "VeskSDK/features/insights/BrandTrendsViewImpl.hpp"
#include "VeskSDK/features/insights/CategoryTrendChart.hpp"
#include "VeskSDK/features/insights/CategoryTrendViewImpl.hpp"
#include "platform/ui/Inspector.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk {
namespace {

using testsupport::TestAnswer;

struct Factory {
    const char* name;
    std::function<platform::AnyView(const VeskSDKManager&)> make;
    std::function<std::unique_ptr<platform::HostingController>(const VeskSDKObjcManager&)> makeHosted;
    std::string type;  // the screen's type, as the inspector names it
    std::string path;  // a request the screen sends at once
    std::string query;  // what that request's query starts with: the period asked for
    std::string title = {};  // the key of the title a screen that is not embedded shows; empty for a chart
};

template <class T>
std::string typeName() {
    return platform::demangledTypeName(typeid(T));
}

// The window hosts the factory's screen, not embedded: a screen shows its title.
void expectScreen(platform::Window& window, const Factory& f) {
    const platform::Inspector inspector(window);
    EXPECT_EQ(inspector.countType(f.type), 1u);
    if (!f.title.empty()) {
        EXPECT_EQ(inspector.countText(tr(f.title)), 1u) << f.title;
    }
}

TEST(InsightFactories, buildTheirScreensOverTheEntryObjectsCredentials) {
    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    testing::ManualTime time;
    testsupport::TestServer server;
    server.setDefaultAnswer(TestAnswer{.body = R"({"message":"ok"})"});
    const std::string march = "start_date=2024-3-1&end_date=2024-3-31";
    // Built without a period: the month so far on the pinned clock.
    const std::string monthSoFar = "start_date=2024-1-1&end_date=2024-1-15";
    const Factory factories[] = {
        {"CategoryTrendsComponent", [](const auto& m) { return m.CategoryTrendsComponent(); },
         [](const auto& m) { return m.CategoryTrendsComponent(); }, typeName<CategoryTrendViewImpl>(),
         "/v1/category/spend", monthSoFar, "vesk_sdk_str_categories_trends"},
        {"CategoryTrendChartComponent", [](const auto& m) { return m.CategoryTrendChartComponent("2024-3-1", "2024-3-31"); },
         [](const auto& m) { return m.CategoryTrendChartComponent("2024-3-1", "2024-3-31"); },
         typeName<CategoryTrendChart>(), "/v1/category/spend", march},
        {"BrandListComponent", [](const auto& m) { return m.BrandListComponent(); },
         [](const auto& m) { return m.BrandListComponent(); }, typeName<BrandListViewImpl>(), "/v1/brand/spend",
         monthSoFar},
        {"BrandTrendsComponent", [](const auto& m) { return m.BrandTrendsComponent(); },
         [](const auto& m) { return m.BrandTrendsComponent(); }, typeName<BrandTrendsViewImpl>(), "/v1/cashflow",
         monthSoFar, "vesk_sdk_str_brand_trends"},
        {"BrandTrendChartComponent", [](const auto& m) { return m.BrandTrendChartComponent("2024-3-1", "2024-3-31"); },
         [](const auto& m) { return m.BrandTrendChartComponent("2024-3-1", "2024-3-31"); },
         typeName<BrandTrendChart>(), "/v1/brand/spend", march},
    };
    // The last entry object made holds the token every request sends: each is checked while it is the last.
    const VeskSDKManager manager(server.baseUrl(), "host.token", "c-1", std::nullopt);
    for (const Factory& f : factories) {
        SCOPED_TRACE(f.name);
        const std::size_t before = server.requestsTo(f.path).size();
        platform::Window window(f.make(manager), {390, 844}, 1);
        testsupport::settleUntil([&] { return server.requestsTo(f.path).size() > before; }, [&] { window.layout(); });
        const auto request = server.requestsTo(f.path).back();
        EXPECT_EQ(request.header("Authorization"), "Bearer host.token");
        EXPECT_TRUE(request.query().starts_with(f.query)) << request.target;
        expectScreen(window, f);
    }
    const VeskSDKObjcManager objcManager(server.baseUrl(), "objc.token", "c-2", std::nullopt);
    for (const Factory& f : factories) {
        SCOPED_TRACE(f.name);
        const std::size_t before = server.requestsTo(f.path).size();
        const auto hosted = f.makeHosted(objcManager);
        testsupport::settleUntil([&] { return server.requestsTo(f.path).size() > before; },
                                 [&] { hosted->window().layout(); });
        EXPECT_EQ(server.requestsTo(f.path).back().header("Authorization"), "Bearer objc.token");
        EXPECT_TRUE(server.requestsTo(f.path).back().query().starts_with(f.query)) << server.requestsTo(f.path).back().target;
        expectScreen(hosted->window(), f);
    }
}

// A chart date from the host that does not read as a day leaves its end open and is told to the host's error
// logger, once per text; an absent date is no fault.
TEST(InsightFactories, aChartDateThatIsNoDayIsToldToTheHost) {
    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    testing::ManualTime time;
    testing::ErrorCapture errors;
    const VeskSDKManager manager("http://127.0.0.1:9", "host.token", "c-1", std::nullopt);
    struct Case {
        std::optional<std::string> start, end;
        std::vector<std::string> told;  // the texts told of
    };
    const Case cases[] = {
        {"2024-3-1", "2024-3-31", {}},
        {std::nullopt, std::nullopt, {}},
        {"2024-13-1", "2024-3-31", {"2024-13-1"}},
        {"2024-3-1", "31/3/2024", {"31/3/2024"}},
        {"March", "2024-3-31x", {"March", "2024-3-31x"}},
    };
    const std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)> charts[] = {
        [&](auto start, auto end) { (void)manager.CashflowChartComponent(start, end); },
        [&](auto start, auto end) { (void)manager.CategorySpendChartComponent(start, end); },
        [&](auto start, auto end) { (void)manager.CategoryTrendChartComponent(start, end); },
        [&](auto start, auto end) { (void)manager.BrandTrendChartComponent(start, end); },
    };
    for (const Case& c : cases) {
        for (const auto& chart : charts) {
            SCOPED_TRACE(c.start.value_or("-") + " / " + c.end.value_or("-"));
            errors.clear();
            chart(c.start, c.end);
            const auto told = errors.errors();
            ASSERT_EQ(told.size(), c.told.size());
            for (std::size_t i = 0; i < told.size(); ++i) {
                EXPECT_NE(dynamic_cast<const VeskError::DataValidationError*>(told[i].get()), nullptr);
                EXPECT_EQ(told[i]->message(), tr("vesk_sdk_str_data_validation_failed"));
                EXPECT_NE(told[i]->underlyingDescription().find("\"" + c.told[i] + "\""), std::string::npos)
                    << told[i]->underlyingDescription();
            }
        }
    }
}

}  // namespace
}  // namespace vesk

// The brand list over a local back end: rows and paging as the reader scrolls, placeholders while a page loads,
// the empty state, a brand's transactions in a sheet, and its analytics.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/BoundScreen.hpp"
#include "InsightFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/insights/BrandListViewImpl.hpp"
#include "VeskSDK/features/insights/BrandTile.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/ui/foundation/EmptyState.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "platform/ui/ScrollView.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::brandPage;
using testing::envelope;
using testsupport::TestAnswer;

class BrandListScreen : public testing::InsightScreens {
protected:
    BrandListViewImpl screen() const { return BrandListViewImpl(config, credentials(), march); }
    std::string page(int n) const { return "/v1/brand/spend?" + marchQuery + "&page=" + std::to_string(n); }
    // Drags the list up by a screenful.
    void scrollDown(testing::FakeWindow& window) {
        window.window.scroll({195, 600}, {0, 300});
        window.settle();
    }
};

TEST_F(BrandListScreen, pagesAsTheLastRowComesIntoViewWithPlaceholdersMeanwhile) {
    testing::AnswerGate gate;
    server.on("GET", page(1), TestAnswer{.body = brandPage("a", 20, "more")});
    server.on("GET", page(2), gate.holding(TestAnswer{.body = brandPage("b", 12)}));
    testing::FakeWindow window(screen());
    showUntil(window, "a0");
    EXPECT_EQ(targets("/v1/brand/spend").size(), 1u);  // the last row is out of view
    const std::string placeholder = MockData::brands().front().title();
    waitFor([&] {
        scrollDown(window);
        return server.requestsTo("/v1/brand/spend").size() == 2 && window.inspector.countText(placeholder) > 0;
    });
    EXPECT_EQ(targets("/v1/brand/spend").back(), page(2));
    gate.open();
    waitFor([&] {
        scrollDown(window);
        return window.inspector.countText("b11") == 1;
    });
    EXPECT_EQ(window.inspector.countText(placeholder), 0u);
    EXPECT_EQ(targets("/v1/brand/spend").size(), 2u);  // the second page announced no further one
}

TEST_F(BrandListScreen, aLaterPageThatFailsIsAskedForAgainWhenTheLastRowComesBackIntoView) {
    server.on("GET", page(1), TestAnswer{.body = brandPage("a", 20, "more")});
    server.on("GET", page(2), TestAnswer{.dropConnection = true});
    testing::FakeWindow window(screen());
    showUntil(window, "a0");
    waitFor([&] {
        scrollDown(window);
        return server.requestsTo("/v1/brand/spend").size() == 2;
    });
    // The failed page added nothing and ended nothing: its placeholders go, the last row stays the last.
    const std::string placeholder = MockData::brands().front().title();
    waitFor([&] {
        window.settle();
        return window.inspector.countText(placeholder) == 0;
    });
    EXPECT_EQ(window.inspector.countText("a19"), 1u);
    server.on("GET", page(2), TestAnswer{.body = brandPage("b", 2)});
    window.window.scroll({195, 300}, {0, -2000});  // back to the top, then down again
    window.settle();
    waitFor([&] {
        scrollDown(window);
        return window.inspector.countText("b1") == 1;
    });
    const auto asked = targets("/v1/brand/spend");
    EXPECT_EQ(asked, (std::vector<std::string>{page(1), page(2), page(2)}));
}

// With the end of the list on screen after a page failed (a later page under the rows, or the first page under the
// loading look), each scroll or drag towards the end asks for that page once more, and redraws ask for nothing.
TEST_F(BrandListScreen, aFailedPageIsAskedOnceMoreForEachScrollAtTheEndOfTheList) {
    const TestAnswer down{.status = 500, .body = R"({"message":"down"})"};
    const std::string placeholder = MockData::brands().front().title();
    struct Case {
        const char* name;
        int failing;  // the page that fails twice before it arrives
        const char* shownOnceArrived;
    };
    for (const Case& c : {Case{"a later page", 2, "b1"}, Case{"the first page", 1, "a2"}}) {
        SCOPED_TRACE(c.name);
        server.on("GET", page(1), TestAnswer{.body = brandPage("a", 3, "more")});
        server.on("GET", page(2), TestAnswer{.body = brandPage("b", 2)});
        // Once the first page arrives it announces no further page: no ask follows the owed ones.
        const std::string good = c.failing == 1 ? brandPage("a", 3) : brandPage("b", 2);
        server.onInTurn("GET", page(c.failing), {down, down, TestAnswer{.body = good}});
        const std::size_t before = targets("/v1/brand/spend").size();
        auto live = std::make_shared<std::optional<BrandListViewImpl>>();
        testing::FakeWindow window(testing::BoundScreen<BrandListViewImpl>(screen(), live));
        const auto model = [&] { return (*live)->viewModel.wrappedValue(); };
        const auto asked = [&] {
            for (int redraw = 0; redraw < 3; ++redraw) {
                time.runUntilIdle();
                window.settle();
            }
            const auto all = targets("/v1/brand/spend");
            return std::size_t(std::count(all.begin() + std::ptrdiff_t(before), all.end(), page(c.failing)));
        };
        waitFor([&] {
            window.settle();
            return *model()->failedLoads == 1 && !model()->spendPerBrand.busy();
        });
        EXPECT_EQ(asked(), 1u);
        // A failed first page leaves the loading look's placeholder rows, a failed later page the rows before it.
        EXPECT_EQ(window.inspector.countText(placeholder), c.failing == 1 ? 3u : 0u);
        EXPECT_EQ(window.inspector.countText("a2"), c.failing == 1 ? 0u : 1u);
        window.window.scroll({195, 600}, {0, 40});
        EXPECT_EQ(asked(), 2u);
        EXPECT_EQ(*model()->failedLoads, 2);
        window.window.scroll({195, 600}, {0, -40});  // towards the start: no ask
        EXPECT_EQ(asked(), 2u);
        window.window.drag({195, 600}, {195, 500});
        EXPECT_EQ(asked(), 3u);
        // Only the owed page was asked for, and its third answer shows.
        const auto all = targets("/v1/brand/spend");
        std::vector<std::string> expected = {page(1)};
        expected.insert(expected.end(), 3 - (c.failing == 1 ? 1 : 0), page(c.failing));
        EXPECT_EQ(std::vector<std::string>(all.begin() + std::ptrdiff_t(before), all.end()), expected);
        showUntil(window, c.shownOnceArrived);
    }
}

// The same loading look as after a failed first page: its placeholder rows, neither a brand nor the empty state.
TEST_F(BrandListScreen, whileTheFirstPageLoadsItShowsNeitherRowsNorTheEmptyState) {
    testing::AnswerGate gate;
    server.on("GET", "/v1/brand/spend", gate.holding(TestAnswer{.body = brandPage("a", 2)}));
    testing::FakeWindow window(screen());
    requestsUntil(window, "/v1/brand/spend", 1);
    window.settle();
    const std::string placeholder = MockData::brands().front().title();
    EXPECT_EQ(window.inspector.countText(placeholder), 3u);
    EXPECT_EQ(window.inspector.countText("a0"), 0u);
    EXPECT_EQ(window.inspector.count<EmptyState>(), 0u);
    gate.open();
    showUntil(window, "a1");
}

TEST_F(BrandListScreen, noBrandsShowsTheEmptyStateWithoutAButton) {
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array())});
    testing::FakeWindow window(screen());
    showUntil(window, tr("vesk_sdk_str_no_brands"));
    EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_change_filters")), 0u);
}

TEST_F(BrandListScreen, aBrandsTransactionsOpenOnceAndCloseWithTheirEvents) {
    server.on("GET", "/v1/brand/spend",
              TestAnswer{.body = envelope(Json::array({testing::brandJson("c", "Cafe"),
                                                       testing::brandJson("n", std::nullopt)}))});
    server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1})});
    testing::FakeWindow window(screen());
    showUntil(window, "Cafe");
    tapText(window, "Cafe");
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    EXPECT_EQ(requestsUntil(window, "/v1/transaction", 1).front(),
              "/v1/transaction?" + marchQuery + "&page=1&is_spend=true&brand_id=c");
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());
    // The nameless brand: an empty tap value, no value on its sheet's events.
    auto tiles = window.inspector.findAll(
        [](const platform::Node& n) { return n.typeName() == platform::demangledTypeName(typeid(BrandTile)); });
    ASSERT_EQ(tiles.size(), 2u);
    tiles.back().tap();
    window.settle();
    ASSERT_TRUE(window.inspector.dismissTopSheet());
    window.settle();

    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& e : analytics.events) {
        if (e.at("event").starts_with("brand_list_"))
            seen.emplace_back(e.at("event"), e.at("value"));
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"brand_list_initialized", ""},
        {"brand_list_brand_tile_tapped", "Cafe"},
        {"brand_list_brand_transaction_modal_launched", "Cafe"},
        {"brand_list_brand_transaction_modal_close_button_tapped", "Cafe"},
        {"brand_list_brand_transaction_modal_closed", "Cafe"},
        {"brand_list_brand_tile_tapped", ""},
        {"brand_list_brand_transaction_modal_launched", ""},
        {"brand_list_brand_transaction_modal_closed", ""},
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace vesk

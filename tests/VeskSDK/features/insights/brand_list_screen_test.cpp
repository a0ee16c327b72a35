// The brand list over a local back end: rows and paging as the reader scrolls, placeholders while a page loads,
// the empty state, a brand's transactions in a sheet, and its analytics.
#include <gtest/gtest.h>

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

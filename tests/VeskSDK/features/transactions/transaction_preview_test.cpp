// The transaction list's preview sheet: what it stages for the list when the detail screen saves, how it closes,
// and its events carrying the row's position.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionPreview.hpp"

namespace vesk {
namespace {

// The list screen's preview state.
struct PreviewState {
    platform::State<std::optional<TransactionPreviewMeta>> staged{std::nullopt};
    platform::State<std::optional<std::int64_t>> index{std::nullopt};
    platform::State<std::optional<VeskTransaction>> update{std::nullopt};
};

TEST(TransactionPreviewSheet, stagesOnlyTheLastEditAndClosesByClearingItsItem) {
    testing::CapturedAnalytics analytics;
    TransactionPreviewMeta meta{.index = 3};
    meta.transaction.id = 42;
    PreviewState state;
    state.staged.set(meta);
    const TransactionPreview preview(meta, Config::makeDefault(), {}, state.staged.binding(), state.index.binding(),
                                     state.update.binding());
    VeskTransaction first = meta.transaction, second = meta.transaction;
    first.userNote = "first";
    second.userNote = "second";
    preview.update(first);
    preview.update(second);
    EXPECT_EQ(state.index.get(), 3);
    EXPECT_EQ(state.update.get(), second);
    EXPECT_TRUE(state.staged->has_value());  // the list keeps its row while the sheet is up

    preview.dismiss();
    EXPECT_FALSE(state.staged->has_value());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].at("event"), "transaction_list_transaction_detail_modal_close_button_tapped");
    EXPECT_EQ(analytics.events[0].at("component"), "transaction_list");
    EXPECT_EQ(analytics.events[0].at("value"), "3");
}

}  // namespace
}  // namespace vesk

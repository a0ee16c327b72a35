// The transaction list's preview sheet: what it stages for the list when the detail screen saves, how it closes,
// and its events carrying the row's position.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionPreview.hpp"

namespace vesk {
namespace {

using testsupport::TestAnswer;

// The list screen's preview state.
struct PreviewState {
    platform::State<std::optional<TransactionPreviewMeta>> staged{std::nullopt};
    platform::State<std::optional<std::int64_t>> index{std::nullopt};
    platform::State<std::optional<VeskTransaction>> update{std::nullopt};
};

// Two edits in a row must leave only the second in `update`, with `index` set to the row's
// position 3 taken from `meta.index`. `dismiss` must then clear `staged` and send exactly one
// close-button event whose value is that position as text.
TEST(TransactionPreviewSheet, stagesOnlyTheLastEditAndClosesByClearingItsItem) {
    testing::CapturedAnalytics analytics;
    TransactionPreviewMeta meta{.index = 3};
    meta.transaction.id = 42;
    // `staged` is set before the preview is built, as the list does when a row is opened, so that
    // `dismiss` has something to clear.
    PreviewState state;
    state.staged.set(meta);
    const TransactionPreview preview(meta, Config::makeDefault(), {}, state.staged.binding(), state.index.binding(),
                                     state.update.binding());
    VeskTransaction first = meta.transaction, second = meta.transaction;
    first.userNote = "first";
    second.userNote = "second";
    // Both calls write into the same `index` and `update` bindings, so the second overwrites the
    // first rather than queueing behind it.
    preview.update(first);
    preview.update(second);
    EXPECT_EQ(state.index.get(), 3);
    EXPECT_EQ(state.update.get(), second);
    EXPECT_TRUE(state.staged->has_value());  // the list keeps its row while the sheet is up

    preview.dismiss();
    EXPECT_FALSE(state.staged->has_value());
    // The count of one also shows that neither construction nor the two `update` calls sent any
    // event.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].at("event"), "transaction_list_transaction_detail_modal_close_button_tapped");
    EXPECT_EQ(analytics.events[0].at("component"), "transaction_list");
    EXPECT_EQ(analytics.events[0].at("value"), "3");
}

// Shows the preview while the item is set, as the list's item sheet does.
struct PreviewHost : platform::View<PreviewHost> {
    PreviewHost(std::shared_ptr<Config> config, VeskAuthCredentials credentials, std::shared_ptr<PreviewState> probe)
        : config(std::move(config)), credentials(std::move(credentials)), probe(std::move(probe)) {}

    std::shared_ptr<Config> config;
    VeskAuthCredentials credentials;
    std::shared_ptr<PreviewState> probe;
    platform::State<std::optional<TransactionPreviewMeta>> staged{std::nullopt};

    // Each render points the probe's `staged` at the host's own state, which is how the test's
    // `state->staged.set` reaches the host.
    platform::AnyView body() const {
        probe->staged = staged;
        // Returning an empty view when nothing is staged is what removes the detail screen from
        // the window.
        if (!staged.get()) return platform::EmptyView();
        // Handing over the host's own `staged` binding means the preview's close clears the same
        // state that decides whether it is drawn.
        return TransactionPreview(*staged.get(), config, credentials, staged.binding(), probe->index.binding(),
                                  probe->update.binding());
    }
};

class TransactionPreviewOnScreen : public testing::TransactionBackend {};

TEST_F(TransactionPreviewOnScreen, showsTheRowsDetailAndReportsItsComingAndGoingWithTheRowsPosition) {
    // The detail screen loads the record by id, so the stub answers for 42, the id put into
    // `meta.transaction`.
    server.on("GET", "/v1/transaction/42/", TestAnswer{.body = testing::envelope(testing::transactionJson(42))});
    testing::CapturedAnalytics analytics;
    auto state = std::make_shared<PreviewState>();
    testing::FakeWindow window(PreviewHost(Config::makeDefault(), credentials(), state));
    TransactionPreviewMeta meta{.index = 3};
    meta.transaction.id = 42;
    state->staged.set(meta);
    // Settling lets the render and the detail fetch finish before the inspector counts views.
    window.settle();
    EXPECT_EQ(window.inspector.count<TransactionDetailViewImpl>(), 1u);
    // Clearing the item from outside, rather than through `dismiss`, is expected to report
    // "closed" and not "close_button_tapped".
    state->staged.set(std::nullopt);
    window.settle();
    EXPECT_EQ(window.inspector.count<TransactionDetailViewImpl>(), 0u);
    // Only the list's own events are kept, so any events from the detail screen do not affect the
    // comparison.
    std::vector<std::pair<std::string, std::string>> own;
    for (const auto& e : analytics.events)
        if (e.at("component") == "transaction_list") own.emplace_back(e.at("event"), e.at("value"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"transaction_list_transaction_detail_modal_launched", "3"},
        {"transaction_list_transaction_detail_modal_closed", "3"},
    };
    EXPECT_EQ(own, expected);
    settle();
}

}  // namespace
}  // namespace vesk

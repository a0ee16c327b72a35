// A goal's transfers list over a local back end: newest first at the start, the sort buttons with their events,
// the search, the close row of an embedded list, and a failed read (placeholder rows, told once).
#include <gtest/gtest.h>

#include <algorithm>

#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "GoalFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goals/GoalTransactionListView.hpp"
#include "VeskSDK/features/goals/GoalTxTile.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::goalEnvelope;
using testing::goalJson;
using testsupport::TestAnswer;

// The goal's transfers are recorded in the order March 100, January -500 (savings), February 7.
// Neither record order nor amount order matches date order, so each order below is told apart.
class GoalTransactionList : public testing::GoalBackend {
protected:
    GoalTransactionList() {
        // Timestamps with no fraction, with .5 and with .25 are all readable dates.
        server.on("GET", "/v1/goal/42",
                  TestAnswer{.body = goalEnvelope(goalJson(
                                 42, {{"transfers", Json::array({
                                                        {{"type", "goals"}, {"amount", 100}, {"timestamp", "2024-03-05T09:41:00Z"}},
                                                        {{"type", "savings"}, {"amount", -500}, {"timestamp", "2024-01-05T09:41:00.5Z"}},
                                                        {{"type", "goals"}, {"amount", 7}, {"timestamp", "2024-02-05T09:41:00.25Z"}},
                                                    })}}))});
    }
    GoalTransactionListView list(bool embedded, std::function<void()> onDismiss) const {
        return GoalTransactionListView(42, config, credentials(), embedded, std::move(onDismiss),
                                       testing::pageMeta("goal_detail"));
    }
    // Transfers are told apart by amount, and a missing one counts as 0.
    static std::vector<double> amounts(const GoalTransactionListView& view) {
        std::vector<double> out;
        for (const Transfer& t : view.transfers()) out.push_back(t.amount.value_or(0));
        return out;
    }

    // Pinned so rows read "Mar 5, 2024 | 9:41 AM": the 09:41Z time is shown as written, not moved
    // to the zone.
    testing::PinnedDeviceSettings english{"en_US", "gregorian", "Asia/Dubai"};
    std::shared_ptr<Config> config = Config::makeDefault();
};

TEST_F(GoalTransactionList, startsNewestFirstAndSortsByTheTappedButton) {
    testing::CapturedAnalytics analytics;
    testing::FakeWindow window(list(false, nullptr));
    // The read is asynchronous, so the window is settled on every check until the three rows
    // exist.
    waitFor([&] {
        window.settle();
        return window.inspector.count<GoalTxTile>() == 3;
    });
    // The rows' dates from top to bottom.
    const auto order = [&] {
        std::vector<std::pair<double, std::string>> rows;
        // A date counts only when exactly one row shows it, and then its row's top edge and its
        // month are kept.
        for (const char* date : {"Jan 5, 2024 | 9:41 AM", "Feb 5, 2024 | 9:41 AM", "Mar 5, 2024 | 9:41 AM"})
            if (window.inspector.countText(date) == 1)
                rows.emplace_back(window.inspector.findText(date).frame().minY(), std::string(date).substr(0, 3));
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> months;
        for (const auto& row : rows) months.push_back(row.second);
        return months;
    };
    const auto tap = [&](const std::string& text) {
        window.inspector.findText(text).tap();
        window.settle();
    };
    // Newest first at the start.
    EXPECT_EQ(order(), (std::vector<std::string>{"Mar", "Feb", "Jan"}));
    tap(tr("vesk_sdk_str_amount"));
    EXPECT_EQ(order(), (std::vector<std::string>{"Feb", "Mar", "Jan"}));  // 7, 100, -500
    // A second tap on the same button turns it around: -500, 100, 7.
    tap(tr("vesk_sdk_str_amount"));
    EXPECT_EQ(order(), (std::vector<std::string>{"Jan", "Mar", "Feb"}));
    // Switching to date starts ascending, even though the date order began descending.
    tap(tr("vesk_sdk_str_date"));
    EXPECT_EQ(order(), (std::vector<std::string>{"Jan", "Feb", "Mar"}));

    std::vector<std::string> taps;
    for (const auto& e : analytics.events)
        if (e.at("event").ends_with("_sort_button_tapped")) taps.push_back(e.at("event") + "=" + e.at("value"));
    // Each tap reports its variable and the direction it set, in tap order.
    EXPECT_EQ(taps, (std::vector<std::string>{"goal_transaction_list_amount_sort_button_tapped=ascending",
                                              "goal_transaction_list_amount_sort_button_tapped=descending",
                                              "goal_transaction_list_date_sort_button_tapped=ascending"}));
}

TEST_F(GoalTransactionList, searchesTheTypeAndTheShownDate) {
    GoalTransactionListView view = list(false, nullptr);
    // Works on the view and its model without a window, once the goal is shown.
    waitFor([&] { return view.viewModel->shownGoal().has_value(); });
    // The default date order, newest first: March 100, February 7, January -500.
    EXPECT_EQ(amounts(view), (std::vector<double>{100, 7, -500}));
    // Date is the active order and not ascending. Amount, not in use, has no state.
    EXPECT_EQ(view.sortState("date"), false);
    EXPECT_EQ(view.sortState("amount"), std::nullopt);
    // "FEB" matches the shown "Feb 5, 2024 …" in any case.
    view.searchQuery.set("FEB");
    EXPECT_EQ(amounts(view), (std::vector<double>{7}));
    view.searchQuery.set("savings");
    EXPECT_EQ(amounts(view), (std::vector<double>{-500}));
    // Sorting while filtered still applies once the query is cleared: 7, 100, -500 by magnitude.
    view.sortTapped("amount", true);
    view.searchQuery.set("");
    EXPECT_EQ(amounts(view), (std::vector<double>{7, 100, -500}));
}

TEST_F(GoalTransactionList, aRowKeepsItsStateWithItsTransferWhenTheOrderMovesIt) {
    server.on("GET", "/v1/goal/42",
              TestAnswer{.body = goalEnvelope(goalJson(
                             42, {{"transfers", Json::array({
                                                    {{"type", "goals"}, {"amount", 2500}, {"timestamp", "2024-03-05T09:41:00Z"}},
                                                    {{"type", "goals"}, {"amount", 1200}, {"timestamp", "2024-01-05T09:41:00Z"}},
                                                })}}))});
    testing::FakeWindow window(list(false, nullptr));
    waitFor([&] {
        window.settle();
        return window.inspector.count<GoalTxTile>() == 2;
    });
    // Joins the pieces amountPieces gives for an AED amount under the configured structure, in its
    // compact or full form.
    const auto amountText = [&](double amount, bool compact) {
        std::string text;
        for (const std::string& piece : amountPieces(amount, tr("vesk_sdk_str_aed"), *config->global->structure, compact))
            text += piece;
        return text;
    };
    // If both forms were equal, the checks below could not tell a tapped row from an untapped one.
    ASSERT_NE(amountText(2500, true), amountText(2500, false));
    // The newest, 2,500, is tapped to its full form at the top, then moved below 1,200 by the amount order.
    window.inspector.findText(amountText(2500, true)).tap();
    window.settle();
    EXPECT_EQ(window.inspector.countText(amountText(2500, false)), 1u);
    // Ascending by amount, 1200 now comes before 2500.
    window.inspector.findText(tr("vesk_sdk_str_amount")).tap();
    window.settle();
    // The full form moved with the 2,500 transfer.
    EXPECT_EQ(window.inspector.countText(amountText(2500, false)), 1u);
    // 1200, now at the top where the tapped row was, is still compact.
    EXPECT_EQ(window.inspector.countText(amountText(1200, true)), 1u);
}

// A goal that cannot be read is no goal without transfers: placeholder rows stay under the loading look, the customer
// is told once, and the list opened again reads the goal again.
TEST_F(GoalTransactionList, aFailedReadKeepsPlaceholderRowsAndReopeningReadsAgain) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    const std::string newest = "Mar 5, 2024 | 9:41 AM";
    // The first read fails and the second answers with one transfer, so only reopening can show
    // it.
    server.onInTurn("GET", "/v1/goal/42",
                    std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"},
                                            {.body = goalEnvelope(goalJson(
                                                 42, {{"transfers", Json::array({{{"type", "goals"},
                                                                                   {"amount", 100},
                                                                                   {"timestamp", "2024-03-05T09:41:00Z"}}})}}))}});
    {
        // Scoped so this window is gone before the list is opened again.
        testing::FakeWindow window(list(false, nullptr));
        waitFor([&] {
            window.settle();
            return window.inspector.countText(failed) > 0;
        });
        // Placeholder tiles, never an empty list, stand in for the goal that could not be read.
        EXPECT_EQ(window.inspector.count<GoalTxTile>(), std::size_t(GoalTransactionListView::placeholderRows));
        EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);
        EXPECT_EQ(window.inspector.countText(failed), 1u);
    }
    // A new list makes its own read and gets the second answer.
    testing::FakeWindow reopened(list(false, nullptr));
    waitFor([&] {
        reopened.settle();
        return reopened.inspector.countText(newest) == 1;
    });
    EXPECT_EQ(reopened.inspector.count<GoalTxTile>(), 1u);
    EXPECT_EQ(reopened.inspector.count<RedactedMask>(), 0u);
}

TEST_F(GoalTransactionList, aFailedLoadIsToldOnce) {
    // The shared check gets a way to set the goal's answer, a factory for the list, and a runner
    // on the main queue.
    testing::expectFailedLoadsToldOnce<GoalTransactionListView>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/goal/42", answer); },
        [this] { return list(false, nullptr); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

TEST_F(GoalTransactionList, anEmbeddedListClosesThroughItsCallerOnly) {
    int closed = 0;
    testing::FakeWindow window(list(true, [&] { ++closed; }));
    window.settle();
    // In an embedded list, the close control calls onDismiss.
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_EQ(closed, 1);

    testing::FakeWindow without(list(true, nullptr));
    without.settle();
    // With no caller to close through, the close control is disabled.
    EXPECT_FALSE(without.inspector.findAccessibilityLabel("close").isEnabled());
}

}  // namespace
}  // namespace vesk

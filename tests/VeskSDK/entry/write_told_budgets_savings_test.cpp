// Where the outcome of a budget or savings plan write is told once the screen that sent it has gone (the host closed
// it while the write was on its way): by the screen showing the same record now, in its own toast, else by the host's
// notifier; once either way. No process-wide notifier is installed while a screen shows the record, so a toast on it
// is that screen's telling and nobody else's.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {
namespace {

// What the screens over a row's record say of its write: done (none: nothing), and refused. A budget set from a form
// of the host's that has gone is said with its amount, by the form over the budget or by the host's notifier.
struct Told {
    std::string row;
    std::optional<std::string> done;
    std::string refused;
};

class WriteToldWhereTheCustomerIs : public testsupport::KitTest {
protected:
    CleanSharedState cleanState;
    PinnedDeviceSettings settings;
    ManualTime time;
    testsupport::TestServer server;
    std::optional<VeskSDKManager> manager;
};

TEST_F(WriteToldWhereTheCustomerIs, AWriteWhoseScreenWentIsToldOnceByTheScreenOverItsRecordElseByTheHost) {
    const std::string budgetsNotUpdated = tr("vesk_sdk_str_budgets_not_updated");
    const std::string planUpdated = tr("vesk_sdk_str_plan_updated_successfully");
    const std::string planNotUpdated = tr("vesk_sdk_str_network_request_failed");
    const std::string budgetSetTo12 =
        trNamed("vesk_sdk_str_monthly_budget_set_to_x", laidOutMoney(asMoney(12, tr("vesk_sdk_str_aed"))));
    const std::vector<Told> table = {
        {"monthly budget from the host's budget form", budgetSetTo12, budgetsNotUpdated},
        {"monthly budget from the budget screen", tr("vesk_sdk_str_budgets_set_successfully"), budgetsNotUpdated},
        {"category budgets on their own", tr("vesk_sdk_str_budgets_updated_successfully"), budgetsNotUpdated},
        {"category budgets on the budget screen", tr("vesk_sdk_str_budgets_updated_successfully"), budgetsNotUpdated},
        {"savings plan set up", planUpdated, planNotUpdated},
        {"savings plan changed", planUpdated, planNotUpdated},
    };
    std::vector<WriteRow> rows = budgetWriteRows();
    for (WriteRow& row : savingsWriteRows()) rows.push_back(std::move(row));
    for (const Told& told : table) {
        const auto found = std::ranges::find(rows, told.row, &WriteRow::name);
        ASSERT_NE(found, rows.end()) << told.row;
        const WriteRow& row = *found;
        for (const bool done : {true, false}) {
            for (const bool shownAgain : {true, false}) {
                SCOPED_TRACE(row.name + (done ? ", done" : ", refused") +
                             (shownAgain ? ", the screen shown again" : ", no screen over it"));
                server.reset();
                row.serve(server);
                const testsupport::TestAnswer refusal{.status = 400, .body = R"({"message":"no"})"};
                if (!done) server.on(row.method, row.path, refusal);
                server.hold(row.method, row.path);
                manager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
                {
                    FakeWindow first(row.show(*manager));
                    first.settle();
                    row.send(first);
                    first.settleUntil([&] { return server.heldCount() == 1; });
                }  // the host closed the screen
                // The host's notifiers only where no screen shows the record: a toast then is the screen's own.
                CapturedNotices notices(!shownAgain, !shownAgain);
                std::optional<FakeWindow> again;
                if (shownAgain) again.emplace(row.show(*manager));
                const auto settle = [&] {
                    if (again) again->settle();
                    else testsupport::settleUntil([] { return true; }, [] {});
                };
                settle();
                server.release(row.method, row.path);
                settle();
                time.advance(0.25);  // a popup's or a sheet's outcome waits for it to have slid away
                settle();
                const std::optional<std::string> expected = done ? told.done : told.refused;
                const std::optional<std::string> other = done ? std::optional(told.refused) : told.done;
                if (shownAgain) {
                    if (expected) EXPECT_EQ(again->inspector.countText(*expected), 1u) << "not told on the screen";
                    if (other) EXPECT_EQ(again->inspector.countText(*other), 0u);
                } else {
                    std::vector<std::string> heard;
                    if (expected) heard.push_back(*expected);
                    EXPECT_EQ(notices.all(), heard);
                }
                time.advance(3);  // the toasts have gone
                settle();
                again.reset();
                testsupport::endAtRest();
                manager.reset();
            }
        }
    }
}

}  // namespace
}  // namespace vesk::testing

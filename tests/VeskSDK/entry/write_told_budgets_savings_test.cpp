// Where the outcome of a budget or savings plan write is told once the screen that sent it has gone (the host closed
// it while the write was on its way): by the screen showing the same record now, in its own toast, else by the host's
// notifier; once either way. No process-wide notifier is installed while a screen shows the record, so a toast on it
// is that screen's telling and nobody else's.
//
// And how the customer's next tap after an outcome nobody could decide settles a savings or budget write, with a
// second screen over the record drawn and listening beside the one it is sent from: an allocation recognised by what
// it left whatever split the back end chose, a plan read again with the write, and a Save held by budgets that could
// not be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "VeskSDK/features/goals/GoalsOnScreen.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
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


using testsupport::RecordedRequest;
using testsupport::TestAnswer;

// A host showing a row's screen and, beside it, the first screen over its record, both drawn and listening; the host's
// notifiers installed, so whatever either screen tells is heard there.
class WriteSettledOnScreen : public WriteRowHost {
protected:
    static WriteRow rowNamed(const std::vector<WriteRow>& rows, const std::string& name) {
        const auto found = std::ranges::find(rows, name, &WriteRow::name);
        if (found == rows.end()) throw std::runtime_error("no row " + name);
        return *found;
    }
    void showBoth(const WriteRow& row) {
        server.reset();
        row.serve(server);
        start(row);
        window.emplace(row.show(*manager));
        window->settle();
        over.emplace(row.over.front().show(*manager));
        over->settle();
    }
    void settleBoth() { WriteRowHost::settleBoth(*window, *over); }
    void endCase() {
        time.advance(3);
        settleBoth();
        over.reset();
        window.reset();
        testsupport::endAtRest();
        manager.reset();
    }
    std::size_t sent(const std::string& method, const std::string& path) const {
        const auto all = server.requestsTo(path);
        return std::size_t(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.method == method; }));
    }
    std::size_t heard(const std::vector<std::string>& told, const std::string& message) const {
        return std::size_t(std::ranges::count(told, message));
    }

    std::optional<FakeWindow> window;
    std::optional<FakeWindow> over;
    CapturedNotices notices{true, true};
};

// An allocation whose answer was lost is recognised by new transfers on the goals it was sent for, whatever amounts the
// back end gave them: shares of 50/50 split 80/20, or all of it to one goal; the savings shared evenly out of more
// than the sheet read. Sent from the goals screen's allocation sheet while a second goals screen is drawn and
// listening: told done once, on the sheet that sent it, which closes; the second screen reads the goals again; nothing
// sent twice.
TEST_F(WriteSettledOnScreen, AnAllocationSplitOtherThanItsSharesIsRecognisedMade) {
    using namespace goalsOnScreen;
    const WriteRow row = rowNamed(goalWriteRows(), "allocation of the savings from the goals screen");
    const OverScreen& beside = row.over.front();
    // Goal `id` (250 of 1000 saved) with a transfer of `amount` more.
    const auto received = [](std::int64_t id, double amount) {
        Json goal = goalRecord(id);
        goal["saved_amount"] = 250 + amount;
        goal["transfers"] = Json::array({{{"type", "savings"}, {"amount", amount}}});
        return goal;
    };
    // In the sheet, by percentage: each goal's share stepped up to 50 %, goal 1's (the topmost) first.
    const auto halves = [](FakeWindow& w) {
        tapText(w, tr("vesk_sdk_str_percentages"));
        for (int goal = 0; goal < 2; ++goal) {
            for (int step = 0; step < 10; ++step) {
                std::vector<platform::InspectedView> shares = w.inspector.findAll([&](const platform::Node& n) {
                    return n.typeName() == "Text" && n.text() == percentText(step * 0.05) && layerOf(w, n) > 0;
                });
                if (shares.empty()) return;
                const platform::Rect share =
                    std::ranges::min(shares, {}, [](const auto& v) { return v.frame().minY(); }).frame();
                w.window.tap({share.maxX() + 13, share.midY()});
                w.settle();
            }
        }
    };
    struct Case {
        std::string name;
        std::function<void(FakeWindow&)> shares;  // none: shared evenly
        std::string body;
        std::map<std::int64_t, double> parts;  // what the back end gave each goal
    };
    const std::string even = R"({"method":"even","source":"savings"})";
    const std::string perc =
        R"({"goals":[{"id":1,"perc":0.5},{"id":2,"perc":0.5}],"method":"perc","source":"savings"})";
    const std::vector<Case> cases = {
        {"50/50 split 80/20", halves, perc, {{1, 400}, {2, 100}}},
        {"50/50, all of it to goal 1", halves, perc, {{1, 500}}},
        {"evenly, out of savings of 600 rather than the 500 the sheet read", nullptr, even, {{1, 300}, {2, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showBoth(row);
        notices.successes.clear();
        notices.failures.clear();
        const std::map<std::int64_t, double> parts = c.parts;
        server.on("POST", "/v1/goal/funds/allocate", [this, parts, &beside, received](const RecordedRequest&) {
            for (const auto& [id, amount] : parts) {
                server.on("GET", "/v1/goal/" + std::to_string(id),
                          TestAnswer{.body = goalsOnScreen::envelope(received(id, amount))});
            }
            beside.changed(server);
            return TestAnswer{.body = goalsOnScreen::envelope(Json::array()), .dropConnection = true};
        });
        toAllocation(*window);
        if (c.shares) c.shares(*window);
        tapText(*window, tr("vesk_sdk_str_save"));
        settleBoth();
        ASSERT_EQ(sent("POST", "/v1/goal/funds/allocate"), 1u);
        EXPECT_EQ(server.requestsTo("/v1/goal/funds/allocate").front().body, c.body);
        EXPECT_EQ(notices.successes, std::vector<std::string>{tr("vesk_sdk_str_money_allocated_successfully")});
        EXPECT_TRUE(notices.failures.empty()) << ::testing::PrintToString(notices.failures);
        EXPECT_TRUE(window->inspector.presentations().empty()) << "the sheet stayed up";
        EXPECT_TRUE(beside.showsChanged(*over)) << "the screen beside did not read the goals again";
        endCase();
    }
}

// The plan's write is lost, and the reads of the plan after it fail (the one that would settle it, and the sheet's
// own): told once that it could not be confirmed. Once reads recover, the customer's one tap reads the plan with the
// write and, the plan not saved, sends it over that read: told saved, the overview beside reading it again.
TEST_F(WriteSettledOnScreen, ThePlansTapAfterAnUnsettledWriteReadsThePlanWithTheWrite) {
    const WriteRow row = rowNamed(savingsWriteRows(), "savings plan changed");
    const OverScreen& beside = row.over.front();
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    showBoth(row);
    server.on(row.method, row.path, [this, &row](const testsupport::RecordedRequest&) {
        server.on("GET", row.settlingPath, TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
        return TestAnswer{.dropConnection = true};
    });
    row.send(*window);
    settleBoth();
    ASSERT_EQ(sent(row.method, row.path), 1u);
    EXPECT_EQ(heard(notices.failures, unconfirmed), 1u);
    EXPECT_TRUE(notices.successes.empty());

    // Reads recover; the customer taps once.
    row.serve(server);
    beside.changed(server);
    const std::size_t reads = sent("GET", row.settlingPath);
    row.send(*window);
    settleBoth();
    EXPECT_EQ(sent(row.method, row.path), 2u) << "the tap did not send";
    EXPECT_GE(sent("GET", row.settlingPath) - reads, 2u) << "the write and the plan were not both read";
    EXPECT_EQ(notices.successes, std::vector<std::string>{tr("vesk_sdk_str_plan_updated_successfully")});
    EXPECT_EQ(heard(notices.failures, unconfirmed), 1u);
    EXPECT_TRUE(beside.showsChanged(*over)) << "the overview beside did not read the plan again";
    endCase();
}

// The category budgets' Save over budgets that could not be read (the read after the save failed) sends nothing, and is
// not silent: after a save refused, Save, held back by the failed read, reads the budgets again; after a save nobody
// could decide, whose read fails again, it says that the save could not be confirmed. Once the budgets can be read,
// Save reads them again, and after a save nobody could decide, says it was not made (nothing is sent over budgets the
// customer has not seen read); the next Save sends the step still staged.
TEST_F(WriteSettledOnScreen, TheCategoryBudgetsSaveOverBudgetsNotReadSaysWhyAndReadsThemAgain) {
    const WriteRow row = rowNamed(budgetWriteRows(), "category budgets on their own");
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const std::string notUpdated = tr("vesk_sdk_str_budgets_not_updated");
    struct Case {
        std::string name;
        TestAnswer answer;                   // to the first save
        std::vector<std::string> toldFirst;  // of the first save, in the list's words
        std::vector<std::string> toldOnTap;  // on the tap over the budgets not read, in the list's words
        std::vector<std::string> toldOnRead;  // on the tap once they can be read, in the list's words
    };
    const std::vector<Case> cases = {
        {"refused", {.status = 400, .body = R"({"message":"no"})"}, {notUpdated}, {}, {}},
        {"lost", {.dropConnection = true}, {unconfirmed}, {unconfirmed}, {notUpdated}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showBoth(row);
        notices.successes.clear();
        notices.failures.clear();
        const auto failing = [this, &row] {
            server.on("GET", row.settlingPath, TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
        };
        server.on(row.method, row.path, [answer = c.answer, failing](const testsupport::RecordedRequest&) {
            failing();
            return answer;
        });
        row.send(*window);
        settleBoth();
        ASSERT_EQ(sent(row.method, row.path), 1u);
        const auto inListWords = [&] {
            std::vector<std::string> told;
            for (const std::string& m : notices.failures)
                if (m == unconfirmed || m == notUpdated) told.push_back(m);
            return told;
        };
        EXPECT_EQ(inListWords(), c.toldFirst);

        // The budgets still cannot be read: the customer taps Save.
        std::vector<std::string> told = c.toldFirst;
        const auto tapSave = [&](const std::vector<std::string>& toldNow) {
            const std::size_t reads = sent("GET", row.settlingPath);
            window->inspector.findText(tr("vesk_sdk_str_save")).tap();
            settleBoth();
            EXPECT_EQ(sent(row.method, row.path), 1u);
            EXPECT_GT(sent("GET", row.settlingPath), reads) << "the budgets were not read again";
            told.insert(told.end(), toldNow.begin(), toldNow.end());
            EXPECT_EQ(inListWords(), told);
        };
        tapSave(c.toldOnTap);
        // They can be read again: Save reads them, then sends the step staged.
        row.serve(server);
        tapSave(c.toldOnRead);
        window->inspector.findText(tr("vesk_sdk_str_save")).tap();
        settleBoth();
        EXPECT_EQ(sent(row.method, row.path), 2u);
        EXPECT_EQ(notices.successes, std::vector<std::string>{tr("vesk_sdk_str_budgets_updated_successfully")});
        endCase();
    }
}

}  // namespace
}  // namespace vesk::testing

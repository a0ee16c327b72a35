// The cash-flow view model against a local server: the period it asks for, a new period after selectDates, and
// what an answer without a record or a failure leaves published.
#include <gtest/gtest.h>

#include "../../core/CoreFixtures.hpp"
#include "../../ui/foundation/ReadOutcomeChecks.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/features/insights/CashflowViewModel.hpp"
#include "support/HeldWorkers.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk {
namespace {

using testsupport::TestAnswer;

// This is the answer every test starts from, with a spend of -200 and an income of 500.
const std::string marchAnswer = R"({"message":"ok","data":{"total_spend":-200,"total_income":500}})";

// server is declared last, so it is destroyed first, before the error capture, the clock and the
// shared-state cleaner.
class CashflowBackend : public testsupport::KitTest {
protected:
    CashflowBackend() {
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("GET", "/v1/cashflow", TestAnswer{.body = marchAnswer});
        VeskTokenManager::shared().setToken("token");
    }

    // Each call builds a fresh view model over the same server, so request counts keep growing
    // across view models within one test.
    std::shared_ptr<CashflowViewModel> make(std::optional<Period> period) {
        return CashflowViewModel::make(VeskAuthCredentials{server.baseUrl(), "token", "c-1"}, std::move(period));
    }

    // Runs the main queue until the view model has sent `count` loads and applied the last answer.
    void waitForLoads(const CashflowViewModel& viewModel, std::size_t count) {
        // Both conditions are needed: the count can be reached before the answer is applied, and
        // loading() can read false before the first request goes out.
        testsupport::settleUntil(
            [&] { return server.requestsTo("/v1/cashflow").size() >= count && !viewModel.cashflow->loading(); });
    }

    testing::CleanSharedState clean;
    testing::PinnedDeviceSettings settings;
    testing::ManualTime time;
    testing::ErrorCapture errors;
    testsupport::TestServer server;
};

TEST_F(CashflowBackend, loadsThePeriodItWasMadeWith) {
    auto viewModel = make(Period{date("2024-3-1"), date("2024-3-31")});
    waitForLoads(*viewModel, 1);
    // Dates go out without zero padding, as 2024-3-1.
    EXPECT_EQ(server.requestsTo("/v1/cashflow").back().target, "/v1/cashflow?start_date=2024-3-1&end_date=2024-3-31");
    ASSERT_TRUE(testing::shownOf(viewModel->cashflow));
    EXPECT_EQ(testing::shownOf(viewModel->cashflow)->totalIncome, 500);
    EXPECT_TRUE(errors.errors().empty());
}

TEST_F(CashflowBackend, aChosenDayLoadsThatDayOnly) {
    auto viewModel = make(Period{date("2024-3-1"), date("2024-3-31")});
    waitForLoads(*viewModel, 1);
    // The period has no end, so the request below asks for the start as both of its ends:
    // 2024-2-10 to 2024-2-10.
    viewModel->selectDates(Period{date("2024-2-10"), std::nullopt});
    EXPECT_EQ(server.requestsTo("/v1/cashflow").size(), 1u);  // choosing loads nothing by itself
    // getCashflow hands back a task, and runUntilDone drives it until it finishes.
    platform::runUntilDone(viewModel->getCashflow());
    EXPECT_EQ(server.requestsTo("/v1/cashflow").back().query(), "start_date=2024-2-10&end_date=2024-2-10");
}

TEST_F(CashflowBackend, aLoadAsksForThePeriodItWasStartedFor) {
    auto viewModel = make(Period{date("2024-3-1"), date("2024-3-31")});
    waitForLoads(*viewModel, 1);
    viewModel->selectDates(Period{date("2024-4-1"), date("2024-4-30")});
    // HeldWorkers keeps the load from reaching a worker until release, so the period can be
    // changed underneath it.
    testsupport::HeldWorkers held;
    // The load is started while April is selected.
    platform::Task<void> load = viewModel->getCashflow();
    // The period changes while the load waits for a worker: it still asks for the one it was started for.
    viewModel->selectDates(Period{date("2024-5-1"), date("2024-5-31")});
    held.release();
    platform::runUntilDone(load);
    // The request asks for April, not the May that was picked afterwards.
    EXPECT_EQ(server.requestsTo("/v1/cashflow").back().query(), "start_date=2024-4-1&end_date=2024-4-30");
}

TEST_F(CashflowBackend, answersWithoutARecordClearTheOldOneAndFailuresKeepIt) {
    struct Case {
        const char* name;
        TestAnswer answer;
        std::size_t reportedErrors;
    };
    const std::vector<Case> cases = {
        {"no data", TestAnswer{.body = R"({"message":"ok","data":null})"}, 0},
        {"a failure", TestAnswer{.status = 502, .body = "bad gateway"}, 1},
        {"a refusal", TestAnswer{.status = 500, .body = R"({"message":"down"})"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round resets the march answer first, so every new view model begins by showing a
        // record.
        server.on("GET", "/v1/cashflow", TestAnswer{.body = marchAnswer});
        const std::size_t before = errors.errors().size();
        // Requests from earlier rounds stay counted on the shared server, so the wait is for one
        // more than those.
        const std::size_t loads = server.requestsTo("/v1/cashflow").size();
        auto viewModel = make(Period{date("2024-3-1"), date("2024-3-31")});
        waitForLoads(*viewModel, loads + 1);
        ASSERT_TRUE(testing::shownOf(viewModel->cashflow));
        // The answer is swapped only after the first record is shown, so the reload is what meets
        // this case.
        server.on("GET", "/v1/cashflow", c.answer);
        platform::runUntilDone(viewModel->getCashflow());
        // runUntilIdle lets main-queue work left after the task finish before anything is read.
        platform::MainQueue::shared().runUntilIdle();
        // An answer without a record clears the old one; a failed load keeps it.
        EXPECT_EQ(testing::shownOf(viewModel->cashflow).has_value(), c.reportedErrors > 0);
        EXPECT_FALSE(viewModel->cashflow->loading());
        // Each failure reports exactly one error; an answer whose data is null reports none.
        EXPECT_EQ(errors.errors().size() - before, c.reportedErrors);
    }
}

// Each kind of answer to the cash-flow read (testing::expectReadOutcomes).
TEST_F(CashflowBackend, eachKindOfAnswerToTheRead) {
    // The view model is built by open and then shared by the other hooks.
    std::shared_ptr<CashflowViewModel> viewModel;
    testing::ReadFamily family{
        .path = "/v1/cashflow",
        .withData = marchAnswer,
        .empty = R"({"message":"ok","data":null})",
        .open =
            [&] {
                viewModel = make(Period{date("2024-3-1"), date("2024-3-31")});
                testsupport::settleUntil([&] { return !viewModel->cashflow->loading(); });
            },
        .reload =
            [&] {
                platform::runUntilDone(viewModel->getCashflow());
                testsupport::settleRequests();
            },
        .shown =
            [&] {
                // A missing record reads "no figures". Otherwise income and spend are cast to
                // long, so 500 and -200 read "income 500, spend -200".
                return testing::readInWords(viewModel->cashflow, [](const std::optional<Cashflow>& record) {
                    if (!record) return std::string("no figures");
                    return "income " + std::to_string(static_cast<long>(record->totalIncome)) + ", spend " +
                           std::to_string(static_cast<long>(record->totalSpend));
                });
            },
        .failedLoads = [&] { return viewModel->failedLoads.get(); },
        .shownWithData = "income 500, spend -200",
        .shownEmpty = "no figures",
        .shownUnanswered = "failed",
    };
    // expectReadOutcomes takes this family and checks the outcomes, using the server and the error
    // capture.
    testing::expectReadOutcomes(server, errors, family);
}

}  // namespace
}  // namespace vesk

// The savings overview's two reads against a local back end: their queries, what each kind of answer leaves
// published and reported, and a reload for another period overtaking a running one.
#include <gtest/gtest.h>

#include "SavingsFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/features/savings/SavingsViewModel.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::planJson;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;

// Fixture on the savings back end that adds a way to get a model whose first load has settled,
// plus a check that both of its reads are idle.
class SavingsOverviewData : public testing::SavingsBackend {
protected:
    // Builds a model, waits until its one savings request has gone out and both reads are idle,
    // then runs pending timed work, so the caller starts from a finished first load.
    std::shared_ptr<SavingsViewModel> loadedModel() {
        auto model = SavingsViewModel::make(credentials());
        waitFor([&] { return server.requestsTo("/v1/savings").size() == 1 && idle(*model); });
        time.runUntilIdle();
        return model;
    }
    // Both reads must be off loading, and every savings request must be matched by a transaction
    // request, so a load that has sent only its savings query does not count as finished.
    bool idle(const SavingsViewModel& model) {
        return !model.savings->loading() && !model.transactions->loading() &&
               server.requestsTo("/v1/transaction").size() == server.requestsTo("/v1/savings").size();
    }
};

TEST_F(SavingsOverviewData, asksForThePlanAndTheRoundedUpTransactionsOfThePeriod) {
    auto model = loadedModel();
    // Both queries are expected to carry the same period parameters, built from the model's own
    // dates with these two key names.
    const std::string period = model->getPeriodParams(model->getDates(), "start_date", "end_date");
    EXPECT_EQ(server.requestsTo("/v1/savings").at(0).target, "/v1/savings?" + period);
    // The transaction query adds rounded_amount=true after the period.
    EXPECT_EQ(server.requestsTo("/v1/transaction").at(0).target, "/v1/transaction?" + period + "&rounded_amount=true");
    // Asserted first so the record is only dereferenced when it exists.
    ASSERT_TRUE(shownRecord(*model->savings).has_value());
    EXPECT_EQ(shownRecord(*model->savings)->values->savings, 1000.0);
    EXPECT_EQ(shownRows(*model->transactions).size(), 3u);
    EXPECT_TRUE(model->savings->loaded());
    EXPECT_TRUE(capturedErrors.errors().empty());

    // A one-day period: the start date stands for both ends.
    model->selectDates(Period{date("2024-3-5"), std::nullopt});
    // Detached so the reload runs while the wait below polls for the second savings request.
    model->getSavingsData().detach();
    waitFor([&] { return server.requestsTo("/v1/savings").size() == 2 && idle(*model); });
    EXPECT_EQ(server.requestsTo("/v1/savings").at(1).target, "/v1/savings?start_date=2024-3-5&end_date=2024-3-5");
}

// Table driven: each case sets answers for both endpoints, builds a fresh model and checks what is
// published, the failed and placeholder flags, and how many errors reach the host; network and
// validation counts are only checked as a sum.
TEST_F(SavingsOverviewData, eachAnswerLeavesItsStateAndReports) {
    struct Case {
        const char* name;
        TestAnswer savings;
        TestAnswer transactions;
        bool hasPlan;
        bool savingsFailed;
        bool transactionsFailed;
        std::size_t rows;
        std::size_t networkErrors;
        std::size_t validationErrors;
    };
    // noData is a success envelope whose data is null; errorBody carries a message and no data.
    const std::string noData = platform::dumpJson(Json{{"message", "ok"}, {"data", nullptr}});
    const std::string errorBody = platform::dumpJson(Json{{"message", "Server error"}});
    const Case cases[] = {
        {"plan and rows", {.body = envelope(planJson())}, {.body = testing::page({1, 2})}, true, false, false, 2, 0, 0},
        {"no plan yet, no rows", {.body = noData}, {.body = envelope(Json::array())}, false, false, false, 0, 0, 0},
        // The rows always come as a list: an answer without one is malformed, a failed read heard of once.
        {"no plan yet, rows without data", {.body = noData}, {.body = noData}, false, false, true, 0, 0, 1},
        {"error bodies", {.status = 500, .body = errorBody}, {.status = 500, .body = errorBody}, false, true, true, 0,
         0, 2},
        {"404 envelope, HTML page", {.status = 404, .body = errorBody}, {.status = 503, .body = "<html>busy</html>"},
         false, true, true, 0, 1, 1},
        {"dropped connections", {.body = envelope(planJson()), .dropConnection = true},
         {.body = testing::page({1}), .dropConnection = true}, false, true, true, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/savings", c.savings);
        server.on("GET", "/v1/transaction", c.transactions);
        // capturedErrors persists across cases, so each case counts only what it adds on top of
        // this number.
        const std::size_t before = capturedErrors.errors().size();
        auto model = SavingsViewModel::make(credentials());
        // Waits for the dates as well as for both reads to finish, with a transaction request for
        // every savings request.
        waitFor([&] { return !model->savings->loading() && !model->transactions->loading() && model->dates->has_value() &&
                             server.requestsTo("/v1/transaction").size() == server.requestsTo("/v1/savings").size(); });
        // Reports are awaited on their own until at least the expected count is in; the exact
        // count is checked after timed work has run.
        waitFor([&] { return capturedErrors.errors().size() >= before + c.networkErrors + c.validationErrors; });
        time.runUntilIdle();
        EXPECT_EQ(shownRecord(*model->savings).has_value(), c.hasPlan);
        EXPECT_EQ(model->savings->failed(), c.savingsFailed);
        EXPECT_EQ(model->transactions->failed(), c.transactionsFailed);
        // A failure before any answer shows nothing: neither "no plan" nor "no rows".
        EXPECT_EQ(model->savings->placeholder(), c.savingsFailed);
        EXPECT_EQ(model->transactions->placeholder(), c.transactionsFailed);
        EXPECT_EQ(shownRows(*model->transactions).size(), c.rows);
        EXPECT_EQ(capturedErrors.errors().size(), before + c.networkErrors + c.validationErrors);
        // Between cases the server is reset and the current-customer answer is set again before
        // the next model is made.
        server.reset();
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(Json::object())});
    }
}

// Rounded-up rows answered without data over rows shown: the read failed and the host hears of it once; the rows stay
// for the same period, and another period's shows nothing of them (its failed look).
TEST_F(SavingsOverviewData, rowsAnsweredWithoutDataFailReportedOnceKeepingThoseOfThePeriod) {
    struct Case {
        const char* name;
        // The first load's answer gives three rows; the reload answers with null data.
        std::optional<Period> period;  // picked for the reload; none: the same one
        std::size_t rows;
    };
    const Case cases[] = {
        {"same period", std::nullopt, 3},
        {"another period", Period{date("2024-4-1"), date("2024-4-30")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1, 2, 3})});
        auto model = SavingsViewModel::make(credentials());
        waitFor([&] { return idle(*model) && model->transactions->loaded(); });
        settle();
        ASSERT_EQ(shownRows(*model->transactions).size(), 3u);
        // Cleared so that only the reload's report is counted.
        capturedErrors.clear();
        server.on("GET", "/v1/transaction", TestAnswer{.body = envelope(nullptr)});
        if (c.period) model->selectDates(*c.period);
        // Runs the reload to completion rather than detaching it.
        platform::runUntilDone(model->getSavingsData());
        settle();
        EXPECT_EQ(shownRows(*model->transactions).size(), c.rows);
        EXPECT_TRUE(model->transactions->failed());
        // The failed look shows only when no rows remain, which is the other-period case.
        EXPECT_EQ(failedLook(*model->transactions), c.rows == 0);
        // The savings read is unaffected by the transaction failure.
        EXPECT_TRUE(model->savings->loaded());
        const auto errors = capturedErrors.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(dynamic_cast<const VeskError::DataValidationError*>(errors[0].get()), nullptr);
        EXPECT_EQ(errors[0]->message(), tr("vesk_sdk_str_data_validation_failed"));
        // One failed load is counted for the one reload.
        EXPECT_EQ(model->failedLoads.get(), 1);
    }
}

// The savings answer depends on the period: 300 for any target containing "2024-3-", 400
// otherwise, so the shown value tells which load won.
TEST_F(SavingsOverviewData, theNewestPeriodWinsOverAnOlderLoadStillRunning) {
    server.on("GET", "/v1/savings", [](const RecordedRequest& r) {
        const double savings = r.target.find("2024-3-") != std::string::npos ? 300.0 : 400.0;
        return TestAnswer{.body = envelope(planJson({{"values", {{"savings", savings}}}}))};
    });
    const std::string marchSavings = "/v1/savings?start_date=2024-3-1&end_date=2024-3-31";
    auto model = loadedModel();
    // Keeps the March savings request unanswered until it is released below.
    server.hold("GET", marchSavings);
    model->selectDates(Period{date("2024-3-1"), date("2024-3-31")});
    model->getSavingsData().detach();
    settle();
    model->selectDates(Period{date("2024-4-1"), date("2024-4-30")});
    model->getSavingsData().detach();
    settle();
    // April's 400 is already shown while March is still held.
    EXPECT_EQ(shownRecord(*model->savings)->values->savings, 400.0);
    EXPECT_TRUE(model->savings->loaded());
    // Releasing March lets its late 300 arrive; the checks below expect it not to replace April's
    // value.
    server.release("GET", marchSavings);
    settle();
    // Three savings requests: the first load, March and April.
    EXPECT_EQ(server.requestsTo("/v1/savings").size(), 3u);
    EXPECT_EQ(shownRecord(*model->savings)->values->savings, 400.0);
    EXPECT_TRUE(model->savings->loaded());
}

}  // namespace
}  // namespace vesk

// The insight view models against a local server: the queries they send for each kind of period, the order and
// cut of the breakdown, the order of their published writes, failures, and overlapping loads where only the
// newest answer counts.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "InsightFixtures.hpp"
#include "VeskSDK/features/insights/CashflowViewModel.hpp"
#include "VeskSDK/features/insights/CategorySpendChartViewModel.hpp"
#include "VeskSDK/features/insights/ExpenseBreakdownViewModel.hpp"
#include "VeskSDK/features/insights/ExpenseViewModel.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "support/HeldWorkers.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testsupport::TestAnswer;

// A spend row; without a name the category is called "Category <id>".
platform::Json spendRow(const std::string& id, double amount, int count = 1, const std::string& name = "") {
    // An empty name means no name was given, so a row cannot be sent with an empty name on
    // purpose; the count defaults to a single transaction.
    return testing::categorySpendJson(id, name.empty() ? "Category " + id : name, amount, count);
}


// Every test starts with all three endpoints answering successfully, so each view model's first
// load ends with rows shown. Tests that need other answers register them with server.on before the
// loads that should see them.
class InsightViewModels : public testing::TransactionBackend {
protected:
    InsightViewModels() {
        server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(-200, 500)});
        server.on("GET", "/v1/category/spend", TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("c1", -40)})});
        // A page holding transactions 1 and 2; the failure test counts on these two rows staying
        // shown after a failed reload.
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1, 2})});
    }

    // The view models whose loads may overlap, each with its first load published and ended.
    std::tuple<std::shared_ptr<CashflowViewModel>, std::shared_ptr<ExpenseBreakdownViewModel>,
               std::shared_ptr<ExpenseViewModel>>
    loadedModels() {
        // Making a view model starts its first load; nothing else in this helper asks for one.
        auto cashflow = CashflowViewModel::make(credentials(), std::nullopt);
        auto breakdown = ExpenseBreakdownViewModel::make(credentials(), std::nullopt, 0);
        auto expense = ExpenseViewModel::make(credentials(), std::nullopt);
        // Shown data and a lowered flag are waited for in two steps, so callers start their own
        // loads only after the first load has fully ended. The overlap tests then count requests
        // from exactly one earlier load per path.
        waitFor([&] { return testing::shownOf(cashflow->cashflow).has_value() && !shownRows(*breakdown->categorySpend).empty() &&
                             !shownRows(*expense->transactions).empty(); });
        waitFor([&] { return !cashflow->cashflow->loading() && !breakdown->categorySpend->loading() && !expense->transactions->loading(); });
        return {cashflow, breakdown, expense};
    }

    // Runs the main queue until `path` has seen `count` requests and `idle` holds.
    void waitForRequests(const std::string& path, std::size_t count, const std::function<bool()>& idle) {
        // Counting requests first makes sure the load that matters has reached the server, since
        // `idle` may already hold because of data an earlier load published.
        waitFor([&] { return server.requestsTo(path).size() >= count; });
        waitFor(idle);
        // Draining the manual clock lets work that the load scheduled for later run before the
        // test asserts.
        time.runUntilIdle();
    }
};

// ------------------------------------------------------------------------------------------ queries

TEST_F(InsightViewModels, eachLoadAsksForItsPeriod) {
    // `suffix` is what the kind appends after the dates: cash flow adds nothing and the other
    // three ask for spending only.
    struct Kind {
        const char* name;
        const char* path;
        const char* suffix;
        // Makes the view model for the period and waits for its first load.
        std::function<void(std::optional<Period>)> load;
    };
    // Captured by reference in `settled` and set again before each load, so each wait is for
    // exactly one new request.
    std::size_t before = 0;  // requests to the kind's path before its view model was made
    // `model` is captured by value in the idle check, which keeps the new view model alive until
    // its load has settled; it is released once the wait returns.
    const auto settled = [&](const char* path, auto model, auto idle) {
        waitForRequests(path, before + 1, [model, idle] { return idle(*model); });
    };
    const std::vector<Kind> kinds = {
        {"cash flow", "/v1/cashflow", "",
         [&](std::optional<Period> p) {
             // Cash flow counts as settled only once its load has ended and a value is shown, not
             // on the shown value alone.
             settled("/v1/cashflow", CashflowViewModel::make(credentials(), p),
                            [](const CashflowViewModel& m) { return m.cashflow->loaded() && testing::shownOf(m.cashflow).has_value(); });
         }},
        {"category spend chart", "/v1/category/spend", "&is_spend=true",
         [&](std::optional<Period> p) {
             settled("/v1/category/spend", CategorySpendChartViewModel::make(credentials(), p),
                            [](const CategorySpendChartViewModel& m) { return m.shownSpend().has_value(); });
         }},
        {"breakdown", "/v1/category/spend", "&is_spend=true",
         [&](std::optional<Period> p) {
             // The third argument is the skip; 0 keeps every row.
             settled("/v1/category/spend", ExpenseBreakdownViewModel::make(credentials(), p, 0),
                            [](const ExpenseBreakdownViewModel& m) { return !shownRows(*m.categorySpend).empty(); });
         }},
        {"expense", "/v1/transaction", "&is_spend=true",
         [&](std::optional<Period> p) {
             settled("/v1/transaction", ExpenseViewModel::make(credentials(), p),
                            [](const ExpenseViewModel& m) { return !shownRows(*m.transactions).empty(); });
         }},
    };
    struct Case {
        const char* name;
        std::optional<Period> period;
        std::string query;
    };
    // The manual clock's today is 15 January 2024 and the back end knows no transaction dates.
    const std::vector<Case> cases = {
        {"default", std::nullopt, "start_date=2024-1-1&end_date=2024-1-15"},
        {"chosen", Period{date("2024-3-1"), date("2024-3-31")}, "start_date=2024-3-1&end_date=2024-3-31"},
        {"one day", Period{date("2024-2-10"), date("2024-2-10")}, "start_date=2024-2-10&end_date=2024-2-10"},
    };
    // Without a period the query runs from the first of the current month to today, 2024-1-1 to
    // 2024-1-15, and neither month nor day is zero-padded. Every kind meets every case, twelve
    // loads in all.
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            // Read just before the view model is made, because the chart and the breakdown share a
            // path and earlier kinds have already left requests on it.
            before = server.requestsTo(kind.path).size();
            kind.load(c.period);
            // The newest request is the one the view model just made sent, since `settled` waited
            // for exactly one more.
            EXPECT_EQ(server.requestsTo(kind.path).back().query(), c.query + kind.suffix);
        }
    }
    // Twelve successful loads must report no error at all.
    EXPECT_TRUE(capturedErrors.errors().empty());
}

TEST_F(InsightViewModels, aChosenDayReloadsThatDay) {
    auto breakdown = ExpenseBreakdownViewModel::make(credentials(), std::nullopt, 0);
    auto expense = ExpenseViewModel::make(credentials(), std::nullopt);
    // The transaction wait comes first; both first loads run on their own after make, so the order
    // only decides which one is checked first.
    waitForRequests("/v1/transaction", 1, [&] { return !shownRows(*expense->transactions).empty(); });
    waitForRequests("/v1/category/spend", 1, [&] { return !shownRows(*breakdown->categorySpend).empty(); });
    // A start with no end is sent as that single day: start_date and end_date are both 2024-2-10.
    breakdown->selectDates(Period{date("2024-2-10"), std::nullopt});
    platform::runUntilDone(breakdown->getCategorySpend());
    expense->selectDates(Period{date("2024-2-10"), std::nullopt});
    // triggerRefresh returns no task to wait on, so the second request is counted instead; its
    // idle check is trivially true.
    expense->triggerRefresh();
    waitForRequests("/v1/transaction", 2, [] { return true; });
    for (const char* path : {"/v1/category/spend", "/v1/transaction"})
        EXPECT_EQ(server.requestsTo(path).back().query(), "start_date=2024-2-10&end_date=2024-2-10&is_spend=true");
}

// A load asks for the period current when it was asked for, even when the period changes while it waits for a
// worker thread.
TEST_F(InsightViewModels, aLoadAsksForThePeriodItWasStartedFor) {
    // Each view model already has a completed first load, so only the newest request on its path
    // reflects the period tested here.
    const Period april{date("2024-4-1"), date("2024-4-30")}, may{date("2024-5-1"), date("2024-5-31")};
    struct Kind {
        const char* name;
        const char* path;
        std::function<platform::Task<void>()> startAprilThenChooseMay;
    };
    auto chart = CategorySpendChartViewModel::make(credentials(), std::nullopt);
    auto breakdown = ExpenseBreakdownViewModel::make(credentials(), std::nullopt, 0);
    auto expense = ExpenseViewModel::make(credentials(), std::nullopt);
    // The chart and the breakdown both ask /v1/category/spend, so their two first loads make two
    // requests there.
    waitForRequests("/v1/category/spend", 2, [&] { return !shownRows(*breakdown->categorySpend).empty(); });
    waitForRequests("/v1/transaction", 1, [&] { return !shownRows(*expense->transactions).empty(); });
    // April is chosen, the load is started, and May is chosen before that load reaches the server.
    // The returned closure copies the model pointer and the load function, so it stays callable
    // after this scope.
    const auto aprilThenMay = [&](auto model, auto load) {
        return [=] {
            model->selectDates(april);
            platform::Task<void> task = load(*model);
            model->selectDates(may);
            return task;
        };
    };
    const std::vector<Kind> kinds = {
        {"category spend chart", "/v1/category/spend",
         aprilThenMay(chart, [](CategorySpendChartViewModel& m) { return m.getCategorySpend(); })},
        {"breakdown", "/v1/category/spend",
         aprilThenMay(breakdown, [](ExpenseBreakdownViewModel& m) { return m.getCategorySpend(); })},
        {"expense", "/v1/transaction",
         aprilThenMay(expense, [](ExpenseViewModel& m) { return m.getTransactions(); })},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // While the workers are held the started load cannot go ahead, so May is already chosen
        // before any request goes out; releasing them lets it run.
        testsupport::HeldWorkers held;
        platform::Task<void> load = kind.startAprilThenChooseMay();
        held.release();
        platform::runUntilDone(load);
        // April, not May: the load read the period when it was started.
        EXPECT_EQ(server.requestsTo(kind.path).back().query(), "start_date=2024-4-1&end_date=2024-4-30&is_spend=true");
    }
}

// ------------------------------------------------------------------------------------------ breakdown order

TEST_F(InsightViewModels, breakdownOrdersByMagnitudeAndSkipsOnlyFewerThanAll) {
    const auto amounts = [](const std::vector<CategorySpend>& rows) {
        std::vector<double> out;
        for (const auto& row : rows) out.push_back(row.amount);
        return out;
    };
    // Ties keep the back end's order: -200 was sent after 200.
    const auto spend = [] {
        std::vector<CategorySpend> rows;
        for (double amount : {-50.0, 200.0, -200.0, 10.0, -5.0})
            rows.push_back(CategorySpend{.categoryID = std::to_string(int(amount)), .amount = amount});
        return rows;
    }();
    struct Case {
        std::int64_t skip;
        std::vector<double> expected;
    };
    // Rows are ordered by absolute amount, largest first. Skip 2 drops 200 and -200 and keeps -50,
    // 10, -5. Skip 5 equals the row count and skip 7 exceeds it, and both keep all five rows, so
    // only a skip below the count removes anything.
    for (const Case& c : std::vector<Case>{{0, {200, -200, -50, 10, -5}},
                                           {2, {-50, 10, -5}},
                                           {5, {200, -200, -50, 10, -5}},
                                           {7, {200, -200, -50, 10, -5}}}) {
        SCOPED_TRACE(c.skip);
        EXPECT_EQ(amounts(ExpenseBreakdownViewModel::ordered(spend, c.skip)), c.expected);
    }
    // Over the wire, with the skip read when the answer lands.
    server.on("GET", "/v1/category/spend",
              TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("a", -50), spendRow("b", 200), spendRow("c", -200),
                                              spendRow("d", 10)})});
    // With skip 3 the four rows order as 200, -200, -50, 10; the first three are dropped, leaving
    // only 10.
    auto viewModel = ExpenseBreakdownViewModel::make(credentials(), std::nullopt, 3);
    waitForRequests("/v1/category/spend", 1, [&] { return !shownRows(*viewModel->categorySpend).empty(); });
    EXPECT_EQ(amounts(shownRows(*viewModel->categorySpend)), (std::vector<double>{10}));
}

// ------------------------------------------------------------------------------------------ writes and failures

TEST_F(InsightViewModels, anEmptyAnswerClearsTheRowsAndAFailureKeepsThem) {
    struct Case {
        const char* name;
        TestAnswer answer;
        std::size_t reportedErrors;
    };
    // The first case succeeds with null data and reports nothing; the other two fail, with and
    // without a JSON body.
    const std::vector<Case> failures = {
        {"no data", TestAnswer{.body = R"({"message":"ok","data":null})"}, 0},
        {"a failure", TestAnswer{.status = 500, .body = "oops"}, 1},
        {"a refusal", TestAnswer{.status = 404, .body = R"({"message":"gone"})"}, 1},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        // The answers are set back at the start of each pass, because the previous case replaced
        // them with its own.
        server.on("GET", "/v1/category/spend", TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("c1", -40)})});
        server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({1, 2})});
        // Fresh view models each pass, so one case's cleared or failed state never carries into
        // the next.
        auto breakdown = ExpenseBreakdownViewModel::make(credentials(), std::nullopt, 0);
        auto expense = ExpenseViewModel::make(credentials(), std::nullopt);
        waitFor([&] { return !shownRows(*breakdown->categorySpend).empty() && !shownRows(*expense->transactions).empty(); });
        waitFor([&] { return !breakdown->categorySpend->loading() && !expense->transactions->loading(); });

        // Errors from earlier passes stay captured, so only the growth during this pass is
        // compared.
        const std::size_t before = capturedErrors.errors().size();
        server.on("GET", "/v1/category/spend", c.answer);
        server.on("GET", "/v1/transaction", c.answer);
        platform::runUntilDone(breakdown->getCategorySpend());
        platform::runUntilDone(expense->getTransactions());
        time.runUntilIdle();
        // An answer without data empties both lists; a failed load keeps the rows shown.
        const bool failed = c.reportedErrors > 0;
        // With null data the breakdown shows nothing; after a failure it still shows the c1 row
        // from the first load.
        EXPECT_EQ(shownRows(*breakdown->categorySpend).empty(), !failed);
        // A failure keeps the two transactions of the first page; null data leaves none.
        EXPECT_EQ(shownRows(*expense->transactions).size(), failed ? 2u : 0u);
        EXPECT_EQ(breakdown->categorySpend->failed(), failed);
        EXPECT_EQ(expense->transactions->failed(), failed);
        // Each failing case reports one error per view model, two in all; the null-data case
        // reports none.
        EXPECT_EQ(capturedErrors.errors().size() - before, 2 * c.reportedErrors);
    }
}

TEST_F(InsightViewModels, theChartKeepsItsRowsByIdAndNeverTouchesTheSharedFlag) {
    // c1 appears twice, first as "First" and then as "Later", to show how a repeated id is
    // handled.
    server.on("GET", "/v1/category/spend",
              TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("c1", -40, 1, "First"), spendRow("c2", -10),
                                              spendRow("c1", -5, 1, "Later")})});
    auto viewModel = CategorySpendChartViewModel::make(credentials(), std::nullopt);
    std::vector<std::string> writes;
    // The callback records every write to the shared `loading` flag made after it is registered;
    // the chart's own load state lives in `spendPerCategory`.
    viewModel->loading.onSet([&](bool, bool) { writes.push_back("shared flag"); });
    waitForRequests("/v1/category/spend", 1, [&] { return viewModel->spendPerCategory->loaded(); });
    EXPECT_EQ(writes, std::vector<std::string>{});
    // All three rows stay in the list, the repeated id included.
    EXPECT_EQ(viewModel->shownSpend()->spend->size(), 3u);
    // A lookup by id finds the later of two rows with the same id.
    EXPECT_EQ(viewModel->spendOf("c1")->category.name, "Later");
    EXPECT_EQ(viewModel->spendOf("c2")->amount, -10);
    EXPECT_FALSE(viewModel->spendOf("c3").has_value());
}

// ------------------------------------------------------------------------------------------ overlapping loads

TEST_F(InsightViewModels, aLateAnswerOfAnOlderLoadIsDropped) {
    // Each view model starts with one completed load, so each path has seen exactly one request.
    auto [cashflow, breakdown, expense] = loadedModels();

    // The older loads are held; the newer ones answer at once.
    testing::AnswerGate gate;
    // The gate keeps these answers back until it is opened, while each request still reaches the
    // server.
    server.on("GET", "/v1/cashflow", gate.holding(TestAnswer{.body = testing::cashflowAnswer(-1, 1)}));
    server.on("GET", "/v1/category/spend", gate.holding(TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("old", -1)})}));
    server.on("GET", "/v1/transaction", gate.holding(TestAnswer{.body = testing::page({7})}));
    platform::Task<void> olderCashflow = cashflow->getCashflow();
    platform::Task<void> olderBreakdown = breakdown->getCategorySpend();
    platform::Task<void> olderExpense = expense->getTransactions();
    // Waiting for the second request on each path ensures the held answers belong to the older
    // loads before the newer answers are registered.
    waitFor([&] {
        return server.requestsTo("/v1/cashflow").size() == 2 && server.requestsTo("/v1/category/spend").size() == 2 &&
               server.requestsTo("/v1/transaction").size() == 2;
    });
    server.on("GET", "/v1/cashflow", TestAnswer{.body = testing::cashflowAnswer(-2, 2)});
    server.on("GET", "/v1/category/spend", TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("new", -2)})});
    server.on("GET", "/v1/transaction", TestAnswer{.body = testing::page({2})});
    // The newer loads finish while the older ones are still held at the gate.
    platform::runUntilDone(cashflow->getCashflow());
    platform::runUntilDone(breakdown->getCategorySpend());
    platform::runUntilDone(expense->getTransactions());
    time.runUntilIdle();
    // Every flag is down even though three older loads have not ended: the flags follow the newest
    // load.
    EXPECT_FALSE(cashflow->cashflow->loading() || breakdown->categorySpend->loading() || expense->transactions->loading());

    // Only now do the older answers arrive, after the newer ones have been published.
    gate.open();
    platform::runUntilDone(olderCashflow);
    platform::runUntilDone(olderBreakdown);
    platform::runUntilDone(olderExpense);
    time.runUntilIdle();
    // The values shown are still those of the newer answers: total income 2, category "new" and
    // transaction 2.
    EXPECT_EQ(testing::shownOf(cashflow->cashflow)->totalIncome, 2);
    EXPECT_EQ(shownRows(*breakdown->categorySpend).front().categoryID, "new");
    EXPECT_EQ(shownRows(*expense->transactions).front().id, 2);
    // The late older loads ending does not raise or disturb any flag.
    EXPECT_FALSE(cashflow->cashflow->loading() || breakdown->categorySpend->loading() || expense->transactions->loading());
}

// The flag goes up when a load is asked for, not when a worker takes it up: an older load still waiting for a worker
// could otherwise raise it again after the newer one had lowered it, and nothing would lower it after that.
TEST_F(InsightViewModels, theFlagGoesUpWhenALoadIsAskedFor) {
    auto [cashflow, breakdown, expense] = loadedModels();
    std::vector<platform::Task<void>> loads;
    {
        // Workers stay held to the end of this block, so no load started inside it can reach a
        // worker.
        testsupport::HeldWorkers held;
        loads.push_back(cashflow->getCashflow());
        loads.push_back(breakdown->getCategorySpend());
        loads.push_back(expense->getTransactions());
        // Running the main queue first shows the flags went up on the asking alone, with no worker
        // involved.
        platform::MainQueue::shared().runUntilIdle();
        EXPECT_TRUE(cashflow->cashflow->loading() && breakdown->categorySpend->loading() && expense->transactions->loading());
    }
    // The loads run to completion only after the block ends and the held workers are let go.
    for (platform::Task<void>& load : loads) platform::runUntilDone(load);
    time.runUntilIdle();
    EXPECT_FALSE(cashflow->cashflow->loading() || breakdown->categorySpend->loading() || expense->transactions->loading());
}

TEST_F(InsightViewModels, theFlagStaysUpUntilTheNewestLoadEnds) {
    auto viewModel = ExpenseBreakdownViewModel::make(credentials(), std::nullopt, 0);
    waitFor([&] { return !shownRows(*viewModel->categorySpend).empty() && !viewModel->categorySpend->loading(); });
    testing::AnswerGate older;
    testing::AnswerGate newer;
    // The first reload's answer is held until `older` is opened.
    server.on("GET", "/v1/category/spend", older.holding(TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("old", -1)})}));
    platform::Task<void> first = viewModel->getCategorySpend();
    // The first reload must have reached the server before the answer is switched, so the held
    // answer belongs to it.
    waitFor([&] { return server.requestsTo("/v1/category/spend").size() == 2; });
    server.on("GET", "/v1/category/spend", newer.holding(TestAnswer{.body = testing::spendAnswerWithTotal({spendRow("new", -2)})}));
    platform::Task<void> second = viewModel->getCategorySpend();
    // The flag is confirmed up only after the second reload has also reached the server.
    waitFor([&] { return server.requestsTo("/v1/category/spend").size() == 3 && viewModel->categorySpend->loading(); });

    // The older load ends first, while the newer one is still held.
    older.open();
    platform::runUntilDone(first);
    time.runUntilIdle();
    // The flag stays up because the newer load has not ended.
    EXPECT_TRUE(viewModel->categorySpend->loading());
    // The older answer "old" is dropped, so the rows of the fixture's first load, c1, are still
    // shown.
    EXPECT_EQ(shownRows(*viewModel->categorySpend).front().categoryID, "c1");
    newer.open();
    platform::runUntilDone(second);
    time.runUntilIdle();
    // Only the newest load ending lowers the flag and publishes its rows.
    EXPECT_FALSE(viewModel->categorySpend->loading());
    EXPECT_EQ(shownRows(*viewModel->categorySpend).front().categoryID, "new");
}

}  // namespace
}  // namespace vesk

// The transaction list's requests against a local back end: the query of every filter combination, paging,
// the debounced search on the ManualClock, the order of the loading flags, overlapping loads and the figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/features/transactions/TransactionListViewModel.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::page;
using testing::transactionJson;
using testsupport::TestAnswer;

const std::string period = "start_date=2024-3-1&end_date=2024-3-31";

std::vector<std::int64_t> idsOf(const std::vector<VeskTransaction>& rows) {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

// What a figure beside the list shows: its answer, or the one kept through a reload or a failure.
template <class T>
std::optional<T> figureOf(const ReadLoad<std::optional<T>>& read) {
    return read->shown() ? *read->shown() : std::nullopt;
}

// The initializer's scope of a list.
struct Scope {
    std::vector<std::string> categories = {};
    std::optional<bool> forExpense = std::nullopt;
    std::optional<bool> forIncome = std::nullopt;
    std::optional<bool> forCashflow = std::nullopt;
    std::optional<std::string> brandId = std::nullopt;
    std::optional<bool> roundedUp = std::nullopt;
};

// Requests of March 2024 with a first page of two rows and no further page scripted.
class TransactionList : public testing::TransactionBackend {
protected:
    TransactionList() { server.on("GET", "/v1/transaction", TestAnswer{.body = page({1, 2})}); }

    std::shared_ptr<TransactionListViewModel> makeModel(Scope scope = {}) {
        return TransactionListViewModel::make(credentials(), Period{date("2024-3-1"), date("2024-3-31")},
                                              scope.categories, scope.forExpense, scope.forIncome, scope.forCashflow,
                                              scope.brandId, scope.roundedUp);
    }
    // Made, with its first list answer applied and its flags lowered.
    std::shared_ptr<TransactionListViewModel> loadedModel(Scope scope = {}) {
        auto model = makeModel(std::move(scope));
        waitFor([&] { return idle(*model); });
        time.runUntilIdle();
        return model;
    }
    static bool idle(const TransactionListViewModel& model) {
        return !model.transactions.busy();
    }
    // Records the list's read ("loading", "rows=N" once loaded, "failed") and its later-page flag as they change.
    void record(TransactionListViewModel& model) {
        model.transactions.state.onSet([this](const auto&, const Read<std::vector<VeskTransaction>>& now) {
            events.push_back(now.loaded()    ? "rows=" + std::to_string(now.shown()->size())
                             : now.loading() ? "loading"
                                             : "failed");
        });
        model.transactions.loadingMore.onSet(
            [this](bool, bool now) { events.push_back(std::string("more=") + (now ? "1" : "0")); });
    }
    std::vector<std::string> targetsTo(std::string_view path, std::size_t from = 0) const {
        std::vector<std::string> targets;
        auto requests = server.requestsTo(path);
        for (std::size_t i = from; i < requests.size(); ++i) targets.push_back(requests[i].target);
        return targets;
    }

    std::vector<std::string> events;
};

TEST_F(TransactionList, everyFilterCombinationFormsItsQueries) {
    struct Case {
        const char* name;
        Scope scope;
        std::function<void(TransactionListViewModel&)> edit;
        std::string list;  // after the period
        std::optional<std::string> categorySpend, brandSpend, cashflow;
    };
    const std::vector<Case> cases = {
        {"nothing narrowed", {}, nullptr, "&page=1", {}, {}, {}},
        {"one category, a search and a descending order",
         {.categories = {"12"}},
         [](auto& m) {
             m.sortDirection = "-";
             m.sortVariable = "amount";
             m.searchQuery = "cafe";
         },
         "&page=1&category_id=12&search=cafe&ordering=-amount",
         "&category_id=12", {}, {}},
        {"two categories, two tags, reported only",
         {.categories = {"1", "2"}},
         [](auto& m) {
             m.transactionListTagFilter = {"trip", "gift"};
             m.reportedFilterState = true;
         },
         "&page=1&category_id=1&category_id=2&tags=trip&tags=gift&report_status=reported", {}, {}, {}},
        {"income, expense, a brand and round-ups",
         {.forExpense = true, .forIncome = true, .brandId = "b7", .roundedUp = true},
         nullptr,
         "&page=1&is_income=true&is_spend=true&brand_id=b7&rounded_amount=true", {}, "&brand_id=b7", {}},
        {"every figure in scope",
         {.categories = {"5"}, .forExpense = true, .forCashflow = true, .brandId = "b1"},
         [](auto& m) {
             m.transactionListTagFilter = {"t"};
             m.reportedFilterState = true;
         },
         "&page=1&category_id=5&tags=t&report_status=reported&is_spend=true&brand_id=b1",
         "&tags=t&is_spend=true&category_id=5&report_status=reported",
         "&tags=t&brand_id=b1&category_id=5&report_status=reported", "&tags=t&category_id=5&report_status=reported"},
        {"a direction without a field orders nothing", {}, [](auto& m) { m.sortDirection = "-"; }, "&page=1", {}, {},
         {}},
        {"an ascending order", {}, [](auto& m) { m.sortVariable = "transaction_date"; },
         "&page=1&ordering=transaction_date", {}, {}, {}},
        {"outside text is percent-encoded",
         {.categories = {"1&page=9"}, .brandId = "b?1"},
         [](auto& m) {
             m.transactionListTagFilter = {"x/y#"};
             m.searchQuery = "a&b=c d caf\xC3\xA9";
         },
         "&page=1&category_id=1%26page%3D9&tags=x%2Fy%23&search=a%26b%3Dc%20d%20caf%C3%A9&brand_id=b%3F1",
         "&tags=x%2Fy%23&category_id=1%26page%3D9", "&tags=x%2Fy%23&brand_id=b%3F1&category_id=1%26page%3D9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        server.on("GET", "/v1/transaction", TestAnswer{.body = page({1})});
        server.on("GET", "/v1/category/spend", TestAnswer{.body = envelope(Json::object())});
        server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array())});
        server.on("GET", "/v1/cashflow", TestAnswer{.body = envelope({{"total_spend", 1}, {"total_income", 2}})});
        auto model = loadedModel(c.scope);
        // Each figure in scope is asked for once by the first load, on a request of its own that may still be on
        // its way: it must arrive before the edits, or it would be taken for one the edits formed.
        const std::size_t before = server.requestsTo("/v1/transaction").size();
        const std::size_t figuresBefore = c.categorySpend || c.brandSpend || c.cashflow ? 1 : 0;
        const auto figuresAsked = [&](std::size_t count) {
            const auto asked = [&](std::string_view path, const std::optional<std::string>& pieces) {
                return !pieces || targetsTo(path).size() >= count;
            };
            return asked("/v1/category/spend", c.categorySpend) && asked("/v1/brand/spend", c.brandSpend) &&
                   asked("/v1/cashflow", c.cashflow);
        };
        waitFor([&] { return figuresAsked(figuresBefore); });
        if (c.edit) c.edit(*model);
        platform::runUntilDone(model->getTransactionData(false));
        // The figures in scope are asked for again after the edits: wait for those requests, then give the ones
        // that should not come their chance.
        waitFor([&] { return figuresAsked(figuresBefore + 1); });
        settle();
        // Every request after the edits (the explicit load and any the edits started) asks the same.
        auto lists = targetsTo("/v1/transaction", before);
        ASSERT_FALSE(lists.empty());
        for (const auto& target : lists) EXPECT_EQ(target, "/v1/transaction?" + period + c.list);
        const auto expectFigure = [&](std::string_view path, const std::optional<std::string>& pieces) {
            auto targets = targetsTo(path, pieces ? figuresBefore : 0);
            if (!pieces) {
                EXPECT_TRUE(targets.empty()) << path;
                return;
            }
            ASSERT_FALSE(targets.empty()) << path;
            for (const auto& target : targets) EXPECT_EQ(target, std::string(path) + "?" + period + *pieces);
        };
        expectFigure("/v1/category/spend", c.categorySpend);
        expectFigure("/v1/brand/spend", c.brandSpend);
        expectFigure("/v1/cashflow", c.cashflow);
    }
}

TEST_F(TransactionList, page1ReplacesLaterPagesAppendWhileNextIsPresent) {
    server.on("GET", "/v1/transaction?" + period + "&page=1", TestAnswer{.body = page({1, 2}, "p2")});
    server.on("GET", "/v1/transaction?" + period + "&page=2", TestAnswer{.body = page({3}, "p3")});
    server.on("GET", "/v1/transaction?" + period + "&page=3", TestAnswer{.body = page({4})});
    auto model = loadedModel();
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(model->transactions.hasMorePages(), true);

    record(*model);
    platform::runUntilDone(model->getTransactionData(true));
    time.runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"more=1", "rows=3", "more=0"}));
    platform::runUntilDone(model->getTransactionData(true));
    time.runUntilIdle();
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(model->transactions.hasMorePages(), false);
    EXPECT_EQ(model->transactions.page(), 3);

    // No next page named: nothing more is asked for.
    platform::runUntilDone(model->getTransactionData(true));
    settle();
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 3u);

    events.clear();
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(model->transactions.page(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "rows=2"}));
}

TEST_F(TransactionList, aNextPageBeforeTheFirstAnswerSendsNothing) {
    server.on("GET", "/v1/transaction", TestAnswer{.body = page({1}, "p2")});
    server.hold("GET", "/v1/transaction");
    auto model = makeModel();
    record(*model);
    platform::runUntilDone(model->getTransactionData(true));
    EXPECT_EQ(model->transactions.page(), 0);  // none held yet
    server.release("GET", "/v1/transaction");
    waitFor([&] { return idle(*model); });
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"rows=1"}));
}

// A failed later page keeps the rows; a failed first page keeps them only when they answer its own query, and drops
// those of the query before, which are no answer to it; either page is the next one asked for.
TEST_F(TransactionList, aFailedLaterPageKeepsTheRowsAFailedFirstPageOnlyThoseOfItsQueryAndEachIsAskedForAgain) {
    server.on("GET", "/v1/transaction?" + period + "&page=1", TestAnswer{.body = page({1, 2}, "p2")});
    server.on("GET", "/v1/transaction?" + period + "&page=2", TestAnswer{.status = 500, .body = "down"});
    auto model = loadedModel();
    platform::runUntilDone(model->getTransactionData(true));
    time.runUntilIdle();
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{1, 2}));
    // The counter stays and more pages still follow: the failed page is the next one asked for.
    EXPECT_EQ(model->transactions.page(), 1);
    EXPECT_EQ(model->transactions.hasMorePages(), true);
    // The pipeline's network error, once.
    auto errors = capturedErrors.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(dynamic_cast<const VeskError::NetworkError*>(errors[0].get()), nullptr);
    server.on("GET", "/v1/transaction?" + period + "&page=2", TestAnswer{.body = page({3})});
    platform::runUntilDone(model->getTransactionData(true));
    time.runUntilIdle();
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(model->transactions.page(), 2);
    EXPECT_EQ(model->transactions.hasMorePages(), false);

    server.on("GET", "/v1/transaction?" + period + "&page=1", TestAnswer{.body = "x", .dropConnection = true});
    // The list's own requests: the base lookups of the first load may still be arriving.
    const std::size_t sent = server.requestsTo("/v1/transaction").size();
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_EQ(targetsTo("/v1/transaction", sent), std::vector<std::string>{"/v1/transaction?" + period + "&page=1"});
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(idle(*model));
    // A failed first page ends the old list's paging: the next page asked for is that first page again.
    EXPECT_EQ(model->transactions.hasMorePages(), false);
    EXPECT_TRUE(model->transactions->failed());
    const std::size_t retried = server.requestsTo("/v1/transaction").size();
    platform::runUntilDone(model->getTransactionData(true));
    time.runUntilIdle();
    EXPECT_EQ(targetsTo("/v1/transaction", retried), std::vector<std::string>{"/v1/transaction?" + period + "&page=1"});

    // Another order is another query: its failed first page shows nothing of the old one.
    const std::string byAmount = "/v1/transaction?" + period + "&page=1&ordering=amount";
    server.on("GET", byAmount, TestAnswer{.body = "x", .dropConnection = true});
    model->sortVariable = "amount";
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_TRUE(model->transactions.rows().empty());
    EXPECT_TRUE(model->transactions->failed());

    server.on("GET", byAmount, TestAnswer{.body = page({})});
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_TRUE(model->transactions.rows().empty());
    EXPECT_TRUE(model->transactions->loaded());
}

// A page answered without its rows is no empty page: the load failed, the host hears of it once as a data-validation
// error, and the rows shown stay when they answer the same query; with none, the list keeps its failed look.
TEST_F(TransactionList, aPageAnsweredWithoutRowsFailsIsReportedOnceAndKeepsTheRowsOfItsQuery) {
    struct Case {
        const char* name;
        const char* body;  // the answer without rows
        // What asks for it once the rows 1 and 2 are shown, a next page announced; none: the first load.
        std::function<void(TransactionListViewModel&)> ask;
        std::vector<std::int64_t> shown;
        ReadPhase phase;
    };
    const auto fresh = [](TransactionListViewModel& m) { platform::runUntilDone(m.getTransactionData(false)); };
    const auto nextPage = [](TransactionListViewModel& m) { platform::runUntilDone(m.getTransactionData(true)); };
    const auto otherOrder = [](TransactionListViewModel& m) {
        m.sortVariable = "amount";
        platform::runUntilDone(m.getTransactionData(false));
    };
    const char* nullData = R"({"message":"ok","data":null})";
    const char* noData = R"({"message":"ok"})";
    const Case cases[] = {
        {"first load, data null", nullData, nullptr, {}, ReadPhase::failed},
        {"first load, no data", noData, nullptr, {}, ReadPhase::failed},
        {"reload of the same query", nullData, fresh, {1, 2}, ReadPhase::failed},
        {"reload of another query", noData, otherOrder, {}, ReadPhase::failed},
        {"next page", noData, nextPage, {1, 2}, ReadPhase::loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/transaction", TestAnswer{.body = c.ask ? page({1, 2}, "p2") : std::string(c.body)});
        auto model = c.ask ? loadedModel() : makeModel();
        if (c.ask) {
            server.on("GET", "/v1/transaction", TestAnswer{.body = c.body});
            c.ask(*model);
        }
        waitFor([&] { return idle(*model) && model->failedLoads.get() == 1; });
        settle();
        EXPECT_EQ(idsOf(model->transactions.rows()), c.shown);
        EXPECT_EQ(model->transactions->phase(), c.phase);
        // Nothing shown is the failed look, never the empty list's "no transactions".
        EXPECT_EQ(failedLook(*model->transactions), c.shown.empty());
        const auto errors = capturedErrors.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(dynamic_cast<const VeskError::DataValidationError*>(errors[0].get()), nullptr);
        EXPECT_EQ(errors[0]->message(), tr("vesk_sdk_str_data_validation_failed"));
        EXPECT_EQ(model->failedLoads.get(), 1);
        capturedErrors.clear();
    }
}

TEST_F(TransactionList, searchIsDebouncedAndRepeatsAreDropped) {
    auto model = loadedModel();
    time.advance(0.5);  // the empty text delivered on subscription starts no load
    settle();
    ASSERT_EQ(server.requestsTo("/v1/transaction").size(), 1u);
    record(*model);

    model->searchInput = "ca";
    time.advance(0.3);
    model->searchInput = "caf";
    time.advance(0.3);
    model->searchInput = "caf";  // equal to the last value: dropped, the pause is not restarted
    settle();
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 1u);
    time.advance(0.2);
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == 2 && idle(*model) && events.size() == 2; });
    EXPECT_EQ(server.lastRequest().target, "/v1/transaction?" + period + "&page=1&search=caf");
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "rows=2"}));

    // Typing on and back within the pause still delivers the text again, and reloads.
    model->searchInput = "cafe";
    time.advance(0.2);
    model->searchInput = "caf";
    time.advance(0.5);
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == 3 && idle(*model); });
    EXPECT_EQ(server.lastRequest().target, "/v1/transaction?" + period + "&page=1&search=caf");

    // Clearing the search reloads the whole list, in its loading look.
    events.clear();
    model->searchInput = "";
    time.advance(0.5);
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == 4 && idle(*model) && events.size() == 2; });
    EXPECT_EQ(server.lastRequest().target, "/v1/transaction?" + period + "&page=1");
    EXPECT_EQ(events.front(), "loading");
    EXPECT_EQ(model->lastSearchQuery, "caf");
    settle();
    EXPECT_EQ(server.requestsTo("/v1/category/spend").size(), 0u);
}

TEST_F(TransactionList, theSearchEndsWithTheViewModel) {
    auto model = loadedModel();
    waitFor([&] { return model.use_count() == 1; });  // the base lookups' tasks have let go of it too
    std::weak_ptr<TransactionListViewModel> watched = model;
    model->searchInput = "late";
    model.reset();
    ASSERT_TRUE(watched.expired());
    time.advance(1.0);
    settle();
    EXPECT_EQ(server.requestsTo("/v1/transaction").size(), 1u);
}

TEST_F(TransactionList, anOvertakenLoadLeavesTheNewerOneInCharge) {
    const std::string overtaken = "/v1/transaction?" + period + "&page=1";
    server.on("GET", overtaken, TestAnswer{.body = page({1, 2}, "p2")});
    server.hold("GET", overtaken);
    server.on("GET", "/v1/transaction?" + period + "&page=1&search=b", TestAnswer{.body = page({9})});
    auto model = makeModel();
    record(*model);
    ASSERT_TRUE(server.waitForRequests(1));
    model->searchQuery = "b";
    waitFor([&] { return idsOf(model->transactions.rows()) == std::vector<std::int64_t>{9}; });
    server.release("GET", overtaken);  // the first answer arrives only now
    waitFor([&] { return server.heldCount() == 0; });
    settle();
    EXPECT_EQ(idsOf(model->transactions.rows()), (std::vector<std::int64_t>{9}));
    EXPECT_EQ(model->transactions.hasMorePages(), false);
    EXPECT_EQ(events, (std::vector<std::string>{"rows=1"}));
}

TEST_F(TransactionList, assigningTheReportedSwitchReloadsListAndFigures) {
    server.on("GET", "/v1/category/spend", TestAnswer{.body = envelope(Json::object())});
    auto model = loadedModel({.categories = {"c1"}});
    waitFor([&] { return server.requestsTo("/v1/category/spend").size() == 1 && !model->categorySpend->loading(); });
    model->reportedFilterState = false;
    waitFor([&] { return server.requestsTo("/v1/transaction").size() == 2 &&
                         server.requestsTo("/v1/category/spend").size() == 2; });
}

// ------------------------------------------------------------------------------------------ figures

const char* const spendRow1 = R"({"category_id":"c1","category_desc":"Food","count":3,"amount":-30,
    "category":{"categ_id":"c1","name":"Food"}})";
const char* const spendRow2 = R"({"category_id":"c2","category_desc":"Fuel","count":1,"amount":-5,
    "category":{"categ_id":"c2","name":"Fuel"}})";

TEST_F(TransactionList, theCategoryFigureIsTheFirstRowAndZeroedWhenNoneComes) {
    server.on("GET", "/v1/category/spend",
              TestAnswer{.body = envelope({{"spend", Json::array({Json::parse(spendRow1), Json::parse(spendRow2)})}})});
    auto model = loadedModel({.categories = {"c1"}});
    waitFor([&] { return figureOf(model->categorySpend).has_value() && !model->categorySpend->loading(); });
    EXPECT_EQ(figureOf(model->categorySpend)->categoryID, "c1");
    EXPECT_EQ(figureOf(model->categorySpend)->count, 3);

    server.on("GET", "/v1/category/spend", TestAnswer{.body = envelope({{"spend", Json::array()}})});
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    ASSERT_TRUE(figureOf(model->categorySpend).has_value());
    EXPECT_EQ(figureOf(model->categorySpend)->category.name, "Food");
    EXPECT_EQ(figureOf(model->categorySpend)->count, 0);
    EXPECT_EQ(figureOf(model->categorySpend)->amount, 0);

    // Another single category with nothing spent: the figure is that category's, never the one shown before.
    model->transactionListCategoryFilter = {"c2"};
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    const std::optional<CategorySpend> other = figureOf(model->categorySpend);
    EXPECT_TRUE(!other || (other->categoryID == "c2" && other->category.name != "Food" && other->count == 0));

    // With two categories the figure goes and nothing is asked.
    model->transactionListCategoryFilter = {"c1", "c2"};
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_FALSE(figureOf(model->categorySpend).has_value());
    EXPECT_EQ(server.requestsTo("/v1/category/spend").size(), 3u);

    // No figure yet and an empty answer: it stays absent.
    model->transactionListCategoryFilter = {"c1"};
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_FALSE(figureOf(model->categorySpend).has_value());
}

TEST_F(TransactionList, theBrandFigureSumsEveryEntry) {
    const Json entries = Json::array({
        {{"brand_id", "b1"}, {"brand_name", "Cafe"}, {"txn_count", 2}, {"amount", -10.25}},
        {{"brand_id", "b1"}, {"brand_name", "Other"}, {"txn_count", 3}, {"amount", -4.5}},
        {{"brand_id", "b1"}, {"txn_count", 1}, {"amount", -1}},
    });
    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(entries)});
    auto model = loadedModel({.brandId = "b1"});
    waitFor([&] { return figureOf(model->brandSpend).has_value() && !model->brandSpend->loading(); });
    EXPECT_EQ(figureOf(model->brandSpend)->brandName, "Cafe");
    EXPECT_EQ(figureOf(model->brandSpend)->transactionCount, 6);
    EXPECT_DOUBLE_EQ(figureOf(model->brandSpend)->amount, -15.75);

    server.on("GET", "/v1/brand/spend", TestAnswer{.status = 500, .body = "down"});
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_TRUE(figureOf(model->brandSpend).has_value());
    EXPECT_TRUE(model->brandSpend->failed());

    server.on("GET", "/v1/brand/spend", TestAnswer{.body = envelope(Json::array())});
    platform::runUntilDone(model->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_FALSE(figureOf(model->brandSpend).has_value());
    EXPECT_FALSE(model->brandSpend->loading());
}

// April is picked, then May: April's figure answers last, and May's stands, as May's rows do.
TEST_F(TransactionList, eachFigureShowsTheNewestPeriodsAnswerWhateverOrderTheyArriveIn) {
    struct Figure {
        const char* path;
        Scope scope;
        std::function<Json(int)> answer;  // the figure's data carrying `n`
        std::function<double(const TransactionListViewModel&)> shown;
    };
    const std::vector<Figure> figures = {
        {"/v1/category/spend", {.categories = {"c1"}},
         [](int n) {
             Json row = Json::parse(spendRow1);
             row["count"] = n;
             return Json{{"spend", Json::array({row})}};
         },
         [](const TransactionListViewModel& m) { return double(figureOf(m.categorySpend)->count); }},
        {"/v1/cashflow", {.forExpense = true, .forCashflow = true},
         [](int n) { return Json{{"total_spend", -n}, {"total_income", n}}; },
         [](const TransactionListViewModel& m) { return figureOf(m.cashflow)->totalIncome; }},
        {"/v1/brand/spend", {.brandId = "b1"},
         [](int n) { return Json::array({{{"brand_id", "b1"}, {"txn_count", n}, {"amount", -n}}}); },
         [](const TransactionListViewModel& m) { return double(figureOf(m.brandSpend)->transactionCount); }},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.path);
        testsupport::AnswerGate aprilsAnswer;
        // March answers 3, April 4 once the gate opens, May 5.
        server.on("GET", f.path, [&](const testsupport::RecordedRequest& r) {
            const bool april = r.target.find("start_date=2024-4-1") != std::string::npos;
            const bool may = r.target.find("start_date=2024-5-1") != std::string::npos;
            if (april) aprilsAnswer.wait();
            return TestAnswer{.body = envelope(f.answer(april ? 4 : may ? 5 : 3))};
        });
        auto model = loadedModel(f.scope);
        const auto allLoaded = [&] {
            return model->categorySpend->loaded() && model->cashflow->loaded() && model->brandSpend->loaded();
        };
        waitFor(allLoaded);
        EXPECT_EQ(f.shown(*model), 3);
        model->selectDates(Period{date("2024-4-1"), date("2024-4-30")});
        auto aprilLoad = model->getTransactionData(false);
        waitFor([&] { return server.requestsTo(f.path).size() == 2; });
        model->selectDates(Period{date("2024-5-1"), date("2024-5-31")});
        platform::runUntilDone(model->getTransactionData(false));
        settle();
        EXPECT_EQ(f.shown(*model), 5);
        aprilsAnswer.open();
        platform::runUntilDone(aprilLoad);
        settle();
        EXPECT_EQ(f.shown(*model), 5);
        EXPECT_TRUE(allLoaded());
    }
}

TEST_F(TransactionList, theCashflowFigureLoadsOnlyInItsScope) {
    server.on("GET", "/v1/cashflow", TestAnswer{.body = envelope({{"total_spend", -40}, {"total_income", 90}})});
    auto withFigure = loadedModel({.forCashflow = true});
    waitFor([&] { return figureOf(withFigure->cashflow).has_value() && !withFigure->cashflow->loading(); });
    EXPECT_EQ(figureOf(withFigure->cashflow)->totalIncome, 90);

    // A failed load keeps the figure shown.
    server.on("GET", "/v1/cashflow", TestAnswer{.status = 500, .body = "down"});
    platform::runUntilDone(withFigure->getTransactionData(false));
    time.runUntilIdle();
    EXPECT_EQ(figureOf(withFigure->cashflow)->totalIncome, 90);

    auto without = loadedModel({.forCashflow = false});
    platform::runUntilDone(without->getTransactionData(false));
    settle();
    EXPECT_EQ(server.requestsTo("/v1/cashflow").size(), 2u);
}

TEST(TransactionPreviewMeta, everyStagingHasItsOwnIdentity) {
    const VeskTransaction row{};
    const TransactionPreviewMeta first{.index = 3, .transaction = row};
    const TransactionPreviewMeta second{.index = 3, .transaction = row};
    EXPECT_NE(first.id, second.id);
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk {
namespace {

using testsupport::TestAnswer;

const char* const categoriesBody =
    R"({"data":[{"categ_id":"1","name":"Food"},{"categ_id":"2","name":"Travel"}],"message":"ok"})";
const char* const tagsBody = R"({"data":["trip","gift"],"message":"ok"})";
const char* const rangeBody =
    R"({"data":{"ext_id":"e1","transactions_min_date":"2023-2-1","transactions_max_date":"2024-1-10"},"message":"ok"})";

// The local back end with the three base endpoints scripted, and the test thread as the main thread.
class BaseLoads : public testsupport::KitTest {
protected:
    BaseLoads() {
        time.runUntilIdle();
        server.on("GET", "/v1/customers/current", TestAnswer{.body = rangeBody});
        server.on("GET", "/v1/txncategory", TestAnswer{.body = categoriesBody});
        server.on("GET", "/v1/txntag", TestAnswer{.body = tagsBody});
    }

    std::shared_ptr<VeskViewModel> makeModel(bool withCategories, bool withTags) {
        auto model = makeViewModel<VeskViewModel>(
            VeskAuthCredentials{server.baseUrl(), "token", "c-1"}, std::nullopt, withCategories, withTags);
        // Published writes happen on the main queue: record each read's states in order.
        model->categories.state.onSet([this](const auto&, const auto& now) { categoryEvents.push_back(words(now)); });
        model->tags.state.onSet([this](const auto&, const auto& now) { tagEvents.push_back(words(now)); });
        return model;
    }
    template <class T>
    static std::string words(const Read<std::vector<T>>& read) {
        if (read.loading()) return "loading";
        if (read.failed()) return "failed";
        return "loaded " + std::to_string(read.answer()->size());
    }

    // Lets every request already on its way (also one that should not happen) arrive and its answer be applied.
    void settle() {
        testsupport::settleRequests();
        time.runUntilIdle();
    }
    void waitFor(const std::function<bool()>& done) { testsupport::settleUntil(done); }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    vesk::testing::ManualTime time;
    testing::ErrorCapture capturedErrors;
    testsupport::TestServer server;
    std::vector<std::string> categoryEvents;  // written on the main queue, which the test thread runs
    std::vector<std::string> tagEvents;
};

TEST_F(BaseLoads, BothLookupsAreLoadingThenLoaded) {
    auto model = makeModel(true, true);
    waitFor([&] { return model->categories->loaded() && model->tags->loaded(); });
    // Recorded from the end of make on, when both lookups are already on their way.
    EXPECT_EQ(categoryEvents, (std::vector<std::string>{"loaded 2"}));
    EXPECT_EQ(tagEvents, (std::vector<std::string>{"loaded 2"}));
    EXPECT_EQ(model->shownCategories().front().name, "Food");
    EXPECT_EQ(model->shownTags(), (std::vector<std::string>{"trip", "gift"}));
}

TEST_F(BaseLoads, OnlyTheSelectedLookupsAreSent) {
    auto categoriesOnly = makeModel(true, false);
    waitFor([&] { return categoriesOnly->categories->loaded(); });
    auto neither = makeModel(false, false);
    settle();
    EXPECT_EQ(server.requestsTo("/v1/txncategory").size(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/txntag").size(), 0u);
    EXPECT_TRUE(categoriesOnly->shownTags().empty());
    EXPECT_TRUE(tagEvents.empty());  // no tag lookup began
    EXPECT_TRUE(neither->shownCategories().empty());
    // Asking again after failures asks only for the lookups a screen has, and only failed ones.
    categoriesOnly->retryFailedLookups();
    settle();
    EXPECT_EQ(server.requestsTo("/v1/txncategory").size(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/txntag").size(), 0u);
}

TEST_F(BaseLoads, TheDateRangeIsFetchedUntilOneAnswerIsStored) {
    auto first = makeModel(false, false);
    waitFor([&] { return VeskGlobals::shared().fetchedTransactionDate.get(); });
    EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), date("2023-2-1"));
    EXPECT_EQ(VeskGlobals::shared().lastTransactionDate.get(), date("2024-1-10"));
    auto later = makeModel(false, false);
    settle();
    EXPECT_EQ(server.requestsTo("/v1/customers/current").size(), 1u);
    // The period of a model made after the answer follows the stored dates.
    EXPECT_EQ(later->getDates(), (Period{date("2024-1-1"), date("2024-1-10")}));
}

// The kit started again for another customer while the last one's date range was on its way: that answer stores
// nothing, and the next model reads the new customer's range.
TEST_F(BaseLoads, ADateRangeReadForTheCustomerBeforeStoresNothing) {
    server.hold("GET", "/v1/customers/current");
    auto before = makeModel(false, false);
    waitFor([&] { return server.requestsTo("/v1/customers/current").size() == 1; });
    VeskGlobals::shared().forgetCustomer();
    server.release("GET", "/v1/customers/current");
    settle();
    EXPECT_FALSE(VeskGlobals::shared().fetchedTransactionDate.get());
    EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), std::nullopt);
    auto after = makeModel(false, false);
    waitFor([&] { return VeskGlobals::shared().fetchedTransactionDate.get(); });
    EXPECT_EQ(server.requestsTo("/v1/customers/current").size(), 2u);
}

TEST_F(BaseLoads, AnAnswerWithoutADateClearsItAndAnswerWithoutDataChangesNothing) {
    VeskGlobals::shared().firstTransactionDate.set(date("2022-1-1"));
    server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"data":null,"message":"ok"})"});
    auto model = makeModel(false, false);
    settle();
    EXPECT_FALSE(VeskGlobals::shared().fetchedTransactionDate.get());
    EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), date("2022-1-1"));

    server.on("GET", "/v1/customers/current",
              TestAnswer{.body = R"({"data":{"transactions_max_date":"2024-1-10"},"message":"ok"})"});
    auto next = makeModel(false, false);
    waitFor([&] { return VeskGlobals::shared().fetchedTransactionDate.get(); });
    EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), std::nullopt);
    EXPECT_TRUE(capturedErrors.errors().empty());
}

// A lookup that fails leaves the list as it was and says it failed (a failure is no empty answer), is reported once,
// is counted for the screen, and is asked for again when its sheet opens; a 2xx answer without data is an empty list.
TEST_F(BaseLoads, AFailedLookupKeepsTheListAndIsReportedOnce) {
    struct Case {
        std::string name;
        TestAnswer answer;
        std::vector<std::string> events;
        std::size_t errors;
        int failedLoads;
    };
    const Case cases[] = {
        {"dropped connection", {.body = "x", .dropConnection = true}, {"failed"}, 1, 1},
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"down"})"}, {"failed"}, 1, 1},
        {"200 without data", {.body = R"({"message":"none"})"}, {"loaded 0"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        categoryEvents.clear();
        capturedErrors.clear();
        server.on("GET", "/v1/txncategory", c.answer);
        auto model = makeModel(true, false);
        waitFor([&] { return categoryEvents.size() == c.events.size(); });
        settle();
        EXPECT_EQ(categoryEvents, c.events);
        EXPECT_EQ(capturedErrors.errors().size(), c.errors);
        EXPECT_EQ(*model->failedLoads, c.failedLoads);
        // A failed lookup is asked for again when its sheet opens; an answer is not.
        server.on("GET", "/v1/txncategory", TestAnswer{.body = categoriesBody});
        const std::size_t before = server.requestsTo("/v1/txncategory").size();
        model->retryFailedLookups();
        settle();
        EXPECT_EQ(server.requestsTo("/v1/txncategory").size(), before + (c.failedLoads > 0 ? 1 : 0));
        EXPECT_TRUE(model->categories->loaded());
    }
}

}  // namespace
}  // namespace vesk

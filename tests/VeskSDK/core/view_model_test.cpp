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
        // Published writes happen on the main queue: record them in order.
        model->loadingCategories.onSet([this](bool, bool now) { categoryEvents.push_back(now ? "flag on" : "flag off"); });
        model->categories.onSet([this](const auto&, const auto& now) { categoryEvents.push_back(std::to_string(now.size())); });
        model->loadingTags.onSet([this](bool, bool now) { tagEvents.push_back(now ? "flag on" : "flag off"); });
        model->tags.onSet([this](const auto&, const auto& now) { tagEvents.push_back(std::to_string(now.size())); });
        return model;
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

TEST_F(BaseLoads, BothLookupsRaiseTheirFlagThenPublishThenLowerIt) {
    auto model = makeModel(true, true);
    waitFor([&] { return model->categories->size() == 2 && model->tags->size() == 2 && !model->loadingCategories &&
                         !model->loadingTags; });
    EXPECT_EQ(categoryEvents, (std::vector<std::string>{"flag on", "2", "flag off"}));
    EXPECT_EQ(tagEvents, (std::vector<std::string>{"flag on", "2", "flag off"}));
    EXPECT_EQ(model->categories->front().name, "Food");
    EXPECT_EQ(*model->tags, (std::vector<std::string>{"trip", "gift"}));
}

TEST_F(BaseLoads, OnlyTheSelectedLookupsAreSent) {
    auto categoriesOnly = makeModel(true, false);
    waitFor([&] { return categoriesOnly->categories->size() == 2 && !categoriesOnly->loadingCategories; });
    auto neither = makeModel(false, false);
    settle();
    EXPECT_EQ(server.requestsTo("/v1/txncategory").size(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/txntag").size(), 0u);
    EXPECT_TRUE(categoriesOnly->tags->empty());
    EXPECT_FALSE(categoriesOnly->loadingTags);
    EXPECT_TRUE(neither->categories->empty());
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

// A lookup that fails leaves the list as it was (a failure is no empty answer), is reported once and is counted
// for the screen; a 2xx answer without data is an empty list.
TEST_F(BaseLoads, AFailedLookupKeepsTheListAndIsReportedOnce) {
    struct Case {
        std::string name;
        TestAnswer answer;
        std::vector<std::string> events;
        std::size_t errors;
        int failedLoads;
    };
    const Case cases[] = {
        {"dropped connection", {.body = "x", .dropConnection = true}, {"flag on", "flag off"}, 1, 1},
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"down"})"}, {"flag on", "flag off"}, 1, 1},
        {"200 without data", {.body = R"({"message":"none"})"}, {"flag on", "0", "flag off"}, 0, 0},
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
    }
}

}  // namespace
}  // namespace vesk

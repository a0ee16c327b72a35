#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskAnalytics.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"
#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"
#include "VeskSDK/features/budgets/BudgetViewImpl.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/features/goals/GoalsOnScreen.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextInputControl.hpp"
#include "support/TestServer.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "platform/foundation/Bundle.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testsupport::TestAnswer;

platform::Task<std::optional<std::string>> noToken() { co_return std::nullopt; }

// A host application without string tables or configuration asset.
class HostStartUp : public testsupport::KitTest {
protected:
    HostStartUp() {
        fs::create_directories(hostDirectory);
        platform::Bundle::setMain(hostDirectory);
    }
    ~HostStartUp() override { fs::remove_all(hostDirectory); }

    VeskSDKManager start(std::string token, std::optional<std::string> customer = "c-1",
                         std::optional<std::string> table = "BankStrings") {
        return VeskSDKManager("https://bank.example/api", std::move(token), std::move(customer), std::move(table));
    }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    vesk::testing::ConsoleCapture console;
    fs::path hostDirectory =
        fs::temp_directory_path() / ("vesk-start-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(HostStartUp, StoresCredentialsTokenTableAndTheTokensDates) {
    const std::string token = testing::tokenWithDateRange("2023-1-5", "2024-3-31");
    const VeskSDKManager manager = start(token);

    EXPECT_EQ(EntryObjectAccess::credentials(manager),
              (VeskAuthCredentials{"https://bank.example/api", token, "c-1"}));
    EXPECT_EQ(VeskTokenManager::shared().token(), token);
    EXPECT_EQ(VeskGlobals::shared().localizationTableName.get(), "BankStrings");
    EXPECT_EQ(VeskGlobals::shared().firstTransactionDate.get(), date("2023-1-5"));
    EXPECT_EQ(VeskGlobals::shared().lastTransactionDate.get(), date("2024-3-31"));
    // No asset of the host's: the kit's own configuration over the defaults.
    ASSERT_NE(EntryObjectAccess::config(manager), nullptr);
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"VeskConfig: could not find custom config; using default values"});
}

// A second customer in the same process: started again with their credentials, the kit reads their date range again,
// so their periods end at their own last transaction, not at the last customer's.
TEST_F(HostStartUp, ASecondCustomerHasTheirDateRangeReadAgain) {
    testsupport::TestServer server;
    const std::string first = testing::tokenWithDateRange("2023-1-5", "2024-3-31");
    const std::string second = testing::tokenWithDateRange("2022-2-1", "2024-2-29");
    server.on("GET", "/v1/customers/current", [first](const testsupport::RecordedRequest& r) {
        const bool isFirst = r.header("Authorization") == "Bearer " + first;
        return testsupport::TestAnswer{
            .body = std::string(R"({"message":"ok","data":{"transactions_min_date":"2022-2-1","transactions_max_date":")") +
                    (isFirst ? "2024-3-30" : "2024-1-20") + R"("}})"};
    });
    auto& globals = VeskGlobals::shared();
    for (const auto& [token, last] : {std::pair{first, "2024-3-30"}, std::pair{second, "2024-1-20"}}) {
        SCOPED_TRACE(last);
        const VeskSDKManager manager(server.baseUrl(), token, "c-1", std::nullopt);
        EXPECT_FALSE(globals.fetchedTransactionDate.get());
        auto viewModel = makeViewModel<VeskViewModel>(EntryObjectAccess::credentials(manager), std::nullopt, false, false);
        testsupport::settleUntil([&] { return globals.fetchedTransactionDate.get(); });
        EXPECT_EQ(globals.lastTransactionDate.get(), date(last));
    }
    EXPECT_EQ(server.requestsTo("/v1/customers/current").size(), 2u);
}

TEST_F(HostStartUp, AbsentCustomerAndTableStayAbsent) {
    start("a.b.c");
    const VeskSDKManager manager = start("a.b.c", std::nullopt, std::nullopt);
    EXPECT_EQ(EntryObjectAccess::credentials(manager).userID, std::nullopt);
    EXPECT_EQ(VeskGlobals::shared().localizationTableName.get(), std::nullopt);
}

TEST_F(HostStartUp, AnUndecodableTokenReachesAnEarlierLoggerAndStartUpGoesOn) {
    testing::ErrorCapture capturedErrors;
    const VeskSDKManager manager = start("opaque-token");
    ASSERT_EQ(capturedErrors.errors().size(), 1u);
    EXPECT_EQ(capturedErrors.errors()[0]->message(), "Failed to get initial date range for user's transactions");
    EXPECT_EQ(VeskTokenManager::shared().token(), "opaque-token");
}

TEST_F(HostStartUp, HooksInstallTheHostsCallbacksLastOneWinning) {
    VeskSDKManager manager = start("a.b.c");
    std::vector<std::string> received;
    // The hooks below write into `received`: they go with it.
    struct HooksGoFirst {
        ~HooksGoFirst() {
            VeskDelegates::shared().reset();
            VeskAnalytics::shared().reset();
        }
    } hooksGoFirst;
    manager.setUpSuccessNotifier([&](const std::string& m) { received.push_back("first " + m); });
    manager.setUpSuccessNotifier([&](const std::string& m) { received.push_back("second " + m); });
    manager.setUpErrorNotifier([&](const std::string& m) { received.push_back("error " + m); });
    manager.initializeLogger([&](const std::map<std::string, std::string>& e) { received.push_back(e.at("event")); });
    manager.setUpErrorLogger([&](std::shared_ptr<VeskError> e) { received.push_back(e->message()); });

    VeskDelegates::shared().successNotifier.get()("saved");
    VeskDelegates::shared().errorNotifier.get()("failed");
    VeskAnalytics::shared().analyticsLogger.get()({{"event", "tap"}});
    reportError(VeskError::make("logged"));
    EXPECT_EQ(received, (std::vector<std::string>{"second saved", "error failed", "tap", "logged"}));

    // An empty callback would silently cut the host off: only the refresh callback can be removed.
    manager.setUpSuccessNotifier(nullptr);
    manager.setUpErrorNotifier(nullptr);
    manager.initializeLogger(nullptr);
    manager.setUpErrorLogger(nullptr);
    EXPECT_TRUE(VeskDelegates::shared().successNotifier.get());
    EXPECT_TRUE(VeskDelegates::shared().errorNotifier.get());
    EXPECT_TRUE(VeskAnalytics::shared().analyticsLogger.get());
    EXPECT_TRUE(VeskDelegates::shared().errorLogger.get());

    manager.setupRefreshCallback([] { return noToken(); });
    EXPECT_TRUE(VeskTokenManager::shared().tokenizer());
    manager.setupRefreshCallback(nullptr);
    EXPECT_FALSE(VeskTokenManager::shared().tokenizer());
}

platform::Task<std::optional<std::string>> answerOnceLetGo(platform::OneShot<bool> gate) {
    co_await gate.wait();
    co_return std::string("late.token.x");
}

// The kit started again with a fresh token while a renewal waits for the host's callback: when that renewal reaches
// its time limit it clears nothing, the refused request goes again with the fresh token, and so does the next one. The
// callback's answer after the limit is dropped.
TEST_F(HostStartUp, ARenewalEndingAtItsLimitKeepsTheTokenOfAKitStartedAgain) {
    testing::ManualTime time;
    testsupport::TestServer server;
    testing::ErrorCapture capturedErrors;
    const std::string first = testing::tokenWithDateRange("2023-1-5", "2024-3-31");
    const std::string fresh = testing::tokenWithDateRange("2023-1-5", "2024-4-30");
    server.setDefaultAnswer(testsupport::TestAnswer{.body = R"({"message":"ok"})"});
    server.on("GET", "/v1/next", testsupport::TestAnswer{.body = R"({"message":"ok","data":["x"]})"});
    server.on("GET", "/v1/refused", [first](const testsupport::RecordedRequest& r) {
        if (r.header("Authorization") == "Bearer " + first) return testsupport::TestAnswer{.status = 401};
        return testsupport::TestAnswer{.body = R"({"message":"ok","data":["x"]})"};
    });
    VeskSDKManager kit(server.baseUrl(), first, "c-1", std::nullopt);
    platform::OneShot<bool> late;
    kit.setupRefreshCallback([late] { return answerOnceLetGo(late); });
    auto& tokens = VeskTokenManager::shared();
    auto viewModel = makeViewModel<VeskViewModel>(EntryObjectAccess::credentials(kit), std::nullopt, false, false);
    auto refused = viewModel->makeRequest<std::vector<std::string>>("/refused", platform::Json::object(), "GET", false);
    platform::MainQueue::shared().runUntil([&] { return tokens.isRefreshing(); });

    const VeskSDKManager startedAgain(server.baseUrl(), fresh, "c-1", std::nullopt);
    time.advance(detail::requestTimeout.count());
    const auto retried = platform::runUntilDone(refused);
    EXPECT_FALSE(tokens.isRefreshing());
    EXPECT_EQ(tokens.token(), fresh);
    ASSERT_TRUE(retried && retried->data);
    EXPECT_EQ(server.requestsTo("/v1/refused").back().header("Authorization"), "Bearer " + fresh);

    const auto next = platform::runUntilDone(
        viewModel->makeRequest<std::vector<std::string>>("/next", platform::Json::object(), "GET", false));
    ASSERT_TRUE(next && next->data);
    EXPECT_EQ(server.requestsTo("/v1/next").back().header("Authorization"), "Bearer " + fresh);

    late.set(true);
    testsupport::settleRequests();
    EXPECT_EQ(tokens.token(), fresh);
}

TEST_F(HostStartUp, TheLastEntryObjectsTokenAndTableServeEveryone) {
    const VeskSDKManager first = start("first.token.x");
    const VeskSDKObjcManager second("https://bank.example/api", "second.token.x", "c-2", std::nullopt);
    EXPECT_EQ(VeskTokenManager::shared().token(), "second.token.x");
    EXPECT_EQ(VeskGlobals::shared().localizationTableName.get(), std::nullopt);
    EXPECT_EQ(EntryObjectAccess::credentials(second).userID, "c-2");
    EXPECT_EQ(EntryObjectAccess::credentials(first).token, "first.token.x");
}

TEST_F(HostStartUp, TheTransactionFactoriesBuildTheirScreensOverTheEntryObjectsCredentials) {
    testing::ManualTime time;
    testsupport::TestServer server;
    server.setDefaultAnswer(testsupport::TestAnswer{.body = R"({"message":"ok"})"});
    server.on("GET", "/v1/transaction/7%20a/", testsupport::TestAnswer{.body = R"({"message":"ok","data":{"id":7,"raw_description":"SHOP","category_id":"c1","amount":-1,"transaction_date":"2024-3-5","is_brand_valid":true,"category":{"categ_id":"c1","name":"Food"}}})"});
    const VeskSDKManager manager(server.baseUrl(), "host.token", "c-1", std::nullopt);
    const auto shownOnScreen = [](platform::Window& window, const std::string& text) {
        return platform::Inspector(window)
            .findAll([&](const platform::Node& node) { return node.text() == text && node.frame().minY() < 844; })
            .size();
    };
    for (bool withNotes : {true, false}) {
        SCOPED_TRACE(withNotes ? "with notes" : "without notes");
        const std::size_t before = server.requestsTo("/v1/transaction/7%20a/").size();
        platform::Window window(manager.TransactionDetailComponent("7 a", withNotes), {390, 844}, 2);
        testsupport::settleUntil([&] { return server.requestsTo("/v1/transaction/7%20a/").size() > before; },
                                 [&] { window.layout(); });
        EXPECT_EQ(server.requestsTo("/v1/transaction/7%20a/").back().header("Authorization"), "Bearer host.token");
        EXPECT_EQ(shownOnScreen(window, tr("vesk_sdk_str_notes")), withNotes ? 1u : 0u);
    }

    const VeskSDKObjcManager objcManager(server.baseUrl(), "objc.token", "c-2", std::nullopt);
    const auto list = objcManager.TransactionListComponent();
    const auto detail = objcManager.TransactionDetailComponent("9", true);
    testsupport::settleUntil(
        [&] { return !server.requestsTo("/v1/transaction/9/").empty() && !server.requestsTo("/v1/transaction").empty(); },
        [&] {
            list->window().layout();
            detail->window().layout();
        });
    EXPECT_EQ(platform::Inspector(list->window()).count<TransactionListViewImpl>(), 1u);
    EXPECT_EQ(platform::Inspector(detail->window()).count<TransactionDetailViewImpl>(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/transaction/9/").back().header("Authorization"), "Bearer objc.token");
}

TEST_F(HostStartUp, TheBudgetFactoriesBuildTheirScreensOverTheEntryObjectsCredentials) {
    testing::ManualTime time;
    testsupport::TestServer server;
    server.setDefaultAnswer(testsupport::TestAnswer{.body = R"({"message":"ok"})"});
    const VeskSDKManager manager(server.baseUrl(), "host.token", "c-1", std::nullopt);
    struct Built {
        const char* name;
        platform::AnyView view;
        std::string type;
        std::size_t loads;  // of "/budget/category"
    };
    const std::vector<Built> built = {
        {"overview", manager.BudgetComponent(), platform::demangledTypeName(typeid(BudgetViewImpl)), 1},
        {"form", manager.BudgetFormComponent(), platform::demangledTypeName(typeid(BudgetFormImpl)), 0},
        {"list", manager.CategorySpendListComponent(), platform::demangledTypeName(typeid(CategorySpendListViewImpl)),
         1},
    };
    for (const Built& b : built) {
        SCOPED_TRACE(b.name);
        const std::size_t before = server.requestsTo("/v1/budget/category").size();
        platform::Window window(b.view, {390, 844}, 1);
        window.layout();
        EXPECT_EQ(platform::Inspector(window).countType(b.type), 1u);
        if (b.loads == 0) continue;
        testsupport::settleUntil([&] { return server.requestsTo("/v1/budget/category").size() > before; },
                                 [&] { window.layout(); });
        EXPECT_EQ(server.requestsTo("/v1/budget/category").back().header("Authorization"), "Bearer host.token");
    }
    // The last entry object's token serves every request from here on.
    const VeskSDKObjcManager objcManager(server.baseUrl(), "objc.token", "c-2", std::nullopt);
    const auto overview = objcManager.BudgetComponent();
    const auto form = objcManager.BudgetFormComponent();
    const auto list = objcManager.CategorySpendListComponent();
    overview->window().layout();
    form->window().layout();
    list->window().layout();
    EXPECT_EQ(platform::Inspector(overview->window()).count<BudgetViewImpl>(), 1u);
    EXPECT_EQ(platform::Inspector(form->window()).count<BudgetFormImpl>(), 1u);
    EXPECT_EQ(platform::Inspector(list->window()).count<CategorySpendListViewImpl>(), 1u);
    testsupport::settleUntil([&] { return server.requestsTo("/v1/budget/category").size() >= 4; });
    EXPECT_EQ(server.requestsTo("/v1/budget/category").back().header("Authorization"), "Bearer objc.token");
}

// The budget forms an entry object gives share one write: a host that closes its form while the budget is on its way
// and shows the form again sees the budget on its way, and nothing it taps sends it twice.
TEST_F(HostStartUp, ABudgetFormShownAgainWhileItsBudgetIsOnItsWaySendsNothing) {
    testing::ManualTime time;
    testsupport::TestServer server;
    server.on("GET", "/v1/budget",
              testsupport::TestAnswer{.body = R"({"message":"ok","data":{"budgeted_amount":1000,"spent_amount":700,)"
                                              R"("expected_spend_value":500,"expected_spend_percent":50}})"});
    server.on("POST", "/v1/budget", testsupport::TestAnswer{.body = R"({"message":"ok","data":[]})"});
    server.hold("POST", "/v1/budget");
    const VeskSDKManager manager(server.baseUrl(), "host.token", "c-1", std::nullopt);
    const auto typed = [&](testing::FakeWindow& window) {
        window.settle();
        testing::typeIntoFirstField(window, "12");
    };
    const auto posts = [&] {
        std::size_t n = 0;
        for (const auto& r : server.requestsTo("/v1/budget")) n += r.method == "POST";
        return n;
    };
    {
        testing::FakeWindow first(manager.BudgetFormComponent());
        typed(first);
        first.inspector.findText("Confirm").tap();
        testsupport::settleUntil([&] { return server.heldCount() == 1; }, [&] { first.window.layout(); });
    }  // the host closed its form
    testing::FakeWindow again(manager.BudgetFormComponent());
    typed(again);
    EXPECT_FALSE(again.inspector.findText("Confirm").isEnabled()) << "the budget on its way is not shown";
    again.inspector.findText("Confirm").tap();
    again.window.layout();
    server.release("POST", "/v1/budget");
    again.settle();
    EXPECT_EQ(posts(), 1u);
}

// ---------------------------------------------------------------- whose write it is

// Customers as the host starts the kit for them, told apart by their tokens' subject.
const std::string customerOne = testing::makeToken({{"sub", "customer-1"}, {"iat", 1}});
const std::string customerOneFresh = testing::makeToken({{"sub", "customer-1"}, {"iat", 2}});
const std::string customerTwo = testing::makeToken({{"sub", "customer-2"}, {"iat", 1}});

platform::Task<std::optional<std::string>> answerWhenLetGo(platform::OneShot<bool> gate, std::string token) {
    co_await gate.wait();
    co_return token;
}

platform::Task<std::optional<std::string>> answerAtOnce(std::string token) { co_return token; }

// Customer 1 adds 500 to goal 2 and the back end refuses their token. While the renewal waits for the host, or before
// the refusal comes back, the host starts the kit again. For another customer, nothing of customer 1's goes with
// customer 2's token (nor with the token the host's renewal answers), the host's error logger hears the addition
// was not sent, and customer 2's own addition goes with their token. For the same customer, the addition goes again
// with the fresh token.
TEST_F(HostStartUp, ACustomersWriteGoesOnlyWithATokenOfTheirs) {
    using namespace testing::goalsOnScreen;
    struct Case {
        std::string name;
        bool sameCustomer;
        bool duringRenewal;  // else before the refusal comes back
    };
    const Case cases[] = {
        {"another customer, during the renewal", false, true},
        {"another customer, before the refusal came", false, false},
        {"the same customer, during the renewal", true, true},
        {"the same customer, before the refusal came", true, false},
    };
    testing::ManualTime time;
    testing::ErrorCapture capturedErrors;
    const std::string path = "/v1/goal/funds/add/2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestServer server;
        goalsBackEnd("POST", path, goalRecord(2))(server);
        server.on("POST", path, [](const testsupport::RecordedRequest& r) {
            if (r.header("Authorization") == "Bearer " + customerOne) return TestAnswer{.status = 401, .body = "denied"};
            return TestAnswer{.body = envelope(goalRecord(2))};
        });
        const std::string again = c.sameCustomer ? customerOneFresh : customerTwo;
        std::optional<VeskSDKManager> first(std::in_place, server.baseUrl(), customerOne, "c-1", std::nullopt);
        platform::OneShot<bool> gate;
        // The host's callback answers its session's token: by then, the kit started again.
        first->setupRefreshCallback([gate, again] { return answerWhenLetGo(gate, again); });
        std::optional<testing::FakeWindow> window(std::in_place, first->GoalsComponent());
        window->settle();
        if (!c.duringRenewal) server.hold("POST", path);
        addMoney(*window, "500");
        if (c.duringRenewal) {
            window->settleUntil([] { return VeskTokenManager::shared().isRefreshing(); });
        } else {
            window->settleUntil([&] { return server.heldCount() == 1; });
        }
        capturedErrors.clear();
        const VeskSDKManager second(server.baseUrl(), again, c.sameCustomer ? "c-1" : "c-2", std::nullopt);
        gate.set(true);
        server.release("POST", path);
        window->settle();

        const auto posts = server.requestsTo(path);
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.front().header("Authorization"), "Bearer " + customerOne);
        if (c.sameCustomer) {
            ASSERT_EQ(posts.size(), 2u);
            EXPECT_EQ(posts.back().header("Authorization"), "Bearer " + customerOneFresh);
            EXPECT_TRUE(capturedErrors.errors().empty());
        } else {
            EXPECT_EQ(posts.size(), 1u) << "sent again with " << posts.back().header("Authorization").value_or("none");
            // The addition first; then what customer 1's screen still asks for (goal 2 read again), not sent either.
            const auto errors = capturedErrors.errors();
            EXPECT_FALSE(errors.empty());
            if (!errors.empty()) {
                EXPECT_EQ(errors.front()->underlyingDescription(),
                          "POST /v1/goal/funds/add/2: not sent: the kit was started for another customer");
            }
            for (const auto& error : errors) {
                EXPECT_NE(error->underlyingDescription().find(": not sent: "), std::string::npos)
                    << error->underlyingDescription();
            }
            // Customer 2's own addition to their goal 2 is theirs: nothing of customer 1's holds it.
            window.reset();
            testing::FakeWindow theirs(second.GoalsComponent());
            theirs.settle();
            addMoney(theirs, "70");
            theirs.settle();
            const auto all = server.requestsTo(path);
            EXPECT_EQ(all.size(), 2u);
            EXPECT_EQ(all.back().header("Authorization"), "Bearer " + customerTwo);
            EXPECT_EQ(platform::Json::parse(all.back().body).at("amount"), 70);
        }
        window.reset();
        testsupport::endAtRest();
    }
}

// A write of customer 1's whose answer comes once the host has started the kit for customer 2 is told to nobody in
// customer 2's session: not by the screen that sent it (still shown, or dropped by the host), not by the host's
// notifiers, whatever the answer was (added, refused in the back end's words, or lost).
TEST_F(HostStartUp, AWriteOfTheCustomerBeforeIsNotToldInTheNextCustomersSession) {
    using namespace testing::goalsOnScreen;
    testing::ManualTime time;
    const std::string path = "/v1/goal/funds/add/2";
    const std::pair<const char*, TestAnswer> answers[] = {
        {"added", TestAnswer{.body = envelope(goalRecord(2))}},
        {"refused", TestAnswer{.status = 400, .body = R"({"message":"no"})"}},
        {"lost", TestAnswer{.dropConnection = true}},
    };
    for (const auto& [name, answer] : answers) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(std::string(name) + (dropped ? ", the screen dropped" : ", the screen still shown"));
            testsupport::TestServer server;
            goalsBackEnd("POST", path, goalRecord(2))(server);
            server.on("POST", path, answer);
            server.hold("POST", path);
            std::optional<VeskSDKManager> first(std::in_place, server.baseUrl(), customerOne, "c-1", std::nullopt);
            std::optional<testing::FakeWindow> window(std::in_place, first->GoalsComponent());
            window->settle();
            addMoney(*window, "500");
            window->settleUntil([&] { return server.heldCount() == 1; });
            const VeskSDKManager second(server.baseUrl(), customerTwo, "c-2", std::nullopt);
            testing::CapturedNotices notices(true, true);
            if (dropped) window.reset();
            server.release("POST", path);
            if (window) window->settle();
            testsupport::settleRequests();
            time.advance(3);
            if (window) window->settle();
            // (What the screen of customer 1 still reads is not sent, and a screen still shown says its read failed.)
            for (const std::string& told : notices.all()) EXPECT_TRUE(told == tr("vesk_sdk_str_network_request_failed")) << told;
            window.reset();
            testsupport::endAtRest();
        }
    }
}

// The host's token source follows whoever signed in last: customer 1's renewal is answered with customer 2's token
// before the host starts the kit for customer 2. Nothing of customer 1's goes with that token: not the addition the
// back end refused, not what customer 1's screen asks for afterwards; the host's error logger hears the addition was
// not sent. Started for customer 2, the kit sends customer 2's own addition with their token.
TEST_F(HostStartUp, ARenewalAnsweredWithAnotherCustomersTokenSendsNothingOfTheFirst) {
    using namespace testing::goalsOnScreen;
    testing::ManualTime time;
    testing::ErrorCapture capturedErrors;
    testsupport::TestServer server;
    const std::string path = "/v1/goal/funds/add/2";
    goalsBackEnd("POST", path, goalRecord(2))(server);
    server.on("POST", path, [](const testsupport::RecordedRequest& r) {
        if (r.header("Authorization") == "Bearer " + customerOne) return TestAnswer{.status = 401, .body = "denied"};
        return TestAnswer{.body = envelope(goalRecord(2))};
    });
    const auto sentWith = [&](const std::string& token) {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.header("Authorization") == "Bearer " + token;
        return n;
    };
    VeskSDKManager first(server.baseUrl(), customerOne, "c-1", std::nullopt);
    first.setupRefreshCallback([] { return answerAtOnce(customerTwo); });
    std::optional<testing::FakeWindow> window(std::in_place, first.GoalsComponent());
    window->settle();
    capturedErrors.clear();
    addMoney(*window, "500");
    window->settle();
    // Customer 1 taps again: their screen reads goal 2 and sends the addition with their own token, refused again.
    addMoney(*window, "500");
    window->settle();

    EXPECT_EQ(sentWith(customerTwo), 0u);
    const auto posts = server.requestsTo(path);
    ASSERT_FALSE(posts.empty());
    for (const auto& post : posts) EXPECT_EQ(post.header("Authorization"), "Bearer " + customerOne);
    const auto errors = capturedErrors.errors();
    EXPECT_FALSE(errors.empty());
    for (const auto& error : errors) {
        EXPECT_EQ(error->underlyingDescription(),
                  "POST /v1/goal/funds/add/2: not sent: the renewed token is another customer's");
    }
    EXPECT_EQ(VeskTokenManager::shared().token(), customerOne);

    window.reset();
    const VeskSDKManager second(server.baseUrl(), customerTwo, "c-2", std::nullopt);
    testing::FakeWindow theirs(second.GoalsComponent());
    theirs.settle();
    addMoney(theirs, "70");
    theirs.settle();
    const auto all = server.requestsTo(path);
    ASSERT_EQ(all.size(), posts.size() + 1);
    EXPECT_EQ(all.back().header("Authorization"), "Bearer " + customerTwo);
    EXPECT_EQ(platform::Json::parse(all.back().body).at("amount"), 70);
    testsupport::endAtRest();
}

// Two entry objects started for one customer (the same token) keep one record of writes, whatever customer ids the
// host gave them: goal 2's detail reopened through the second while the first one's addition is on its way shows it
// on its way, and a tap sends nothing more.
TEST_F(HostStartUp, TwoEntryObjectsOfOneCustomerShareTheirWrites) {
    using namespace testing::goalsOnScreen;
    testing::ManualTime time;
    const std::string path = "/v1/goal/funds/add/2";
    for (const std::optional<std::string>& secondId : {std::optional<std::string>(), std::optional<std::string>("c-2")}) {
        SCOPED_TRACE(secondId.value_or("no customer id"));
        testsupport::TestServer server;
        goalsBackEnd("POST", path, goalRecord(2))(server);
        server.hold("POST", path);
        const VeskSDKManager first(server.baseUrl(), "host.token", "c-1", std::nullopt);
        const VeskSDKManager second(server.baseUrl(), "host.token", secondId, std::nullopt);
        {
            testing::FakeWindow window(first.GoalsComponent());
            window.settle();
            addMoney(window, "500");
            window.settleUntil([&] { return server.heldCount() == 1; });
        }  // the host closed the screen
        testing::FakeWindow reopened(second.GoalsComponent());
        reopened.settle();
        toAddition(reopened, "500");
        EXPECT_FALSE(showsLive(reopened, tr("vesk_sdk_str_add_money"))) << "the addition on its way is not shown";
        addMoney(reopened, "500");
        reopened.settle();
        server.release("POST", path);
        reopened.settle();
        EXPECT_EQ(server.requestsTo(path).size(), 1u);
        testsupport::endAtRest();
    }
}

// A screen goes on sending only while the kit serves the customer it was made for, as start-up tells customers apart.
// The host's budget form sets a budget, and while it is on its way the host starts the kit again: for the same
// customer, their new form shows that budget on its way, and the form made before the fresh start sends the next
// budget with the fresh token; for another customer, their form is free (the last customer's writes are not theirs),
// and the form made before sends nothing more (the host's error logger hears it was not sent).
TEST_F(HostStartUp, AScreenSendsOnlyForTheCustomerTheKitServes) {
    testing::ManualTime time;
    testing::ErrorCapture capturedErrors;
    struct Case {
        std::string name;
        std::string firstToken;
        std::optional<std::string> firstId;
        std::string secondToken;
        std::optional<std::string> secondId;
        bool sameCustomer;
    };
    const std::string noSubject = testing::makeToken({{"iat", 1}});
    const Case cases[] = {
        {"one token, the customer ids differ", "host.token", "c-1", "host.token", "c-2", true},
        {"one subject, a fresh token", customerOne, "c-1", customerOneFresh, std::nullopt, true},
        {"one customer id, no subject", "opaque", "c-1", noSubject, "c-1", true},
        {"another subject, one customer id", customerOne, "c-1", customerTwo, "c-1", false},
        {"another customer id, no subject", "opaque", "c-1", noSubject, "c-2", false},
        {"neither, another token", "opaque", std::nullopt, noSubject, std::nullopt, false},
    };
    const auto budgetPosts = [](const testsupport::TestServer& server) {
        std::vector<testsupport::RecordedRequest> posts;
        for (const auto& r : server.requestsTo("/v1/budget"))
            if (r.method == "POST") posts.push_back(r);
        return posts;
    };
    const auto confirm = [](testing::FakeWindow& form, const std::string& amount) {
        testing::typeIntoFirstField(form, amount);
        form.inspector.findText("Confirm").tap();
        form.settle();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestServer server;
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("POST", "/v1/budget", TestAnswer{.body = R"({"message":"ok","data":[]})"});
        server.hold("POST", "/v1/budget");
        const VeskSDKManager first(server.baseUrl(), c.firstToken, c.firstId, std::nullopt);
        testing::FakeWindow before(first.BudgetFormComponent());
        before.settle();
        confirm(before, "12");
        ASSERT_EQ(server.heldCount(), 1u);

        const VeskSDKManager second(server.baseUrl(), c.secondToken, c.secondId, std::nullopt);
        capturedErrors.clear();
        testing::FakeWindow next(second.BudgetFormComponent());
        next.settle();
        testing::typeIntoFirstField(next, "34");
        EXPECT_EQ(next.inspector.findText("Confirm").isEnabled(), !c.sameCustomer)
            << "one customer's budget on its way holds the form of that customer, and of nobody else";
        server.release("POST", "/v1/budget");
        next.settle();
        before.settle();

        confirm(before, "56");
        const auto posts = budgetPosts(server);
        if (c.sameCustomer) {
            ASSERT_EQ(posts.size(), 2u);
            EXPECT_EQ(posts.back().header("Authorization"), "Bearer " + c.secondToken);
            EXPECT_EQ(platform::Json::parse(posts.back().body).at("amount"), 56);
            EXPECT_TRUE(capturedErrors.errors().empty());
        } else {
            EXPECT_EQ(posts.size(), 1u) << "sent with " << posts.back().header("Authorization").value_or("none");
            const auto errors = capturedErrors.errors();
            EXPECT_EQ(errors.size(), 1u);
            for (const auto& error : errors) {
                EXPECT_EQ(error->underlyingDescription(),
                          "POST /v1/budget: not sent: the kit was started for another customer");
            }
            confirm(next, "34");
            ASSERT_EQ(budgetPosts(server).size(), 2u);
            EXPECT_EQ(budgetPosts(server).back().header("Authorization"), "Bearer " + c.secondToken);
        }
        testsupport::endAtRest();
    }
}

}  // namespace
}  // namespace vesk

// The savings overview through the inspector over a local back end: intro, figures and the state after a failed
// load; the change line and the rows of the plan card; an edited transaction going back to its own row; and the
// plan-saved announcement to the host or in a toast on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "../transactions/RowsWithoutData.hpp"
#include "SavingsFixtures.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/features/savings/SavingsOverviewImpl.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::planJson;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;

class SavingsOverviewScreen : public testing::SavingsBackend {
protected:
    SavingsOverviewImpl screen() const { return SavingsOverviewImpl(config, credentials()); }
    // The screen in a window, run until `anchor` (a localization key) shows outside the loading placeholder.
    std::unique_ptr<testing::FakeWindow> shown(const char* anchor, platform::Size size = {390, 844}) {
        auto window = std::make_unique<testing::FakeWindow>(screen(), size);
        settledOn(*window, anchor);
        return window;
    }
    std::size_t shows(testing::FakeWindow& window, const char* key) { return window.inspector.countText(tr(key)); }

    std::shared_ptr<Config> config = Config::makeDefault();
    testing::CapturedAnalytics analytics;
};

TEST_F(SavingsOverviewScreen, showsTheIntroOrTheFiguresByAnswer) {
    struct Case {
        const char* name;
        TestAnswer answer;
        bool figures;
    };
    const Case cases[] = {
        {"plan with figures", {.body = envelope(planJson())}, true},
        {"no plan", {.body = envelope(nullptr)}, false},
        {"plan without figures", {.body = envelope(planJson({{"values", nullptr}}))}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/savings", c.answer);
        auto window = shown(c.figures ? "vesk_sdk_str_your_savings" : "vesk_sdk_str_unlock_savings_potential");
        EXPECT_EQ(shows(*window, "vesk_sdk_str_your_savings") > 0, c.figures);
        EXPECT_EQ(shows(*window, "vesk_sdk_str_unlock_savings_potential") > 0, !c.figures);
        EXPECT_EQ(shows(*window, "vesk_sdk_str_no_data..."), 0u);
    }
}

TEST_F(SavingsOverviewScreen, whileLoadingTheOverviewShowsUnderPlaceholdersNeverTheIntro) {
    auto held = gate();
    server.on("GET", "/v1/savings", [held](const RecordedRequest&) {
        held->wait();
        return TestAnswer{.body = envelope(nullptr)};
    });
    testing::FakeWindow window(screen());
    waitFor([&] {
        window.settle();
        return server.requestsTo("/v1/savings").size() == 1 && shows(window, "vesk_sdk_str_your_savings") > 0;
    });

    EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_your_savings")));
    EXPECT_EQ(shows(window, "vesk_sdk_str_unlock_savings_potential"), 0u);
    held->open();
    settledOn(window, "vesk_sdk_str_unlock_savings_potential");
    EXPECT_EQ(shows(window, "vesk_sdk_str_your_savings"), 0u);
}

TEST_F(SavingsOverviewScreen, theChangeLineAndThePanelRowsFollowThePlan) {
    // The factor as delivered, neither rounded nor scaled; past what a double holds to the unit in exponent form, not
    // in 300 digits.
    const std::pair<double, const char*> figures[] = {
        {3, "3.0%"},         {-0.5, "-0.5%"},         {12.5, "12.5%"},         {5000000, "5000000.0%"},
        {0.004, "0.004%"},   {33.33333, "33.33333%"}, {-4.256, "-4.256%"},     {1e300, "1e+300%"},
        {-2.5e16, "-2.5e+16%"}, {0x1p53, "9.007199254740992e+15%"},
    };
    for (const auto& [factor, figure] : figures) EXPECT_EQ(changeFigureText(factor), figure);
    struct Case {
        const char* name;
        Json plan;
        const char* verdict;
        const char* figure;
        bool roundUpRow;
        bool budgetRow;
    };
    const Case cases[] = {
        {"everything", planJson(), "vesk_sdk_str_your_savings_grew", "3.0%", true, true},
        {"shrinking", planJson({{"values", {{"change_factor", -0.5}}}}), "vesk_sdk_str_your_savings_shrunk", "-0.5%",
         true, true},
        {"no change figure", planJson({{"values", {{"change_factor", nullptr}}}}), "vesk_sdk_str_your_savings_grew",
         "0.0%", true, true},
        {"round-up without factor, leftovers off",
         planJson({{"config", {{"round_up", {{"factor", nullptr}}}, {"leftover", false}}}}), "vesk_sdk_str_your_savings_grew",
         "3.0%", false, false},
        {"no budget figure", planJson({{"values", {{"budget", nullptr}}}}), "vesk_sdk_str_your_savings_grew", "3.0%",
         true, false},
        {"no settings", planJson({{"config", nullptr}}), "vesk_sdk_str_your_savings_grew", "3.0%", false, false},
        {"a change below the hundredth", planJson({{"values", {{"change_factor", 0.004}}}}),
         "vesk_sdk_str_your_savings_grew", "0.004%", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope(c.plan)});
        auto window = shown("vesk_sdk_str_your_savings");
        const std::string line =
            tr(c.verdict) + percentText(std::string_view(c.figure)) + tr("vesk_sdk_str__from_last_month");
        EXPECT_EQ(window->inspector.countText(line), 1u) << line;
        EXPECT_EQ(shows(*window, "vesk_sdk_str_spendings") > 0, c.roundUpRow);
        EXPECT_EQ(shows(*window, "vesk_sdk_str_rounded_up") > 0, c.roundUpRow);
        EXPECT_EQ(shows(*window, "vesk_sdk_str_leftovers") > 0, c.budgetRow);
        EXPECT_EQ(shows(*window, "vesk_sdk_str_fixed_amount"), 1u);
    }
}

TEST_F(SavingsOverviewScreen, anEditedTransactionGoesBackToTheRowWithItsId) {
    // The screen's own logic, without a window: the test holds its view model.
    auto s = screen();
    waitFor([&] { return s.rows().size() == 3 && !s.loading(); });
    time.runUntilIdle();
    s.rowTapped(1);
    ASSERT_TRUE(s.transactionStagedForPreview.get().has_value());
    EXPECT_EQ(s.transactionStagedForPreview.get()->transaction.id, 2);
    s.rowTapped(0);  // a preview is open: the staged row stays
    EXPECT_EQ(s.transactionStagedForPreview.get()->transaction.id, 2);

    // The list is reloaded under the sheet, in another order and shorter.
    s.viewModel->transactions.state = Read<std::vector<VeskTransaction>>::answered({s.rows().at(2), s.rows().at(1)});
    VeskTransaction edited = s.rows().at(1);
    edited.userNote = "Split with Sam";
    s.transactionUpdateIndex.set(1);
    s.stagedTransactionUpdate.set(edited);
    const std::uint64_t showing = s.transactionStagedForPreview.get()->showing;
    s.transactionStagedForPreview.set(std::nullopt);
    s.applyStagedUpdate(showing);
    EXPECT_EQ(s.rows().at(1).userNote, "Split with Sam");
    EXPECT_EQ(s.rows().at(0).id, 3);
    EXPECT_EQ(s.rows().at(0).userNote, std::nullopt);
    EXPECT_FALSE(s.stagedTransactionUpdate.get().has_value());

    // A transaction no longer listed is dropped.
    VeskTransaction gone = edited;
    gone.id = 99;
    s.stagedTransactionUpdate.set(gone);
    s.applyStagedUpdate(showing);
    EXPECT_EQ(s.rows().size(), 2u);

    // A change that comes after the preview went goes in while the list was not read again since, and not after.
    for (const bool readAgain : {false, true}) {
        SCOPED_TRACE(readAgain ? "read again" : "not read again");
        s.rowTapped(0);
        const std::uint64_t lateShowing = s.transactionStagedForPreview.get()->showing;
        s.transactionStagedForPreview.set(std::nullopt);
        s.previewDismissed();
        if (readAgain) platform::runUntilDone(s.viewModel->getTransactions());
        VeskTransaction late = s.rows().at(0);
        late.userNote = "late";
        s.stagedTransactionUpdate.set(late);
        s.applyStagedUpdate(lateShowing);
        EXPECT_EQ(s.rows().at(0).userNote == "late", !readAgain);
    }
    settle();
}

TEST_F(SavingsOverviewScreen, aSavedPlanGoesToTheHostsNotifierOrToTheToastAQuarterSecondLater) {
    server.on("PATCH", "/v1/savings", TestAnswer{.body = envelope(planJson())});
    const std::string message = tr("vesk_sdk_str_plan_updated_successfully");
    for (const bool withNotifier : {false, true}) {
        SCOPED_TRACE(withNotifier ? "notifier" : "toast");
        testing::CapturedNotices notices(withNotifier, false);
        const std::vector<std::string>& notified = notices.successes;
        auto window = shown("vesk_sdk_str_your_savings");
        window->inspector.findText(tr("vesk_sdk_str_manage_your_savings_plan")).tap();
        // The setup in the sheet has read the plan: it offers to save it.
        waitFor([&] {
            window->settle();
            return window->inspector.countText(tr("vesk_sdk_str_manage_your_savings")) == 1 &&
                   testing::showsEnabled(window->inspector, tr("vesk_sdk_str_save"));
        });
        time.runUntilIdle();
        window->settle();
        const std::size_t loads = server.requestsTo("/v1/savings").size();
        server.hold("GET", "/v1/transaction");  // the overview's reload outlasts the quarter second
        window->inspector.findText(tr("vesk_sdk_str_save")).tap();
        // Saved, read back by the setup and reloaded by the overview; the sheet has closed.
        waitFor([&] {
            window->settle();
            return server.requestsTo("/v1/savings").size() == loads + 3 && window->inspector.presentations().empty();
        });
        EXPECT_EQ(window->inspector.countText(message), 0u);
        time.advance(0.25);
        window->settle();
        EXPECT_EQ(window->inspector.countText(message), withNotifier ? 0u : 1u);
        EXPECT_EQ(notified.size(), withNotifier ? 1u : 0u);
        // Over the loading placeholder, not in it: it takes its tap.
        EXPECT_EQ(testing::showsEnabled(window->inspector, message), !withNotifier);
        time.advance(2.1);
        window->settle();
        EXPECT_EQ(window->inspector.countText(message), 0u);
        server.release("GET", "/v1/transaction");
        settledOn(*window, "vesk_sdk_str_your_savings");
        EXPECT_EQ(notified, withNotifier ? std::vector<std::string>{message} : std::vector<std::string>{});
    }
}

// The plan's write is the customer's, not its set-up sheet's, whether it sets a first plan up (from the intro) or
// changes the one there is. The sheet dragged away while the plan is on its way and opened again shows it on its way
// and sends nothing; the late answer closes no sheet (the one opened again stays up), and its outcome is told once,
// by the overview: no notifier is installed, and the sheet opened again says nothing of it.
TEST_F(SavingsOverviewScreen, aPlanOnItsWayOutlivesItsSheet) {
    struct Kind {
        const char* name;
        const char* method;
        std::optional<Json> plan;  // as read before the write; none: no plan yet
        const char* anchor;        // the overview's text once read
        const char* opener;        // the overview's control that opens the set-up sheet
        const char* header;        // the sheet's header once its plan is read
        const char* button;        // the sheet's control that sends the plan
    };
    const Kind kinds[] = {
        {"a first plan", "POST", std::nullopt, "vesk_sdk_str_unlock_savings_potential", "vesk_sdk_str_set_savings_plan",
         "vesk_sdk_str_lets_set_your_savings_plan", "vesk_sdk_str_set_plan"},
        {"the plan changed", "PATCH", planJson(), "vesk_sdk_str_your_savings", "vesk_sdk_str_manage_your_savings_plan",
         "vesk_sdk_str_manage_your_savings", "vesk_sdk_str_save"},
    };
    for (const Kind& kind : kinds) {
        for (const bool done : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (done ? ", done" : ", refused"));
            server.on("GET", "/v1/savings", TestAnswer{.body = kind.plan ? envelope(*kind.plan) : envelope(nullptr)});
            server.on(kind.method, "/v1/savings",
                      done ? TestAnswer{.body = envelope(planJson())}
                           : TestAnswer{.status = 400, .body = R"({"message":"Amount must be positive."})"});
            server.hold(kind.method, "/v1/savings");
            const auto writes = [&] {
                std::size_t n = 0;
                for (const RecordedRequest& r : server.requestsTo("/v1/savings")) n += r.method == kind.method;
                return n;
            };
            const std::size_t before = writes();
            auto live = std::make_shared<std::optional<SavingsOverviewImpl>>();
            auto window =
                std::make_unique<testing::FakeWindow>(testing::BoundScreen<SavingsOverviewImpl>(screen(), live));
            settledOn(*window, kind.anchor);
            const auto openSetup = [&] {
                window->inspector.findText(tr(kind.opener)).tap();
                waitFor([&] {
                    window->settle();
                    return window->inspector.countText(tr(kind.header)) == 1 &&
                           window->inspector.countText(tr(kind.button)) == 1;
                });
            };
            openSetup();
            waitFor([&] {
                window->settle();
                return testing::showsEnabled(window->inspector, tr(kind.button));
            });
            window->inspector.findText(tr(kind.button)).tap();
            waitFor([&] { return server.heldCount() == 1; });
            ASSERT_TRUE(window->inspector.dismissTopSheet());
            window->settle();
            openSetup();
            time.runUntilIdle();
            window->settle();
            // Its plan read, the sheet opened again still shows the plan on its way, and its button sends nothing.
            EXPECT_FALSE(testing::showsEnabled(window->inspector, tr(kind.button)));
            window->inspector.findText(tr(kind.button)).tap();
            window->settle();
            server.release(kind.method, "/v1/savings");
            const SavingsOverviewImpl& overview = **live;
            waitFor([&] {
                window->settle();
                return !overview.planWrite->onItsWay();
            });
            time.advance(0.25);
            window->settle();
            EXPECT_EQ(writes() - before, 1u);
            EXPECT_EQ(window->inspector.presentations().size(), 1u) << "the sheet opened again was closed";
            // Told by the overview's toast, once: neither by the sheet opened again nor by the one that went.
            const std::string told =
                tr(done ? "vesk_sdk_str_plan_updated_successfully" : "vesk_sdk_str_network_request_failed");
            EXPECT_TRUE(done ? overview.setupSavedSuccessfully.get() : overview.planNotSaved.get());
            EXPECT_EQ(window->inspector.countText(told), 1u);
            server.on(kind.method, "/v1/savings", TestAnswer{.body = envelope(planJson())});
            time.advance(3);
            window->settle();
        }
    }
}

// A plan load that fails is no "no plan": no intro and no empty state, the overview stays under its loading
// placeholder, the customer is told once (host notifier, else the warning toast over the placeholder), nothing is
// written, and the screen opened again shows the plan.
TEST_F(SavingsOverviewScreen, aFailedPlanLoadKeepsTheLoadingLookAndTheNextOpeningShowsThePlan) {
    struct Case {
        const char* name;
        TestAnswer failure;
        bool withNotifier;
    };
    const Case cases[] = {
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"server down"})"}, false},
        {"404 with an error envelope", {.status = 404, .body = R"({"message":"not found"})"}, true},
        {"HTML error page", {.status = 503, .body = "<html><body>busy</body></html>"}, false},
        {"dropped connection", {.body = envelope(planJson()), .dropConnection = true}, true},
    };
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::CapturedNotices notices(false, c.withNotifier);
        const std::vector<std::string>& notified = notices.failures;
        server.onInTurn("GET", "/v1/savings", std::vector<TestAnswer>{c.failure, {.body = envelope(planJson())}});
        {
            testing::FakeWindow window(screen());
            // Told once the load has failed; the transactions may still be on their way.
            waitFor([&] {
                window.settle();
                return !notified.empty() || window.inspector.countText(failed) > 0;
            });
            EXPECT_GT(shows(window, "vesk_sdk_str_your_savings"), 0u);
            EXPECT_FALSE(testing::showsEnabled(window.inspector, tr("vesk_sdk_str_your_savings")));
            EXPECT_EQ(shows(window, "vesk_sdk_str_unlock_savings_potential"), 0u);
            EXPECT_EQ(shows(window, "vesk_sdk_str_no_data..."), 0u);
            EXPECT_EQ(window.inspector.countText(failed), c.withNotifier ? 0u : 1u);
            EXPECT_EQ(testing::showsEnabled(window.inspector, failed), !c.withNotifier);
            EXPECT_EQ(notified, c.withNotifier ? std::vector<std::string>{failed} : std::vector<std::string>{});
        }
        auto reopened = shown("vesk_sdk_str_your_savings");
        EXPECT_EQ(shows(*reopened, "vesk_sdk_str_unlock_savings_potential"), 0u);
        EXPECT_EQ(server.requestsTo("/v1/savings").size() % 2, 0u);
        for (const auto& r : server.requestsTo("/v1/savings")) EXPECT_EQ(r.method, "GET");
    }
}

// Both reads failed with nothing to show: the overview's failed look, its sample rows and period header included,
// stands still (the same picture two frames apart), where the loading look shimmers.
TEST_F(SavingsOverviewScreen, theFailedLookStandsStill) {
    testing::CapturedNotices notices(false, true);  // told to the host: no toast moves over the look
    server.on("GET", "/v1/savings", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    server.on("GET", "/v1/transaction", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    auto live = std::make_shared<std::optional<SavingsOverviewImpl>>();
    testing::FakeWindow window(testing::BoundScreen<SavingsOverviewImpl>(screen(), live));
    waitFor([&] {
        window.settle();
        return live->has_value() && failedLook(*(*live)->viewModel->savings, *(*live)->viewModel->transactions);
    });
    settle();
    window.settle();
    EXPECT_TRUE(testing::drawsTheSameAfter(window, time, 0.7));
}

TEST_F(SavingsOverviewScreen, rowsAnsweredWithoutDataKeepTheRowsShownAndAreToldOnce) {
    testing::expectRowsWithoutDataFailTheRead<SavingsOverviewImpl>(
        server, capturedErrors, [this] { settle(); },
        {.make = [this] { return screen(); },
         .reload = [](const SavingsOverviewImpl& s) {
             platform::runUntilDone(s.viewModel.wrappedValue()->getSavingsData());
         },
         .read = [](const SavingsOverviewImpl& s) -> const Read<std::vector<VeskTransaction>>& {
             return *s.viewModel->transactions;
         },
         .emptyState = tr("vesk_sdk_str_no_data..."),
         .size = {390, 1200}});
}

TEST_F(SavingsOverviewScreen, theManageButtonAndTheIntroOpenTheSetUpSheet) {
    auto window = shown("vesk_sdk_str_your_savings");
    window->inspector.findText(tr("vesk_sdk_str_manage_your_savings_plan")).tap();
    window->settle();
    ASSERT_EQ(window->inspector.presentations().size(), 1u);
    EXPECT_EQ(analytics.names().back(), "savings_manage_savings_modal_launched");
    window->inspector.dismissTopSheet();
    window->settle();
    EXPECT_TRUE(window->inspector.presentations().empty());
    EXPECT_EQ(analytics.names().back(), "savings_manage_savings_modal_closed");
    window->inspector.findText(tr("vesk_sdk_str_manage_your_savings_plan")).tap();  // opens again
    window->settle();
    EXPECT_EQ(window->inspector.presentations().size(), 1u);
    // Its close control: the close-button event, then the closed one.
    window->inspector.findAccessibilityLabel("close").tap();
    window->settle();
    EXPECT_TRUE(window->inspector.presentations().empty());
    const std::vector<std::string> names = analytics.names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "savings_manage_savings_modal_close_button_tapped");
    EXPECT_EQ(names.back(), "savings_manage_savings_modal_closed");

    server.on("GET", "/v1/savings", TestAnswer{.body = envelope(nullptr)});
    auto introWindow = shown("vesk_sdk_str_unlock_savings_potential");
    introWindow->inspector.findText(tr("vesk_sdk_str_set_savings_plan")).tap();
    introWindow->settle();
    EXPECT_EQ(introWindow->inspector.presentations().size(), 1u);
    waitFor([&] {
        introWindow->settle();
        return introWindow->inspector.countText(tr("vesk_sdk_str_lets_set_your_savings_plan")) == 1;
    });
}

TEST_F(SavingsOverviewScreen, aRowOpensItsDetailAndViewAllTheRoundedUpList) {
    server.on("GET", "/v1/transaction",
              TestAnswer{.body = envelope(Json::array({testing::transactionJson(1, {{"brand_name", "Careem"}}),
                                                       testing::transactionJson(2), testing::transactionJson(3)}))});
    server.on("GET", "/v1/transaction/1/", TestAnswer{.body = envelope(testing::transactionJson(1))});
    server.on("GET", "/v1/transaction/2/", TestAnswer{.body = envelope(testing::transactionJson(2))});
    auto window = shown("vesk_sdk_str_your_savings", {390, 1200});  // every row on screen
    const auto sent = [&](const char* name) {
        const std::vector<std::string> names = analytics.names();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The last event of a name, with its value.
    const auto valueOf = [&](const std::string& name) {
        for (auto e = analytics.events.rbegin(); e != analytics.events.rend(); ++e)
            if (e->at("event") == name) return e->at("value");
        return std::string("(not sent)");
    };
    EXPECT_TRUE(sent("savings_initialized"));
    // A row's tap names its brand, else its description.
    window->inspector.findText("Careem").tap();
    window->settle();
    EXPECT_EQ(valueOf("savings_transaction_tile_tapped"), "Careem");
    window->inspector.dismissTopSheet();
    window->settle();
    window->inspector.findText("SHOP 2").tap();
    window->settle();
    EXPECT_EQ(valueOf("savings_transaction_tile_tapped"), "SHOP 2");
    ASSERT_EQ(window->inspector.presentations().size(), 1u);
    EXPECT_EQ(analytics.names().back(), "savings_transaction_detail_modal_launched");
    EXPECT_EQ(analytics.events.back().at("value"), "1");
    window->inspector.dismissTopSheet();
    window->settle();
    EXPECT_TRUE(sent("savings_transaction_detail_modal_closed"));
    EXPECT_FALSE(sent("savings_transaction_detail_modal_close_button_tapped"));  // swiped away

    const std::size_t lists = server.requestsTo("/v1/transaction").size();
    window->inspector.findText(tr("vesk_sdk_str_view_all")).tap();
    waitFor([&] {
        window->settle();
        return server.requestsTo("/v1/transaction").size() > lists;
    });
    EXPECT_EQ(window->inspector.presentations().size(), 1u);
    EXPECT_TRUE(server.requestsTo("/v1/transaction").back().target.ends_with("&rounded_amount=true"));
    EXPECT_TRUE(sent("savings_transactions_modal_launched"));
}

TEST_F(SavingsOverviewScreen, theManagersFactoryBuildsTheOverviewOverItsCredentials) {
    const VeskSDKManager manager(server.baseUrl(), "host.token", "c-1", std::nullopt);
    platform::Window window(manager.SavingsComponent(), {390, 844}, 2);
    waitFor([&] {
        window.layout();
        return !server.requestsTo("/v1/savings").empty() && !server.requestsTo("/v1/transaction").empty();
    });
    EXPECT_EQ(platform::Inspector(window).count<SavingsOverviewImpl>(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/savings").back().header("Authorization"), "Bearer host.token");
}

}  // namespace
}  // namespace vesk

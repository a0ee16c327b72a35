// The budget screens through the inspector over a local back end: the tile's derived values and controls, the
// summary card's sentence, the step rules of allocation editing, the list's edit, save and refusal flows with
// their reports, the overview's popup form, and the analytics events of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>

#include "../../ui/foundation/BoundScreen.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "BudgetFixtures.hpp"
#include "VeskSDK/features/budgets/BudgetSummaryViewModel.hpp"
#include "../../ui/input/TypedAmounts.hpp"
#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "../../ui/foundation/WriteOutcomeChecks.hpp"
#include "VeskSDK/features/budgets/BudgetFormImpl.hpp"
#include "VeskSDK/features/budgets/BudgetSummaryView.hpp"
#include "VeskSDK/features/budgets/BudgetTile.hpp"
#include "VeskSDK/features/budgets/BudgetViewImpl.hpp"
#include "VeskSDK/features/budgets/CategorySpendListViewImpl.hpp"
#include "VeskSDK/features/transactions/TransactionListViewImpl.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/charts/BudgetChart.hpp"
#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextInputControl.hpp"
#include "support/CommaLocale.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::CapturedNotices;
using testing::envelope;
using testing::TestAnswer;

CategoryBudgetSpend record(const std::string& id, double budgeted, double spent) {
    CategoryBudgetSpend r;
    r.categoryID = id;
    r.categoryDesc = "Category " + id;
    r.budgetedAmount = budgeted;
    r.spentAmount = spent;
    r.transactionsCount = 2;
    r.category = Category{id, "Category " + id, 1.0, "/media/" + id + ".svg", "/media/" + id + "_dark.svg"};
    return r;
}

class BudgetScreens : public testing::BudgetBackend {
protected:
    CategorySpendListViewImpl list(std::function<void(WriteOutcome)> onUpdate = nullptr,
                                   std::function<void()> onEditFailed = nullptr) const {
        return CategorySpendListViewImpl(config, credentials(), march(), std::move(onUpdate), std::move(onEditFailed),
                                         std::nullopt);
    }
    // Runs `window` until its screen shows `text`.
    void showUntil(testing::FakeWindow& window, const std::string& text) {
        try {
            runUntil([&] {
                window.settle();
                return window.inspector.countText(text) > 0;
            });
        } catch (...) {
            ADD_FAILURE() << "never shown: " << text << "; shown: " << shownTexts(window);
            throw;
        }
    }
    static std::string shownTexts(testing::FakeWindow& window) {
        std::string all;
        for (const auto& v : window.inspector.findAll([](const platform::Node& n) { return n.typeName() == "Text"; }))
            all += "[" + v.text() + "] ";
        return all;
    }
    // The list's figures are in.
    void loaded(const CategorySpendListViewImpl& screen) {
        runUntil([&] {
            return screen.viewModel->budgetSummary->loaded() && screen.viewModel->categoryBudgetSpend->loaded();
        });
        platform::MainQueue::shared().runUntilIdle();
    }
    // Taps the stepper button beside the working budget `figure` of the tile named `row`.
    // Waits until the tile takes input: a tap while a reload holds the list disabled would be swallowed.
    void tapStep(testing::FakeWindow& window, const std::string& row, const std::string& figure, bool increase) {
        std::optional<platform::Rect> nearest;
        runUntil([&] {
            window.settle();
            const double rowY = window.inspector.findText(row).frame().midY();
            nearest.reset();
            bool enabled = false;
            for (const auto& v : window.inspector.findAll([&](const platform::Node& n) { return n.text() == figure; }))
                if (!nearest || std::abs(v.frame().midY() - rowY) < std::abs(nearest->midY() - rowY)) {
                    nearest = v.frame();
                    enabled = v.isEnabled();
                }
            return nearest && enabled;
        });
        const platform::Rect frame = *nearest;
        window.window.tap({increase ? frame.maxX() + 16 : frame.minX() - 16, frame.midY()});
        window.settle();
    }
    // Runs `window` until the list's figures are in and it takes input, then enters edit mode and waits for the
    // amount still to spare (`spare`, once the summary is in).
    void editWhenReady(testing::FakeWindow& window, const std::string& spare = "400 AED left") {
        runUntil([&] {
            window.settle();
            return window.inspector.countText("Edit") > 0 && window.inspector.countText("Groceries") > 0 &&
                   window.inspector.count<RedactedMask>() == 0;
        });
        window.inspector.findText("Edit").tap();
        showUntil(window, "Coffee");
        showUntil(window, spare);
    }
    // Lays `window` out until `count` requests reached `path`.
    void settleUntilRequests(testing::FakeWindow& window, std::string_view path, std::size_t count) {
        runUntil([&] {
            window.settle();
            return server.requestsTo(path).size() >= count;
        });
    }
    // On the budget screen once its figures are in: opens the monthly budget's popup with the title row's Edit (the
    // first one).
    void openBudgetPopup(testing::FakeWindow& window) {
        auto texts = window.inspector.findAll([](const platform::Node& n) { return n.text() == "Edit"; });
        ASSERT_FALSE(texts.empty());
        std::ranges::min_element(texts, {}, [](const auto& v) { return v.frame().minY(); })->tap();
        showUntil(window, tr("vesk_sdk_str_edit_monthly_budget"));
    }
    // Opens the popup and types `amount` into its form.
    void typeIntoBudgetPopup(testing::FakeWindow& window, const std::string& amount) {
        openBudgetPopup(window);
        testing::typeIntoFirstField(window, amount);
    }
    // Taps `control`, runs until its outcome is heard, runs `between`, taps `control` again (live after an outcome
    // nobody could decide, where it reads again first) and runs until `done` or a further failure is heard.
    void tapAgainAfterItsOutcome(testing::FakeWindow& window, const CapturedNotices& notices,
                                 const std::function<void()>& between, const std::string& control,
                                 const std::function<bool()>& done) {
        window.inspector.findText(control).tap();
        runUntil([&] {
            window.settle();
            return notices.heardAny();
        });
        between();
        const std::size_t failures = notices.failures.size();
        EXPECT_TRUE(testing::showsEnabled(window.inspector, control));
        window.inspector.findText(control).tap();
        runUntil([&] {
            window.settle();
            return done() || notices.failures.size() > failures;
        });
    }
    // The budget screen, run until its figures are in.
    void budgetScreenLoaded(testing::FakeWindow& window) {
        showUntil(window, "Categories");
        runUntil([&] {
            window.settle();
            return window.inspector.countText("Groceries") > 0 && window.inspector.count<RedactedMask>() == 0;
        });
    }
    // On screen: shown within the window's bounds (a closed popup keeps its content below them).
    bool onScreen(testing::FakeWindow& window, const std::string& text) {
        window.settle();
        return !window.inspector
                    .findAll([&](const platform::Node& n) { return n.text() == text && n.frame().minY() < 844; })
                    .empty();
    }
    bool shown(testing::FakeWindow& window, const std::string& text) {
        window.settle();
        return window.inspector.countText(text) > 0;
    }

    // The bodies of the category updates sent ("PUT" "/budget").
    std::vector<Json> updateBodies() const {
        std::vector<Json> bodies;
        for (const auto& r : server.requestsTo("/v1/budget"))
            if (r.method == "PUT") bodies.push_back(Json::parse(r.body));
        return bodies;
    }
    static Json coffeeAt50() {
        return Json{{"budget", Json::array({Json{{"category_id", "3"}, {"budgeted_amount", 50.0}}})}};
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    testing::CapturedAnalytics analytics;
};

// ------------------------------------------------------------------------------------------ tile

TEST_F(BudgetScreens, theTilesDerivedValues) {
    struct Case {
        double budgeted, spent;
        bool overspent;
        double share;
    };
    for (const Case& c : std::vector<Case>{{0, 50, false, 0},
                                           {100, 100, false, 1},
                                           {100, 200, true, 1},
                                           {200, 50, false, 0.25},
                                           {100, -150, true, 1},
                                           {-100, 50, false, 0.5},
                                           // 0.01 + 65.40 + 34.59 as a back end sums it: 100.00000000000001.
                                           {100, 0.01 + 65.40 + 34.59, false, 1},
                                           {100, 100.01, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.budgeted) + " / " + std::to_string(c.spent));
        const BudgetTile tile(record("1", c.budgeted, c.spent), config, credentials(), false, std::nullopt, nullptr,
                              nullptr, std::nullopt);
        EXPECT_EQ(tile.overspent(), c.overspent);
        EXPECT_DOUBLE_EQ(tile.filledShare(), c.share);
    }
    const BudgetTile staged(record("1", 100, 0), config, credentials(), true, 0.0, nullptr, nullptr, std::nullopt);
    EXPECT_EQ(staged.shownBudget(), 0);  // a working value of 0 is shown, not the saved budget
}

TEST_F(BudgetScreens, theTileStepsInEditModeAndPreviewsOutsideIt) {
    std::vector<bool> steps;
    int previews = 0;
    for (bool editMode : {false, true}) {
        SCOPED_TRACE(editMode);
        testing::FakeWindow window(BudgetTile(
            record("1", 100, 150), config, credentials(), editMode, std::nullopt,
            [&](const CategoryBudgetSpend& r, bool increase) {
                EXPECT_EQ(r.categoryID, "1");
                steps.push_back(increase);
            },
            [&] { ++previews; }, std::nullopt));
        EXPECT_EQ(window.inspector.countText("Overspent"), editMode ? 0u : 1u);
        EXPECT_EQ(window.inspector.countText("100"), editMode ? 1u : 0u);
        window.inspector.findText("Category 1").tap();
        window.settle();
        if (editMode) {
            // The stepper's buttons sit either side of the working budget.
            const platform::Rect figure = window.inspector.findText("100").frame();
            window.window.tap({figure.minX() - 16, figure.midY()});
            window.window.tap({figure.maxX() + 16, figure.midY()});
            window.settle();
        }
    }
    EXPECT_EQ(previews, 1);  // the tap in edit mode did nothing
    EXPECT_EQ(steps, (std::vector<bool>{false, true}));
}

// ------------------------------------------------------------------------------------------ summary card

// The card's amounts round one way: the expected spend of 100.125 (an exact double, a tie) reads the same in the
// chart's label and in the sentence, halves away from zero.
TEST_F(BudgetScreens, theCardShowsEveryAmountRoundedOneWay) {
    server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(5000, 0, 100.125))});
    testing::FakeWindow window(BudgetSummaryView(config, credentials(), march()));
    const auto amounts = [&] {
        return window.inspector.findAll([](const platform::Node& n) {
            return n.typeName() == "Text" && n.text().find("100.1") != std::string::npos;
        });
    };
    runUntil([&] {
        window.settle();
        return amounts().size() >= 2;  // the chart's label and the sentence
    });
    for (const auto& text : amounts()) EXPECT_NE(text.text().find("100.13"), std::string::npos) << text.text();
}

// Exactly the budget spent is not overspent, however the back end's doubles add up.
TEST_F(BudgetScreens, aTileSpentToTheCentOfItsBudgetIsNotOverspent) {
    testing::FakeWindow window(BudgetTile(record("1", 100, 0.01 + 65.40 + 34.59), config, credentials(), false,
                                          std::nullopt, nullptr, nullptr, std::nullopt));
    EXPECT_EQ(window.inspector.countText("Overspent"), 0u);
}

TEST_F(BudgetScreens, theSummarySentence) {
    const std::string less = " less than you budgeted. You\u2019re on track, keep it up!";
    const std::string more = " more than you budgeted.";
    const std::string review =
        "It looks like you've exceeded your expected spending. Take a moment to review your budget and ensure "
        "you're on track.";
    struct Case {
        const char* name;
        std::optional<BudgetSummary> summary;
        BudgetSummaryView::Sentence sentence;
    };
    // The amount without the blank that asMoney puts before it: the opening text ends in its own.
    const auto three = [](const char* amount, const std::string& ending) {
        return std::vector<std::string>{"Your spend so far is ", amount, ending};
    };
    const std::vector<Case> cases = {
        {"under the expected value", BudgetSummary{1000, 400, 500, 50}, {three("100 AED", less), true}},
        {"over the expected value, within the budget", BudgetSummary{1000, 600, 500, 50}, {{review}, true}},
        {"overspent, under the expected value", BudgetSummary{1000, 1200, 1300, 50}, {three("200 AED", more), false}},
        {"overspent, over the expected value", BudgetSummary{1000, 1200, 900, 50}, {three("300 AED", more), false}},
        {"all equal", BudgetSummary{1000, 1000, 1000, 50}, {three("0 AED", less), true}},
        // 0.01 + 65.40 + 34.59 as a back end sums it is 100.00000000000001: to the cent it is the budget.
        {"spent to the cent of the budget", BudgetSummary{100, 0.01 + 65.40 + 34.59, 100, 50},
         {three("0 AED", less), true}},
        {"no summary", std::nullopt, {three("0 AED", more), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BudgetSummaryView::sentence(c.summary), c.sentence);
    }
}

TEST_F(BudgetScreens, theCardShimmersWhileLoadingAndLoadsAgainForANewKey) {
    auto hold = gate();
    server.on("GET", "/v1/budget",
              testing::held(hold, TestAnswer{.body = envelope(testing::summaryJson(1000, 400, 500))}));
    testing::FakeWindow window(BudgetSummaryView(config, credentials(), march()));
    waitForRequests("/v1/budget", 1);
    window.settle();
    // While the first load runs, a placeholder arc and sentence stand in for the summary, under the loading shimmer:
    // no "0 AED" figure before the summary is read.
    EXPECT_EQ(window.inspector.count<BudgetChart>(), 1u);
    EXPECT_EQ(window.inspector.count<RedactedMask>(), 2u);
    hold->open();
    std::string sentence;
    for (const std::string& part : BudgetSummaryView::sentence(BudgetSummary{1000, 400, 500, 50}).texts)
        sentence += part;
    showUntil(window, sentence);
    // The summary's own arc, no longer a placeholder.
    EXPECT_EQ(window.inspector.count<BudgetChart>(), 1u);
    EXPECT_EQ(window.inspector.count<RedactedMask>(), 0u);
    window.window.setRootView(BudgetSummaryView(config, credentials(), march(), 1));
    settleUntilRequests(window, "/v1/budget", 2);
    window.window.setRootView(BudgetSummaryView(config, credentials(), april(), 1));
    settleUntilRequests(window, "/v1/budget", 3);
    EXPECT_EQ(server.requestsTo("/v1/budget").back().query(), "start_date=2024-4-1&end_date=2024-4-30");
}

// A failed load keeps the summary for the same period only: April failing after March leaves nothing to show (the
// card's failed look), never March's figures under April's dates; March read again and failing keeps March's.
TEST_F(BudgetScreens, theSummaryKeepsItsFiguresAfterAFailureOnlyForTheSamePeriod) {
    for (const bool samePeriod : {true, false}) {
        SCOPED_TRACE(samePeriod ? "the same period" : "another period");
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(1000, 400, 500))});
        auto model = BudgetSummaryViewModel::make(credentials(), march());
        runUntil([&] { return model->budgetSummary->loaded(); });
        server.on("GET", "/v1/budget", TestAnswer{.status = 500, .body = R"({"message":"down"})"});
        platform::runUntilDone(model->reload(samePeriod ? march() : april()));
        runUntil([&] { return model->budgetSummary->failed(); });
        EXPECT_EQ(model->budgetSummary->shown().has_value(), samePeriod);
        EXPECT_EQ(model->budgetSummary->placeholder(), !samePeriod);
    }
}

// ------------------------------------------------------------------------------------------ steps

TEST_F(BudgetScreens, theStepRules) {
    // Groceries 400, Dining 200, Coffee 0, Gifts 30 (630 handed out); steps of 50.
    struct Step {
        std::string id;
        bool increase;
    };
    struct Case {
        const char* name;
        double budget;
        std::vector<Step> steps;
        std::map<std::string, double> staged;
        double allocated;
        int refusals;
    };
    const auto ups = [](int n) { return std::vector<Step>(std::size_t(n), Step{"3", true}); };
    const std::vector<Case> cases = {
        {"eight steps fit in 400, the ninth is refused", 1030, ups(9), {{"3", 400}}, 400, 1},
        {"30 to spare is less than a step", 660, ups(1), {}, 0, 1},
        {"a category at 0 does not go down", 1000, {{"3", false}}, {}, 0, 0},
        {"up and down stays staged at the loaded value", 1000, {{"2", true}, {"2", false}}, {{"2", 200}}, 0, 0},
        {"down from 30 stops at 0, taking back 30",
         1000,
         {{"3", true}, {"3", true}, {"9", false}},
         {{"3", 100}, {"9", 0}},
         70,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(c.budget, 0, 0))});
        server.on("GET", "/v1/budget/category",
                  TestAnswer{.body = envelope(testing::listOf(
                                 {testing::rowJson("1", "Groceries", 400, 0), testing::rowJson("2", "Dining", 200, 0),
                                  testing::rowJson("3", "Coffee", 0, 0), testing::rowJson("9", "Gifts", 30, 0)}))});
        int refusals = 0;
        const auto screen = list(nullptr, [&] { ++refusals; });
        loaded(screen);
        for (const Step& s : c.steps) {
            const auto rows = testing::shownOf(screen.viewModel->categoryBudgetSpend);
            const auto row =
                std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.categoryID == s.id; });
            ASSERT_NE(row, rows.end());
            screen.onChangeAllocation(*row, s.increase);
        }
        EXPECT_EQ(screen.dirtyValues.get(), c.staged);
        EXPECT_DOUBLE_EQ(screen.amountAllocated.get(), c.allocated);
        EXPECT_EQ(refusals, c.refusals);
    }
}

TEST_F(BudgetScreens, theStepRulesCountInCents) {
    // Six cent-valued budgets handing out 9768.38; as doubles the rest of 9818.38 comes out 49.999999999998.
    struct Case {
        const char* name;
        double budget;
        double spareBefore;
        std::map<std::string, double> staged;
        double spareAfter;
    };
    const std::vector<Case> cases = {
        {"exactly one step free: one step, the second refused", 9818.38, 50, {{"1", 801.57}}, 0},
        {"one cent short: refused", 9818.37, 49.99, {}, 49.99},
        {"one cent over: one step, the cent is left", 9818.39, 50.01, {{"1", 801.57}}, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(c.budget, 0, 0))});
        server.on("GET", "/v1/budget/category",
                  TestAnswer{.body = envelope(testing::listOf(
                                 {testing::rowJson("1", "Groceries", 751.57, 0), testing::rowJson("2", "Dining", 2305.83, 0),
                                  testing::rowJson("3", "Coffee", 1638.66, 0), testing::rowJson("4", "Rent", 1911.22, 0),
                                  testing::rowJson("5", "Fuel", 1604.95, 0), testing::rowJson("6", "Gifts", 1556.15, 0)}))});
        int refusals = 0;
        const auto screen = list(nullptr, [&] { ++refusals; });
        loaded(screen);
        EXPECT_EQ(screen.spareAmountToBudget(), c.spareBefore);
        for (int i = 0; i < 2; ++i) screen.onChangeAllocation(testing::shownOf(screen.viewModel->categoryBudgetSpend).front(), true);
        EXPECT_EQ(screen.dirtyValues.get(), c.staged);
        EXPECT_EQ(screen.spareAmountToBudget(), c.spareAfter);
        EXPECT_EQ(refusals, c.staged.empty() ? 2 : 1);
    }
}

// ------------------------------------------------------------------------------------------ list flows

TEST_F(BudgetScreens, theListEditsSavesAndReports) {
    struct Case {
        const char* name;
        bool notifiers;
        TestAnswer answer;
        std::vector<std::string> successes, failures, toasts;
        bool staysInEditMode;
    };
    const std::string updated = tr("vesk_sdk_str_budgets_updated_successfully");
    const std::string notUpdated = tr("vesk_sdk_str_budgets_not_updated");
    const TestAnswer ok{.body = envelope("[]")};
    const TestAnswer refused{.status = 400, .body = R"({"message":"no"})"};
    const std::vector<Case> cases = {
        {"saved, no notifier: a toast", false, ok, {}, {}, {updated}, false},
        {"saved, to the host", true, ok, {updated}, {}, {}, false},
        {"refused, no notifier: a warning toast", false, refused, {}, {}, {notUpdated}, true},
        {"refused, to the host", true, refused, {}, {notUpdated}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedNotices notices(c.notifiers, c.notifiers);
        auto answer = gate();
        server.on("PUT", "/v1/budget", testing::held(answer, c.answer));
        testing::FakeWindow window(list());
        showUntil(window, "Groceries");
        EXPECT_FALSE(shown(window, "Coffee"));  // no budget: listed only while editing
        editWhenReady(window);
        EXPECT_TRUE(shown(window, "Save"));
        tapStep(window, "Coffee", "0", true);
        EXPECT_TRUE(shown(window, "50"));
        window.inspector.findText("Save").tap();
        window.inspector.findText("Save").tap();  // while the first save runs: sends nothing more
        answer->open();
        runUntil([&] {
            window.settle();
            return notices.successes.size() + notices.failures.size() > 0 || shown(window, updated) ||
                   shown(window, notUpdated);
        });
        EXPECT_EQ(updateBodies(), std::vector<Json>{coffeeAt50()});
        EXPECT_EQ(notices.successes, c.successes);
        EXPECT_EQ(notices.failures, c.failures);
        for (const std::string& text : c.toasts) EXPECT_TRUE(shown(window, text)) << text;
        if (c.toasts.empty()) {
            EXPECT_FALSE(shown(window, updated));
            EXPECT_FALSE(shown(window, notUpdated));
        }
        EXPECT_EQ(shown(window, "Save"), c.staysInEditMode);
        time.advance(2.5);  // the toast goes (it covers the header)
        if (!c.staysInEditMode) {
            // The saved budget is in the reloaded figures (here still 0): nothing stays staged to count twice.
            editWhenReady(window);
            EXPECT_FALSE(shown(window, "50"));
        }
        server.reset();
        server.on("GET", "/v1/customers/current", TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(1000, 700, 500))});
        server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(threeRows())});
    }
    const auto names = analytics.names();
    for (const char* event : {"category_spend_list_category_spend_list_edit_action_tapped",
                              "category_spend_list_category_spend_list_save_button_tapped", "category_spend_list_budget_category_tile_tapped"})
        EXPECT_NE(std::find(names.begin(), names.end(), event), names.end()) << event;
}

// Steps taken and taken back change no budget: Save sends nothing, leaves edit mode and says so (to the host's
// notifier, else in a toast), never that the budgets were updated.
TEST_F(BudgetScreens, savingWithNothingChangedSendsNothingAndSaysSo) {
    const std::string unchanged = tr("vesk_sdk_str_budgets_unchanged");
    for (const bool notifiers : {false, true}) {
        SCOPED_TRACE(notifiers ? "to the host" : "a toast");
        CapturedNotices notices(notifiers, notifiers);
        testing::FakeWindow window(list());
        editWhenReady(window);
        tapStep(window, "Coffee", "0", true);
        tapStep(window, "Coffee", "50", false);
        window.inspector.findText("Save").tap();
        window.settle();
        settle();
        EXPECT_TRUE(updateBodies().empty());
        EXPECT_FALSE(shown(window, "Save"));
        EXPECT_EQ(notices.successes, notifiers ? std::vector<std::string>{unchanged} : std::vector<std::string>{});
        EXPECT_TRUE(notices.failures.empty());
        EXPECT_EQ(shown(window, unchanged), !notifiers);
        EXPECT_FALSE(shown(window, tr("vesk_sdk_str_budgets_updated_successfully")));
        time.advance(2.5);
        window.settle();
    }
}

TEST_F(BudgetScreens, aRefusedStepGoesToTheEmbedderElseTheHostElseAToast) {
    const std::string text = tr("vesk_sdk_str_no_amount_to_allocate");
    server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(600, 0, 0))});
    for (int place = 0; place < 3; ++place) {
        SCOPED_TRACE(place);
        CapturedNotices notices(true, place == 1);
        int embedder = 0;
        testing::FakeWindow window(list(nullptr, place == 0 ? std::function<void()>([&] { ++embedder; }) : nullptr));
        editWhenReady(window, "0 AED left");
        tapStep(window, "Groceries", "400", true);
        EXPECT_TRUE(shown(window, "400"));  // nothing staged
        EXPECT_EQ(embedder, place == 0 ? 1 : 0);
        EXPECT_EQ(notices.failures, place == 1 ? std::vector<std::string>{text} : std::vector<std::string>{});
        EXPECT_EQ(shown(window, text), place == 2);
        if (place == 2) {
            time.advance(2.5);
            EXPECT_FALSE(shown(window, text));
        }
    }
}

TEST_F(BudgetScreens, aNewPeriodDropsWhatWasStaged) {
    testing::FakeWindow window(list());
    editWhenReady(window);
    tapStep(window, "Coffee", "0", true);
    ASSERT_TRUE(shown(window, "50"));
    window.window.setRootView(
        CategorySpendListViewImpl(config, credentials(), april(), nullptr, nullptr, std::nullopt));
    settleUntilRequests(window, "/v1/budget/category", 2);
    try {
        runUntil([&] { return !shown(window, "50"); });
    } catch (...) {
        ADD_FAILURE() << "staged value kept: " << shownTexts(window);
    }
    EXPECT_EQ(server.requestsTo("/v1/budget/category").back().query(),
              "start_date=2024-4-1&end_date=2024-4-30&is_spend=true");
}

// A period chosen while a save runs keeps the list masked until that period's figures are in: the reload that
// follows the save is an older load by then, and lowers nothing.
TEST_F(BudgetScreens, aPeriodChosenDuringASaveKeepsTheListMaskedUntilItsFiguresAreIn) {
    const std::string marchRows = "/v1/budget/category?start_date=2024-3-1&end_date=2024-3-31&is_spend=true";
    const std::string aprilRows = "/v1/budget/category?start_date=2024-4-1&end_date=2024-4-30&is_spend=true";
    const std::string aprilSummary = "/v1/budget?start_date=2024-4-1&end_date=2024-4-30";
    server.on("GET", aprilRows, TestAnswer{.body = envelope(testing::listOf({testing::rowJson("4", "Travel", 300, 10)}))});
    // The list under a period that changes, as the budget screen holds it: the same list, a new period.
    struct ListOfPeriod : platform::View<ListOfPeriod> {
        ListOfPeriod(std::function<platform::AnyView(Period)> make,
                     std::shared_ptr<std::optional<platform::State<Period>>> chosen)
            : make(std::move(make)), chosen(std::move(chosen)) {}
        std::function<platform::AnyView(Period)> make;
        std::shared_ptr<std::optional<platform::State<Period>>> chosen;
        platform::State<Period> period{march()};
        platform::AnyView body() const {
            *chosen = period;
            return make(*period);
        }
    };
    auto chosen = std::make_shared<std::optional<platform::State<Period>>>();
    testing::FakeWindow window(ListOfPeriod(
        [&](Period p) { return CategorySpendListViewImpl(config, credentials(), p, nullptr, nullptr, std::nullopt); },
        chosen));
    editWhenReady(window);
    tapStep(window, "Coffee", "0", true);
    server.hold("GET", marchRows);
    window.inspector.findText("Save").tap();
    settle();  // saved; the reload of March's figures waits
    ASSERT_EQ(updateBodies().size(), 1u);
    server.hold("GET", aprilRows);
    server.hold("GET", aprilSummary);
    (*chosen)->set(april());
    window.settle();
    settle();
    server.release("GET", marchRows);
    settle();
    window.settle();
    EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);
    // April's summary comes first: the rows are still March's, and stay masked until April's are in.
    server.release("GET", aprilSummary);
    settle();
    window.settle();
    EXPECT_GT(window.inspector.count<RedactedMask>(), 0u);
    EXPECT_TRUE(shown(window, "Groceries"));
    server.release("GET", aprilRows);
    settle();
    window.settle();
    EXPECT_EQ(window.inspector.count<RedactedMask>(), 0u);
    EXPECT_TRUE(shown(window, "Travel"));
    EXPECT_FALSE(shown(window, "Groceries"));
}

// The back end may send two budgets of one category id: every switch between editing and not shows one tile per
// record, none left over.
TEST_F(BudgetScreens, recordsSharingACategoryIdKeepOneTileEach) {
    server.on("GET", "/v1/budget/category",
              TestAnswer{.body = envelope(testing::listOf({testing::rowJson("1", "Groceries", 400, 450),
                                                           testing::rowJson("1", "Dining", 200, 80),
                                                           testing::rowJson("3", "Coffee", 0, 35)}))});
    testing::FakeWindow window(list());
    editWhenReady(window);
    for (int toggle = 0; toggle < 6; ++toggle) {
        SCOPED_TRACE(toggle);
        EXPECT_EQ(window.inspector.count<BudgetTile>(), 3u);
        window.inspector.findText("Cancel").tap();
        window.settle();
        EXPECT_EQ(window.inspector.count<BudgetTile>(), 2u);
        window.inspector.findText("Edit").tap();
        window.settle();
    }
    EXPECT_TRUE(shown(window, "Groceries"));
    EXPECT_TRUE(shown(window, "Dining"));
}

TEST_F(BudgetScreens, cancelKeepsWhatWasStagedAndAnEmbedderHearsTheSave) {
    CapturedNotices notices(true, true);
    std::vector<bool> results;
    testing::FakeWindow window(list([&](WriteOutcome outcome) { results.push_back(outcome == WriteOutcome::done); }));
    editWhenReady(window);
    tapStep(window, "Coffee", "0", true);
    window.inspector.findText("Cancel").tap();
    window.settle();
    EXPECT_FALSE(shown(window, "Save"));
    EXPECT_FALSE(shown(window, "Coffee"));  // its loaded budget is still 0
    // Editing again shows the staged value on the tile and in the spare amount.
    editWhenReady(window, "350 AED left");
    EXPECT_TRUE(shown(window, "50"));
    window.inspector.findText("Save").tap();
    runUntil([&] {
        window.settle();
        return !results.empty();
    });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(updateBodies(), std::vector<Json>{coffeeAt50()});
    // The embedder reports the save: neither the host's notifiers nor the list's toasts hear of it.
    EXPECT_TRUE(notices.successes.empty());
    EXPECT_TRUE(notices.failures.empty());
    EXPECT_FALSE(shown(window, tr("vesk_sdk_str_budgets_updated_successfully")));
}

TEST_F(BudgetScreens, aTilesSpendingOpensInASheetWithItsEvents) {
    server.on("GET", "/v1/transaction", TestAnswer{.body = envelope("[]")});
    // The sheet's list and its lookups, all answered: a failed load would raise its warning toast over the sheet.
    server.on("GET", "/v1/category/spend", TestAnswer{.body = envelope(R"({"spend":[]})")});
    server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope("[]")});
    server.on("GET", "/v1/txntag", TestAnswer{.body = envelope("[]")});
    testing::FakeWindow window(list());
    showUntil(window, "Dining");
    runUntil([&] {
        window.settle();
        return window.inspector.count<RedactedMask>() == 0;
    });
    window.inspector.findText("Dining").tap();
    window.settle();
    ASSERT_EQ(window.inspector.presentations().size(), 1u);
    EXPECT_EQ(window.inspector.count<TransactionListViewImpl>(), 1u);
    settleUntilRequests(window, "/v1/transaction", 1);
    EXPECT_EQ(server.requestsTo("/v1/transaction").front().query(),
              "start_date=2024-3-1&end_date=2024-3-31&page=1&category_id=2&is_spend=true");
    // The list's own close button asks the tile's list to close the sheet.
    window.inspector.findAccessibilityLabel("close").tap();
    window.settle();
    EXPECT_TRUE(window.inspector.presentations().empty());

    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& e : analytics.events)
        if (e.at("event").starts_with("category_spend_list_")) seen.emplace_back(e.at("event"), e.at("value"));
    const std::vector<std::pair<std::string, std::string>> wanted = {
        {"category_spend_list_budget_category_tile_tapped", "Dining"},
        {"category_spend_list_category_transaction_modal_launched", "2"},
        {"category_spend_list_category_transaction_modal_close_button_tapped", "2"},
        {"category_spend_list_category_transaction_modal_closed", "2"},
    };
    EXPECT_EQ(seen, wanted);
    // While one category is staged for a preview, another tile's ask changes nothing.
    const auto screen = list();
    screen.preview(record("1", 100, 0));
    screen.preview(record("2", 100, 0));
    ASSERT_TRUE(screen.categoryStagedForPreview.get());
    EXPECT_EQ(screen.categoryStagedForPreview.get()->categoryID, "1");
}

TEST_F(BudgetScreens, standaloneTheListScrollsInAScrollViewOfItsOwn) {
    std::vector<std::string> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back(testing::rowJson(std::to_string(i), "Category " + std::to_string(i), 100, 10));
    server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(testing::listOf(rows))});
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded);
        testing::FakeWindow window(CategorySpendListViewImpl(config, credentials(), march(), nullptr, nullptr,
                                                             embedded ? std::optional(testing::pageMeta("budget_view"))
                                                                      : std::nullopt));
        showUntil(window, "Categories");
        // Embedded, the list scrolls in its parent's scroll view.
        EXPECT_EQ(window.inspector.countType("ScrollView"), embedded ? 0u : 1u);
        if (embedded) continue;
        EXPECT_FALSE(onScreen(window, "Category 30"));
        for (int turn = 0; turn < 20 && !onScreen(window, "Category 30"); ++turn)
            window.window.scroll({195, 400}, {0, 400});
        EXPECT_TRUE(onScreen(window, "Category 30"));
    }
}

TEST_F(BudgetScreens, aListWithoutBudgetsStillOffersEdit) {
    server.on("GET", "/v1/budget/category",
              TestAnswer{.body = envelope(testing::listOf({testing::rowJson("3", "Coffee", 0, 35)}))});
    testing::FakeWindow window(list());
    showUntil(window, "Categories");
    EXPECT_TRUE(shown(window, "Edit"));
    EXPECT_FALSE(shown(window, "Coffee"));
}

TEST_F(BudgetScreens, anEmptyPeriodShowsTheEmptyState) {
    server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope("[]")});
    testing::FakeWindow window(list());
    showUntil(window, tr("vesk_sdk_str_no_transactions"));
    EXPECT_FALSE(shown(window, "Edit"));
}

// ------------------------------------------------------------------------------------------ overview and form

// The monthly budget's write is the customer's, not its popup's. The popup closed while the budget is on its way and
// opened again shows it on its way (Confirm held, a tap on it sends nothing); the late answer closes not the popup
// opened again, and its outcome is told once, by the budget screen: no notifier is installed, and the form in the
// popup opened again says nothing of it.
TEST_F(BudgetScreens, aBudgetOnItsWayOutlivesItsPopup) {
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "done" : "refused");
        server.on("POST", "/v1/budget",
                  done ? TestAnswer{.body = envelope("[]")}
                       : TestAnswer{.status = 400, .body = R"({"message":"budget exceeds income"})"});
        server.hold("POST", "/v1/budget");
        const auto posts = [&] {
            std::size_t n = 0;
            for (const auto& r : server.requestsTo("/v1/budget")) n += r.method == "POST";
            return n;
        };
        const std::size_t before = posts();
        auto live = std::make_shared<std::optional<BudgetViewImpl>>();
        testing::FakeWindow window(testing::BoundScreen<BudgetViewImpl>(BudgetViewImpl(config, credentials()), live));
        budgetScreenLoaded(window);
        typeIntoBudgetPopup(window, "12");
        window.inspector.findText("Confirm").tap();
        runUntil([&] { return server.heldCount() == 1; });
        (*live)->editBudgetSheetIsVisible.set(false);  // the popup's close control sets its flag so
        window.settle();
        time.advance(1.0);
        window.settle();
        openBudgetPopup(window);
        EXPECT_FALSE(testing::showsEnabled(window.inspector, "Confirm")) << "the budget on its way is not shown";
        EXPECT_TRUE(shown(window, tr("vesk_sdk_str_loading")));
        window.inspector.findText("Confirm").tap();
        window.settle();
        server.release("POST", "/v1/budget");
        runUntil([&] {
            window.settle();
            return !(*live)->budgetWrite->onItsWay();
        });
        time.advance(0.25);
        window.settle();
        EXPECT_EQ(posts() - before, 1u);
        EXPECT_TRUE((*live)->editBudgetSheetIsVisible.get()) << "the popup opened again was closed";
        EXPECT_TRUE(done ? (*live)->budgetSetSuccessful.get() : (*live)->updatesFailed.get());
        EXPECT_EQ(window.inspector.countText(tr(done ? "vesk_sdk_str_budgets_set_successfully"
                                                     : "vesk_sdk_str_budgets_not_updated")),
                  1u);
        server.on("POST", "/v1/budget", TestAnswer{.body = envelope("[]")});
        time.advance(3);
        window.settle();
    }
}

// After a budget nobody could decide, an amount typed since is not answered for by the budget sent before. Confirm
// reads the budget first: finding the amount sent then set, it says which amount was set, keeps the one typed since
// (its popup up, the budget screen's card reading the budget again) and sends nothing; the next Confirm sends it.
TEST_F(BudgetScreens, aBudgetFoundSetAfterALostAnswerDoesNotAnswerForTheAmountTypedSince) {
    const std::string earlier = "Your monthly budget has been set to 12 AED";
    for (const bool onBudgetScreen : {false, true}) {
        SCOPED_TRACE(onBudgetScreen ? "the budget screen's popup" : "the host's form");
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(1000, 700, 500))});
        // The back end sets the budget, the connection breaks, and the read that should settle it fails.
        server.on("POST", "/v1/budget", [this](const testing::RecordedRequest&) {
            server.on("GET", "/v1/budget", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            return TestAnswer{.body = envelope("[]"), .dropConnection = true};
        });
        const auto posted = [&] {
            std::vector<Json> bodies;
            for (const auto& r : server.requestsTo("/v1/budget"))
                if (r.method == "POST") bodies.push_back(Json::parse(r.body));
            return bodies;
        };
        const std::size_t before = posted().size();
        std::vector<bool> dismissals;
        auto live = std::make_shared<std::optional<BudgetViewImpl>>();
        std::unique_ptr<testing::FakeWindow> window;
        if (onBudgetScreen) {
            window = std::make_unique<testing::FakeWindow>(
                testing::BoundScreen<BudgetViewImpl>(BudgetViewImpl(config, credentials()), live));
            budgetScreenLoaded(*window);
            typeIntoBudgetPopup(*window, "12");
        } else {
            window = std::make_unique<testing::FakeWindow>(BudgetFormImpl(
                config, credentials(), [&](bool saved) { dismissals.push_back(saved); }, std::nullopt));
            window->settle();
        }
        platform::NativeInspector native(window->window);
        auto* field = dynamic_cast<platform::TextInputControl*>(native.nativeViews().front());
        ASSERT_NE(field, nullptr);
        const auto type = [&](const std::string& amount) {
            native.focus(*field);
            native.type(amount);
            native.resign();
            window->settle();
        };
        if (!onBudgetScreen) type("12");
        window->inspector.findText("Confirm").tap();
        showUntil(*window, tr("vesk_sdk_str_outcome_unconfirmed"));
        ASSERT_EQ(posted().size() - before, 1u);
        // The back end holds the budget sent; the customer types another amount.
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(12, 700, 500))});
        server.on("POST", "/v1/budget", TestAnswer{.body = envelope("[]")});
        time.advance(2.5);
        window->settle();
        const int setBefore = onBudgetScreen ? (*live)->budgetsSet.get() : 0;
        type("15");
        window->inspector.findText("Confirm").tap();
        showUntil(*window, earlier);
        EXPECT_EQ(posted().size() - before, 1u);
        EXPECT_EQ(field->text(), "15");
        EXPECT_TRUE(dismissals.empty());
        if (onBudgetScreen) {
            EXPECT_TRUE((*live)->editBudgetSheetIsVisible.get());
            EXPECT_EQ((*live)->budgetsSet.get(), setBefore + 1) << "the card does not read the budget set";
            EXPECT_FALSE(shown(*window, tr("vesk_sdk_str_budgets_set_successfully")));
        }
        time.advance(2.5);
        window->settle();
        window->inspector.findText("Confirm").tap();
        runUntil([&] {
            window->settle();
            return onBudgetScreen ? !(*live)->editBudgetSheetIsVisible.get() : !dismissals.empty();
        });
        ASSERT_EQ(posted().size() - before, 2u);
        EXPECT_EQ(posted().back(), (Json{{"amount", 15.0}}));
        time.advance(2.5);
        window->settle();
    }
}

// After a save of the category budgets nobody could decide, budgets staged since in another list over the same budgets
// are not answered for by it. Save there reads the budgets first: finding the budgets sent then saved, it says so,
// keeps its own step staged in edit mode and sends nothing; the next Save sends that step.
TEST_F(BudgetScreens, budgetsFoundSavedAfterALostAnswerDoNotAnswerForBudgetsStagedSinceElsewhere) {
    testing::FakeWindow first(list());
    testing::FakeWindow second(list());
    editWhenReady(second);
    tapStep(second, "Dining", "200", true);
    editWhenReady(first);
    tapStep(first, "Coffee", "0", true);
    // The back end saves the budgets, the connection breaks, and the read that should settle them fails.
    server.on("PUT", "/v1/budget", [this](const testing::RecordedRequest&) {
        server.on("GET", "/v1/budget/category", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
        return TestAnswer{.body = envelope("[]"), .dropConnection = true};
    });
    first.inspector.findText("Save").tap();
    showUntil(first, tr("vesk_sdk_str_outcome_unconfirmed"));
    ASSERT_EQ(updateBodies(), std::vector<Json>{coffeeAt50()});
    const std::string rows = testing::listOf({testing::rowJson("1", "Groceries", 400, 450),
                                              testing::rowJson("2", "Dining", 200, 80),
                                              testing::rowJson("3", "Coffee", 50, 35)});
    server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(rows)});
    server.on("PUT", "/v1/budget", TestAnswer{.body = envelope("[]")});
    second.inspector.findText("Save").tap();
    showUntil(second, tr("vesk_sdk_str_budgets_updated_with_earlier_changes"));
    EXPECT_EQ(updateBodies().size(), 1u);
    EXPECT_FALSE(shown(second, tr("vesk_sdk_str_budgets_updated_successfully")));
    EXPECT_TRUE(shown(second, "Save")) << "the step staged since left edit mode";
    EXPECT_TRUE(shown(second, "250"));
    time.advance(2.5);
    second.settle();
    second.inspector.findText("Save").tap();
    showUntil(second, tr("vesk_sdk_str_budgets_updated_successfully"));
    const Json dining = Json{{"budget", Json::array({Json{{"category_id", "2"}, {"budgeted_amount", 250.0}}})}};
    EXPECT_EQ(updateBodies(), (std::vector<Json>{coffeeAt50(), dining}));
    time.advance(2.5);
    first.settle();
    second.settle();
}

// A save of the category budgets on the budget screen whose answer was lost, and the read that should settle it too,
// is settled by the next Save even after the screen's lazy stack dropped the list (scrolled out of view) and built it
// again: the read that settles it holds no list.
TEST_F(BudgetScreens, anEmbeddedListsSaveIsSettledAfterTheListWasDroppedAndBuiltAgain) {
    auto live = std::make_shared<std::optional<BudgetViewImpl>>();
    testing::FakeWindow window(testing::BoundScreen<BudgetViewImpl>(BudgetViewImpl(config, credentials()), live),
                               {390, 420});
    const auto scrollUntil = [&](double by, const std::function<bool()>& done) {
        for (int turn = 0; turn < 20 && !done(); ++turn) {
            window.window.scroll({195, 300}, {0, by});
            window.settle();
        }
        ASSERT_TRUE(done());
    };
    // The list's Edit: the lowest (the card's title row has its own).
    const auto tapListEdit = [&] {
        auto edits = window.inspector.findAll([](const platform::Node& n) { return n.text() == "Edit"; });
        ASSERT_FALSE(edits.empty());
        std::ranges::max_element(edits, {}, [](const auto& v) { return v.frame().minY(); })->tap();
        window.settle();
    };
    showUntil(window, "Budget");
    EXPECT_FALSE(shown(window, "Groceries")) << "the list is in view from the start";
    scrollUntil(200, [&] { return shown(window, "Groceries") && window.inspector.count<RedactedMask>() == 0; });
    tapListEdit();
    tapStep(window, "Groceries", "400", true);
    // The back end saves the budgets, the connection breaks, and the read that should settle them fails.
    server.on("PUT", "/v1/budget", [this](const testing::RecordedRequest&) {
        server.on("GET", "/v1/budget/category", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
        return TestAnswer{.body = envelope("[]"), .dropConnection = true};
    });
    window.inspector.findText("Save").tap();
    runUntil([&] {
        window.settle();
        return (*live)->updatesUnconfirmed.get();
    });
    ASSERT_EQ(updateBodies().size(), 1u);
    const std::string rows = testing::listOf({testing::rowJson("1", "Groceries", 450, 450),
                                              testing::rowJson("2", "Dining", 200, 80),
                                              testing::rowJson("3", "Coffee", 0, 35)});
    server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(rows)});
    server.on("PUT", "/v1/budget", TestAnswer{.body = envelope("[]")});
    time.advance(2.5);
    // Out of view, the list is dropped; back in view, it is built again, its view model new.
    scrollUntil(-200, [&] { return !shown(window, "Categories"); });
    scrollUntil(200, [&] { return shown(window, "Groceries") && window.inspector.count<RedactedMask>() == 0; });
    tapListEdit();
    window.inspector.findText("Save").tap();
    runUntil([&] {
        window.settle();
        return (*live)->updatesSuccessful.get() || (*live)->updatesUnconfirmed.get();
    });
    EXPECT_TRUE((*live)->updatesSuccessful.get());
    EXPECT_FALSE((*live)->updatesUnconfirmed.get()) << "the save was not read again";
    EXPECT_EQ(updateBodies().size(), 1u);
    time.advance(2.5);
    window.settle();
}

TEST_F(BudgetScreens, theOverviewSetsTheMonthlyBudgetInItsPopup) {
    CapturedNotices notices(false, false);
    testing::FakeWindow window(BudgetViewImpl(config, credentials()));
    showUntil(window, "Categories");
    runUntil([&] {
        window.settle();
        return window.inspector.countText("Groceries") > 0 && window.inspector.count<RedactedMask>() == 0;
    });
    const std::size_t summaries = server.requestsTo("/v1/budget").size();
    // The title row's Edit is the first one.
    auto edits = window.inspector.findAll([](const platform::Node& n) { return n.typeName() == "Text"; });
    std::vector<platform::InspectedView> editTexts;
    for (const auto& v : edits)
        if (v.text() == "Edit") editTexts.push_back(v);
    ASSERT_EQ(editTexts.size(), 2u);
    std::sort(editTexts.begin(), editTexts.end(),
              [](const auto& a, const auto& b) { return a.frame().minY() < b.frame().minY(); });
    editTexts[0].tap();
    showUntil(window, tr("vesk_sdk_str_edit_monthly_budget"));
    platform::NativeInspector native(window.window);
    ASSERT_FALSE(native.nativeViews().empty());
    ASSERT_TRUE(native.focus(*native.nativeViews().front()));
    native.type("12");
    native.resign();
    window.settle();
    window.inspector.findText("Confirm").tap();
    settle();
    // The toast waits for the popup to have slid away.
    EXPECT_FALSE(shown(window, tr("vesk_sdk_str_budgets_set_successfully")));
    time.advance(0.25);
    EXPECT_TRUE(shown(window, tr("vesk_sdk_str_budgets_set_successfully")));
    std::string body;
    for (const auto& r : server.requestsTo("/v1/budget"))
        if (r.method == "POST") body = r.body;
    EXPECT_EQ(Json::parse(body), (Json{{"amount", 12.0}}));
    // The card and the list read the same period again.
    runUntil([&] { return server.requestsTo("/v1/budget").size() >= summaries + 3; });
    time.advance(1.0);  // the popup's way out
    EXPECT_FALSE(onScreen(window, tr("vesk_sdk_str_edit_monthly_budget")));
    const auto names = analytics.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "budget_view_initialized"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "budget_form_initialized"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "budget_view_edit_monthly_budget_modal_launched"), names.end());
}

TEST_F(BudgetScreens, theOverviewReportsEachOutcomeToItsNotifierElseItsToast) {
    struct Outcome {
        const char* name;
        std::function<void(const BudgetViewImpl&)> happen;
        const char* key;
        bool success;
        const platform::State<bool> BudgetViewImpl::*toast;
    };
    const std::vector<Outcome> outcomes = {
        {"a budget set", [](const BudgetViewImpl& s) { s.formDismissed(true); },
         "vesk_sdk_str_budgets_set_successfully", true, &BudgetViewImpl::budgetSetSuccessful},
        {"the list saved", [](const BudgetViewImpl& s) { s.listUpdated(WriteOutcome::done); },
         "vesk_sdk_str_budgets_updated_successfully", true, &BudgetViewImpl::updatesSuccessful},
        {"the list did not save", [](const BudgetViewImpl& s) { s.listUpdated(WriteOutcome::refused); },
         "vesk_sdk_str_budgets_not_updated", false, &BudgetViewImpl::updatesFailed},
        {"a step refused", [](const BudgetViewImpl& s) { s.listEditFailed(); }, "vesk_sdk_str_no_amount_to_allocate",
         false, &BudgetViewImpl::editFailed},
    };
    const std::pair<bool, bool> notifiers[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& [successNotifier, errorNotifier] : notifiers) {
        for (const Outcome& o : outcomes) {
            SCOPED_TRACE(std::string(o.name) + (successNotifier ? ", success notifier" : "") +
                         (errorNotifier ? ", error notifier" : ""));
            CapturedNotices notices(successNotifier, errorNotifier);
            const BudgetViewImpl screen(config, credentials());
            o.happen(screen);
            platform::MainQueue::shared().runUntilIdle();
            time.advance(0.25);  // a popup's outcome waits for the popup to have slid away
            const bool toHost = o.success ? successNotifier : errorNotifier;
            const std::vector<std::string> heard = toHost ? std::vector<std::string>{tr(o.key)}
                                                          : std::vector<std::string>{};
            EXPECT_EQ(o.success ? notices.successes : notices.failures, heard);
            EXPECT_TRUE((o.success ? notices.failures : notices.successes).empty());
            // Each outcome goes to one place: the host's notifier, else the toast.
            EXPECT_EQ((screen.*o.toast).get(), !toHost);
        }
    }
    // A form dismissed without a budget set only closes the popups.
    CapturedNotices notices(true, true);
    const BudgetViewImpl screen(config, credentials());
    screen.editBudgetSheetIsVisible.set(true);
    screen.formDismissed(false);
    platform::MainQueue::shared().runUntilIdle();
    EXPECT_FALSE(screen.editBudgetSheetIsVisible.get());
    EXPECT_EQ(screen.budgetsSet.get(), 0);
    EXPECT_TRUE(notices.successes.empty());
    EXPECT_FALSE(screen.budgetSetSuccessful.get());
}

// A budget refused keeps the amount typed; one a gateway answered for, read again and not shown set, could not be
// confirmed: the amount is not one tap from being sent again.
TEST_F(BudgetScreens, theFormSendsOneSaveAndKeepsItsTextWhenTheBudgetIsNotStored) {
    struct Case {
        const char* name;
        bool errorNotifier;
        TestAnswer answer;
        WriteOutcome outcome;
    };
    const std::string notSet = tr("vesk_sdk_str_budgets_not_updated");
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    const std::vector<Case> cases = {
        {"stored", false, TestAnswer{.body = envelope("[]")}, WriteOutcome::done},
        {"an error envelope, no notifier: a warning toast", false,
         TestAnswer{.status = 400, .body = R"({"message":"amount must be positive"})"}, WriteOutcome::refused},
        {"a gateway's page, to the host", true,
         TestAnswer{.status = 502, .body = "bad gateway", .contentType = "text/plain"}, WriteOutcome::unconfirmed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedNotices notices(false, c.errorNotifier);
        auto answer = gate();
        server.on("POST", "/v1/budget", testing::held(answer, c.answer));
        // The POSTs only: after a gateway's page the budget is read to settle it.
        const auto posts = [&] { return std::ranges::count(server.requestsTo("/v1/budget"), "POST", &testsupport::RecordedRequest::method); };
        const auto postsBefore = posts();
        std::vector<bool> dismissals;
        testing::FakeWindow window(
            BudgetFormImpl(config, credentials(), [&](bool saved) { dismissals.push_back(saved); }, std::nullopt));
        platform::NativeInspector native(window.window);
        ASSERT_EQ(native.nativeViews().size(), 1u);
        auto* field = dynamic_cast<platform::TextInputControl*>(native.nativeViews().front());
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(native.focus(*field));
        native.type("12");
        native.resign();
        window.settle();
        EXPECT_EQ(field->text(), "12");
        window.inspector.findText("Confirm").tap();
        window.inspector.findText("Confirm").tap();  // before the queued `loading` lands: sends nothing more
        showUntil(window, tr("vesk_sdk_str_loading"));
        answer->open();
        runUntil([&] {
            window.settle();
            return !dismissals.empty() || !notices.failures.empty() || shown(window, notSet) ||
                   shown(window, unconfirmed);
        });
        const bool stored = c.outcome == WriteOutcome::done;
        const std::string told = c.outcome == WriteOutcome::refused ? notSet : unconfirmed;
        EXPECT_EQ(window.inspector.countText(tr("vesk_sdk_str_loading")), 0u);
        EXPECT_EQ(posts() - postsBefore, 1);
        EXPECT_EQ(dismissals, stored ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(field->text(), c.outcome == WriteOutcome::refused ? "12" : "");
        EXPECT_EQ(notices.failures, c.errorNotifier ? std::vector<std::string>{told} : std::vector<std::string>{});
        EXPECT_EQ(shown(window, told), !stored && !c.errorNotifier);
        time.advance(2.5);
        WriteRecord::shared().reset();  // each case a budget of its own, none over the one before
    }
}

// Every typed amount of the one table, through the budget form's field: what the field holds, and what is set.
TEST_F(BudgetScreens, theFormSendsTheTypedAmountAsTheFieldHoldsIt) {
    server.on("POST", "/v1/budget", TestAnswer{.status = 400, .body = R"({"message":"refused"})"});
    for (const testing::TypedAmount& c : testing::typedAmounts()) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        testing::PinnedDeviceSettings device(c.locale);
        const std::size_t before = server.requestsTo("/v1/budget").size();
        testing::FakeWindow window(BudgetFormImpl(config, credentials(), [](bool) {}, std::nullopt));
        window.settle();
        EXPECT_EQ(testing::typeKeystrokes(window, c.typed), c.shown);
        EXPECT_EQ(window.inspector.findText("Confirm").isEnabled(), c.sent.has_value());
        window.inspector.findText("Confirm").tap();
        settle();
        window.settle();
        const auto posts = server.requestsTo("/v1/budget");
        ASSERT_EQ(posts.size() - before, c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(Json::parse(posts.back().body), (Json{{"amount", *c.sent}}));
        }
        time.advance(5);
        settle();
    }
}

TEST_F(BudgetScreens, theFormReadsAmountsWithAPointWhateverTheLocale) {
    std::string whyNot;
    const std::string comma = ::testing::commaLocale(&whyNot);
    ASSERT_FALSE(comma.empty()) << whyNot;
    struct Case {
        const char* text;
        double amount;
    };
    const std::vector<Case> cases = {{"12.50", 12.5}, {"0.5", 0.5},   {"1,234.5", 0}, {"", 0},        {"1e309", 0},
                                     {"nan", 0},      {".", 0},       {"1.2.3", 0},   {"0.009", 0},   {"0.01", 0.01},
                                     {"12", 12},      {"0012.50", 12.5}, {"12a", 0}};
    for (const ::testing::CLocaleSetting& setting : ::testing::numberLocaleSettings(comma)) {
        ::testing::ScopedCLocale locale(setting.category, setting.name);
        ASSERT_TRUE(locale.applied()) << setting.label();
        SCOPED_TRACE(setting.label());
        for (const Case& c : cases) EXPECT_EQ(BudgetFormImpl::amountOf(c.text), c.amount) << c.text;
    }

    // What the form posts under a decimal comma.
    ::testing::ScopedCLocale locale(LC_ALL, comma);
    server.on("POST", "/v1/budget", TestAnswer{.body = envelope("[]")});
    std::vector<bool> dismissals;
    testing::FakeWindow window(
        BudgetFormImpl(config, credentials(), [&](bool saved) { dismissals.push_back(saved); }, std::nullopt));
    platform::NativeInspector native(window.window);
    ASSERT_EQ(native.nativeViews().size(), 1u);
    ASSERT_TRUE(native.focus(*native.nativeViews().front()));
    native.type("12.50");
    native.resign();
    window.settle();
    window.inspector.findText("Confirm").tap();
    runUntil([&] {
        window.settle();
        return !dismissals.empty();
    });
    EXPECT_EQ(dismissals, std::vector<bool>{true});
    std::vector<Json> bodies;
    for (const auto& r : server.requestsTo("/v1/budget"))
        if (r.method == "POST") bodies.push_back(Json::parse(r.body));
    EXPECT_EQ(bodies, std::vector<Json>{(Json{{"amount", 12.5}})});
}

TEST_F(BudgetScreens, theFormOffersConfirmFromOneCent) {
    struct Case {
        const char* typed;
        bool enabled;
    };
    for (const Case& c : std::vector<Case>{
             {"", false}, {".", false}, {"0", false}, {"0.00", false}, {"0.009", false}, {"0.01", true}, {"0012.50", true}}) {
        SCOPED_TRACE(c.typed);
        testing::FakeWindow window(BudgetFormImpl(config, credentials(), nullptr, std::nullopt));
        platform::NativeInspector native(window.window);
        ASSERT_EQ(native.nativeViews().size(), 1u);
        ASSERT_TRUE(native.focus(*native.nativeViews().front()));
        native.type(c.typed);
        native.resign();
        window.settle();
        EXPECT_EQ(window.inspector.findText("Confirm").isEnabled(), c.enabled);
        const std::size_t posts = server.requestsTo("/v1/budget").size();
        window.inspector.findText("Confirm").tap();
        window.settle();
        EXPECT_EQ(server.requestsTo("/v1/budget").size() - posts, c.enabled ? 1u : 0u);
    }
}

TEST_F(BudgetScreens, aFailedLoadIsToldOnce) {
    testing::expectFailedLoadsToldOnce<CategorySpendListViewImpl>(
        [this](const TestAnswer& answer) { server.on("GET", "/v1/budget/category", answer); },
        [this] { return list(); },
        [](const std::function<bool()>& done) { platform::MainQueue::shared().runUntil(done); });
}

// The budget writes through every answer (testing::expectEveryWriteOutcomeTold): the monthly budget from its form
// and from the budget screen's popup, and the category budgets. Not done, nothing shows as saved (the form keeps its
// text and its popup stays, the list keeps its staged step and edit mode); after an outcome that could not be
// confirmed the form's amount is gone, so the same budget is not one tap from being sent again, and the control that
// sent it reads again first.
TEST_F(BudgetScreens, everyBudgetWriteIsToldAsTheBackEndDidIt) {
    const std::string notUpdated = tr("vesk_sdk_str_budgets_not_updated");
    const std::string unconfirmed = tr("vesk_sdk_str_outcome_unconfirmed");
    // The figures as the back end holds them before any write.
    const auto stored = [&] {
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(1000, 700, 500))});
        server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(threeRows())});
    };
    // The back end sets the monthly budget sent.
    const auto setTo = [&](const testsupport::RecordedRequest& write) {
        const double amount = platform::parseJson(write.body).at("amount").get<double>();
        server.on("GET", "/v1/budget", TestAnswer{.body = envelope(testing::summaryJson(amount, 700, 500))});
    };
    // The budget form on its own over the stored figures, "12" typed; `dismissed` is raised when it closes.
    const auto formTyped = [&](bool& dismissed) {
        stored();
        auto window = std::make_unique<testing::FakeWindow>(
            BudgetFormImpl(config, credentials(), [&dismissed](bool) { dismissed = true; }, std::nullopt));
        platform::NativeInspector native(window->window);
        native.focus(*native.nativeViews().front());
        native.type("12");
        native.resign();
        window->settle();
        return window;
    };
    // The budget screen over the stored figures, "12" typed into its popup's form.
    const auto popupTyped = [&](const std::shared_ptr<std::optional<BudgetViewImpl>>& live) {
        stored();
        auto window = std::make_unique<testing::FakeWindow>(
            testing::BoundScreen<BudgetViewImpl>(BudgetViewImpl(config, credentials()), live));
        budgetScreenLoaded(*window);
        typeIntoBudgetPopup(*window, "12");
        return window;
    };
    const std::vector<testing::WriteRow> writes = {
        {"budget form", "POST", "/v1/budget", envelope("[]"), notUpdated, {"/v1/budget"}, setTo,
         [&](const CapturedNotices& notices, bool twice) {
             bool dismissed = false;
             const auto shownWindow = formTyped(dismissed);
             testing::FakeWindow& window = *shownWindow;
             auto* field = dynamic_cast<platform::TextInputControl*>(
                 platform::NativeInspector(window.window).nativeViews().front());
             window.inspector.findText("Confirm").tap();
             if (twice) window.inspector.findText("Confirm").tap();
             runUntil([&] {
                 window.settle();
                 return notices.heardAny() || dismissed;
             });
             if (notices.failureHeard(unconfirmed)) {
                 EXPECT_EQ(field->text(), "");
                 return dismissed;
             }
             return dismissed || field->text() != "12";
         },
         [&](const CapturedNotices& notices, const std::function<void()>& between) {
             bool dismissed = false;
             const auto shownWindow = formTyped(dismissed);
             testing::FakeWindow& window = *shownWindow;
             // Nothing typed: Confirm reads the budget again, finds it set and closes the form.
             tapAgainAfterItsOutcome(window, notices, between, "Confirm", [&] { return dismissed; });
             return dismissed;
         }},
        {"budget popup", "POST", "/v1/budget", envelope("[]"), notUpdated, {"/v1/budget"}, setTo,
         [&](const CapturedNotices& notices, bool twice) {
             auto live = std::make_shared<std::optional<BudgetViewImpl>>();
             const auto shownWindow = popupTyped(live);
             testing::FakeWindow& window = *shownWindow;
             window.inspector.findText("Confirm").tap();
             if (twice) window.inspector.findText("Confirm").tap();
             // A budget set closes the popup, and is told once it has slid away.
             runUntil([&] {
                 window.settle();
                 return notices.heardAny() || !(*live)->editBudgetSheetIsVisible.get();
             });
             time.advance(0.25);
             window.settle();
             return !(*live)->editBudgetSheetIsVisible.get() || (*live)->budgetsSet.get() != 0;
         },
         [&](const CapturedNotices& notices, const std::function<void()>& between) {
             auto live = std::make_shared<std::optional<BudgetViewImpl>>();
             const auto shownWindow = popupTyped(live);
             testing::FakeWindow& window = *shownWindow;
             // Nothing typed: Confirm reads the budget again, finds it set, closes the popup and loads the figures.
             tapAgainAfterItsOutcome(window, notices, between, "Confirm",
                                     [&] { return !(*live)->editBudgetSheetIsVisible.get(); });
             time.advance(0.25);
             window.settle();
             return (*live)->budgetsSet.get() == 1;
         }},
        {"category budget step", "PUT", "/v1/budget", envelope("[]"), notUpdated, {"/v1/budget/category"},
         [&](const testsupport::RecordedRequest& write) {
             Json rows = Json::parse(threeRows());
             const Json sent = platform::parseJson(write.body).at("budget");
             for (const Json& budget : sent)
                 for (Json& row : rows)
                     if (row.at("category_id") == budget.at("category_id"))
                         row["budgeted_amount"] = budget.at("budgeted_amount");
             server.on("GET", "/v1/budget/category", TestAnswer{.body = envelope(rows.dump())});
         },
         [&](const CapturedNotices& notices, bool twice) {
             stored();
             testing::FakeWindow window(list());
             editWhenReady(window);
             tapStep(window, "Coffee", "0", true);
             window.inspector.findText("Save").tap();
             if (twice) window.inspector.findText("Save").tap();
             runUntil([&] {
                 window.settle();
                 return notices.heardAny();
             });
             // The budgets may be saved: they stay staged in edit mode, and Save reads them again before it sends.
             if (notices.failureHeard(unconfirmed)) {
                 EXPECT_TRUE(shown(window, "Save"));
                 return !notices.successes.empty();
             }
             return !shown(window, "Save") || !shown(window, "50");
         },
         [&](const CapturedNotices& notices, const std::function<void()>& between) {
             stored();
             testing::FakeWindow window(list());
             editWhenReady(window);
             tapStep(window, "Coffee", "0", true);
             // Save, tapped again, reads the budgets first: saved, it tells so and sends nothing.
             tapAgainAfterItsOutcome(window, notices, between, "Save", [&] { return !notices.successes.empty(); });
             if (notices.successes.empty()) return false;
             time.advance(2.5);
             // The figures read again show the saved budget outside edit mode, where only budgeted rows are listed.
             runUntil([&] {
                 window.settle();
                 return !shown(window, "Save") && shown(window, "Coffee");
             });
             return true;
         }},
    };
    // Each case is a customer's write of its own: none finds the one before it unsettled.
    testing::expectEveryWriteOutcomeTold(server, errors, writes, [&] {
        time.advance(2.5);
        WriteRecord::shared().reset();
    });
}

}  // namespace
}  // namespace vesk
